#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

// How several selected conditions combine; index 0 to 4. The members and, or
// and not are spelt with a trailing underscore; their names are "and", "or", "not".
enum class BooleanOperation { and_, or_, not_, any, all };

std::string_view name(BooleanOperation operation);
std::string toString(BooleanOperation operation);  // "BooleanOperation.and"
std::optional<BooleanOperation> booleanOperationByName(std::string_view name);

}  // namespace tavrix
