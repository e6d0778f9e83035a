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

// The colour of a field's state alone: red while the report names the field
// key; else green, red, amber or blue by the history operations under it;
// none without either. report: the validation report or null; diff: a list
// of JSON Patch operations or null.
std::optional<Color> zqFieldStateColor(const std::optional<std::string>& fieldKey, const nlohmann::ordered_json* report,
                                       const nlohmann::ordered_json* diff);

// The field's state colour, else the theme's ink.
Color zqTabLabelColor(const std::optional<std::string>& fieldKey, const nlohmann::ordered_json* report,
                      const nlohmann::ordered_json* diff, bool dark);

}  // namespace tavrix
