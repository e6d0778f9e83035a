/*
 * Turns pasted text into rows and an index from match key to row number. parse() cleans the text,
 * cuts it into lines and fills both, and find() goes through the index with the same matchKey(),
 * so the two sides always agree. hasMultipleTabs() is independent of this and examines the text as
 * given.
 */
#include "appkit/slideouts/zq_batch_paste.h"

#include "core/text/text.h"

#include "core/translations/text_area_listing_begin.inc"
#include "appkit/slideouts/zq_batch_texts.inc"
#include "core/translations/text_area_listing_end.inc"

namespace tavrix {

namespace {

// The text with the spaces before and after every tab removed.
std::string withoutSpacesAroundTabs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Spaces are only counted until the next character decides: a tab discards them, another
  // character writes them out. So "a b \t c" becomes "a b\tc".
  std::size_t pendingSpaces = 0;
  bool afterTab = false;
  for (char c : text) {
    if (c == ' ') {
      if (!afterTab) ++pendingSpaces;
      continue;
    }
    if (c == '\t') {
      pendingSpaces = 0;
      afterTab = true;
      out.push_back(c);
      continue;
    }
    out.append(pendingSpaces, ' ');
    pendingSpaces = 0;
    afterTab = false;
    out.push_back(c);
  }
  out.append(pendingSpaces, ' ');
  return out;
}

}  // namespace

ZQBatchPaste ZQBatchPaste::parse(std::string_view text) {
  ZQBatchPaste pasted;
  const std::string cleaned = withoutSpacesAroundTabs(text);
  std::string_view rest(cleaned);
  while (true) {
    const std::size_t end = rest.find('\n');
    const std::string line = text::trim(rest.substr(0, end));
    const std::size_t first = line.find('\t');
    if (first != std::string::npos) {
      const std::size_t last = line.rfind('\t');
      Row row{line.substr(0, first), line.substr(last + 1)};
      std::string key = matchKey(row.name);
      // Must precede the push_back, since the present size is the index the row is about to get.
      // try_emplace leaves an existing key alone, which keeps the first of two equal names
      // findable; both stay in rows_.
      pasted.byKey_.try_emplace(std::move(key), pasted.rows_.size());
      pasted.rows_.push_back(std::move(row));
    }
    // Tested after the line is handled, so a last line without a line break still counts.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return pasted;
}

bool ZQBatchPaste::hasMultipleTabs(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    const std::size_t first = line.find('\t');
    // In "a\tb\tc" the tabs are at 1 and 3, and 3 > 2 holds; in "a\t\tb" they are at 1 and 2, so
    // it does not.
    if (first != std::string_view::npos && line.rfind('\t') > first + 1) return true;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return false;
}

std::string ZQBatchPaste::matchKey(std::string_view name) { return text::toLower(text::trim(name)); }

const ZQBatchPaste::Row* ZQBatchPaste::find(std::string_view name) const {
  auto it = byKey_.find(matchKey(name));
  // The pointer leads into rows_ and is valid only while this object lives unchanged.
  return it == byKey_.end() ? nullptr : &rows_[it->second];
}

}  // namespace tavrix
