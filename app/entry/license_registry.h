#pragma once

// The licence notices that the about page lists.

#include <string>
#include <vector>

namespace tavrix {

struct LicenseEntry {
  std::vector<std::string> packages{};
  std::string text{};
};

class LicenseRegistry {
 public:
  static void add(LicenseEntry entry);
  static const std::vector<LicenseEntry>& entries();
};

}  // namespace tavrix
