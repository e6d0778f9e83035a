#pragma once

// Primitive views without layout of their own: text, buttons, text inputs,
// check boxes, images and painted areas. Each is made by a function named
// after it from a parameter struct: Text("Name"), Button({.label = "Save",
// .onPressed = [this] { save(); }}).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/view/render_view.h"
#include "engine/view/style.h"

typedef struct _cairo cairo_t;

namespace engine::view {

class FocusNode;
class TextEditingController;

struct TextParams {
  KeyPtr key{};
  std::string text{};
  TextStyle style{};
  TextAlign align = TextAlign::Start;
  bool wrap = false;
  bool selectable = false;
  // A text longer than its room ends in an ellipsis (on its last line when it
  // wraps) instead of being cut off.
  bool ellipsize = false;
  // At most this many lines when wrapping (with ellipsize); 0: no limit.
  int maxLines = 0;
};
class TextView final : public LeafRenderView {
 public:
  explicit TextView(TextParams p) : LeafRenderView(p.key), params(std::move(p)) {}
  const TextParams params;
};
ViewPtr Text(TextParams p);
ViewPtr Text(std::string text, TextStyle style = {});
// The text shown in place of a view whose build failed.
ViewPtr errorView(std::string message);

struct ButtonParams {
  KeyPtr key{};
  std::string label{};
  TextStyle style{};  // of the label
  ViewPtr child{};  // shown instead of the label when given
  std::function<void()> onPressed{};
  bool enabled = true;
  bool flat = false;
  std::string tooltip{};
  // As large as its child: none of the desktop's padding, border or least
  // size around it.
  bool tight = false;
};
class ButtonView final : public SingleChildRenderView {
 public:
  explicit ButtonView(ButtonParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const ButtonParams params;
};
ViewPtr Button(ButtonParams p);

// The entries of a text input's context menu, in the language of the UI kit
// that shows the input. An empty label keeps the desktop's own.
struct TextMenuLabels {
  std::string cut{}, copy{}, paste{}, remove{}, selectAll{}, insertEmoji{};
  bool operator==(const TextMenuLabels&) const = default;
};

struct TextInputParams {
  KeyPtr key{};
  // The input's text; when absent the input keeps its own.
  std::shared_ptr<TextEditingController> controller{};
  std::shared_ptr<FocusNode> focusNode{};
  std::string placeholder{};
  // The placeholder's colour (opaque); none: the desktop's mid grey.
  std::optional<ColorRef> placeholderColor{};
  TextStyle style{};  // of the typed text (its line height does not apply)
  std::function<void(const std::string&)> onChanged{};
  std::function<void(const std::string&)> onSubmitted{};
  // What the input keeps of each edit by the user (a number field keeps the
  // digits): given the text after the edit, the text to show instead. Text
  // set from code is not filtered.
  std::function<std::string(const std::string&)> filter{};
  bool obscure = false;
  // Shown for each character of an obscured text; none: the desktop's own.
  char32_t obscuringCharacter = 0;
  bool enabled = true;
  bool autofocus = false;
  int widthChars = -1;
  // Off: no frame of its own, for a field that draws its box around it.
  bool frame = true;
  // The labels of its context menu; none: the desktop's own.
  std::shared_ptr<const TextMenuLabels> menuLabels{};
};
class TextInputView final : public LeafRenderView {
 public:
  explicit TextInputView(TextInputParams p) : LeafRenderView(p.key), params(std::move(p)) {}
  const TextInputParams params;
};
ViewPtr TextInput(TextInputParams p);

struct CheckBoxParams {
  KeyPtr key{};
  bool value = false;
  std::function<void(bool)> onChanged{};
  std::string label{};
  bool enabled = true;
};
class CheckBoxView final : public LeafRenderView {
 public:
  explicit CheckBoxView(CheckBoxParams p) : LeafRenderView(p.key), params(std::move(p)) {}
  const CheckBoxParams params;
};
ViewPtr CheckBox(CheckBoxParams p);

struct ImageParams {
  KeyPtr key{};
  std::string path{};      // an image file (PNG, JPEG, SVG, ...)
  std::string iconName{};  // or a themed icon
  std::shared_ptr<const std::vector<unsigned char>> bytes{};  // or encoded bytes
  int width = -1;  // scales the image when given
  int height = -1;
  // With both sizes: the picture fits inside them, keeping its proportions
  // (encoded bytes only).
  bool contain = false;
  // Called on a later turn of the loop when the picture cannot be read (the
  // view then shows nothing); without it a broken picture shows the
  // desktop's "missing" icon.
  std::function<void()> onError{};
};
class ImageView final : public LeafRenderView {
 public:
  explicit ImageView(ImageParams p) : LeafRenderView(p.key), params(std::move(p)) {}
  const ImageParams params;
};
ViewPtr Image(ImageParams p);

// Paints with Cairo into an area of the given size (or the size it is given).
// It repaints whenever it is rebuilt.
using Painter = std::function<void(cairo_t* cr, double width, double height)>;
struct PaintParams {
  KeyPtr key{};
  Painter painter{};
  double width = -1;
  double height = -1;
};
class PaintView final : public LeafRenderView {
 public:
  explicit PaintView(PaintParams p) : LeafRenderView(p.key), params(std::move(p)) {}
  const PaintParams params;
};
ViewPtr Paint(PaintParams p);

}  // namespace engine::view
