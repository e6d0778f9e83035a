/*
 * Turns an XML text into indented lines of styled runs in one pass over the parser's events.
 * formatLines hangs a Reading on the parser's context; its callbacks gather text in pending and
 * pass the other events to the Writer, which appends runs to a ZQXmlLines. Each callback but the
 * one for characters flushes the pending text first, so that it lands before what follows it, and
 * formatLines flushes once more after the parse. finish then moves the lines out, which ends the
 * Writer's use. Without the XML library the text is only split at its line breaks.
 */
#include "ui/components/viewers/zq_xml_formatter.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/extensions/string_extension.h"
#include "core/platform/xml_library.h"
#include "core/text/text.h"

namespace tavrix {

namespace {

enum class Event { none, start, attribute, end, text, cdata, comment, other };

using Kind = ZQXmlRun::Kind;

// Lays out the events as they come, holding back the ">" of a start tag until the next event shows
// whether a line break follows it. For <a><b>x</b></a> the lines are "<a>", "  <b>x</b>", "</a>"
// and a last empty one.
class Writer {
 public:
  explicit Writer(std::size_t bytes = 0) { lines_.reserveFor(bytes); }

  void startElement(std::string_view prefix, std::string_view name) {
    // Only a start tag still open needs a break here: after an end tag, endElement has already
    // begun the new line. The ">" goes first so that it stays on the parent's line.
    if (startTagOpen_) {
      lines_.append(Kind::tag, ">");
      startTagOpen_ = false;
      lines_.lineBreak();
    }
    indent(depth_);
    lines_.append(Kind::tag, "<");
    qualified(prefix, name);
    // Left open, as attributes are still to be appended to the tag.
    startTagOpen_ = true;
    ++depth_;
    previous_ = Event::start;
  }

  // value as it would be written: the parser hands it decoded, but for an
  // ampersand, which it keeps as the character reference "&#38;".
  void attribute(std::string_view prefix, std::string_view name, std::string_view value) {
    std::string decoded;
    if (value.find("&#38;") != std::string_view::npos) {
      decoded = value;
      // Each find starts after the ampersand just put in, so the result is not decoded twice:
      // "&#38;#38;" becomes "&#38;" and stays so.
      for (std::size_t at = 0; (at = decoded.find("&#38;", at)) != std::string::npos; ++at) decoded.replace(at, 5, "&");
      value = decoded;
    }
    lines_.append(Kind::tag, " ");
    qualified(prefix, name);
    lines_.append(Kind::tag, "=\"");
    // Copies the stretches between special characters whole: a<b is appended as "a", "&lt;" and
    // "b", which the lines join into one tag run.
    std::size_t from = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
      const char* escape = value[i] == '&' ? "&amp;" : value[i] == '<' ? "&lt;" : value[i] == '"' ? "&quot;" : nullptr;
      if (!escape) continue;
      lines_.append(Kind::tag, value.substr(from, i - from));
      lines_.append(Kind::tag, escape);
      from = i + 1;
    }
    lines_.append(Kind::tag, value.substr(from));
    lines_.append(Kind::tag, "\"");
    previous_ = Event::attribute;
  }

  void endElement(std::string_view prefix, std::string_view name) {
    closeStartTag();
    // Lowered before the indent, so that an end tag lines up with its start tag, which was
    // indented before the depth rose.
    if (depth_ > 0) --depth_;
    // Right after another end tag the line is new and empty, so it takes the indent. After text or
    // the element's own start tag, the end tag continues a line that has its indent already.
    if (previous_ == Event::end) indent(depth_);
    lines_.append(Kind::tag, "</");
    qualified(prefix, name);
    lines_.append(Kind::tag, ">");
    lines_.lineBreak();
    previous_ = Event::end;
  }

  void text(std::string_view content) {
    closeStartTag();
    lines_.append(Kind::plain, content);
    previous_ = Event::text;
  }

  void cdata(std::string_view content) {
    closeStartTag();
    lines_.append(Kind::cdataMarker, "<![CDATA[");
    appendLines(content);
    lines_.append(Kind::cdataMarker, "]]>");
    previous_ = Event::cdata;
  }

  void comment(std::string_view content) {
    closeStartTag();
    // Escaped together with its markers, then split, so a comment of several lines takes as many
    // lines here, the later ones without an added indent.
    appendLines(StringExtension::xmlEscape("<!-- " + std::string(content) + " -->"));
    previous_ = Event::comment;
  }

  void other() { previous_ = Event::other; }

  // The document as it stands, unformatted.
  void plain(std::string_view content) { appendLines(content); }

  std::size_t lineCount() const { return lines_.size(); }
  const ZQXmlLines& lines() const { return lines_; }

  ZQXmlLines finish() {
    // A reading that ended inside a start tag has left it open.
    closeStartTag();
    return std::move(lines_);
  }

 private:
  void qualified(std::string_view prefix, std::string_view name) {
    if (!prefix.empty()) {
      lines_.append(Kind::tag, prefix);
      lines_.append(Kind::tag, ":");
    }
    lines_.append(Kind::tag, name);
  }

