/*
 * Derives the overlay's colours from a few given values and hands them to the views below. The
 * brightness comes first, given or estimated from the sheet's colour; it then selects the fallback
 * handle colour and the colour scheme. Views read the result through FeedbackTheme::of, which
 * returns a reference instead of a copy.
 */
#include "ui/kit/feedback/feedback_theme.h"

#include <cmath>

namespace tavrix {

namespace {

// A channel of sRGB in linear light.
double linear(double channel) {
  // The channel runs from 0 to 1. Near black the curve is a straight line, above that a power: 0.5
  // gives (0.555 / 1.055) to the power 2.4, about 0.214.
  return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

Brightness estimateBrightnessForColor(const Color& c) {
  const double luminance = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  // Light text contrasts better with it than dark text does.
  return (luminance + 0.05) * (luminance + 0.05) > 0.15 ? Brightness::light : Brightness::dark;
}

// Members are initialised in the order the class declares them, so brightness must stay declared
// before dragHandleColor and colorScheme, which read it.
FeedbackThemeData::FeedbackThemeData(FeedbackThemeDataParams p)
    : background(p.background),
      feedbackSheetColor(p.feedbackSheetColor),
      bottomSheetDescriptionStyle(p.bottomSheetDescriptionStyle),
      brightness(p.brightness.value_or(estimateBrightnessForColor(p.feedbackSheetColor))),
      dragHandleColor(p.dragHandleColor.value_or(brightness == Brightness::dark ? colorFromArgb32(0x42000000)
                                                                                : colorFromArgb32(0x61FFFFFF))),
      colorScheme(brightness == Brightness::dark ? FeedbackColorScheme::dark() : FeedbackColorScheme::light()) {
  // Has to follow the choice of scheme, whose own surface it replaces: the dark preset ends with
  // 0xFF616161 instead of 0xFF121212.
  colorScheme.surface = background;
}

// The designators have to keep the field order of the struct.
FeedbackColorScheme FeedbackColorScheme::light() {
  return {.brightness = Brightness::light,
          .primary = colorFromArgb32(0xFF6200EE),
          .primaryVariant = colorFromArgb32(0xFF3700B3),
          .secondary = colorFromArgb32(0xFF03DAC6),
          .secondaryVariant = colorFromArgb32(0xFF018786),
          .surface = colorFromArgb32(0xFFFFFFFF),
          .background = colorFromArgb32(0xFFFFFFFF),
          .error = colorFromArgb32(0xFFB00020),
          .onPrimary = colorFromArgb32(0xFFFFFFFF),
          .onSecondary = colorFromArgb32(0xFF000000),
          .onSurface = colorFromArgb32(0xFF000000),
          .onBackground = colorFromArgb32(0xFF000000),
          .onError = colorFromArgb32(0xFFFFFFFF)};
}

FeedbackColorScheme FeedbackColorScheme::dark() {
  return {.brightness = Brightness::dark,
          .primary = colorFromArgb32(0xFFBB86FC),
          .primaryVariant = colorFromArgb32(0xFF3700B3),
          .secondary = colorFromArgb32(0xFF03DAC6),
          .secondaryVariant = colorFromArgb32(0xFF03DAC6),
          .surface = colorFromArgb32(0xFF121212),
          .background = colorFromArgb32(0xFF121212),
          .error = colorFromArgb32(0xFFCF6679),
          .onPrimary = colorFromArgb32(0xFF000000),
          .onSecondary = colorFromArgb32(0xFF000000),
          .onSurface = colorFromArgb32(0xFFFFFFFF),
          .onBackground = colorFromArgb32(0xFFFFFFFF),
          .onError = colorFromArgb32(0xFF000000)};
}

// Built on the first call and shared from then on, so views can keep a pointer to it.
const FeedbackThemeData& FeedbackThemeData::light() {
  static const FeedbackThemeData theme({
      .background = colorFromArgb32(0xFF9E9E9E),
      .feedbackSheetColor = colorFromArgb32(0xFFFAFAFA),
      .bottomSheetDescriptionStyle = {.color = colorFromArgb32(0xFF000000)},
      .brightness = Brightness::light,
      .dragHandleColor = colorFromArgb32(0x42000000),
  });
  return theme;
}

const FeedbackThemeData& FeedbackThemeData::dark() {
  static const FeedbackThemeData theme({
      .background = colorFromArgb32(0xFF616161),
      .feedbackSheetColor = colorFromArgb32(0xFF303030),
      .bottomSheetDescriptionStyle = {.color = colorFromArgb32(0xFFFFFFFF)},
      .brightness = Brightness::dark,
      .dragHandleColor = colorFromArgb32(0x61FFFFFF),
  });
  return theme;
}

// The defaults serve both a context without a FeedbackTheme and one whose data is null. Dependents
// are notified when the data pointer differs, so altering a theme in place would not rebuild them.
const FeedbackThemeData& FeedbackTheme::of(engine::view::BuildContext& context) {
  static const FeedbackThemeData defaults;
  const auto* theme = context.dependOnInheritedViewOfExactType<FeedbackTheme>();
  return theme && theme->data ? *theme->data : defaults;
}

}  // namespace tavrix
