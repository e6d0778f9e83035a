#pragma once

// The feedback overlay around the whole application. It could turn the
// running application into a feedback screen (the application shrunk into a
// picture, drawing controls beside it and a sheet with a text field below),
// but nothing in the system opens it: its controller offers only hide(). So
// it stays closed and shows the application as it is, at full size and taking
// all input, while it gives the subtree below it its theme, its texts in the
// system's language and its controller.
//
//   FeedbackOverlay::make({.child = application, .themeMode = ThemeMode::dark,
//                          .lightTheme = &FeedbackThemeData::light(), .darkTheme = &FeedbackThemeData::dark()})
//
// The open layout is in feedback_layout.h, the strokes in painter_controller.h.

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/reactive/zq_change_notifier.h"
#include "engine/view/animation.h"
#include "engine/view/focus_node.h"
#include "engine/view/key.h"
#include "engine/view/listenable.h"
#include "engine/view/view.h"
#include "ui/kit/common/theme_mode.h"
#include "ui/kit/feedback/back_button_interceptor.h"
#include "ui/kit/feedback/feedback_layout.h"
#include "ui/kit/feedback/feedback_mode.h"
#include "ui/kit/feedback/feedback_theme.h"
#include "ui/kit/feedback/painter_controller.h"

namespace tavrix {

class FeedbackController final : public ZQChangeNotifier {
 public:
  // Whether the overlay is open; nothing in the program opens it.
  bool visible() const { return visible_; }
  // Opens it (for a demonstration of its open state).
  void show() {
    visible_ = true;
    notifyListeners();
  }
  // Closes the overlay and notifies, also when it is closed.
  void hide() {
    visible_ = false;
    notifyListeners();
  }

 private:
  bool visible_ = false;
};

// The theme the overlay takes: the dark one when the mode is dark, or is the
// system's and the platform is dark, and a dark one is given; else the light
// one.
const FeedbackThemeData& feedbackThemeFor(ThemeMode mode, Brightness platform, const FeedbackThemeData& light,
                                          const FeedbackThemeData* dark);

struct FeedbackOverlayParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
  ThemeMode themeMode = ThemeMode::light;
  const FeedbackThemeData* lightTheme = &FeedbackThemeData::light();
  const FeedbackThemeData* darkTheme = nullptr;
  // The mode the open overlay starts in, and the pixel ratio of a picture of
  // the application; the overlay is never opened, nor a picture taken.
  FeedbackMode mode = FeedbackMode::draw;
  double screenshotPixelRatio = 3.0;
};

class FeedbackOverlay final : public engine::view::StatefulView {
 public:
  explicit FeedbackOverlay(FeedbackOverlayParams p) : StatefulView(p.key), params(std::move(p)) {}
  static engine::view::ViewPtr make(FeedbackOverlayParams p) { return std::make_shared<const FeedbackOverlay>(std::move(p)); }
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The controller of the nearest overlay above context (a rebuild
  // dependency); fails with std::logic_error when there is none.
  static std::shared_ptr<FeedbackController> of(engine::view::BuildContext& context);

  const FeedbackOverlayParams params;
};

// Identifies the subtree a picture of the application would be taken of.
struct ScreenshotController {
  std::shared_ptr<engine::view::GlobalKey> containerKey = std::make_shared<engine::view::GlobalKey>();
};

// The overlay's own part below its theme and texts. Closed, the application
// fills it. Opening (300 ms) shrinks the application into a picture at the
// top, the control column beside it and the sheet rising below; dragging
// the sheet open fades the picture and the column. It holds the strokes for
// its whole life, the first ones red and 5 px wide, and while it exists it
// has a say on a request to go back (it never handles one), after every
// handler that gave a priority.
struct FeedbackWidgetParams {
  engine::view::KeyPtr key{};
  bool visible = false;
  FeedbackMode mode = FeedbackMode::draw;
  engine::view::ViewPtr child{};
  std::array<Color, 4> drawingColors{};
};
class FeedbackWidget final : public engine::view::StatefulView {
 public:
  explicit FeedbackWidget(FeedbackWidgetParams p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const FeedbackWidgetParams params;
};

class FeedbackWidgetState final : public engine::view::State<FeedbackWidget> {
 public:
  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  void didUpdateView(const FeedbackWidget& old) override;

  const std::shared_ptr<PainterController>& painterController() const { return painterController_; }
  const ScreenshotController& screenshotController() const { return screenshotController_; }
  FeedbackMode mode() const { return mode_; }

 private:
  engine::view::ViewPtr layout(engine::view::BuildContext& context, engine::view::Size area,
                               const engine::view::ViewPtr& screenshot);
  // Takes the keyboard focus away from whatever holds it below the overlay
  // (the sheet's text field), as each press of the control column does.
  void hideKeyboard();

  std::shared_ptr<PainterController> painterController_;
  engine::view::AnimationController open_{*this, {.duration = std::chrono::milliseconds(300)}};
  std::shared_ptr<engine::view::ValueNotifier<double>> sheetProgress_ =
      std::make_shared<engine::view::ValueNotifier<double>>(0.0);
  engine::view::ListenerBinding<engine::view::ValueNotifier<double>> sheetListening_;
  FeedbackMode mode_ = FeedbackMode::draw;
  // The room the overlay is laid out in, once known.
  std::optional<engine::view::Size> area_;
  // The focus scope around the overlay; it never holds the focus itself.
  std::shared_ptr<engine::view::FocusNode> scope_ = std::make_shared<engine::view::FocusNode>();
  ScreenshotController screenshotController_;
  BackButtonCallback backButtonIntercept_ = makeBackButtonCallback([] { return false; });
};

// The window's metrics for the views below: those given by the nearest
// FeedbackMedia above, or, below MediaQueryFromWindow, the size of the room
// it is shown in (a desktop window has no padding nor insets of its own).
class FeedbackMedia final : public engine::view::InheritedView {
 public:
  FeedbackMedia(WindowMedia media, engine::view::ViewPtr child) : InheritedView(std::move(child)), media(media) {}
  bool updateShouldNotify(const InheritedView& old) const override {
    const auto& o = static_cast<const FeedbackMedia&>(old).media;
    return !(o.size == media.size) || !(o.padding == media.padding) || !(o.viewInsets == media.viewInsets);
  }
  // None above context: nothing.
  static const WindowMedia* of(engine::view::BuildContext& context);
  const WindowMedia media;
};
engine::view::ViewPtr MediaQueryFromWindow(engine::view::ViewPtr child);

// A stack of the child and, only while painting is active, the drawing
// surface over it.
engine::view::ViewPtr PaintOnChild(engine::view::ViewPtr child, bool paintingActive,
                                   std::shared_ptr<PainterController> controller);

}  // namespace tavrix
