/*
 * Turns a configuration map into sorted rows of text, picks the mark that stands before an item,
 * and makes random placeholder log records. The mark is worked out from a key and one item text in
 * the form the rows give them, with look-ups that the caller supplies, so no store is reached from
 * here. The log feed carries nothing from one record to the next but its random engine.
 */
#include "applications/gallery/pages/zq_test_small_pages_model.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "core/reactive/zq_log_info.h"

namespace tavrix {

std::vector<ZQTestConfigurationRow> ZQTestCustomerConfigurationRows::rows(const ValueMap& configuration) {
  std::vector<ZQTestConfigurationRow> out;
  for (const auto& [key, value] : configuration) {
    ZQTestConfigurationRow row{.key = key, .items = {}};
    if (value.isList()) {
      // An empty list gives a row without items, whereas a value that is no list gives exactly
      // one.
      for (const auto& item : value.asList()->items) row.items.push_back(item.toString());
    } else {
      row.items.push_back(value.toString());
    }
    out.push_back(std::move(row));
  }
  // Upper case comes before lower case: "Zoo" stands before "apple".
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  return out;
}

ZQTestItemMark ZQTestCustomerConfigurationRows::mark(const std::string& key, const std::string& item,
                                                     const ZQTestCachedNames& cached) {
  // Tested before the key, so "true" under a "folder" key gives yes and is not looked up.
  if (item == "true") return ZQTestItemMark::yes;
  if (item == "false") return ZQTestItemMark::no;
  const auto inCache = [&](const std::function<bool(const std::string&)>& lookUp) {
    // A look-up left unset counts as missing; calling an empty std::function would throw.
    return lookUp && lookUp(item) ? ZQTestItemMark::found : ZQTestItemMark::missing;
  };
  if (!item.empty()) {
    if (key.starts_with("folder")) return inCache(cached.folder);
    if (key.starts_with("meta")) return inCache(cached.metadataDefinition);
    if (key.starts_with("import")) return inCache(cached.importDefinition);
  }
  return ZQTestItemMark::none;
}

std::string ZQTestLogFeed::paragraph(int words, std::mt19937& random) {
  static constexpr std::array<std::string_view, 48> kWords{
      "lorem",   "ipsum",    "dolor",      "sit",     "amet",    "consectetur", "adipiscing", "elit",
      "sed",     "do",       "eiusmod",    "tempor",  "incididunt", "ut",       "labore",     "et",
      "dolore",  "magna",    "aliqua",     "enim",    "ad",      "minim",       "veniam",     "quis",
      "nostrud", "exercitation", "ullamco", "laboris", "nisi",   "aliquip",     "ex",         "ea",
      "commodo", "consequat", "duis",      "aute",    "irure",   "in",          "reprehenderit", "voluptate",
      "velit",   "esse",     "cillum",     "fugiat",  "nulla",   "pariatur",    "excepteur",  "sint"};
  std::uniform_int_distribution<std::size_t> pick(0, kWords.size() - 1);
  std::string text;
  for (int i = 0; i < words; ++i) {
    if (i > 0) text += ' ';
    text += kWords[pick(random)];
  }
  if (!text.empty()) {
    // std::toupper is undefined for a negative char, hence the cast to unsigned char.
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    text += '.';
  }
  return text;
}

ZQLogInfo ZQTestLogFeed::next() {
  // Both bounds are included; a draw of 0 gives a record with an empty text.
  std::uniform_int_distribution<int> words(0, 29);
  return ZQLogInfo(paragraph(words(random_), random_));
}

}  // namespace tavrix
