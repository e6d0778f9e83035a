#pragma once

// The XML viewer's formatting: an XML text, read by a streaming reader, laid
// out one element per line, indented two blanks per level, as lines of
// styled runs (tags bold in red, CDATA markers bold in purple, the rest
// plain). The runs are shown as they stand: nothing of the document is ever
// read as markup, so a document cannot style itself or make a link.
//
// A start tag that follows a start or end tag begins a new line; text, CDATA
// and comments stay on the line of what precedes them; an end tag after
// another end tag has a line of its own; a self-closing element is its start
// tag directly followed by its end tag. Comments keep their markers and are
// shown escaped ("&lt;!-- x --&gt;"). The XML declaration, processing
// instructions and the document type are left out. A text that stops being
// well-formed is shown up to where it does.
//
// Plain and thread-safe: the viewer runs it on a worker.

#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

struct ZQXmlRun {
  enum class Kind { plain, tag, cdataMarker };
  Kind kind = Kind::plain;
  std::string text{};
  bool operator==(const ZQXmlRun&) const = default;
};

using ZQXmlLine = std::vector<ZQXmlRun>;

class ZQXmlFormatter {
 public:
  // The lines of the text; a final line break gives a last, empty line, and
  // an empty text one empty line.
  static std::vector<ZQXmlLine> format(std::string_view xml);

  // Sets up the XML reader's shared tables; call once on the loop before
  // formatting on a worker (format does so too, on first use).
  static void initialise();

  // A line's text without its styles.
  static std::string plainText(const ZQXmlLine& line);
};

}  // namespace tavrix
