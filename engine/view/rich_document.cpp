/*
 * Turns a tree of blocks into a tree of views. build() makes a short-lived DocumentBuilder whose
 * blocks() stacks the views in a column, and block() picks each view by the block's kind. List
 * items and quotes call blocks() again one level deeper; at the depth limit flattened() takes over
 * with a loop, so the depth of the view tree stays bounded. Text styles start from bodyStyle(), so
 * the body size carries through.
 */
#include "engine/view/rich_document.h"

#include <algorithm>

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"

namespace engine::view {

namespace {

constexpr double kBodySize = 14;
constexpr double kIndent = 22;
// Quotes and list items nest on the screen at most this deep; what they
// hold deeper is drawn as plain paragraphs at that depth.
constexpr int kMaxDepth = 32;

class DocumentBuilder {
 public:
  explicit DocumentBuilder(const RichDocumentParams& p) : p_(p), body_(p.style.size > 0 ? p.style.size : kBodySize) {}

  ViewPtr blocks(const std::vector<RichBlock>& blocks, int depth = 0) const {
    std::vector<ViewPtr> children;
    children.reserve(blocks.size());
    if (depth >= kMaxDepth) {
      flattened(blocks, children);
    } else {
      for (const auto& b : blocks) children.push_back(block(b, depth));
    }
    return Column({.children = std::move(children), .spacing = p_.spacing, .crossAlign = CrossAlign::Stretch});
  }

 private:
  ViewPtr text(const std::vector<TextSpan>& spans, TextStyle style) const {
    return RichText({.spans = spans, .style = style, .selectable = p_.selectable, .onLink = p_.onLink});
  }
  TextStyle bodyStyle() const {
    TextStyle s = p_.style;
    s.size = body_;
    return s;
  }

  // The texts of the blocks and of all they hold, in order, walked without
  // recursion.
  void flattened(const std::vector<RichBlock>& blocks, std::vector<ViewPtr>& out) const {
    std::vector<std::pair<const std::vector<RichBlock>*, std::size_t>> todo{{&blocks, 0}};
    while (!todo.empty()) {
      auto& [list, at] = todo.back();
      if (at == list->size()) {
        todo.pop_back();
        continue;
      }
      const RichBlock& b = (*list)[at++];
      // Only text is kept here, all in body style: list markers, rules and heading sizes are
      // dropped.
      if (!b.spans.empty()) out.push_back(text(b.spans, bodyStyle()));
      for (const auto& row : b.rows) {
        for (const auto& cell : row) {
          if (!cell.empty()) out.push_back(text(cell, bodyStyle()));
        }
      }
      if (!b.children.empty()) todo.emplace_back(&b.children, 0);
    }
  }

  ViewPtr block(const RichBlock& b, int depth) const {
    switch (b.kind) {
      case RichBlock::Kind::paragraph:
        return text(b.spans, bodyStyle());
      case RichBlock::Kind::heading: {
        TextStyle s = bodyStyle();
        s.size = RichDocumentView::headingSize(b.level, body_);
        s.weight = 700;
        return Padding({.padding = {.top = b.level <= 2 ? 6.0 : 2.0}, .child = text(b.spans, s)});
      }
      case RichBlock::Kind::listItem: {
        // The marker stands before the item's first line; what else the item
        // holds lies under its text.
        std::vector<ViewPtr> content{text(b.spans, bodyStyle())};
        // The nested column counts towards kMaxDepth whatever b.level says; the level only sets
        // the indent.
        if (!b.children.empty()) content.push_back(blocks(b.children, depth + 1));
        TextStyle marker = bodyStyle();
        // Level 2 shifts the item by 44 pixels. A marker such as "10." gets a column 22 wide, a
        // longer one such as "100." gets 30.
        return Padding(
            {.padding = {.left = kIndent * std::max(0, b.level)},
             .child = Row({.children = {SizedBox({.width = kIndent + (b.marker.size() > 3 ? 8.0 : 0.0),
                                                  .child = Text(b.marker, marker)}),
                                        Expanded({.child = Column({.children = std::move(content),
                                                                   .spacing = p_.spacing / 2,
                                                                   .crossAlign = CrossAlign::Stretch})})},
                           .crossAlign = CrossAlign::Start})});
      }
      case RichBlock::Kind::code: {
        TextStyle s = bodyStyle();
        s.family = "monospace";
        s.size = body_ - 1;
        // Lines are not wrapped, which keeps their layout, and unlike in text() no link handler is
        // passed.
        return DecoratedBox({.color = p_.colors.codeGround,
                             .radius = 4,
                             .padding = EdgeInsets::all(10),
                             .child = RichText({.spans = b.spans, .style = s, .wrap = false, .selectable = p_.selectable})});
      }
      case RichBlock::Kind::quote:
        return DecoratedBox({.borderColor = p_.colors.rule,
                             .borderWidth = 3,
                             .sides = {.top = false, .right = false, .bottom = false},
                             .padding = {.left = 12},
                             .child = blocks(b.children, depth + 1)});
      case RichBlock::Kind::rule:
        return DecoratedBox({.color = p_.colors.rule, .child = SizedBox({.height = 1})});
      case RichBlock::Kind::table:
        return table(b);
    }
    return Empty();
  }

  ViewPtr table(const RichBlock& b) const {
    // The widest row sets the count. With rows of 3 and 1 cells, the second is filled up with two
    // empty cells, so that equal shares line up from row to row.
    std::size_t columns = 0;
    for (const auto& row : b.rows) columns = std::max(columns, row.size());
    std::vector<ViewPtr> rows;
    for (std::size_t r = 0; r < b.rows.size(); ++r) {
      std::vector<ViewPtr> cells;
      TextStyle s = bodyStyle();
      if (r == 0) s.weight = 700;
      for (std::size_t c = 0; c < columns; ++c) {
        // Being a named vector, none lets spans bind to either side without copying the cell; a
        // temporary there would force a copy.
        static const std::vector<TextSpan> none;
        const auto& spans = c < b.rows[r].size() ? b.rows[r][c] : none;
        cells.push_back(Expanded({.child = DecoratedBox({.borderColor = p_.colors.rule,
                                                         .borderWidth = 1,
                                                         .padding = EdgeInsets::symmetric(8, 4),
                                                         .child = text(spans, s)})}));
      }
      rows.push_back(Row({.children = std::move(cells)}));
    }
    return Column({.children = std::move(rows), .crossAlign = CrossAlign::Stretch});
  }

  // A reference: the params must outlive the builder, as they do in build(), where the builder is
  // a temporary.
  const RichDocumentParams& p_;
  const double body_;
};

}  // namespace

// Levels outside 1 to 6 count as the nearest of them. With a body of 14, level 2 gives 14 * 1.6 =
// 22.4 and level 9 gives 14.
double RichDocumentView::headingSize(int level, double bodySize) {
  static constexpr double kScale[] = {2.0, 1.6, 1.35, 1.2, 1.1, 1.0};
  return bodySize * kScale[std::clamp(level, 1, 6) - 1];
}

ViewPtr RichDocumentView::build(BuildContext&) const { return DocumentBuilder(params).blocks(params.blocks); }

ViewPtr RichDocument(RichDocumentParams p) { return std::make_shared<RichDocumentView>(std::move(p)); }

}  // namespace engine::view
