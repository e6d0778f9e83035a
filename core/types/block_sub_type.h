#pragma once

#include <optional>
#include <string_view>

namespace tavrix {

// The kind of content a named block of a print template takes; index 0 to 3.
enum class BlockSubType { Text, Image, PDF, undefined };

std::string_view name(BlockSubType type);
// The member of exactly this name.
std::optional<BlockSubType> blockSubTypeByName(std::string_view name);

}  // namespace tavrix
