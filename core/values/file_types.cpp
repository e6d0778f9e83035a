/*
 * Combines the fixed file-type names with a process-wide list of added ones. What
 * addCustomerSpecific stores shows up in later toList results, but mustAskForEditor compares with
 * built-in names only.
 */
#include "core/values/file_types.h"

#include <algorithm>
#include <array>

namespace tavrix {

std::vector<std::string>& FileTypes::customerSpecific() {
  static std::vector<std::string> names;
  return names;
}

void FileTypes::addCustomerSpecific(std::string_view name) {
  auto& names = customerSpecific();
  if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

std::vector<std::string> FileTypes::toList() {
  std::vector<std::string> out{std::string(none), std::string(imposition), std::string(lettrix), std::string(blocks),
                               std::string(email)};
  for (const auto& name : customerSpecific()) {
    // Drops an added name that equals a built-in one, such as "email"; addCustomerSpecific
    // compares only with names added before.
    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  }
  return out;
}

bool FileTypes::mustAskForEditor(std::string_view fileType) {
  return fileType != imposition && fileType != blocks && fileType != lettrix && fileType != email;
}

}  // namespace tavrix
