/*
 * Turns rich-text markup into plain text plus one style per UTF-16 code unit. fromString first
 * rewrites the markup as a string, then pulls nodes from libxml2's reader one at a time. A single
 * running style is changed by start and end tags and copied for each code unit of a text node, so
 * text and styles grow in step. The target hears of sizes and heights during the reading; the
 * callback runs once, after all of it.
 */
#include "editor/rich_text_editor/parsers/spannable_text_parser_sync.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <memory>
#include <vector>

#include "core/extensions/color_extension.h"
#include "core/extensions/string_extension.h"
#include "core/text/text.h"
#include "editor/lettrix/extensions/lettrix_numbers.h"
#include "core/platform/xml_library.h"
#include "engine/log/logger.h"

namespace tavrix {

namespace {

// markupTag casts an index of kXmlTagNames to this enum, so a tag added to one must go to the same
// position in the other.
enum class XmlTag { b, bg, ff, fg, fs, h, i, o, s, span, sub, sup, u };
constexpr std::array<std::string_view, 13> kXmlTagNames = {"b", "bg", "ff", "fg", "fs", "h", "i",
                                                           "o", "s", "span", "sub", "sup", "u"};
// Each entry is a tag name joined to its attribute name: "value" on fs makes fsvalue, which is
// accepted, while on b it makes bvalue, which is refused.
constexpr std::array<std::string_view, 5> kXmlAttributeNames = {"bgvalue", "ffvalue", "fgvalue", "fsvalue", "hvalue"};

XmlTag markupTag(std::string_view name) {
  for (std::size_t i = 0; i < kXmlTagNames.size(); ++i) {
    if (kXmlTagNames[i] == name) return static_cast<XmlTag>(i);
  }
  throw XmlMarkupError("Unknown tag <" + std::string(name) + ">");
}

// Points into s, so one lookup serves to set the flag on opening and clear it on closing; null
// means the tag is no on/off style.
bool* flagOf(SpannableStyle& s, XmlTag tag) {
  switch (tag) {
    case XmlTag::b: return &s.bold;
    case XmlTag::i: return &s.italic;
    case XmlTag::u: return &s.underline;
    case XmlTag::o: return &s.overline;
    case XmlTag::s: return &s.strikeThrough;
    case XmlTag::sup: return &s.superscript;
    case XmlTag::sub: return &s.subscript;
    default: return nullptr;
  }
}

// The largest font size (points) and line height (times the font size) a
// tag may give; beyond, or below 0, the tag leaves the inherited value.
constexpr double kLargestFontSize = 1000;
constexpr double kLargestLineHeight = 100;

std::optional<double> markupNumber(const std::string& text, double largest) { return parseDoubleStrict(text, 0, largest); }

// Scans once and does not rescan what it has written. from must not be empty, or at would stop
// advancing.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  for (auto next = text.find(from); next != std::string::npos; next = text.find(from, at)) {
    out.append(text, at, next - at);
    out += to;
    at = next + from.size();
  }
  out.append(text, at);
  return out;
}

const char* chars(const xmlChar* c) { return c ? reinterpret_cast<const char*>(c) : ""; }

}  // namespace

std::string SpannableTextParserSync::escapeBareAmpersands(const std::string& markup) {
  std::string out;
  out.reserve(markup.size());
  for (std::size_t i = 0; i < markup.size(); ++i) {
    if (markup[i] != '&') {
      out += markup[i];
      continue;
    }
    // Whatever stands before the next semicolon is the candidate reference: "R&D" has no
    // semicolon, and "a & b;" gives the body " b", so both ampersands are escaped. #x41 passes
    // with the digits 41; #x has none and fails.
    const auto semicolon = markup.find(';', i);
    bool valid = false;
    if (semicolon != std::string::npos) {
      const std::string_view body(markup.data() + i + 1, semicolon - i - 1);
      if (body == "lt" || body == "gt" || body == "amp" || body == "quot" || body == "apos") {
        valid = true;
      } else if (body.size() > 1 && body[0] == '#') {
        const bool hex = body[1] == 'x';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        valid = !digits.empty();
        for (char c : digits) valid = valid && (hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c)));
      }
    }
    out += valid ? "&" : "&amp;";
  }
  return out;
}

