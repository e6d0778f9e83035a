#pragma once

// A document of rich-text blocks: headings, paragraphs, list items, code
// blocks, quotes, rules and tables, each of spans of their own style, some
// of them links. What a Markdown reader gives, shown with the toolkit's
// rich texts: nothing in a span is ever taken as markup, and a link only
// calls onLink with its target.
//
//   RichDocument({.blocks = {{.kind = RichBlock::Kind::heading, .level = 1, .spans = {{.text = "Notes"}}},
//                            {.kind = RichBlock::Kind::paragraph,
//                             .spans = {{.text = "See "}, {.text = "the site", .link = "https://example.test"}}}},
//                 .onLink = [this](const std::string& target) { open(target); }})
//
// Headings are set larger and bold by level (1 to 6); a list item carries
// its marker ("•", "3.", "☐") and its depth, and is aligned on the first
// line of its text; a code block keeps its line breaks in the monospace
// font on a tinted ground; a quote is indented behind a bar; a table's
// first row is its head.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/rich_text.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace engine::view {

struct RichBlock {
  enum class Kind { paragraph, heading, listItem, code, quote, rule, table };
  Kind kind = Kind::paragraph;
  // A heading's level (1 to 6); a list item's depth (0 for the outermost).
  int level = 0;
  // A list item's marker.
  std::string marker{};
  std::vector<TextSpan> spans{};
  // What a quote holds; the blocks a list item holds beside its first text.
  std::vector<RichBlock> children{};
  // A table's rows of cells.
  std::vector<std::vector<std::vector<TextSpan>>> rows{};
  bool operator==(const RichBlock&) const = default;
};

struct RichDocumentColors {
  std::optional<ColorRef> codeGround{};
  std::optional<ColorRef> rule{};  // rules, quote bars and table lines
};

struct RichDocumentParams {
  KeyPtr key{};
  std::vector<RichBlock> blocks{};
  // The body text's style; headings and code derive from it.
  TextStyle style{};
  RichDocumentColors colors{};
  std::function<void(const std::string& target)> onLink{};
  bool selectable = false;
  // Between blocks.
  double spacing = 10;
};

class RichDocumentView final : public StatelessView {
 public:
  explicit RichDocumentView(RichDocumentParams p) : StatelessView(p.key), params(std::move(p)) {}
  ViewPtr build(BuildContext& context) const override;
  const RichDocumentParams params;

  // The size of a heading of a level over a body of bodySize.
  static double headingSize(int level, double bodySize);
};
ViewPtr RichDocument(RichDocumentParams p);

}  // namespace engine::view
