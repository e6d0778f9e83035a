#pragma once

// What the column texts of an order's spreadsheet, as the service answers
// them, give the simple order processor's form: a choice per column (after
// an empty one), sorted by the first place of its text, and the column each
// of the form's column fields starts with (the first text that names it;
// the media columns: the first and last text of the form "name: number", or
// else of a PDF). Linear in the texts, whatever their number or size.

#include <string>
#include <utility>
#include <vector>

#include "core/values/data_object.h"

namespace tavrix {

struct OrderProcessorColumns {
  std::vector<DataObject> choices;
  // The form's column fields with the text each starts with (empty: none).
  std::vector<std::pair<std::string, std::string>> defaults;
};

OrderProcessorColumns orderProcessorColumns(const std::vector<std::string>& texts);

// A choice of a form select: its value, label (in both languages) and sort key.
DataObject orderProcessorChoice(const std::string& value, const std::string& label, const std::string& sortKey);

}  // namespace tavrix