void SpannableTextParserSync::fromString(const std::string& source,
                                         const std::function<void(const std::string&, SpannableList)>& callback) {
  std::string markup = source;
  // Tests for a prefix only, so even a leading space causes wrapping. Markup with its own span
  // starts from the defaults of SpannableStyle rather than those of the field.
  if (markup.rfind("<span>", 0) != 0) {
    const std::string family = target_.defaultFamily().empty() ? "Roboto" : target_.defaultFamily();
    markup = "<span><ff value=\"" + family + "\"><fs value=\"" + lettrix::realText(target_.defaultFontSize()) + "\">" +
             markup + "</fs></ff></span>";
  }
  markup = escapeBareAmpersands(markup);
  markup = replaceAll(std::move(markup), "&lt;", "<![CDATA[<]]>");
  markup = replaceAll(std::move(markup), "&gt;", "<![CDATA[>]]>");
  // Both kinds of line break become one carriage return, which the text branch turns back into \n.
  // The pair must go first: otherwise "\r\n" would end as two breaks.
  markup = replaceAll(std::move(markup), "\r\n", "\n");
  markup = replaceAll(std::move(markup), "\n", "\r");

  const XmlLibrary* xml = xmlLibrary();
  if (xml == nullptr) throw XmlMarkupError("The XML library is not available");
  // The reader is freed on the throwing paths too. The flags bar network access and silence the
  // parser's own messages; failures show in the read status.
  std::unique_ptr<xmlTextReader, decltype(xml->freeReader)> reader(
      xml->readerForMemory(markup.data(), static_cast<int>(markup.size()), nullptr, "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
      xml->freeReader);
  if (!reader) throw XmlMarkupError("The markup cannot be read");

  const auto& log = engine::log::Logger::get("SpannableTextParserSync");
  SpannableStyle current;
  std::vector<std::string> open;
  std::u16string text;
  std::vector<SpannableStyle> styles;
  int status = 0;
  while ((status = xml->readerRead(reader.get())) == 1) {
    const int type = xml->readerNodeType(reader.get());
    switch (type) {
      case XML_READER_TYPE_TEXT:
      case XML_READER_TYPE_CDATA:
      case XML_READER_TYPE_WHITESPACE:
      case XML_READER_TYPE_SIGNIFICANT_WHITESPACE: {
        std::u16string part = text::toUtf16(chars(xml->readerValue(reader.get())));
        for (auto& c : part) {
          if (c == u'\r') c = u'\n';
        }
        text += part;
        // part.size() counts UTF-16 units, so a character stored as a surrogate pair adds two
        // styles and both lists keep equal length.
        styles.insert(styles.end(), part.size(), current);
        break;
      }
      case XML_READER_TYPE_ELEMENT: {
        const std::string name = chars(xml->readerName(reader.get()));
        const XmlTag tag = markupTag(name);
        open.push_back(name);
        if (bool* flag = flagOf(current, tag)) *flag = true;
        while (xml->readerNextAttribute(reader.get()) == 1) {
          const std::string attribute = name + chars(xml->readerName(reader.get()));
          if (std::find(kXmlAttributeNames.begin(), kXmlAttributeNames.end(), attribute) == kXmlAttributeNames.end()) {
            throw XmlMarkupError("Unknown attribute " + attribute);
          }
          const std::string value = chars(xml->readerValue(reader.get()));
          if (attribute == "ffvalue") {
            if (!value.empty()) current.fontFamily = value;
          } else if (attribute == "fsvalue") {
            if (auto size = markupNumber(value, kLargestFontSize)) current.fontSize = *size;
            // The target hears the size in effect, even if the value was refused: with 14
            // inherited, a value of 2000 exceeds the limit and 14 is reported.
            target_.onMarkupFontSize(current.fontSize);
          } else if (attribute == "hvalue") {
            if (auto height = markupNumber(value, kLargestLineHeight)) current.height = *height;
            target_.onMarkupHeight(current.height);
          } else if (attribute == "fgvalue") {
            try {
              current.foregroundColor = ColorExtension::fromHex(value.empty() ? "000000" : value);
            } catch (const std::exception& e) {
              throw XmlMarkupError(std::string("fg: ") + e.what());
            }
          } else if (attribute == "bgvalue") {
            try {
              // An empty value means white here, whereas closing the tag gives transparent.
              current.backgroundColor = ColorExtension::fromHex(value.empty() ? "FFFFFF" : value);
            } catch (const std::exception& e) {
              throw XmlMarkupError(std::string("bg: ") + e.what());
            }
          }
        }
        xml->readerToElement(reader.get());
        break;
      }
      case XML_READER_TYPE_END_ELEMENT: {
        const XmlTag tag = markupTag(chars(xml->readerName(reader.get())));
        // Nothing is restored from an outer tag: once an inner b closes, the rest of the outer b
        // is no longer bold.
        if (bool* flag = flagOf(current, tag)) *flag = false;
        if (tag == XmlTag::fg) current.foregroundColor = Color::rgb(0x000000);
        if (tag == XmlTag::bg) current.backgroundColor = kTransparentColor;
        if (!open.empty()) open.pop_back();
        break;
      }
      default:
        log.severe("UNHANDLED ELEMENT: " + std::string(chars(xml->readerName(reader.get()))) + " " + chars(xml->readerValue(reader.get())));
    }
  }
  // The status is 1 per node, 0 at the end and negative on an error, so broken markup throws
  // before the callback, though the target may already have heard sizes.
  if (status != 0) throw XmlMarkupError("The markup is not well-formed");
  callback(text::toUtf8(text), SpannableList(std::move(styles)));
}

}  // namespace tavrix
