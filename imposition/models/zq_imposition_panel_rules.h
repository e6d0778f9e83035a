#pragma once

// The rules behind the editor's panels, without a screen: what a typed size,
// a turned sheet or page, a pressed cycling button and the composer's
// example values do to the models. The panels only call these.

#include <cstdint>
#include <string>
#include <vector>

#include "core/values/value.h"

namespace tavrix {

class DateTime;
class ZQImpositionParametersModel;
class ZQImpositionTexts;
struct ZQFilenameComposerSeedTexts;

namespace imposition_rules {

// The value after the stored one, wrapping; a stored value outside the
// list gives the first.
std::string nextInCycle(const std::vector<std::string>& list, const std::string& stored);

// The values the panels' number fields may take, the bounds of their inputs.
template <class T>
struct NumberRange {
  T minimum;
  T maximum;
};
inline constexpr NumberRange<std::int64_t> kSheetSizeRange{1, 5000};
inline constexpr NumberRange<double> kPageSizeRange{1, 5000};
inline constexpr NumberRange<std::int64_t> kGridRange{1, 255};
inline constexpr NumberRange<std::int64_t> kBleedRange{0, 255};
inline constexpr NumberRange<std::int64_t> kGutterRange{0, 255};
inline constexpr NumberRange<std::int64_t> kRotationRange{0, 255};
inline constexpr NumberRange<std::int64_t> kCropmarksLengthRange{1, 50};
inline constexpr NumberRange<double> kCropmarksWidthRange{0.1, 5.0};
inline constexpr NumberRange<std::int64_t> kOffsetRange{-255, 255};

// The text as a number within [minimum, maximum]: "150" an integer, "150.5"
// a real; the fallback when it is none (the empty text, "--") or lies
// outside, so the field's check message stands and the stored value stays.
Value parsedNumber(const std::string& text, const Value& fallback, double minimum, double maximum);
template <class T>
Value parsedNumber(const std::string& text, const Value& fallback, NumberRange<T> range) {
  return parsedNumber(text, fallback, static_cast<double>(range.minimum), static_cast<double>(range.maximum));
}
// A gutter, kept as the text typed: the text when it reads as a number of
// the range, else the fallback.
std::string parsedGutter(const std::string& text, const std::string& fallback);

// The output devices in the panel's order, whether each can be chosen, and
// the largest sheet of each (0 for one the table does not know).
const std::vector<std::string>& outputDevices();
bool outputDeviceEnabled(std::size_t position);
std::int64_t largestSheetWidth(const std::string& device);
std::int64_t largestSheetHeight(const std::string& device);

// A typed sheet width or height (after the debounce): stored, the
// orientation follows the size, and the local report is renewed against
// the output device's largest sheet.
// A text outside kSheetSizeRange leaves the size as it was.
void sheetSizeChanged(ZQImpositionParametersModel& model, bool width, const std::string& text,
                      const ZQImpositionTexts& texts);
// The orientation button: the next orientation, the sizes swapped when they
// no longer fit it.
void turnSheet(ZQImpositionParametersModel& model);
// The same for the page (within kPageSizeRange), without a device check.
void pageSizeChanged(ZQImpositionParametersModel& model, bool width, const std::string& text);
void turnPage(ZQImpositionParametersModel& model);

// The 18 example values with which the composer dialog opens: the date and
// time of now, the counter as four digits and fixed sample texts.
ZQFilenameComposerSeedTexts composerExamples(const DateTime& now, int counter);

// The sort key that a name and region give: both joined, upper-cased.
std::string sortKeyOf(const std::string& name, const std::string& region);

}  // namespace imposition_rules
}  // namespace tavrix
