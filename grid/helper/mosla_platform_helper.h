#pragma once

// The platform the grid runs on, and the text conversions of its clipboard.

#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

struct MoslaPlatformHelper {
  static bool isMobile() { return false; }
  static bool isDesktop() { return true; }
  static bool isWindows() {
#ifdef _WIN32
    return true;
#else
    return false;
#endif
  }
  // "\r\n" on Windows, "\n" elsewhere: joins copied rows.
  static const std::string& lineTerminator();
};

struct MoslaClipboardTransformation {
  // Lines (split at "\n" or "\r\n"), each split at tabs. A text ending with a
  // line break gives a last line of one empty text.
  static std::vector<std::vector<std::string>> stringToList(std::string_view text);
};

}  // namespace tavrix