  void closeStartTag() {
    if (!startTagOpen_) return;
    lines_.append(Kind::tag, ">");
    startTagOpen_ = false;
  }

  void indent(int depth) {
    // Deep levels are written in chunks of this string: depth 130 needs 260 blanks, appended as
    // 256 and then 4, and joined into one run.
    static const std::string blanks(256, ' ');
    for (auto left = static_cast<std::size_t>(depth) * 2; left > 0;) {
      const std::size_t n = std::min(left, blanks.size());
      lines_.append(Kind::plain, std::string_view(blanks).substr(0, n));
      left -= n;
    }
  }

  // Plain text whose line breaks start new lines.
  void appendLines(std::string_view content) {
    std::size_t start = 0;
    while (true) {
      const auto end = content.find('\n', start);
      // The last piece has no line break after it, and npos as its length takes the rest. "a\n"
      // gives "a" and a new empty line.
      lines_.append(Kind::plain, content.substr(start, end == std::string_view::npos ? end : end - start));
      if (end == std::string_view::npos) break;
      lines_.lineBreak();
      start = end + 1;
    }
  }

  ZQXmlLines lines_;
  bool startTagOpen_ = false;
  int depth_ = 0;
  Event previous_ = Event::none;
};

std::string_view chars(const xmlChar* text) {
  // The parser passes null for an absent prefix, which a string view cannot be made from.
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// The parser's events to the writer. A text comes in pieces (around an
// entity, across the parser's buffers): the pieces are joined and the text
// written, without its surrounding white space and its line breaks, when
// the next event comes.
struct Reading {
  Reading(std::size_t bytes, const ZQXmlFormatProgress& progress, const XmlLibrary& xml)
      : writer(bytes), progress(progress), xml(xml) {}
  Writer writer;
  std::string pending;
  const ZQXmlFormatProgress& progress;
  const XmlLibrary& xml;
  bool firstSent = false;

  // After each line: the first lines to whoever waits for them, and a stop
  // when asked for.
  void lineDone(void* context) {
    // Asked at end tags only, so a stop takes effect at the next one. The flag carries no other
    // data with it, hence the relaxed load.
    if (progress.stop && progress.stop->load(std::memory_order_relaxed)) {
      xml.stopParser(static_cast<xmlParserCtxtPtr>(context));
      return;
    }
    // The count includes the empty line that the end tag has just begun: with firstLines at 3, two
    // lines are filled.
    if (!firstSent && progress.onFirstLines && writer.lineCount() >= progress.firstLines) {
      firstSent = true;
      // The writer goes on appending to these lines after the call, so a receiver that keeps them
      // or hands them to another thread must copy them.
      progress.onFirstLines(writer.lines());
    }
  }

  void flush() {
    if (pending.empty()) return;
    // Most texts are blanks between elements, or words with no white space
    // at either end and no line break: those need no trimming.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    // ASCII only: a byte of 0x80 or above may be part of a longer character, so such a text takes
    // the slower way through trim.
    const auto word = [](char c) { return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x80; };
    if (std::all_of(pending.begin(), pending.end(), blank)) {
      pending.clear();
      return;
    }
    const auto lineBreak = [](char c) { return c == '\n' || c == '\r'; };
    if (word(pending.front()) && word(pending.back()) && std::none_of(pending.begin(), pending.end(), lineBreak)) {
      writer.text(pending);
      pending.clear();
      return;
    }
    std::string text = text::trim(pending);
    pending.clear();
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    if (!text.empty()) writer.text(text);
  }

  static Reading& of(void* context) {
    // The parser hands its own context to the callbacks; formatLines has put the Reading into its
    // _private field before parsing.
    return *static_cast<Reading*>(static_cast<xmlParserCtxtPtr>(context)->_private);
  }

  static void startElement(void* context, const xmlChar* name, const xmlChar* prefix, const xmlChar*, int namespaces,
                           const xmlChar** declarations, int attributes, int, const xmlChar** values) {
    auto& r = of(context);
    r.flush();
    r.writer.startElement(chars(prefix), chars(name));
    // Namespace declarations first, then the attributes, in their order.
    for (int i = 0; i < namespaces; ++i) {
      // Declarations come as pairs of prefix and URI. The pair "x", "u" is written xmlns:x="u"; a
      // default namespace has a null prefix and is written xmlns="u".
      const std::string_view declared = chars(declarations[2 * i]);
      r.writer.attribute(declared.empty() ? "" : "xmlns", declared.empty() ? "xmlns" : declared,
                         chars(declarations[2 * i + 1]));
    }
    for (int i = 0; i < attributes; ++i) {
      const xmlChar** a = values + 5 * i;  // name, prefix, URI, value, end of value
      // The value is not ended by a zero: it is a piece of the parser's buffer from a[3] up to,
      // but not including, a[4].
      r.writer.attribute(chars(a[1]), chars(a[0]),
                         std::string_view(reinterpret_cast<const char*>(a[3]), static_cast<std::size_t>(a[4] - a[3])));
    }
  }
  static void endElement(void* context, const xmlChar* name, const xmlChar* prefix, const xmlChar*) {
    auto& r = of(context);
    r.flush();
    r.writer.endElement(chars(prefix), chars(name));
    r.lineDone(context);
  }
  static void characters(void* context, const xmlChar* text, int length) {
    // Only collected, since one text may come in several calls and trimming each piece would lose
    // blanks inside the text.
    of(context).pending.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
  }
  static void cdata(void* context, const xmlChar* text, int length) {
    auto& r = of(context);
    r.flush();
    r.writer.cdata(std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
  }
  static void comment(void* context, const xmlChar* text) {
    auto& r = of(context);
    r.flush();
    r.writer.comment(chars(text));
  }
  static void processingInstruction(void* context, const xmlChar*, const xmlChar*) {
    auto& r = of(context);
    // The instruction itself is not written, but it still ends the text before it, which is
    // trimmed on its own.
    r.flush();
    r.writer.other();
  }
  static void documentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto& r = of(context);
    r.flush();
    r.writer.other();
  }
};

struct ContextDeleter {
  const XmlLibrary* xml;
  void operator()(xmlParserCtxtPtr context) const { xml->freeParserContext(context); }
};

}  // namespace

std::size_t ZQXmlLines::runCount(std::size_t line) const {
  const std::size_t end = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] : runs_.size();
  return end - lineStarts_[line];
}

