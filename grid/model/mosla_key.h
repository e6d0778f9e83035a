#pragma once

// Identities of the grid's objects. Columns and cells get a new unique number
// at construction; a row has either a unique number or a value key given by
// its owner (the record lists key a row by its record id).

#include <cstdint>
#include <string>

#include "core/values/value.h"

namespace tavrix {

// A number never handed out before in this run (never 0).
std::uint64_t newMoslaUniqueKey();

struct MoslaRowKey {
  std::uint64_t unique = 0;  // 0 for a value key
  Value value{};             // null for a unique key

  static MoslaRowKey fresh() { return MoslaRowKey{newMoslaUniqueKey(), Value()}; }
  static MoslaRowKey of(Value value) { return MoslaRowKey{0, std::move(value)}; }

  bool operator==(const MoslaRowKey& other) const { return unique == other.unique && value == other.value; }
  std::string toString() const;
};

}  // namespace tavrix
