/*
 * Shows the feedback overlay around the application and runs its opening and closing.
 * FeedbackOverlayState owns the controller and rebuilds when it notifies; the new visibility
 * reaches FeedbackWidget as a parameter, and didUpdateView starts the animation. Each animation
 * frame calls layout, which places picture, controls and sheet. Texts, window metrics, theme and
 * controller come down through scopes nested in build, so they must lie above FeedbackWidget.
 */
#include "ui/kit/feedback/feedback_overlay.h"

#include <algorithm>
#include <stdexcept>

#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "ui/kit/feedback/feedback_controls.h"
#include "ui/kit/feedback/feedback_sheet.h"
#include "ui/kit/feedback/feedback_localizations.h"
#include "ui/kit/feedback/painter.h"

namespace tavrix {

namespace view = engine::view;

namespace {

// Hands the controller down to FeedbackOverlay::of. Dependants are notified only when the
// controller itself is replaced; a change of its visibility travels through the rebuild of
// FeedbackOverlayState instead.
class FeedbackData final : public view::InheritedView {
 public:
  FeedbackData(std::shared_ptr<FeedbackController> controller, view::ViewPtr child)
      : InheritedView(std::move(child)), controller(std::move(controller)) {}
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const FeedbackData&>(old).controller != controller;
  }
  const std::shared_ptr<FeedbackController> controller;
};

// The child under the key a picture of it would be found by.
class Screenshot final : public view::StatelessView {
 public:
  // The container key goes to the base class as this view's own key, which is what ties the
  // controller to this place in the tree.
  Screenshot(const ScreenshotController& controller, view::ViewPtr child)
      : StatelessView(controller.containerKey), child(std::move(child)) {}
  view::ViewPtr build(view::BuildContext&) const override { return child; }
  const view::ViewPtr child;
};

class FeedbackOverlayState final : public view::State<FeedbackOverlay> {
 public:
  void initState() override {
    // Any notification from the controller rebuilds the overlay, and build then reads visible()
    // afresh.
    listening_.listen(controller_, [this] { setState(); });
  }
  void dispose() override {
    // The listener is released before the controller is disposed, so that the controller is not
    // torn down with this state still attached.
    listening_.reset();
    controller_->dispose();
  }

  view::ViewPtr build(view::BuildContext& context) override {
    // The light theme is required, as it is dereferenced here; the dark one may be null. The
    // chosen theme is passed down by address, so it must outlive the views built from it. With the
    // brightness fixed to light, ThemeMode::system gives the light theme.
    const auto& p = view().params;
    // The desktop does not tell the kits the platform's brightness.
    const FeedbackThemeData& theme =
        feedbackThemeFor(p.themeMode, Brightness::light, *p.lightTheme, p.darkTheme);
    view::ViewPtr themed = std::make_shared<FeedbackTheme>(FeedbackThemeParams{
        .data = &theme,
        .child = std::make_shared<FeedbackData>(
            controller_, std::make_shared<FeedbackWidget>(FeedbackWidgetParams{.visible = controller_->visible(),
                                                                               .mode = p.mode,
                                                                               .child = p.child,
                                                                               .drawingColors = theme.drawingColors})),
    });
    // The window's metrics, unless they are given above.
    if (!FeedbackMedia::of(context)) themed = MediaQueryFromWindow(std::move(themed));
    // The texts go outermost, so everything below can read them, including layout when it measures
    // the column.
    return std::make_shared<FeedbackLocalization>(FeedbackLocalizationParams{.child = std::move(themed)});
  }

 private:
  // Created together with the state, so it exists before initState listens to it and before the
  // first build.
  std::shared_ptr<FeedbackController> controller_ = std::make_shared<FeedbackController>();
  view::ListenerBinding<FeedbackController> listening_;
};

}  // namespace

std::string toString(FeedbackMode mode) {
  return mode == FeedbackMode::draw ? "FeedbackMode.draw" : "FeedbackMode.navigate";
}

// Returns one of the two arguments by reference, never a copy. Dark wanted without a dark theme
// falls back to the light one.
const FeedbackThemeData& feedbackThemeFor(ThemeMode mode, Brightness platform, const FeedbackThemeData& light,
                                          const FeedbackThemeData* dark) {
  const bool wantsDark = mode == ThemeMode::dark || (mode == ThemeMode::system && platform == Brightness::dark);
  return wantsDark && dark ? *dark : light;
}

std::unique_ptr<view::StateBase> FeedbackOverlay::createState() const { return std::make_unique<FeedbackOverlayState>(); }

// The caller shares ownership of the controller and can hold on to it after the context is gone.
std::shared_ptr<FeedbackController> FeedbackOverlay::of(view::BuildContext& context) {
  const auto* data = context.dependOnInheritedViewOfExactType<FeedbackData>();
  if (!data) throw std::logic_error("FeedbackOverlay.of() called with a context that has no FeedbackOverlay above it");
  return data->controller;
}

// Returns null instead of throwing when no metrics are given above, which build uses to decide
// whether to add its own. The pointer leads into the view found, so read it at once and do not
// store it.
const WindowMedia* FeedbackMedia::of(view::BuildContext& context) {
  const auto* media = context.dependOnInheritedViewOfExactType<FeedbackMedia>();
  return media ? &media->media : nullptr;
}

