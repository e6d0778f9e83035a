#include "ui/kit/feedback/feedback_overlay.h"

#include <stdexcept>

#include "engine/view/layout_views.h"
#include "ui/kit/feedback/feedback_localizations.h"
#include "ui/kit/feedback/painter.h"

namespace tavrix {

namespace view = engine::view;

namespace {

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
  Screenshot(const ScreenshotController& controller, view::ViewPtr child)
      : StatelessView(controller.containerKey), child(std::move(child)) {}
  view::ViewPtr build(view::BuildContext&) const override { return child; }
  const view::ViewPtr child;
};

class FeedbackOverlayState final : public view::State<FeedbackOverlay> {
 public:
  void initState() override {
    listening_.listen(controller_, [this] { setState(); });
  }
  void dispose() override {
    listening_.reset();
    controller_->dispose();
  }

  view::ViewPtr build(view::BuildContext&) override {
    const auto& p = view().params;
    // The desktop does not tell the kits the platform's brightness.
    const FeedbackThemeData& theme =
        feedbackThemeFor(p.themeMode, Brightness::light, *p.lightTheme, p.darkTheme);
    return std::make_shared<FeedbackLocalization>(FeedbackLocalizationParams{
        .child = std::make_shared<FeedbackTheme>(FeedbackThemeParams{
            .data = &theme,
            .child = std::make_shared<FeedbackData>(
                controller_, std::make_shared<FeedbackWidget>(
                                 FeedbackWidgetParams{.child = p.child, .drawingColors = theme.drawingColors})),
        }),
    });
  }

 private:
  std::shared_ptr<FeedbackController> controller_ = std::make_shared<FeedbackController>();
  view::ListenerBinding<FeedbackController> listening_;
};

}  // namespace

std::string toString(FeedbackMode mode) {
  return mode == FeedbackMode::draw ? "FeedbackMode.draw" : "FeedbackMode.navigate";
}

const FeedbackThemeData& feedbackThemeFor(ThemeMode mode, Brightness platform, const FeedbackThemeData& light,
                                          const FeedbackThemeData* dark) {
  const bool wantsDark = mode == ThemeMode::dark || (mode == ThemeMode::system && platform == Brightness::dark);
  return wantsDark && dark ? *dark : light;
}

std::unique_ptr<view::StateBase> FeedbackOverlay::createState() const { return std::make_unique<FeedbackOverlayState>(); }

std::shared_ptr<FeedbackController> FeedbackOverlay::of(view::BuildContext& context) {
  const auto* data = context.dependOnInheritedViewOfExactType<FeedbackData>();
  if (!data) throw std::logic_error("FeedbackOverlay.of() called with a context that has no FeedbackOverlay above it");
  return data->controller;
}

std::unique_ptr<view::StateBase> FeedbackWidget::createState() const { return std::make_unique<FeedbackWidgetState>(); }

void FeedbackWidgetState::initState() {
  painterController_ = std::make_shared<PainterController>();
  painterController_->setThickness(5);
  painterController_->setDrawColor(view().params.drawingColors[0]);
  BackButtonInterceptor::instance().add(backButtonIntercept_);
}

void FeedbackWidgetState::dispose() {
  BackButtonInterceptor::instance().remove(backButtonIntercept_);
  painterController_->dispose();
}

view::ViewPtr FeedbackWidgetState::build(view::BuildContext&) {
  return std::make_shared<Screenshot>(screenshotController_, PaintOnChild(view().params.child, false, painterController_));
}

view::ViewPtr PaintOnChild(view::ViewPtr child, bool paintingActive, std::shared_ptr<PainterController> controller) {
  view::ViewPtr surface;
  if (paintingActive) surface = std::make_shared<Painter>(std::move(controller));
  return view::Stack({.children = {child ? std::move(child) : view::Empty(), std::move(surface)}});
}

}  // namespace tavrix
