/*
 * Keeps the entries in one function-local static list, built on first use, in the order added and
 * with duplicates kept.
 */
#include "app/entry/license_registry.h"

#include <utility>

namespace tavrix {
namespace {

std::vector<LicenseEntry>& list() {
  static std::vector<LicenseEntry> entries;
  return entries;
}

}  // namespace

void LicenseRegistry::add(LicenseEntry entry) { list().push_back(std::move(entry)); }

const std::vector<LicenseEntry>& LicenseRegistry::entries() { return list(); }

}  // namespace tavrix
