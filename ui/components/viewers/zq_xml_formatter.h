#pragma once

// The XML viewer's formatting: an XML text, read by a streaming (SAX)
// parser, laid out one element per line, indented two blanks per level, as lines of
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
// The lines come compactly (ZQXmlLines): the texts of all runs in one
// string, so that a document of many megabytes makes a handful of
// allocations, not one per run. Nothing outside the document is read: no
// network, no external entity, no DTD.
//
// Plain and thread-safe: the viewer runs it on a worker, shows the first
// lines while the rest is formatted, and stops it when they are no longer
// wanted.

#include <atomic>
#include <cstdint>
#include <functional>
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

// Formatted lines: every run's text in one string, each run its kind and
// place in it, each line its first run.
class ZQXmlLines {
 public:
  struct Run {
    std::uint32_t start;  // the lines' text stays below 4 GiB: a viewer's content is far smaller
    std::uint32_t length;
    ZQXmlRun::Kind kind;
  };
  ZQXmlLines() : lineStarts_{0} {}

  std::size_t size() const { return lineStarts_.size(); }
  // The runs of line i, their texts views into the lines.
  std::size_t runCount(std::size_t line) const;
  ZQXmlRun::Kind kind(std::size_t line, std::size_t run) const;
  std::string_view text(std::size_t line, std::size_t run) const;
  // Line i as runs of their own.
  ZQXmlLine operator[](std::size_t line) const;

  // Building, line by line: a run's text is appended to the last line,
  // joined to its last run when that is of the same kind.
  void append(ZQXmlRun::Kind kind, std::string_view text) {
    if (text.empty()) return;
    if (runs_.size() > lineStarts_.back() && runs_.back().kind == kind) {
      runs_.back().length += static_cast<std::uint32_t>(text.size());
    } else {
      runs_.push_back({.start = static_cast<std::uint32_t>(text_.size()),
                       .length = static_cast<std::uint32_t>(text.size()),
                       .kind = kind});
    }
    text_ += text;
  }
  void lineBreak() { lineStarts_.push_back(runs_.size()); }
  // Room for the lines of a document of that many bytes, so that they
  // rarely move as they grow.
  void reserveFor(std::size_t bytes);

 private:
  std::string text_;
  std::vector<Run> runs_;
  std::vector<std::size_t> lineStarts_;
};

// What a long formatting reports as it goes, on the thread it runs on.
struct ZQXmlFormatProgress {
  // Once there are this many lines, onFirstLines gets them (not called when
  // the whole text has fewer lines, nor after a stop).
  std::size_t firstLines = 0;
  std::function<void(const ZQXmlLines& first)> onFirstLines{};
  // When it turns true, the formatting ends soon after and gives the lines
  // made so far.
  const std::atomic<bool>* stop = nullptr;
};

class ZQXmlFormatter {
 public:
  // The lines of the text; a final line break gives a last, empty line, and
  // an empty text one empty line.
  static ZQXmlLines formatLines(std::string_view xml);
  static ZQXmlLines formatLines(std::string_view xml, const ZQXmlFormatProgress& progress);
  // The same lines, each as runs of its own.
  static std::vector<ZQXmlLine> format(std::string_view xml);

  // Sets up the XML parser's shared tables; call once on the loop before
  // formatting on a worker (format does so too, on first use).
  static void initialise();

  // A line's text without its styles.
  static std::string plainText(const ZQXmlLine& line);
};

}  // namespace tavrix
