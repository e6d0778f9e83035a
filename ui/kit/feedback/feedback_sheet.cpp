/*
 * Builds the feedback sheet and turns pointer drags on its top strip into one progress value.
 * FeedbackBottomSheet wraps a StringFeedback, which owns the typed text and hands it to onSubmit,
 * and lays an input strip over the handle. Press, move and release on that strip work on the
 * shared sheetProgress notifier, and a back request resets it to 0. Progress 0 to 1 maps linearly
 * to an extent between the collapsed share of the column and the whole of it, which heightAt turns
 * into a height.
 */
#include "ui/kit/feedback/feedback_sheet.h"

#include <algorithm>

#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/scroll_view.h"
#include "engine/view/text_editing_controller.h"
#include "ui/kit/feedback/feedback_localizations.h"
#include "ui/kit/feedback/feedback_theme.h"

namespace tavrix {

namespace ev = engine::view;

ev::ViewPtr FeedbackSheetDragHandle::build(ev::BuildContext& context) const {
  const FeedbackThemeData& theme = FeedbackTheme::of(context);
  // At opacity 1 the wrapper fades nothing; it is here for ignoreInput. Without it the strip could
  // take pointer input meant for the list it covers.
  return ev::Opacity(
      {.opacity = 1,
       .ignoreInput = true,
       .child = ev::DecoratedBox(
           {.color = theme.feedbackSheetColor,
            .child = ev::SizedBox(
                {.height = kHeight,
                 .child = ev::Row({.children = {ev::SizedBox({.width = 30,
                                                              .height = 5,
                                                              .child = ev::DecoratedBox({.color = theme.dragHandleColor,
                                                                                         .radius = 5})})},
                                   .mainAlign = ev::MainAlign::Center,
                                   .crossAlign = ev::CrossAlign::Center})})})});
}

namespace {

class StringFeedbackState final : public ev::State<StringFeedback> {
 public:
  ev::ViewPtr build(ev::BuildContext& context) override {
    const FeedbackThemeData& theme = FeedbackTheme::of(context);
    const FeedbackLocalizations& texts = FeedbackLocalizations::of(context);
    const bool inSheet = view().params.inSheet;
    // In the sheet the top padding of 20 equals the handle's kHeight, so the question starts right
    // below the handle stacked over the list; a change of kHeight needs the same change here.
    ev::ViewPtr list = ev::ScrollView({.child = ev::Padding(
                                           {.padding = {16, inSheet ? 20.0 : 16.0, 16, 0},
                                            .child = ev::Column({.children = {
                                                                     ev::Text({.text = std::string(texts.feedbackDescriptionText),
                                                                               .style = theme.bottomSheetDescriptionStyle,
                                                                               .wrap = true,
                                                                               .maxLines = 2}),
                                                                     ev::TextArea({.key = ev::key("text_input_field"),
                                                                                   .controller = text_,
                                                                                   .minLines = 2,
                                                                                   .maxLines = 2}),
                                                                 },
                                                                 .spacing = 8,
                                                                 .crossAlign = ev::CrossAlign::Stretch})})});
    ev::ViewPtr handle = inSheet ? ev::Positioned({.left = 0, .top = 0, .right = 0,
                                                   .child = std::make_shared<const FeedbackSheetDragHandle>()})
                                 : nullptr;
    // The callback reads the parameters when pressed, not when the button is built. An empty
    // onSubmit is skipped, since calling an empty std::function throws. Submitting does not clear
    // the field.
    auto submit = ev::Button({.key = ev::key("submit_feedback_button"),
                              .label = std::string(texts.submitButtonText),
                              .style = {.color = theme.activeModeColor},
                              .onPressed = [this] {
                                if (view().params.onSubmit) view().params.onSubmit(text_->text());
                              },
                              .flat = true});
    // The button stands outside the scroll view, so it keeps its place while the question and the
    // field scroll in the room Expanded leaves them.
    return ev::Column({.children = {ev::Expanded({.child = ev::Stack({.children = {list, handle}})}), ev::Center(submit),
                                    ev::SizedBox({.height = 8})},
                       .crossAlign = ev::CrossAlign::Stretch});
  }

