#pragma once

// The feedback overlay's theme: the colours of its own surfaces, the style
// of its texts and its brightness, with a light and a dark preset.
//
//   FeedbackTheme({.data = FeedbackThemeData::dark(), .child = overlay})
//   FeedbackTheme::of(context).background  // the defaults when none is above

#include <array>
#include <optional>

#include "colours/models/color.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/common/theme_mode.h"

namespace tavrix {

// Dark when the colour is dark enough for light text on it (by its relative
// luminance), else light.
Brightness estimateBrightnessForColor(const Color& color);

// The colours of the overlay's own components: the baseline scheme of the
// design language, light or dark.
struct FeedbackColorScheme {
  Brightness brightness = Brightness::light;
  Color primary, primaryVariant, secondary, secondaryVariant, surface, background, error;
  Color onPrimary, onSecondary, onSurface, onBackground, onError;

  static FeedbackColorScheme light();
  static FeedbackColorScheme dark();
  bool operator==(const FeedbackColorScheme&) const = default;
};

struct FeedbackThemeDataParams {
  Color background = colorFromArgb32(0xFF9E9E9E);
  Color feedbackSheetColor = colorFromArgb32(0xFFFAFAFA);
  engine::view::TextStyle bottomSheetDescriptionStyle{.color = colorFromArgb32(0xFF000000)};
  // Estimated from the sheet's colour when not given.
  std::optional<Brightness> brightness{};
  // Black at 26 % on a dark theme, white at 38 % on a light one, when not
  // given.
  std::optional<Color> dragHandleColor{};
};

class FeedbackThemeData {
 public:
  explicit FeedbackThemeData(FeedbackThemeDataParams p = {});
  static const FeedbackThemeData& light();
  static const FeedbackThemeData& dark();

  Color background;
  Color feedbackSheetColor;
  engine::view::TextStyle bottomSheetDescriptionStyle;
  Brightness brightness;
  Color dragHandleColor;
  // The baseline scheme of the brightness, its surface the background.
  FeedbackColorScheme colorScheme;
  double sheetHeightFraction = 0.25;
  Color activeModeColor = colorFromArgb32(0xFF2196F3);
  // Red, green, blue, yellow.
  std::array<Color, 4> drawingColors = {colorFromArgb32(0xFFF44336), colorFromArgb32(0xFF4CAF50),
                                        colorFromArgb32(0xFF2196F3), colorFromArgb32(0xFFFFEB3B)};
  engine::view::TextStyle textInputStyle{.color = colorFromArgb32(0xFF000000)};
  bool sheetDraggable = true;
};

struct FeedbackThemeParams {
  engine::view::KeyPtr key{};
  const FeedbackThemeData* data = nullptr;  // lives as long as the view
  engine::view::ViewPtr child{};
};
class FeedbackTheme final : public engine::view::InheritedView {
 public:
  explicit FeedbackTheme(FeedbackThemeParams p) : InheritedView(p.key, std::move(p.child)), data(p.data) {}
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const FeedbackTheme&>(old).data != data;
  }

  // The theme of the nearest FeedbackTheme above context (a rebuild
  // dependency), or one with all defaults.
  static const FeedbackThemeData& of(engine::view::BuildContext& context);

  const FeedbackThemeData* data;
};

}  // namespace tavrix
