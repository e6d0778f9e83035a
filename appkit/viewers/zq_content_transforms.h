#pragma once

// From a downloaded text to what a text viewer shows:
// - JSON: the text as a JSON object; a top-level array is shown under the
//   one key "objects"; text that does not parse (or nests deeper than the
//   reader takes) gives an empty object, and the reason in failure.
// - HTML: the document (read by the HTML parser of libxml2, nothing of it
//   run or fetched) as Markdown: headings, paragraphs, lists, quotes, code,
//   rules, tables, emphasis and links.
// - Markdown (GitHub Flavored, read by cmark-gfm): the blocks of the
//   toolkit's rich-text document. A link is a link span with its target;
//   images show their description; raw HTML shows as text.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/view/rich_document.h"

namespace tavrix {

class JsonObjectV2;

struct ZQMarkdownStyles {
  // The font of code spans and blocks.
  std::string monospaceFamily = "monospace";
};

class ZQContentTransforms {
 public:
  static std::shared_ptr<JsonObjectV2> jsonContent(const std::string& text, std::string* failure = nullptr);
  static std::string htmlToMarkdown(std::string_view html);
  static std::vector<engine::view::RichBlock> markdownBlocks(std::string_view markdown, const ZQMarkdownStyles& styles = {});
};

}  // namespace tavrix
