#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

// The context in which a record or a metadata value is rendered; index 0 to 6.
enum class ViewType { form, list, shop, orderLine, table, tile, grid };

std::string_view name(ViewType type);
std::string toString(ViewType type);  // "ViewType.orderLine"
// The member of exactly this name.
std::optional<ViewType> viewTypeByName(std::string_view name);

}  // namespace tavrix
