/*
 * Turns a BlockSubType into its name and back through one table, whose order must follow the enum,
 * because the number of a member is its index.
 */
#include "core/types/block_sub_type.h"

#include <array>

namespace tavrix {

namespace {

constexpr std::array<std::string_view, 4> kBlockSubTypeNames = {"Text", "Image", "PDF", "undefined"};

}  // namespace

std::string_view name(BlockSubType type) { return kBlockSubTypeNames[static_cast<std::size_t>(type)]; }

std::optional<BlockSubType> blockSubTypeByName(std::string_view text) {
  for (std::size_t i = 0; i < kBlockSubTypeNames.size(); ++i) {
    if (kBlockSubTypeNames[i] == text) return static_cast<BlockSubType>(i);
  }
  return std::nullopt;
}

}  // namespace tavrix
