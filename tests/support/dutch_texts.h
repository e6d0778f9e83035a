#pragma once

// The check of a page shown in Dutch: none of its texts may be an English
// text of the catalogues that has a Dutch one (allTextPairs). A text matches
// an entry as a whole, in any case (buttons show their labels in capitals);
// an entry with values matches a text that holds its fixed parts in order,
// whatever stands in place of the values. A text that reads as the Dutch of
// any entry is Dutch, and the caller names the texts that are data
// (record names from the service) rather than texts of the interface.

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/translations/text_area.h"

namespace tavrix::test_support {

namespace dutch_texts_detail {

inline std::string folded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  // Leading and trailing blanks do not tell the languages apart.
  const auto first = out.find_first_not_of(" \n\t");
  if (first == std::string::npos) return {};
  return out.substr(first, out.find_last_not_of(" \n\t") - first + 1);
}

// A catalogue text as its fixed parts and, between each two, whether a
// count ("{n}": digits) or a value ("{0}", "{1}", ...: anything) stands there.
struct Template {
  std::vector<std::string> parts{""};
  std::vector<bool> counts;
};

inline Template templateOf(std::string_view text) {
  Template out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
    const std::string_view inside = close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
    const bool value = !inside.empty() && (inside == "n" || std::all_of(inside.begin(), inside.end(), [](char c) {
                                             return std::isdigit(static_cast<unsigned char>(c));
                                           }));
    if (value) {
      out.parts.emplace_back();
      out.counts.push_back(inside == "n");
      i = close;
    } else {
      out.parts.back().push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))));
    }
  }
  return out;
}

// Whether the (folded) shown text reads as the catalogue text: its fixed
// parts in order, digits where a count stands and some text where a value
// stands.
inline bool reads(const std::string& shown, std::string_view catalogue) {
  const Template t = templateOf(catalogue);
  if (t.parts.size() == 1) return shown == folded(catalogue);
  std::size_t fixed = 0;
  for (const auto& part : t.parts) fixed += part.size();
  // Too little fixed text to tell anything apart ("{0}: {1}").
  if (fixed < 4) return false;
  if (shown.compare(0, t.parts.front().size(), t.parts.front()) != 0) return false;
  std::size_t at = t.parts.front().size();
  for (std::size_t i = 1; i < t.parts.size(); ++i) {
    const std::string& part = t.parts[i];
    const bool last = i + 1 == t.parts.size();
    std::size_t found = 0;
    if (t.counts[i - 1]) {
      found = at;
      while (found < shown.size() && std::isdigit(static_cast<unsigned char>(shown[found]))) ++found;
      if (found == at || shown.compare(found, part.size(), part) != 0) return false;
      if (last && found + part.size() != shown.size()) return false;
    } else {
      if (last) {
        if (shown.size() < at + 1 + part.size()) return false;
        found = shown.size() - part.size();
        if (shown.compare(found, part.size(), part) != 0) return false;
      } else {
        found = part.empty() ? at + 1 : shown.find(part, at + 1);
        if (found == std::string::npos) return false;
      }
    }
    at = found + part.size();
  }
  return true;
}

}  // namespace dutch_texts_detail

// Of the shown texts (and of each line of a text of several lines), those
// that are English texts of the catalogues with a Dutch counterpart, each
// with the English entry it reads as: "shown (= entry)".
inline std::vector<std::string> englishAmong(const std::vector<std::string>& shown,
                                             const std::set<std::string>& data = {}) {
  namespace d = dutch_texts_detail;
  static const std::vector<TextPair> pairs = allTextPairs();
  std::set<std::string> foldedData;
  for (const auto& text : data) foldedData.insert(d::folded(text));
  std::vector<std::string> found;
  auto check = [&](const std::string& original, const std::string& text) {
    if (text.empty() || foldedData.count(text)) return;
    // A Dutch text of any entry is Dutch, also where another entry has it as
    // its English ("Webshop").
    for (const TextPair& pair : pairs) {
      if (d::reads(text, pair.nl)) return;
    }
    for (const TextPair& pair : pairs) {
      if (d::reads(text, pair.en)) {
        found.push_back(original + " (= " + std::string(pair.en) + ")");
        return;
      }
    }
  };
  for (const auto& text : shown) {
    const std::string whole = d::folded(text);
    check(text, whole);
    if (whole.find('\n') == std::string::npos) continue;
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      const std::string line = text.substr(start, end - start);
      if (d::folded(line) != whole) check(line, d::folded(line));
      start = end + 1;
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace tavrix::test_support
