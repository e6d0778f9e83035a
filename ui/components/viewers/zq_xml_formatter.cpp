#include "ui/components/viewers/zq_xml_formatter.h"

#include <libxml/xmlreader.h>

#include <memory>

#include "core/extensions/string_extension.h"
#include "core/text/text.h"

namespace tavrix {

namespace {

enum class Event { none, start, attribute, end, text, cdata, comment, other };

class Writer {
 public:
  Writer() : lines_(1) {}

  void startElement(std::string_view name) {
    if (startTagOpen_) {
      append(ZQXmlRun::Kind::tag, ">");
      startTagOpen_ = false;
      lineBreak();
    }
    indent(depth_);
    append(ZQXmlRun::Kind::tag, "<" + std::string(name));
    startTagOpen_ = true;
    ++depth_;
    previous_ = Event::start;
  }

  void attribute(std::string_view name, std::string_view value) {
    append(ZQXmlRun::Kind::tag, " " + std::string(name) + "=\"" + std::string(value) + "\"");
    previous_ = Event::attribute;
  }

  void endElement(std::string_view name) {
    closeStartTag();
    if (depth_ > 0) --depth_;
    if (previous_ == Event::end) indent(depth_);
    append(ZQXmlRun::Kind::tag, "</" + std::string(name) + ">");
    lineBreak();
    previous_ = Event::end;
  }

  void text(std::string_view content) {
    closeStartTag();
    append(ZQXmlRun::Kind::plain, content);
    previous_ = Event::text;
  }

  void cdata(std::string_view content) {
    closeStartTag();
    append(ZQXmlRun::Kind::cdataMarker, "<![CDATA[");
    appendLines(content);
    append(ZQXmlRun::Kind::cdataMarker, "]]>");
    previous_ = Event::cdata;
  }

  void comment(std::string_view content) {
    closeStartTag();
    appendLines(StringExtension::xmlEscape("<!-- " + std::string(content) + " -->"));
    previous_ = Event::comment;
  }

  void other() { previous_ = Event::other; }

  std::vector<ZQXmlLine> finish() {
    closeStartTag();
    return std::move(lines_);
  }

 private:
  void closeStartTag() {
    if (!startTagOpen_) return;
    append(ZQXmlRun::Kind::tag, ">");
    startTagOpen_ = false;
  }

  void indent(int depth) {
    if (depth > 0) append(ZQXmlRun::Kind::plain, std::string(static_cast<std::size_t>(depth) * 2, ' '));
  }

  void lineBreak() { lines_.emplace_back(); }

  // Plain text whose line breaks start new lines.
  void appendLines(std::string_view content) {
    std::size_t start = 0;
    while (true) {
      const auto end = content.find('\n', start);
      append(ZQXmlRun::Kind::plain, content.substr(start, end == std::string_view::npos ? end : end - start));
      if (end == std::string_view::npos) break;
      lineBreak();
      start = end + 1;
    }
  }

  void append(ZQXmlRun::Kind kind, std::string_view text) {
    if (text.empty()) return;
    auto& line = lines_.back();
    if (!line.empty() && line.back().kind == kind) {
      line.back().text += text;
    } else {
      line.push_back({.kind = kind, .text = std::string(text)});
    }
  }

  std::vector<ZQXmlLine> lines_;
  bool startTagOpen_ = false;
  int depth_ = 0;
  Event previous_ = Event::none;
};

std::string_view chars(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// An attribute's value as it would be written: the reader hands it decoded.
std::string attributeText(std::string_view value) {
  std::string written;
  for (char c : value) {
    switch (c) {
      case '&': written += "&amp;"; break;
      case '<': written += "&lt;"; break;
      case '"': written += "&quot;"; break;
      default: written += c;
    }
  }
  return written;
}

// Text without its surrounding white space and without line breaks.
std::string textContent(std::string_view content) {
  std::string text = text::trim(content);
  std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
  return text;
}

struct ReaderDeleter {
  void operator()(xmlTextReaderPtr reader) const { xmlFreeTextReader(reader); }
};

}  // namespace

void ZQXmlFormatter::initialise() {
  static const bool done = [] {
    xmlInitParser();
    return true;
  }();
  (void)done;
}

std::vector<ZQXmlLine> ZQXmlFormatter::format(std::string_view xml) {
  initialise();
  Writer writer;
  if (xml.empty()) return writer.finish();
  // No network, no entity expansion, no DTD loading; errors are not printed.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  std::unique_ptr<xmlTextReader, ReaderDeleter> reader(
      xmlReaderForMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, options));
  if (!reader) return writer.finish();
  xmlTextReaderPtr r = reader.get();
  while (xmlTextReaderRead(r) == 1) {
    switch (xmlTextReaderNodeType(r)) {
      case XML_READER_TYPE_ELEMENT: {
        const bool empty = xmlTextReaderIsEmptyElement(r) == 1;
        const std::string name(chars(xmlTextReaderConstName(r)));
        writer.startElement(name);
        while (xmlTextReaderMoveToNextAttribute(r) == 1) {
          writer.attribute(chars(xmlTextReaderConstName(r)), attributeText(chars(xmlTextReaderConstValue(r))));
        }
        xmlTextReaderMoveToElement(r);
        if (empty) writer.endElement(name);
        break;
      }
      case XML_READER_TYPE_END_ELEMENT:
        writer.endElement(chars(xmlTextReaderConstName(r)));
        break;
      case XML_READER_TYPE_TEXT: {
        const auto text = textContent(chars(xmlTextReaderConstValue(r)));
        if (!text.empty()) writer.text(text);
        break;
      }
      case XML_READER_TYPE_CDATA:
        writer.cdata(chars(xmlTextReaderConstValue(r)));
        break;
      case XML_READER_TYPE_COMMENT:
        writer.comment(chars(xmlTextReaderConstValue(r)));
        break;
      case XML_READER_TYPE_WHITESPACE:
      case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
        break;
      default:
        writer.other();
        break;
    }
  }
  return writer.finish();
}

std::string ZQXmlFormatter::plainText(const ZQXmlLine& line) {
  std::string text;
  for (const auto& run : line) text += run.text;
  return text;
}

}  // namespace tavrix
