#pragma once

// The fixed colours of the desktop kit, the same in every theme and mode:
// the lines, greys, accents and default inks that its components, the
// desktop frame and the applications draw with. Theme colours are not here:
// they are the palette's (zq_material_colors.h). Message colours by severity
// are color(ErrorSeverity) (core/types/error_severity.h).

#include "colours/models/color.h"

namespace tavrix::material {

// Opaque white, the light end of the themes' surfaces and contrasts.
inline constexpr Color kWhite = colorFromArgb32(0xFFFFFFFF);
// Thin separator lines and the outlines of panels.
inline constexpr Color kHairline = colorFromArgb32(0xFFCFD8DC);
// Icons of inactive records and things that do not react; disabled grey.
inline constexpr Color kInactive = colorFromArgb32(0xFFDCDCDC);
// The inactive grey on a dark ground.
inline constexpr Color kInactiveOnDark = colorFromArgb32(0xFF616161);
// Positive actions and success; texts that carry a tooltip.
inline constexpr Color kGreen = colorFromArgb32(0xFF198754);
// Cancel, close, delete and errors.
inline constexpr Color kRed = colorFromArgb32(0xFFDC3545);
// Warnings and tests.
inline constexpr Color kAmber = colorFromArgb32(0xFFFFC107);
// The Material Design blue.
inline constexpr Color kBlue = colorFromArgb32(0xFF2196F3);
// Default texts and icons on light and on dark backgrounds.
inline constexpr Color kInkOnLight = colorFromArgb32(0xDD000000);
inline constexpr Color kInkOnDark = colorFromArgb32(0xB3FFFFFF);
// The grey of the kit's drop shadows.
inline constexpr Color kShadowGrey = colorFromArgb32(0xFF9E9E9E);
// The Material Design green, for progress.
inline constexpr Color kProgressGreen = colorFromArgb32(0xFF4CAF50);

}  // namespace tavrix::material
