#pragma once

// A text input that offers suggestions: with one line and a suggestions
// callback, a look-ahead field whose box lists the callback's texts for the
// typed text (asked 300 ms after the last change); choosing one puts it in
// the field, the cursor at its end, and reports it once. With more lines or
// without a callback, a plain field. Every typed change is reported.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/view/focus_node.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/components/input/zq_input_field_state.h"
#include "ui/kit/look_ahead/suggestions_search.h"

namespace tavrix {

struct ZQTextInputWithTypeAheadParams {
  engine::view::KeyPtr key{};
  std::string name{};
  std::string text{};
  std::function<std::string()> label{};
  std::function<std::string()> hint{};
  std::function<void(const std::string&)> onChanged{};
  bool disabled = false;
  bool bordered = false;
  int lines = 1;
  SuggestionsCallback<std::string> suggestionsCallback{};
};

class ZQTextInputWithTypeAhead final
    : public engine::view::ParamsView<ZQTextInputWithTypeAhead, ZQTextInputWithTypeAheadParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQTextInputWithTypeAheadState final : public ZQInputFieldState<ZQTextInputWithTypeAhead> {
 public:
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  // As a choice of the suggestion box: the text, then onChanged.
  void choose(const std::string& suggestion);

 private:
  std::shared_ptr<engine::view::FocusNode> focusNode_ = std::make_shared<engine::view::FocusNode>();
};

}  // namespace tavrix