ZQXmlRun::Kind ZQXmlLines::kind(std::size_t line, std::size_t run) const {
  return runs_[lineStarts_[line] + run].kind;
}

std::string_view ZQXmlLines::text(std::size_t line, std::size_t run) const {
  const Run& r = runs_[lineStarts_[line] + run];
  // A view into the shared string, valid only while these lines live and nothing is appended to
  // them.
  return std::string_view(text_).substr(r.start, r.length);
}

ZQXmlLine ZQXmlLines::operator[](std::size_t line) const {
  ZQXmlLine runs;
  for (std::size_t i = 0; i < runCount(line); ++i) runs.push_back({.kind = kind(line, i), .text = std::string(text(line, i))});
  return runs;
}

void ZQXmlLines::reserveFor(std::size_t bytes) {
  // The layout adds indents and drops the blanks between elements; an
  // element of a line takes some 40 bytes and a handful of runs.
  text_.reserve(bytes + bytes / 4);
  runs_.reserve(bytes / 12);
  lineStarts_.reserve(bytes / 32);
}

void ZQXmlFormatter::initialise() {
  // The language runs a local static's initialiser once, and makes other threads that arrive
  // meanwhile wait until it is done.
  static const bool done = [] {
    if (const XmlLibrary* xml = xmlLibrary()) xml->initParser();
    return true;
  }();
  (void)done;
}

ZQXmlLines ZQXmlFormatter::formatLines(std::string_view xml) { return formatLines(xml, {}); }

ZQXmlLines ZQXmlFormatter::formatLines(std::string_view xml, const ZQXmlFormatProgress& progress) {
  initialise();
  if (xml.empty()) return Writer().finish();
  const XmlLibrary* library = xmlLibrary();
  if (!library) {
    // Progress plays no part on this path: onFirstLines is not called and the stop flag is not
    // read.
    Writer writer(xml.size());
    writer.plain(xml);
    return writer.finish();
  }
  Reading reading(xml.size(), progress, *library);
  // Declared after the reading it points to, so it is freed before the reading goes.
  std::unique_ptr<xmlParserCtxt, ContextDeleter> context(
      library->createMemoryParserContext(xml.data(), static_cast<int>(xml.size())), ContextDeleter{library});
  if (!context) return reading.writer.finish();
  // Only these events: no tree, no entity of the document's own expanded,
  // nothing loaded; errors end the reading and are not printed.
  xmlSAXHandler handler;
  std::memset(&handler, 0, sizeof handler);
  // Without this mark the parser would not use the namespace-aware element callbacks, nor serror.
  handler.initialized = XML_SAX2_MAGIC;
  handler.startElementNs = &Reading::startElement;
  handler.endElementNs = &Reading::endElement;
  handler.characters = &Reading::characters;
  handler.ignorableWhitespace = &Reading::characters;
  handler.cdataBlock = &Reading::cdata;
  handler.comment = &Reading::comment;
  handler.processingInstruction = &Reading::processingInstruction;
  handler.internalSubset = &Reading::documentType;
  handler.serror = [](void*, xmlErrorPtr) {};
  // Copied into the handler the context already owns, because the context frees that memory
  // itself; pointing it at the local one would have it free a stack object.
  std::memcpy(context->sax, &handler, sizeof handler);
  context->_private = &reading;
  library->useOptions(context.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  library->parseDocument(context.get());
  // A text cut off by an error or a stop has no later event to write it out.
  reading.flush();
  return reading.writer.finish();
}

std::vector<ZQXmlLine> ZQXmlFormatter::format(std::string_view xml) {
  const ZQXmlLines lines = formatLines(xml);
  std::vector<ZQXmlLine> out;
  out.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) out.push_back(lines[i]);
  return out;
}

std::string ZQXmlFormatter::plainText(const ZQXmlLine& line) {
  std::string text;
  for (const auto& run : line) text += run.text;
  return text;
}

}  // namespace tavrix
