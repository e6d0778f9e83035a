/*
 * Splits clipboard text into rows of cells, and supplies the line break of the platform the code
 * is built for.
 */
#include "grid/helper/mosla_platform_helper.h"

namespace tavrix {

const std::string& MoslaPlatformHelper::lineTerminator() {
  static const std::string terminator = isWindows() ? "\r\n" : "\n";
  return terminator;
}

// "a\tb\r\nc" gives {"a", "b"} and {"c"}. An empty text still gives one line holding one empty
// value.
std::vector<std::vector<std::string>> MoslaClipboardTransformation::stringToList(std::string_view text) {
  std::vector<std::vector<std::string>> lines;
  auto addLine = [&](std::string_view line) {
    std::vector<std::string> values;
    std::size_t start = 0;
    while (true) {
      const std::size_t tab = line.find('\t', start);
      if (tab == std::string_view::npos) {
        values.emplace_back(line.substr(start));
        break;
      }
      values.emplace_back(line.substr(start, tab - start));
      start = tab + 1;
    }
    lines.push_back(std::move(values));
  };
  std::size_t start = 0;
  while (true) {
    const std::size_t feed = text.find('\n', start);
    if (feed == std::string_view::npos) {
      addLine(text.substr(start));
      break;
    }
    std::size_t end = feed;
    // Drops one '\r' right before the feed. The test of end > start keeps the look back inside
    // this line, and inside the text when it opens with a feed.
    if (end > start && text[end - 1] == '\r') --end;
    addLine(text.substr(start, end - start));
    start = feed + 1;
  }
  return lines;
}

}  // namespace tavrix
