#pragma once

// Text with inline tags turned into styled spans:
//
//   [b]bold[/b] [i]italic[/i] [u]underlined[/u] [color=redAccent]red[/color]
//   [color=0xFF00FF00]green[/color] [a=https://example.org]a link[/a]
//
// Tags nest and may overlap ("[b][i]x[/b]y[/i]z": x bold italic, y italic,
// z plain). A kind that is open already keeps its first value. Colours are
// the Material Design palette's names (a plain name its primary shade, a
// name ending in Accent its accent shade, blackNN black at NN %), or an
// integer (decimal, or hexadecimal after "0x") whose low 32 bits are alpha,
// red, green and blue. Tags are case-sensitive.
//
// The text given is taken as this markup: give it only texts that are meant
// as markup (the XML viewer's own formatting), never a document's or the
// service's text as it stands. Malformed markup does not fail: something that
// looks like a tag but is none of these ("[|]", "[colorred]", "[ab]") stays
// in the text as it is; a colour that is no name and no number colours
// nothing; a closing tag of a kind that is not open is dropped; tags left
// open at the end stay open for the next text given to the same object.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/view/rich_text.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix {

class TextStyled {
 public:
  enum class TAGS { bold, italic, underline, color, link };

  // The colour of a palette name or a number; nothing for any other text.
  static std::optional<engine::view::Color> colorOf(std::string_view value);

  // The base style: black at 87 %.
  static engine::view::TextStyle baseStyle();

  // The spans of a text, in order; empty runs give none.
  std::vector<engine::view::TextSpan> spans(std::string_view text);

  // A paragraph of the spans in the base style, on one line, whose links
  // open with the desktop's handler.
  engine::view::ViewPtr getRichText(std::string_view text);

 private:
  engine::view::TextStyle styleOfOpenTags() const;
  std::string openLink() const;

  // The open tags by kind, in the order they were opened.
  std::vector<std::pair<TAGS, std::string>> open_;
};

}  // namespace tavrix
