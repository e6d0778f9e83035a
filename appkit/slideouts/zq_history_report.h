#pragma once

// The differences between two versions of a record, as the history
// navigator reports them and its legend counts them: JSON Patch operations
// ("op", "path", "value") between the records' flat JSON forms (metadata
// fields under their own names), read from the older version to the newer
// one, each "replace" also carrying the older version's value under
// "previous".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tavrix {

class IDatabaseObject;
class MetadataDefinitionsStore;
class TavrixMetadataDefinition;
class TavrixText;

namespace ZQHistoryReport {

// The operations that turn the older record into the newer one.
std::shared_ptr<const nlohmann::ordered_json> diff(const IDatabaseObject& older, const IDatabaseObject& newer);

// The legend's four groups, in their order: added, removed, changed, other.
enum class Group { add, remove, replace, other };
inline constexpr Group kGroups[] = {Group::add, Group::remove, Group::replace, Group::other};
// 0xAARRGGBB of the group's counter.
std::uint32_t colour(Group group);
// The operations of the report in the group.
std::vector<nlohmann::ordered_json> operations(const nlohmann::ordered_json& report, Group group);
// The counter's tooltip: the group's header ("1 Field changed"), and for
// the field groups a line per operation whose field has a definition: the
// definition's label and, from the first operation of the whole report on
// that field, " (previous -> value)" for a replace, " (value)" for an add or
// a remove unless the value reads "null"; the lines sorted, two line breaks
// after the header.
std::string tooltip(const nlohmann::ordered_json& report, Group group, const MetadataDefinitionsStore& definitions,
                    const TavrixText& texts,
                    const std::function<std::string(const TavrixMetadataDefinition&)>& label);

}  // namespace ZQHistoryReport
}  // namespace tavrix