 private:
  // Kept in the state rather than made in build, so the typed text outlives rebuilds; the field
  // and the submit button share it.
  std::shared_ptr<ev::TextEditingController> text_ = std::make_shared<ev::TextEditingController>();
};

// Holds the drag in progress, while the sheet's position lives in the notifier given by the
// parameters. Without that notifier the sheet reads as collapsed, and drags and back requests
// change nothing.
class FeedbackBottomSheetState final : public ev::State<FeedbackBottomSheet> {
 public:
  // onBack_ captures this, so the registration made here has to be taken back in dispose;
  // otherwise a later request could run the callback on a destroyed state.
  void initState() override { BackButtonInterceptor::instance().add(onBack_, 0); }
  void dispose() override { BackButtonInterceptor::instance().remove(onBack_); }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const FeedbackThemeData& theme = FeedbackTheme::of(context);
    const double progress = view().params.sheetProgress ? view().params.sheetProgress->value() : 0;
    // The top corners flatten as the sheet opens: radius 20 at progress 0, 15 at 0.25 and 0 at 1.
    const double corner = (1 - progress) * 20;
    ev::ViewPtr sheet = ev::DecoratedBox(
        {.color = theme.feedbackSheetColor,
         .radius = corner,
         .corners = {.topLeft = true, .topRight = true, .bottomRight = false, .bottomLeft = false},
         .child = std::make_shared<const StringFeedback>(StringFeedbackParams{.onSubmit = view().params.onSubmit, .inSheet = true})});
    // Dragged by its top strip: the handle's height and the room above the
    // question.
    return ev::Stack({.children = {sheet, ev::Positioned({.left = 0, .top = 0, .right = 0,
                                                          .height = FeedbackSheetDragHandle::kHeight,
                                                          .child = ev::Gesture({
                                                              .child = ev::Empty(),
                                                              .onPointerDown = [this](const ev::PointerEvent& e) { start(e); },
                                                              .onPointerMove = [this](const ev::PointerEvent& e) { drag(e); },
                                                              .onPointerUp = [this](const ev::PointerEvent&) { release(); },
                                                          })})}});
  }

 private:
  // Records where in the strip the press landed, from which drag measures. A press of a button
  // other than 1 starts no drag.
  void start(const ev::PointerEvent& e) {
    if (e.button != 1) return;
    dragging_ = true;
    lastY_ = e.y;
  }
  void drag(const ev::PointerEvent& e) {
    if (!dragging_ || !view().params.sheetProgress) return;
    const WindowMedia& media = view().params.media;
    const double collapsed = collapsedSheetExtent(media);
    const double column = media.size.height - media.padding.top - media.viewInsets.bottom;
    // Without height there is nothing to divide by, and a collapsed extent of 1 or more leaves no
    // range to drag in. Above 1 it would also break std::clamp, whose lower bound must not exceed
    // the upper one.
    if (column <= 0 || collapsed >= 1) return;
    // The handle moves with the sheet's top: the pointer's place within it
    // stays where it was pressed.
    const double dy = e.y - lastY_;
    // lastY_ is not moved along: once the sheet has followed, the pointer is back at that place in
    // the strip, and the next dy counts just the new movement. Upward movement makes dy negative
    // and the extent larger: with collapsed 0.25, a column of 800 and progress 0, a dy of -80
    // gives 0.25 + 0.1 = 0.35.
    const double extent = std::clamp(extentOf(progress()) - dy / column, collapsed, 1.0);
    view().params.sheetProgress->setValue(feedbackSheetProgress(extent, collapsed));
  }
  // Snaps to the nearer end: 0.49 goes to 0, while 0.5 already goes to 1. A release without a drag
  // is ignored.
  void release() {
    if (!dragging_) return;
    dragging_ = false;
    if (view().params.sheetProgress) view().params.sheetProgress->setValue(progress() < 0.5 ? 0.0 : 1.0);
  }
  double progress() const { return view().params.sheetProgress ? view().params.sheetProgress->value() : 0; }
  // The share of the column the sheet fills. With collapsed 0.25, progress 0.4 gives 0.25 + 0.4 *
  // 0.75 = 0.55.
  double extentOf(double progress) const {
    const double collapsed = collapsedSheetExtent(view().params.media);
    return collapsed + progress * (1 - collapsed);
  }

  bool dragging_ = false;
  double lastY_ = 0;
  // Back with the sheet dragged open: it collapses, and the request is
  // handled.
  BackButtonCallback onBack_ = makeBackButtonCallback([this] {
    // Returning false at progress 0 leaves the request unhandled, so a collapsed sheet does not
    // swallow it.
    if (progress() == 0 || !view().params.sheetProgress) return false;
    view().params.sheetProgress->setValue(0);
    return true;
  });
};

}  // namespace

std::unique_ptr<ev::StateBase> StringFeedback::createState() const { return std::make_unique<StringFeedbackState>(); }
std::unique_ptr<ev::StateBase> FeedbackBottomSheet::createState() const {
  return std::make_unique<FeedbackBottomSheetState>();
}

// Uses the same mapping as extentOf; the two have to change together, or drag distances would no
// longer match heights. With a column of 800 and collapsed 0.25, progress 0.5 gives 800 * 0.625 =
// 500. Padding and insets larger than the window make the column negative, and the height is then
// 0.
double FeedbackBottomSheet::heightAt(const WindowMedia& media, double progress) {
  const double column = media.size.height - media.padding.top - media.viewInsets.bottom;
  const double collapsed = collapsedSheetExtent(media);
  return std::max(0.0, column * (collapsed + progress * (1 - collapsed)));
}

}  // namespace tavrix
