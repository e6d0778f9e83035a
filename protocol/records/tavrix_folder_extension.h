#pragma once

#include <memory>

#include "protocol/records/tavrix_folder.h"

namespace tavrix {

// Whether another folder (or none) differs from this one: true for none, false
// for the same object, else true unless id and version are both equal.
inline bool notEquals(const TavrixFolder& folder, const std::shared_ptr<TavrixFolder>& other) {
  if (!other) return true;
  if (other.get() == &folder) return false;
  return !(other->id == folder.id && other->version == folder.version);
}

}  // namespace tavrix
