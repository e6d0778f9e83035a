#pragma once

// How the trunk order shows the files of its set: the name without its
// ".pdf" and ".png" parts and the description kept short.

#include <string>
#include <string_view>

namespace tavrix {

struct ZQShopTrunkOrderItems {
  // Every ".pdf" and ".png" removed (as written, in lower case).
  static std::string itemName(std::string_view fileName);
  // A text longer than 32 characters with ". " after its tenth character is
  // cut just after that first period; then a text longer than 64 characters
  // keeps its first 64 and gets "...".
  static std::string shortDescription(std::string_view description);
};

}  // namespace tavrix
