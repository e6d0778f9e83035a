#pragma once

// The sheet of the open feedback overlay: it rises from the bottom to a
// quarter of the window and is dragged up to the whole window, snapping to
// either end on release; a request to go back while it is dragged open sends
// it back to its collapsed size. Its content is the text feedback: the
// question, a field of exactly two lines and the submit button, under a drag
// handle.
//
//   FeedbackBottomSheet::make({.onSubmit = send, .sheetProgress = progress, .windowHeight = 900})

#include <functional>
#include <memory>
#include <string>

#include "engine/view/listenable.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/kit/feedback/back_button_interceptor.h"
#include "ui/kit/feedback/feedback_layout.h"

namespace tavrix {

using FeedbackSubmit = std::function<void(const std::string& text)>;

// A strip 20 high in the sheet's colour holding a pill of 30 by 5 in the
// handle colour; it takes no pointer input (drags go to the sheet).
class FeedbackSheetDragHandle final : public engine::view::StatelessView {
 public:
  static constexpr double kHeight = 20;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

struct StringFeedbackParams {
  engine::view::KeyPtr key{};
  FeedbackSubmit onSubmit{};
  // Inside the sheet: a handle over the top and more room above the text.
  bool inSheet = false;
};
class StringFeedback final : public engine::view::ParamsView<StringFeedback, StringFeedbackParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

struct FeedbackBottomSheetParams {
  engine::view::KeyPtr key{};
  FeedbackSubmit onSubmit{};
  // How far the sheet is dragged open above its collapsed size, 0 to 1.
  std::shared_ptr<engine::view::ValueNotifier<double>> sheetProgress{};
  WindowMedia media{};
};
class FeedbackBottomSheet final
    : public engine::view::ParamsView<FeedbackBottomSheet, FeedbackBottomSheetParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // The sheet's height at a progress, in a window.
  static double heightAt(const WindowMedia& media, double progress);
};

}  // namespace tavrix