namespace {

// Follows the size of the room it is shown in.
class MediaQueryFromWindowView final : public view::StatefulView {
 public:
  explicit MediaQueryFromWindowView(view::ViewPtr child) : child(std::move(child)) {}
  std::unique_ptr<view::StateBase> createState() const override;
  const view::ViewPtr child;
};

// Turns the observed size into a FeedbackMedia scope. Only the size is ever filled in; padding and
// view insets stay at zero. The first build publishes an empty size, which layout recognises by
// its width of 0 and replaces with its own area.
class MediaQueryFromWindowState final : public view::State<MediaQueryFromWindowView> {
 public:
  view::ViewPtr build(view::BuildContext&) override {
    return view::SizeObserver({.onSize = [this](std::optional<view::Size> size) {
                                 // Rebuilding only on a different size keeps observing and
                                 // rebuilding from chasing each other.
                                 if (size && !(media_.size == *size)) setState([&] { media_.size = *size; });
                               },
                               .child = std::make_shared<FeedbackMedia>(media_, view().child)});
  }

 private:
  WindowMedia media_{};
};

std::unique_ptr<view::StateBase> MediaQueryFromWindowView::createState() const {
  return std::make_unique<MediaQueryFromWindowState>();
}

}  // namespace

view::ViewPtr MediaQueryFromWindow(view::ViewPtr child) {
  return std::make_shared<MediaQueryFromWindowView>(std::move(child));
}

std::unique_ptr<view::StateBase> FeedbackWidget::createState() const { return std::make_unique<FeedbackWidgetState>(); }

void FeedbackWidgetState::initState() {
  painterController_ = std::make_shared<PainterController>();
  painterController_->setThickness(5);
  // The first drawing colour is the initial one, so the list must hold at least one.
  painterController_->setDrawColor(view().params.drawingColors[0]);
  mode_ = view().params.mode;
  // An overlay that is visible from the start gets no change of visibility later, so its animation
  // has to be started here.
  if (view().params.visible) open_.forward();
  // The sheet's progress decides sizes and opacities in layout, so each change of it needs a
  // rebuild.
  sheetListening_.listen(sheetProgress_, [this] { setState(); });
  // Registered without a priority, so callbacks that have one are asked first. Callbacks are known
  // by identity, so dispose has to pass this same object.
  BackButtonInterceptor::instance().add(backButtonIntercept_);
}

// The parent's mode replaces the one held here. The animation is started only when visibility
// differs from the old view's, so other updates leave a running one alone.
void FeedbackWidgetState::didUpdateView(const FeedbackWidget& old) {
  mode_ = view().params.mode;
  if (view().params.visible != old.params.visible) view().params.visible ? open_.forward() : open_.reverse();
}

void FeedbackWidgetState::dispose() {
  // The interceptor outlives this state, so the callback has to leave it before the things this
  // state owns are disposed.
  BackButtonInterceptor::instance().remove(backButtonIntercept_);
  sheetListening_.reset();
  open_.dispose();
  painterController_->dispose();
}

view::ViewPtr FeedbackWidgetState::build(view::BuildContext&) {
  // The application is built once here and handed through, so that an
  // animation frame lays out the overlay's parts, never the application.
  view::ViewPtr screenshot =
      std::make_shared<Screenshot>(screenshotController_, PaintOnChild(view().params.child, false, painterController_));
  return view::Focus(
      {.child = view::SizeObserver({.onSize = [this](std::optional<view::Size> size) {
                                      // Stores a size only when it differs from the last, as every
                                      // setState here leads to another layout pass.
                                      if (size && !(area_ == size)) setState([&] { area_ = size; });
                                    },
                                    .child = view::AnimatedBuilder(
                                        {.controller = &open_,
                                         .builder = [this](view::BuildContext& c, double, const view::ViewPtr& shot) {
                                           // Until the first size is observed area_ is empty, and
                                           // the layout runs with a zero area.
                                           return layout(c, area_.value_or(view::Size{}), shot);
                                         },
                                         .child = screenshot})}),
       .focusNode = scope_});
}

void FeedbackWidgetState::hideKeyboard() {
  // Focus is dropped only if it lies within the overlay's own scope; focus elsewhere is left as it
  // is.
  if (scope_->hasFocus()) scope_->unfocus();
}

