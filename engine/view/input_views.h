#pragma once

// Primitive views for input beyond buttons and one-line text: a multi-line
// text input, choices (select, radio group, switch), a slider, and the
// progress shown while work runs (progress bar, spinner).
//
// The choice controls and the slider are controlled, as CheckBox is: the
// widget always shows its view's value, and user input is only a request
// passed to onChanged, which the owner grants by rebuilding with the new
// value. A control without a handler keeps showing its value; a disabled one
// takes no input.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/render_view.h"
#include "engine/view/style.h"

namespace engine::view {

class FocusNode;
class TextEditingController;

// Text over several lines. Its text and selection (in characters) live in
// the controller as those of TextInput do; without one the input keeps its
// own text. It is at least minLines high and grows with its text up to
// maxLines (0: no limit), then scrolls.
struct TextAreaParams {
  KeyPtr key{};
  std::shared_ptr<TextEditingController> controller{};
  std::shared_ptr<FocusNode> focusNode{};
  std::function<void(const std::string&)> onChanged{};
  int minLines = 3;
  int maxLines = 0;
  // The text's colour, font and size; the desktop's where unset.
  TextStyle style{};
  bool wrap = true;  // false: long lines scroll sideways
  bool readOnly = false;
  bool enabled = true;
};
class TextAreaView final : public LeafRenderView {
 public:
  explicit TextAreaView(TextAreaParams p) : LeafRenderView(p.key), params(std::move(p)) {}
  const TextAreaParams params;
};
ViewPtr TextArea(TextAreaParams p);

// Code over several lines, coloured by the syntax of its language and edited
// as a TextArea is: text holds the text area's parameters (its text in the
// controller; code usually scrolls sideways, .wrap = false). language names
// a syntax the desktop knows ("json", "xml", "markdown", "cpp", ...); an
// unknown one shows plain text. Without a language, the desktop picks it by
// the extension of fileName, when given ("Main.java", "build.gradle"). A mark
// underlines a place (an error) from its column to the end of its line. Its
// text is in the monospace font.
struct CodeMark {
  int line = 1;    // from 1
  int column = 1;  // from 1, in characters
  bool operator==(const CodeMark&) const = default;
};
struct CodeViewParams {
  TextAreaParams text{};
  std::string language{};
  std::string fileName{};
  bool lineNumbers = true;
  std::optional<CodeMark> mark{};
  // Colours for a dark background.
  bool dark = false;
};
class CodeViewView final : public LeafRenderView {
 public:
  explicit CodeViewView(CodeViewParams p) : LeafRenderView(p.text.key), params(std::move(p)) {}
  const CodeViewParams params;
};
ViewPtr CodeView(CodeViewParams p);

// One item out of a list, chosen from a drop-down. selected is an index into
// items, or -1 for none.
struct SelectParams {
  KeyPtr key{};
  std::vector<std::string> items{};  // the labels shown
  int selected = -1;
  std::function<void(int index)> onChanged{};
  bool enabled = true;
};
class SelectView final : public LeafRenderView {
 public:
  explicit SelectView(SelectParams p) : LeafRenderView(p.key), params(std::move(p)) {}
  const SelectParams params;
};
ViewPtr Select(SelectParams p);

// One item out of a few, all shown as radio buttons in a column or a row.
struct RadioGroupParams {
  KeyPtr key{};
  std::vector<std::string> items{};
  int selected = -1;  // -1: none chosen yet
  std::function<void(int index)> onChanged{};
  Axis axis = Axis::Vertical;
  bool enabled = true;
};
class RadioGroupView final : public LeafRenderView {
 public:
  explicit RadioGroupView(RadioGroupParams p) : LeafRenderView(p.key), params(std::move(p)) {}
  const RadioGroupParams params;
};
ViewPtr RadioGroup(RadioGroupParams p);

// How a switch looks, state by state; a colour left unset keeps the
// desktop theme's. The marks are drawn in the thumb: a check while the
// switch is on, a cross while it is off.
struct SwitchLook {
  std::optional<ColorRef> trackOn{}, trackOff{};
  std::optional<ColorRef> thumbOn{}, thumbOff{}, thumbDisabled{};
  std::optional<ColorRef> checkMark{}, crossMark{};
  bool operator==(const SwitchLook&) const = default;
};

struct SwitchParams {
  KeyPtr key{};
  bool value = false;
  std::function<void(bool)> onChanged{};
  bool enabled = true;
  SwitchLook look{};
};
class SwitchView final : public LeafRenderView {
 public:
  explicit SwitchView(SwitchParams p) : LeafRenderView(p.key), params(std::move(p)) {}
  const SwitchParams params;
};
ViewPtr Switch(SwitchParams p);

// A value between min and max in steps of step (0: any value), chosen by
// dragging a knob. onChanged follows the knob while it is dragged;
// onChangeEnd gets the value once the knob is let go. A change by keys or
// the wheel calls both.
struct SliderParams {
  KeyPtr key{};
  double value = 0;
  double min = 0;
  double max = 1;
  double step = 0;
  std::function<void(double)> onChanged{};
  std::function<void(double)> onChangeEnd{};
  bool enabled = true;
};
class SliderView final : public LeafRenderView {
 public:
  explicit SliderView(SliderParams p) : LeafRenderView(p.key), params(std::move(p)) {}
  const SliderParams params;
};
ViewPtr Slider(SliderParams p);
// The slider's value nearest to value: within [min, max], on a step from min.
double sliderValue(double value, double min, double max, double step);

// How far some work has come: a fraction from 0 to 1, or, without one, a bar
// that moves to say that the work runs. text is shown on the bar.
struct ProgressBarParams {
  KeyPtr key{};
  std::optional<double> fraction{};
  std::string text{};
};
class ProgressBarView final : public LeafRenderView {
 public:
  explicit ProgressBarView(ProgressBarParams p) : LeafRenderView(p.key), params(std::move(p)) {}
  const ProgressBarParams params;
};
ViewPtr ProgressBar(ProgressBarParams p);

// A turning wheel while active.
struct SpinnerParams {
  KeyPtr key{};
  bool active = true;
  int size = 16;  // pixels
};
class SpinnerView final : public LeafRenderView {
 public:
  explicit SpinnerView(SpinnerParams p) : LeafRenderView(p.key), params(std::move(p)) {}
  const SpinnerParams params;
};
ViewPtr Spinner(SpinnerParams p);

}  // namespace engine::view
