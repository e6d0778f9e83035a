/*
 * Names BooleanOperation members and finds them by name through one table in enum order.
 */
#include "core/types/boolean_operation.h"

#include <array>

namespace tavrix {

namespace {
// The members and_, or_ and not_ carry an underscore because the bare words are C++ operators; the
// names here leave it out.
constexpr std::array<std::string_view, 5> kBooleanOperationNames = {"and", "or", "not", "any", "all"};
}

std::string_view name(BooleanOperation operation) { return kBooleanOperationNames[static_cast<std::size_t>(operation)]; }

std::string toString(BooleanOperation operation) { return "BooleanOperation." + std::string(name(operation)); }

std::optional<BooleanOperation> booleanOperationByName(std::string_view text) {
  for (std::size_t i = 0; i < kBooleanOperationNames.size(); ++i) {
    if (kBooleanOperationNames[i] == text) return static_cast<BooleanOperation>(i);
  }
  return std::nullopt;
}

}  // namespace tavrix
