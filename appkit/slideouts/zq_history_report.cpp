/*
 * Compares two records in their flat JSON form and prepares the result for display. diff builds
 * the report, a JSON array of operations, and the other functions read it without changing it.
 * groupOf alone decides which group an operation belongs to, so the legend's count and the
 * tooltip's header agree. No state is kept between calls.
 */
#include "appkit/slideouts/zq_history_report.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/json/json_text.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/translations/tavrix_text.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix::ZQHistoryReport {

using Json = nlohmann::ordered_json;

namespace {

Json flat(const IDatabaseObject& record) { return toOrderedJson(Value(record.toFlatJson())); }

// "/amount" gives "amount". An empty path, which means the whole document, is returned as it is,
// because substr(1) would throw on it.
std::string fieldOf(const Json& operation) {
  const std::string path = operation.value("path", "");
  return path.empty() ? path : path.substr(1);
}

// A missing key and a JSON null both read "null". Strings come without quotes, other values as
// JSON text, such as 5 or ["a"].
std::string textOf(const Json& operation, const char* key) {
  if (!operation.contains(key) || operation[key].is_null()) return "null";
  const Json& value = operation[key];
  return value.is_string() ? value.get<std::string>() : value.dump();
}

Group groupOf(const Json& operation) {
  const std::string op = operation.value("op", "");
  if (op == "add") return Group::add;
  if (op == "remove") return Group::remove;
  if (op == "replace") return Group::replace;
  // An unknown or missing "op" lands here, so every operation is in exactly one group.
  return Group::other;
}

std::string header(Group group, std::size_t count, const TavrixText& texts) {
  const auto n = static_cast<long long>(count);
  switch (group) {
    case Group::add: return texts.fieldsAddedCount(n);
    case Group::remove: return texts.fieldsRemovedCount(n);
    case Group::replace: return texts.fieldsChangedCount(n);
    case Group::other: return texts.recordChangeCount(n);
  }
  return {};
}

}  // namespace

std::shared_ptr<const Json> diff(const IDatabaseObject& older, const IDatabaseObject& newer) {
  const Json from = flat(older);
  auto patch = std::make_shared<Json>(Json::diff(from, flat(newer)));
  for (auto& operation : *patch) {
    if (operation.value("op", "") != "replace") continue;
    const Json::json_pointer pointer(operation.value("path", ""));
    // An amount changed from 5 to 7 gives op "replace", path "/amount", value 7 and previous 5.
    operation["previous"] = from.contains(pointer) ? from.at(pointer) : Json(nullptr);
  }
  return patch;
}

std::uint32_t colour(Group group) {
  switch (group) {
    case Group::add: return 0xFF198754;
    case Group::remove: return 0xFFDC3545;
    case Group::replace: return 0xFFFFC107;
    case Group::other: return 0xFF2196F3;
  }
  return 0;
}

std::vector<Json> operations(const Json& report, Group group) {
  std::vector<Json> out;
  // A report that is not an array counts as one without operations.
  if (!report.is_array()) return out;
  for (const auto& operation : report) {
    if (groupOf(operation) == group) out.push_back(operation);
  }
  return out;
}

std::string tooltip(const Json& report, Group group, const MetadataDefinitionsStore& definitions,
                    const TavrixText& texts, const std::function<std::string(const TavrixMetadataDefinition&)>& label) {
  const auto own = operations(report, group);
  std::string text = header(group, own.size(), texts);
  if (group == Group::other) return text;
  std::vector<std::string> lines;
  for (const auto& operation : own) {
    auto definition = definitions.findByName(fieldOf(operation));
    // A field without a definition gets no line but is still counted in the header, so the header
    // can name more fields than are listed.
    if (!definition) continue;
    std::string line = label(*definition);
    // The search runs over the whole report and stops at the first operation on the field, which
    // may belong to another group than the one listed.
    for (const auto& first : report) {
      if (fieldOf(first) != definition->name) continue;
      const std::string op = first.value("op", "");
      if (op == "replace") {
        line += " (" + textOf(first, "previous") + " -> " + textOf(first, "value") + ")";
      } else if ((op == "add" || op == "remove") && textOf(first, "value") != "null") {
        line += " (" + textOf(first, "value") + ")";
      }
      break;
    }
    lines.push_back(std::move(line));
  }
  if (lines.empty()) return text;
  std::sort(lines.begin(), lines.end());
  // Each line brings its own line break as well, so two empty lines separate the header from the
  // first field.
  text += "\n\n";
  for (const auto& line : lines) text += "\n" + line;
  return text;
}

}  // namespace tavrix::ZQHistoryReport
