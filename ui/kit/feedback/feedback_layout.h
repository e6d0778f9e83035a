#pragma once

// Where the parts of the feedback overlay go, as plain functions of the
// window's size and the open animation's progress: the application's
// picture, the column of drawing controls beside it and the sheet below.
// Closed (progress 0) the application fills the whole area, unscaled, with
// square corners and fully opaque.

#include <optional>

#include "engine/view/style.h"

namespace tavrix {

// The window's size and the parts of it content keeps clear of.
struct WindowMedia {
  engine::view::Size size{};
  engine::view::EdgeInsets padding{};     // the screen's own (a status bar)
  engine::view::EdgeInsets viewInsets{};  // covered for now (an on-screen keyboard)
};

struct FeedbackLayoutInput {
  engine::view::Size area{};
  WindowMedia media{};
  // Eased progress of the open animation, 0 closed to 1 open; isOpen is
  // false only while the animation rests at its start.
  double openProgress = 0;
  bool isOpen = false;
  // The natural sizes of the control column and of the sheet.
  engine::view::Size controls{};
  engine::view::Size sheet{};
};

struct FeedbackLayout {
  engine::view::Rect screenshot{};
  std::optional<engine::view::Rect> controls{};
  std::optional<engine::view::Rect> sheet{};
};

// The collapsed sheet's share of the window's height.
inline constexpr double kCollapsedSheetFraction = 0.25;

FeedbackLayout layoutFeedback(const FeedbackLayoutInput& input);

// The open animation's eased progress (ease-in sine) from its value.
double feedbackOpenProgress(double animationValue);

// How far the sheet is dragged open above its collapsed size, 0 to 1, from
// its extent (a share of its column) and its collapsed extent.
double feedbackSheetProgress(double extent, double collapsedExtent);

// The collapsed sheet's share of the column under the status-bar strip.
double collapsedSheetExtent(const WindowMedia& media);

// The application's frame while the overlay opens: scaled about its centre
// and clipped to rounded corners.
struct ScaleAndClipLook {
  double scale = 1;
  double cornerRadius = 0;
};
ScaleAndClipLook scaleAndClip(double targetScale, double progress);

// The picture and the column while the sheet is dragged open: they shrink
// to 0.7 and fade down to minOpacity.
struct ScaleAndFadeLook {
  double scale = 1;
  double opacity = 1;
};
ScaleAndFadeLook scaleAndFade(double sheetProgress, double minOpacity);

}  // namespace tavrix