// Runs on each animation frame and each rebuild. It gathers the inputs, lets layoutFeedback
// compute the rectangles and turns them into views; the screenshot view is passed in ready made
// and only wrapped.
view::ViewPtr FeedbackWidgetState::layout(view::BuildContext& context, view::Size area, const view::ViewPtr& screenshot) {
  const FeedbackThemeData& theme = FeedbackTheme::of(context);
  const WindowMedia* given = FeedbackMedia::of(context);
  // Metrics with no width yet count as not given, so the first frames use the observed area.
  const WindowMedia media = given && given->size.width > 0 ? *given : WindowMedia{.size = area};
  // While the animation runs backwards its status is not yet dismissed, so controls and sheet stay
  // in place until it has fully closed.
  const bool isOpen = open_.status() != view::AnimationStatus::dismissed;
  const double sheetProgress = sheetProgress_->value();
  // The column is asked for 8 more than its own width, 64 in all; the left padding of 8 around it
  // below uses that up. Its height is computed from the same theme colours it is later given.
  const FeedbackLayout placed = layoutFeedback({
      .area = area,
      .media = media,
      .openProgress = feedbackOpenProgress(open_.progress()),
      .isOpen = isOpen,
      .controls = isOpen ? view::Size{ControlsColumn::kWidth + 8,
                                      ControlsColumn::heightFor(FeedbackLocalizations::of(context), theme.drawingColors.size())}
                         : view::Size{},
      .sheet = {area.width, FeedbackBottomSheet::heightAt(media, sheetProgress)},
  });
  auto at = [](const view::Rect& r, view::ViewPtr child) {
    return view::Positioned({.left = r.x, .top = r.y, .width = r.width, .height = r.height, .child = std::move(child)});
  };
  // The picture fades as the sheet is dragged open; the application is laid
  // out at the picture's size (a widget tree is not scaled). It always fills
  // the stack, inset to its place, so that it keeps its place in the tree.
  const double shotOpacity = isOpen ? scaleAndFade(sheetProgress, 0.01).opacity : 1.0;
  const view::Rect& r = placed.screenshot;
  // The rectangle becomes distances from the four edges: a picture of 750 by 600 at (93, 0) in an
  // area of 1000 by 800 gives 93 left, 157 right and 200 below. The lower bound of 0 matters when
  // the picture reaches past the area, which would otherwise give a negative inset.
  const view::EdgeInsets inset =
      isOpen ? view::EdgeInsets{r.x, r.y, std::max(0.0, area.width - r.x - r.width), std::max(0.0, area.height - r.y - r.height)}
             : view::EdgeInsets{};
  view::ViewPtr shot = view::Padding({.padding = inset, .child = view::Opacity({.opacity = shotOpacity, .child = screenshot})});
  // Both stay null while the overlay is closed but still take their slots in the stack, after the
  // picture; the sheet comes last and so lies on top.
  view::ViewPtr controls, sheet;
  if (isOpen && placed.controls) {
    controls = at(*placed.controls,
                  view::Opacity({.opacity = scaleAndFade(sheetProgress, 0).opacity,
                                 .child = view::Padding({.padding = {8, 0, 0, 0},
                                                         .child = ControlsColumn::make({
                                                             .onColorChanged = [this](Color color) {
                                                               // Inside setState because the column's active colour
                                                               // is read back from the painter controller on the
                                                               // next build.
                                                               setState([&] { painterController_->setDrawColor(color); });
                                                               hideKeyboard();
                                                             },
                                                             .onUndo = [this] {
                                                               painterController_->undo();
                                                               hideKeyboard();
                                                             },
                                                             .onModeChanged = [this](FeedbackMode mode) {
                                                               hideKeyboard();
                                                               // The mode lives in this state, so the column shows
                                                               // the change only after a rebuild.
                                                               setState([&] { mode_ = mode; });
                                                             },
                                                             .onClose = [this, &context] {
                                                               hideKeyboard();
                                                               // Closing goes through the shared controller and not
                                                               // straight to open_: once it reports the overlay as
                                                               // hidden, FeedbackOverlayState rebuilds and
                                                               // didUpdateView runs the animation backwards.
                                                               FeedbackOverlay::of(context)->hide();
                                                             },
                                                             .onClear = [this] {
                                                               painterController_->clear();
                                                               hideKeyboard();
                                                             },
                                                             .colors = {theme.drawingColors.begin(), theme.drawingColors.end()},
                                                             .activeColor = painterController_->drawColor(),
                                                             .mode = mode_,
                                                         })})}));
  }
  if (isOpen && placed.sheet) {
    // The sheet gets the same progress object that initState listens to, so a change made to it
    // rebuilds this layout, and the same media its height was computed from.
    sheet = at(*placed.sheet, FeedbackBottomSheet::make({.key = view::key("feedback_bottom_sheet"),
                                                         .onSubmit = [&context](const std::string&) {
                                                           // Nothing in the program receives a feedback.
                                                           FeedbackOverlay::of(context);
                                                         },
                                                         .sheetProgress = sheetProgress_,
                                                         .media = media}));
  }
  // The overlay's surface in its background colour behind the picture.
  return view::DecoratedBox({.color = theme.background, .child = view::Stack({.children = {shot, controls, sheet}})});
}

// The result is a stack of two slots, child below and painting surface above. Without active
// painting the second slot stays null and no Painter is made; a null child is replaced by an empty
// view.
view::ViewPtr PaintOnChild(view::ViewPtr child, bool paintingActive, std::shared_ptr<PainterController> controller) {
  view::ViewPtr surface;
  if (paintingActive) surface = std::make_shared<Painter>(std::move(controller));
  return view::Stack({.children = {child ? std::move(child) : view::Empty(), std::move(surface)}});
}

}  // namespace tavrix
