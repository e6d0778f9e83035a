/*
 * Chooses a label colour by asking for a state colour first and falling back to the theme's ink.
 * The state comes from the validation report, then from the history operations whose path lies
 * under the field. Without a field key neither is looked at.
 */
#include "ui/scaffold/tabs/zq_tab_label_color.h"

#include <nlohmann/json.hpp>

#include "ui/scaffold/frame/scaffold_look.h"

namespace tavrix {

namespace {

// Whether some operation of the list, of that kind (any kind when empty),
// has a path that starts with prefix.
bool hasOperation(const nlohmann::ordered_json& diff, const std::string& op, const std::string& prefix) {
  if (!diff.is_array()) return false;
  for (const auto& operation : diff) {
    if (!operation.is_object()) continue;
    const auto path = operation.value("path", std::string());
    // A missing path reads as empty and never matches, as the prefix starts with a slash. Nested
    // paths do: "/address" finds "/address/city".
    if (path.rfind(prefix, 0) != 0) continue;
    if (op.empty() || operation.value("op", std::string()) == op) return true;
  }
  return false;
}

}  // namespace

std::optional<Color> zqFieldStateColor(const std::optional<std::string>& fieldKey, const nlohmann::ordered_json* report,
                                       const nlohmann::ordered_json* diff) {
  // The report is searched as serialized text, so the key is found at any depth.
  if (report && fieldKey && report->dump().find(*fieldKey) != std::string::npos) return scaffold_look::kRed;
  if (diff && fieldKey) {
    const std::string prefix = "/" + *fieldKey;
    // The order decides when kinds are mixed: an add and a replace under one field give green.
    if (hasOperation(*diff, "add", prefix)) return scaffold_look::kGreen;
    if (hasOperation(*diff, "remove", prefix)) return scaffold_look::kRed;
    if (hasOperation(*diff, "replace", prefix)) return scaffold_look::kAmber;
    // Reached by the remaining kinds, such as move or copy.
    if (hasOperation(*diff, "", prefix)) return scaffold_look::kBlue;
  }
  return std::nullopt;
}

Color zqTabLabelColor(const std::optional<std::string>& fieldKey, const nlohmann::ordered_json* report,
                      const nlohmann::ordered_json* diff, bool dark) {
  if (auto state = zqFieldStateColor(fieldKey, report, diff)) return *state;
  return dark ? scaffold_look::kInkOnDark : scaffold_look::kInkOnLight;
}

}  // namespace tavrix
