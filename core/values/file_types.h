#pragma once

// The kinds of files that have an editor or viewer of their own.

#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

class FileTypes {
 public:
  FileTypes() = delete;

  static constexpr std::string_view none = "--";
  static constexpr std::string_view imposition = "imposition";
  static constexpr std::string_view lettrix = "lettrix";
  static constexpr std::string_view blocks = "blocks";
  static constexpr std::string_view email = "email";

  // Further file-type names of a customer edition, in insertion order, each once.
  static std::vector<std::string>& customerSpecific();
  static void addCustomerSpecific(std::string_view name);

  // The five built-in types in order, then the customer-specific ones; each name once.
  static std::vector<std::string> toList();
  // False for "imposition", "blocks", "lettrix" and "email" (exact), true otherwise.
  static bool mustAskForEditor(std::string_view fileType);
};

}  // namespace tavrix
