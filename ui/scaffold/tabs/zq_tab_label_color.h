#pragma once

// The colour of a tab's label, from the record field the page covers: red
// while the form's validation report names the field; else, while a
// history difference is shown, green, red, amber or blue for an added,
// removed, replaced or otherwise changed value of the field; else the
// default ink of the theme.

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "colours/models/color.h"

namespace tavrix {

// report: the validation report or null; diff: a list of JSON Patch
// operations or null.
Color zqTabLabelColor(const std::optional<std::string>& fieldKey, const nlohmann::ordered_json* report,
                      const nlohmann::ordered_json* diff, bool dark);

}  // namespace tavrix
