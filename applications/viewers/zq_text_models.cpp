/*
 * Cuts a text into rows and flattens a JSON value into the rows of a tree, and builds the
 * scrolling lists that show them. The text is cut once, in the constructor, into offsets that
 * row() turns into views on the shared string. The tree numbers its nodes in depth-first order and
 * remembers the open ones by number; toggle() changes that set and rebuilds the rows. This works
 * because the marking walk and flatten() count in the same order.
 */
#include "applications/viewers/zq_text_models.h"

#include <cstring>

#include "core/json/json_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/list_view.h"
#include "engine/view/rich_text.h"
#include "ui/kit/material/zq_monospace_font.h"

namespace tavrix {

ZQTextLines::ZQTextLines(std::shared_ptr<const std::string> text, std::size_t columns)
    : text_(std::move(text)), columns_(columns) {
  // A null text gives no rows, whereas an empty one gives a single empty row. row() relies on
  // this: its range check returns before the null pointer could be read.
  if (!text_) return;
  const char* data = text_->data();
  const std::size_t size = text_->size();
  // A guess of 48 bytes to a line, which affects the memory reserved and not the result.
  rows_.reserve(size / 48 + 1);
  std::size_t start = 0;
  for (;;) {
    const void* found = std::memchr(data + start, '\n', size - start);
    const std::size_t end = found ? static_cast<const char*>(found) - data : size;
    std::size_t lineEnd = end;
    // Drops the carriage return of a Windows line end.
    if (lineEnd > start && data[lineEnd - 1] == '\r') --lineEnd;
    // A line longer than a row wraps after the last blank that the row
    // holds, or, in a word longer than a row, after `columns` characters
    // (never inside a character).
    std::size_t rowStart = start;
    // The test counts bytes, which are never fewer than the characters, so a line that passes as
    // short needs no scan. With 0 columns nothing wraps.
    if (columns_ > 0 && lineEnd - start > columns_) {
      std::size_t characters = 0;
      std::size_t afterBlank = 0;  // where the row may end: just after its last blank
      for (std::size_t i = start; i < lineEnd; ++i) {
        // UTF-8 continuation bytes are skipped, so i stands at the start of a character wherever a
        // cut can be made.
        if ((static_cast<unsigned char>(data[i]) & 0xC0) == 0x80) continue;
        // Tested before the character is counted, so a line of exactly `columns` characters stays
        // whole. With 5 columns, "ab cdef" reaches 'e' with the row full and is cut after the
        // blank, into "ab " and "cdef".
        if (characters == columns_) {
          const std::size_t cut = afterBlank > rowStart ? afterBlank : i;
          rows_.push_back({rowStart, static_cast<std::uint32_t>(cut - rowStart)});
          rowStart = cut;
          characters = 0;
          // The characters between the cut and i already belong to the new row: in that example
          // "cd", so counting goes on from 2.
          for (std::size_t k = cut; k < i; ++k) {
            if ((static_cast<unsigned char>(data[k]) & 0xC0) != 0x80) ++characters;
          }
          afterBlank = 0;
        }
        ++characters;
        if (data[i] == ' ' || data[i] == '\t') afterBlank = i + 1;
      }
    }
    // Adds the rest of the line, or an empty row for an empty line; a text that ends in a line
    // break therefore ends with an empty row.
    rows_.push_back({rowStart, static_cast<std::uint32_t>(lineEnd - rowStart)});
    if (!found) break;
    start = end + 1;
  }
}

std::string_view ZQTextLines::row(std::size_t index) const {
  if (index >= rows_.size()) return {};
  return std::string_view(*text_).substr(rows_[index].start, rows_[index].length);
}

engine::view::ViewPtr ZQTextLinesList::make(std::shared_ptr<const ZQTextLines> lines) {
  namespace ev = engine::view;
  const ev::TextStyle style{.family = material::ZQMonospaceFont::kFamily, .size = kTextSize};
  // Read before the builder below takes over the pointer.
  const std::size_t count = lines->rowCount();
  return ev::ListView({.itemCount = count,
                       .itemExtent = kRowHeight,
                       .itemBuilder = [lines = std::move(lines), style](ev::BuildContext&, std::size_t i) -> ev::ViewPtr {
                         return ev::Text({.text = std::string(lines->row(i)), .style = style});
                       }});
}

ZQJsonTree::ZQJsonTree(Value root) : root_(std::move(root)) {
  // The first two levels start open: the nodes are numbered in the order
  // the rows come, and those of depth 0 and 1 are marked open.
  std::size_t counter = 0;
  struct Walk {
    static void mark(const Value& v, int depth, std::size_t& counter, std::set<std::size_t>& open) {
      const std::size_t id = counter++;
      if (v.isMapLike()) {
        if (depth < 2) open.insert(id);
        for (const auto& [key, member] : v.asMapLike()) mark(member, depth + 1, counter, open);
      } else if (v.isList()) {
        if (depth < 2) open.insert(id);
        for (const auto& item : *v.asList()) mark(item, depth + 1, counter, open);
      }
    }
  };
  Walk::mark(root_, 0, counter, open_);
  // Counting starts again from 0, so that flatten() gives the nodes the numbers just marked.
  counter = 0;
  flatten(root_, "", 0, counter);
}

void ZQJsonTree::toggle(std::size_t row) {
  if (row >= rows_.size()) return;
  const Row& r = rows_[row];
  if (r.kind != Kind::object && r.kind != Kind::array) return;
  // erase() returns 0 for a closed node, which is then opened. r points into rows_, so its node
  // must be used before the rows are cleared.
  if (!open_.erase(r.node)) open_.insert(r.node);
  rows_.clear();
  std::size_t counter = 0;
  flatten(root_, "", 0, counter);
}

void ZQJsonTree::flatten(const Value& value, const std::string& key, int depth, std::size_t& counter) {
  const std::size_t id = counter++;
  Row row{.depth = depth, .key = key, .node = id};
  // The numbers of a closed container's nodes are counted all the same, so
  // that each node keeps its number.
  auto skip = [&counter](const Value& v, auto&& self) -> void {
    if (v.isMapLike()) {
      for (const auto& [k, m] : v.asMapLike()) {
        ++counter;
        self(m, self);
      }
    } else if (v.isList()) {
      for (const auto& item : *v.asList()) {
        ++counter;
        self(item, self);
      }
    }
  };
  if (value.isMapLike()) {
    row.kind = Kind::object;
    row.open = open_.contains(id);
    row.value = "{" + std::to_string(value.asMapLike().size()) + "}";
    rows_.push_back(row);
    // The loop also runs for a closed container, just to count. In {"a":{"b":1},"c":2} the numbers
    // are 0 for the root, 1 for a, 2 for b and 3 for c, and c keeps 3 when a is closed.
    for (const auto& [k, member] : value.asMapLike()) {
      if (row.open) {
        flatten(member, k, depth + 1, counter);
      } else {
        ++counter;
        skip(member, skip);
      }
    }
    return;
  }
  if (value.isList()) {
    row.kind = Kind::array;
    row.open = open_.contains(id);
    row.value = "[" + std::to_string(value.asList()->size()) + "]";
    rows_.push_back(row);
    std::size_t index = 0;
    for (const auto& item : *value.asList()) {
      if (row.open) {
        // Items of a list carry their index as key.
        flatten(item, std::to_string(index), depth + 1, counter);
      } else {
        ++counter;
        skip(item, skip);
      }
      ++index;
    }
    return;
  }
  if (value.isNull()) {
    row.kind = Kind::null;
    row.value = "null";
  } else if (value.isBool()) {
    row.kind = Kind::boolean;
    row.value = value.asBool() ? "true" : "false";
  } else if (value.isNum()) {
    row.kind = Kind::number;
    row.value = jsonEncode(value);
  } else {
    row.kind = Kind::text;
    // Encoded as JSON, a text shows its quotes and has its line breaks escaped, so it fits a row
    // of fixed height.
    row.value = jsonEncode(Value(value.toString()));
  }
  rows_.push_back(row);
}

}  // namespace tavrix

