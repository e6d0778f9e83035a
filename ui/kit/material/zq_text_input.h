#pragma once

// The desktop kit's text field: one line or several, with a label above it
// and a hint while it is empty. Its owner reads and sets the text through the
// field's state, reached by a GlobalKey given as its key:
//
//   auto key = std::make_shared<GlobalKey>();
//   ZQTextInput::make({.key = key, .label = [&t] { return std::string(t.name()); }})
//   key->currentState<ZQTextInputState>()->setText("Ada");
//
// The starting text is read once, when the field is first shown; a rebuild
// with another text leaves the field as it is.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/focus_node.h"
#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/text_editing_controller.h"
#include "engine/view/view.h"

namespace tavrix::material {

// A look to start from instead of the kit's own: views before and after the
// text and a fill behind it.
struct ZQInputDecoration {
  engine::view::ViewPtr prefix{};
  engine::view::ViewPtr suffix{};
  std::optional<engine::view::ColorRef> fillColor{};
};

struct ZQTextInputParams {
  engine::view::KeyPtr key{};
  std::string text{};
  std::function<std::string()> label{};
  std::function<std::string()> hint{};
  // The label never floats: it stands, as written, inside the empty field
  // where the hint would, and the hint is not shown.
  bool labelInside = false;
  std::optional<ZQInputDecoration> decoration{};
  std::function<void(const std::string&)> onChanged{};
  // Enter in a one-line field.
  std::function<void()> onSubmitted{};
  std::vector<std::string> autofillHints{};
  std::shared_ptr<engine::view::FocusNode> focusNode{};
  std::string fontFamily{};
  bool autofocus = false;
  bool border = true;
  bool disabled = false;
  int maxLines = 1;
  bool dense = true;
  std::optional<engine::view::ColorRef> color{};
  // The colour of the hint (or of the label shown inside) while the field
  // is empty; none: the desktop's.
  std::optional<engine::view::ColorRef> hintColor{};
  // One line: the width it asks for, in characters; none: the desktop's
  // smallest entry. A field narrower than that entry (a box of 50 for a
  // number) gives a small count, so that its box sets the width.
  int widthChars = -1;
};

class ZQTextInput final : public engine::view::ParamsView<ZQTextInput, ZQTextInputParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQTextInputState final : public engine::view::State<ZQTextInput> {
 public:
  void initState() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  const std::string& text() const { return controller_->text(); }
  // Replaces the text; the cursor goes to its end. Calls no change callback.
  void setText(std::string text) { controller_->setText(std::move(text)); }
  void clear() { controller_->clear(); }
  // Replaces the selected range by text and puts the cursor after it; without
  // a valid selection the text stays and the selection collapses at its base.
  void replaceSelection(const std::string& text);

 private:
  std::shared_ptr<engine::view::TextEditingController> controller_;
};

// The label and hint as fields show them: nothing for an empty text, "--"
// and "null"; the hint in lower case, and nothing when it comes to nothing
// (an empty field shows no "--": that marks an empty read-only value).
std::optional<std::string> inputLabel(const std::function<std::string()>& label);
std::string inputHint(const std::function<std::string()>& hint);

// The controller's selected range replaced by text, the cursor after it, in
// one change; without a valid selection (an end below 0) the text stays and
// the selection collapses at its base (its start).
void replaceSelection(engine::view::TextEditingController& controller, const std::string& text);

// A field's label above its input, as the kit's fields draw them.
engine::view::ViewPtr labelledField(const std::optional<std::string>& label, engine::view::ViewPtr field);

}  // namespace tavrix::material
