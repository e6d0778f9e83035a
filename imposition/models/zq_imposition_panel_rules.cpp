/*
 * Turns panel input into changes of the parameters model. A typed text goes through parsedNumber,
 * and what the model then holds decides whether the orientation has to follow; the turn functions
 * work the other way round, from a new orientation to the sizes. A sheet size is also measured
 * against the constant device table, and the outcome goes back into the model as a report. Nothing
 * is remembered here between calls.
 */
#include "imposition/models/zq_imposition_panel_rules.h"

#include <algorithm>
#include <cmath>

#include "core/extensions/string_extension.h"
#include "core/formatters/date_time_extension.h"
#include "core/text/text.h"
#include "imposition/models/zq_filename_composer.h"
#include "imposition/models/zq_imposition_parameters_model.h"
#include "imposition/zq_imposition_texts.h"
#include "protocol/messages/tavrix_validation_error.h"

namespace tavrix::imposition_rules {

namespace {

const std::vector<std::string> kOrientations{"portrait", "landscape"};

struct OutputDeviceRow {
  const char* name;
  bool enabled;
  std::int64_t width;
  std::int64_t height;
};
// Rows stand in the order of the names in outputDevices(), because outputDeviceEnabled takes a row
// by its position in that list. A device added or moved here must follow there, along with the
// bound of 4.
constexpr OutputDeviceRow kOutputDeviceRows[] = {
    {"nexpress", true, 350, 1000}, {"jetpress", false, 0, 0}, {"ricoh", true, 350, 460}, {"grootformaat", true, 2500, 3000}};

const OutputDeviceRow* outputDeviceRow(const std::string& name) {
  for (const auto& device : kOutputDeviceRows) {
    if (name == device.name) return &device;
  }
  return nullptr;
}

// The orientation follows the size; equal sizes leave it.
void followSize(const Value& width, const Value& height, const std::string& stored,
                 const std::function<void(std::string)>& setPosition) {
  // A stored text other than the two orientations is left alone. 300 x 200 stored as portrait
  // becomes landscape.
  if (stored == "portrait" && width.asNum() > height.asNum()) {
    setPosition("landscape");
  } else if (stored == "landscape" && width.asNum() < height.asNum()) {
    setPosition("portrait");
  }
}

bool sizesMustSwap(const std::string& position, const Value& width, const Value& height) {
  return (position == "portrait" && width.asNum() > height.asNum()) ||
         (position == "landscape" && width.asNum() < height.asNum());
}

}  // namespace

std::string nextInCycle(const std::vector<std::string>& list, const std::string& stored) {
  const auto found = std::find(list.begin(), list.end(), stored);
  // The list must hold at least one value, since front() serves both an unknown value and the step
  // after the last.
  if (found == list.end() || found + 1 == list.end()) return list.front();
  return *(found + 1);
}

Value parsedNumber(const std::string& text, const Value& fallback, double minimum, double maximum) {
  // Rounding inwards gives the whole numbers inside a real range: 0.1 to 5.0 becomes 1 to 5, so
  // "3" is stored as an integer while "0.5" falls through to the real parse. A range of 0.2 to 0.8
  // gives 1 and 0 and skips the integer try.
  const auto wholeMinimum = static_cast<std::int64_t>(std::ceil(minimum));
  const auto wholeMaximum = static_cast<std::int64_t>(std::floor(maximum));
  if (wholeMinimum <= wholeMaximum) {
    if (const auto whole = parseDecimalIntStrict(text, wholeMinimum, wholeMaximum)) return Value(*whole);
  }
  if (const auto real = parseDoubleStrict(text, minimum, maximum)) return Value(*real);
  return fallback;
}

std::string parsedGutter(const std::string& text, const std::string& fallback) {
  // The null fallback marks a failed parse, as a successful one is never null. The bounds are
  // integers but reals pass too, so "2.5" is kept as typed.
  return parsedNumber(text, Value(), kGutterRange).isNull() ? fallback : text;
}

const std::vector<std::string>& outputDevices() {
  static const std::vector<std::string> names{"nexpress", "jetpress", "ricoh", "grootformaat"};
  return names;
}
bool outputDeviceEnabled(std::size_t position) { return position < 4 && kOutputDeviceRows[position].enabled; }
std::int64_t largestSheetWidth(const std::string& device) {
  const OutputDeviceRow* d = outputDeviceRow(device);
  return d ? d->width : 0;
}
std::int64_t largestSheetHeight(const std::string& device) {
  const OutputDeviceRow* d = outputDeviceRow(device);
  return d ? d->height : 0;
}

void sheetSizeChanged(ZQImpositionParametersModel& model, bool width, const std::string& text,
                      const ZQImpositionTexts& texts) {
  if (width) {
    model.setSheetWidth(parsedNumber(text, model.sheetWidth(), kSheetSizeRange));
  } else {
    model.setSheetHeight(parsedNumber(text, model.sheetHeight(), kSheetSizeRange));
  }
  followSize(model.sheetWidth(), model.sheetHeight(), model.sheetPosition(),
              [&model](std::string p) { model.setSheetPosition(std::move(p)); });
  const std::string device = model.outputDevice();
  const std::int64_t largest = width ? largestSheetWidth(device) : largestSheetHeight(device);
  // The stored size is checked, not the text, and only for the side that was typed. With
  // "nexpress" a width of 400 exceeds 350 and yields one error; exactly 350 passes. A limit of 0
  // reports any size above 0.
  const double stored = (width ? model.sheetWidth() : model.sheetHeight()).asNum();
  ZQImpositionReport report;
  if (stored > static_cast<double>(largest)) {
    const std::string limit = std::to_string(largest);
    report.push_back(TavrixValidationError::create(
        {.instancePath = width ? "/sheet-width" : "/sheet-height",
         .message = width ? texts.sheetWidthTooLarge(limit) : texts.sheetHeightTooLarge(limit)}));
  }
  // An empty report is stored as well, which clears the error of an earlier size.
  if (width) {
    model.setSheetWidthValidationReport(std::move(report));
  } else {
    model.setSheetHeightValidationReport(std::move(report));
  }
}

void turnSheet(ZQImpositionParametersModel& model) {
  const std::string next = nextInCycle(kOrientations, model.sheetPosition());
  model.setSheetPosition(next);
  // Both sizes are copied first, because the first setter overwrites the width that the second
  // still needs. 210 x 297 turned to landscape becomes 297 x 210; a square keeps its sizes and
  // changes orientation only.
  const Value width = model.sheetWidth();
  const Value height = model.sheetHeight();
  if (!sizesMustSwap(next, width, height)) return;
  model.setSheetWidth(height);
  model.setSheetHeight(width);
}

void pageSizeChanged(ZQImpositionParametersModel& model, bool width, const std::string& text) {
  if (width) {
    model.setPageWidth(parsedNumber(text, model.pageWidth(), kPageSizeRange));
  } else {
    model.setPageHeight(parsedNumber(text, model.pageHeight(), kPageSizeRange));
  }
  followSize(model.pageWidth(), model.pageHeight(), model.pagePosition(),
              [&model](std::string p) { model.setPagePosition(std::move(p)); });
}

void turnPage(ZQImpositionParametersModel& model) {
  const std::string next = nextInCycle(kOrientations, model.pagePosition());
  model.setPagePosition(next);
  const Value width = model.pageWidth();
  const Value height = model.pageHeight();
  if (!sizesMustSwap(next, width, height)) return;
  // The setters announce separately, so listeners briefly see a square: 105 x 148 passes through
  // 148 x 148, with the name "148x148", before it is 148 x 105.
  model.setPageWidth(height);
  model.setPageHeight(width);
}

ZQFilenameComposerSeedTexts composerExamples(const DateTime& now, int counter) {
  std::string sequence = std::to_string(counter);
  // The test guards the subtraction, which is unsigned and would wrap round for five digits or
  // more. 7 becomes "0007", 12345 stays "12345".
  if (sequence.size() < 4) sequence.insert(0, 4 - sequence.size(), '0');
  return ZQFilenameComposerSeedTexts{.country = "nl",
                                     .language = "nl",
                                     .directory = "parent",
                                     .directory1 = "parent1",
                                     .directory2 = "parent2",
                                     .directory3 = "parent3",
                                     .directory4 = "parent4",
                                     .directory5 = "parent5",
                                     .directory6 = "parent6",
                                     .document_title = "title",
                                     .document_subject = "subject",
                                     .page_count = "0",
                                     .document_count = std::to_string(999),
                                     .date = DateTimeExtension::toFormattedDate(now),
                                     .time = DateTimeExtension::toFormattedTime(now),
                                     .common_marker = "Algemeen pakket",
                                     .sequence = sequence,
                                     .duplication = "1x printen"};
}

// Joined without a separator: "a4" and "nl" give "A4NL".
std::string sortKeyOf(const std::string& name, const std::string& region) { return text::toUpper(name + region); }

}  // namespace tavrix::imposition_rules