namespace tavrix {

namespace {

engine::view::ViewPtr jsonTreeRow(const ZQJsonTree::Row& r, std::function<void()> toggle) {
  namespace ev = engine::view;
  using Kind = ZQJsonTree::Kind;
  const bool container = r.kind == Kind::object || r.kind == Kind::array;
  std::vector<ev::TextSpan> spans;
  // The two blanks of a plain value stand in for the arrow of a container, so that keys line up.
  spans.push_back({.text = container ? (r.open ? "\u25BE " : "\u25B8 ") : "  "});
  // The root has an empty key and shows its value alone.
  if (!r.key.empty()) {
    spans.push_back({.text = r.key, .style = {.color = ev::Color::rgb(0x8e24aa)}});
    spans.push_back({.text = ": "});
  }
  ev::TextStyle value{};
  switch (r.kind) {
    case Kind::text: value.color = ev::Color::rgb(0x2e7d32); break;
    case Kind::number: value.color = ev::Color::rgb(0x1565c0); break;
    case Kind::boolean:
    case Kind::null: value.color = ev::Color::rgb(0xef6c00); break;
    default: value.color = ev::Color::rgb(0x757575); break;
  }
  spans.push_back({.text = r.value, .style = value});
  ev::ViewPtr text =
      ev::RichText({.spans = std::move(spans), .style = {.size = ZQTextLinesList::kTextSize}, .wrap = false});
  ev::ViewPtr line = ev::Padding({.padding = {.left = 16.0 * r.depth}, .child = text});
  if (!container) return line;
  return ev::Gesture({.child = line, .onTap = std::move(toggle)});
}

}  // namespace

engine::view::ViewPtr ZQJsonTreeList::make(std::shared_ptr<const ZQJsonTree> tree,
                                           std::function<void(std::size_t row)> toggle) {
  namespace ev = engine::view;
  // The count is fixed here, so the list has to be made again after a toggle changes the number of
  // rows.
  const std::size_t count = tree->rows().size();
  return material::ZQMonospaceFont::make(
      {.child = ev::ListView({.itemCount = count,
                              .itemExtent = ZQTextLinesList::kRowHeight + 2,
                              .itemBuilder = [tree = std::move(tree), toggle = std::move(toggle)](
                                                 ev::BuildContext&, std::size_t i) -> ev::ViewPtr {
                                // Passes on the row's index, the number that ZQJsonTree::toggle()
                                // takes; the tree is const here, so the change is the caller's.
                                return jsonTreeRow(tree->rows()[i], [toggle, i] { toggle(i); });
                              }})});
}

}  // namespace tavrix
