/*
 * Converts content for display: JSON text into an object, HTML into Markdown, and Markdown into
 * rich blocks. HTML first has its nesting limited by a scan of the text, is then read by the XML
 * library, and the resulting node tree is walked by HtmlToMarkdown. Markdown is parsed by cmark,
 * and MarkdownReader walks its tree. Either library may be absent, in which case the text is
 * handed on as it stands. The parsed trees are freed here once walked, so the results hold copies
 * of their text.
 */
#include "appkit/viewers/zq_content_transforms.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <cstring>
#include <mutex>

#include "core/extensions/string_extension.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/platform/markdown_library.h"
#include "core/platform/xml_library.h"

namespace tavrix {

namespace ev = engine::view;

std::shared_ptr<JsonObjectV2> ZQContentTransforms::jsonContent(const std::string& text, std::string* failure) {
  // The result has to be an object, so a text that starts with a list is put under a key: [1,2]
  // becomes {"objects":[1,2]}.
  const std::string wrapped = !text.empty() && text.front() == '[' ? "{\"objects\":" + text + "}" : text;
  try {
    // Decoded only to learn whether and why it fails; the value is dropped. An empty text is
    // checked as "{}" and so counts as valid.
    jsonDecode(wrapped.empty() ? std::string_view("{}") : std::string_view(wrapped));
  } catch (const std::exception& e) {
    if (failure) *failure = e.what();
    // A failure still gives an object, an empty one, so a caller that needs to tell it from empty
    // content must pass failure.
    return JsonObjectV2::create();
  }
  return JsonObjectV2::fromJsonString(wrapped);
}

// ---- HTML to Markdown ------------------------------------------------------

namespace {

std::string nameOf(const xmlNode* node) { return node->name ? reinterpret_cast<const char*>(node->name) : ""; }

// Of a node of a document that the XML library has read.
std::string attribute(const xmlNode* node, const char* name) {
  const XmlLibrary& xml = *xmlLibrary();
  // The library returns an allocated copy, which has to go back through its own free function once
  // the text is taken.
  xmlChar* value = xml.property(node, reinterpret_cast<const xmlChar*>(name));
  // A missing attribute and an empty one look the same to the callers: both give an empty string.
  if (!value) return {};
  std::string text(reinterpret_cast<const char*>(value));
  (*xml.free)(value);
  return text;
}

// Only ASCII blanks count. A non-breaking space is two other bytes in UTF-8, so it survives both
// trimming and the joining of blanks.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && isSpace(s[a])) ++a;
  while (b > a && isSpace(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// Runs of blanks as one blank, Markdown's own characters escaped.
std::string inlineText(std::string_view text) {
  std::string out;
  // A run of blanks is only remembered until the next character, then written as one blank.
  bool blank = false;
  for (char c : text) {
    if (isSpace(c)) {
      blank = true;
      continue;
    }
    if (blank) out.push_back(' ');
    blank = false;
    // The texts come from C strings, so c is not the null character, which strchr would find at
    // the end of its list.
    if (std::strchr("\\`*_[]<>#|~!", c)) out.push_back('\\');
    out.push_back(c);
  }
  // A run at the end keeps its blank too, since the next node may go on with a word: "one " before
  // a bold "two" must not become "onetwo".
  if (blank) out.push_back(' ');
  return out;
}

// For code, where Markdown neither joins blanks nor reads escapes: the text is taken unchanged,
// with a line break for each br.
std::string rawText(const xmlNode* node) {
  std::string out;
  for (const xmlNode* c = node->children; c; c = c->next) {
    if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
      if (c->content) out += reinterpret_cast<const char*>(c->content);
    } else if (c->type == XML_ELEMENT_NODE) {
      out += nameOf(c) == "br" ? "\n" : rawText(c);
    }
  }
  return out;
}

// These elements are left out with everything inside them, as their content is not running text.
// The comparison is exact and relies on the HTML reader giving names in lower case.
bool skipped(const std::string& name) {
  static const char* const kSkipped[] = {"script", "style", "head", "noscript", "template", "iframe",
                                         "object", "embed",  "svg",  "canvas",   "button",   "input",
                                         "select", "textarea"};
  return std::any_of(std::begin(kSkipped), std::end(kSkipped), [&](const char* s) { return name == s; });
}

// Decides how blocks() groups siblings: inline elements join the paragraph being gathered, while
// others end it. An element missing here that blocks() has no case for, such as div, is treated as
// a container.
bool isInline(const std::string& name) {
  static const char* const kInline[] = {"a",    "b",     "strong", "i",    "em",   "code", "span", "u",    "small",
                                        "sub",  "sup",   "abbr",   "mark", "del",  "s",    "strike", "img", "br",
                                        "label", "font", "q",      "cite", "time", "kbd",  "var",  "samp", "tt",
                                        "ins",  "big",   "dfn",    "bdi",  "bdo",  "wbr",  "data"};
  return std::any_of(std::begin(kInline), std::end(kInline), [&](const char* s) { return name == s; });
}

// Markdown does not open an emphasis whose mark is followed by a blank, so " bold " becomes "
// **bold** " and not "** bold **".
std::string wrapped(const std::string& marker, const std::string& inner) {
  const std::string core = trim(inner);
  // Blanks alone are returned unmarked, which still keeps the words on either side apart.
  if (core.empty()) return inner;
  // The marks sit on the text, the blanks around it stay outside.
  const std::string before = isSpace(inner.front()) ? " " : "", after = isSpace(inner.back()) ? " " : "";
  return before + marker + core + marker + after;
}

// Declared ahead because it and inlineChildren call each other.
std::string inlineOf(const xmlNode* node);

std::string inlineChildren(const xmlNode* node) {
  std::string out;
  for (const xmlNode* c = node->children; c; c = c->next) {
    if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
      if (c->content) out += inlineText(reinterpret_cast<const char*>(c->content));
    } else if (c->type == XML_ELEMENT_NODE && !skipped(nameOf(c))) {
      out += inlineOf(c);
    }
  }
  return out;
}

std::string inlineOf(const xmlNode* node) {
  const std::string name = nameOf(node);
  // Two blanks before the newline make a hard break; a bare newline would read as a blank.
  if (name == "br") return "  \n";
  // A picture is replaced by its alternative text, or by nothing when it has none.
  if (name == "img") return inlineText(attribute(node, "alt"));
  if (name == "code" || name == "kbd" || name == "samp" || name == "tt") {
    std::string code = rawText(node);
    std::replace(code.begin(), code.end(), '\n', ' ');
    if (code.empty()) return {};
    // A single backtick cannot fence a text that holds one, so a`b is written as `` a`b ``. The
    // blanks inside the fence keep a backtick at either end of the code apart from the fence, and
    // Markdown strips them again.
    const std::string fence = code.find('`') == std::string::npos ? "`" : "`` ";
    return fence + code + (fence == "`" ? "`" : " ``");
  }
  const std::string inner = inlineChildren(node);
  if (name == "b" || name == "strong") return wrapped("**", inner);
  if (name == "i" || name == "em" || name == "cite" || name == "dfn" || name == "var") return wrapped("*", inner);
  if (name == "del" || name == "s" || name == "strike") return wrapped("~~", inner);
  if (name == "a") {
    const std::string href = attribute(node, "href");
    const std::string text = trim(inner);
    // An anchor without an address, or a link around nothing visible, keeps just its content.
    if (href.empty() || text.empty()) return inner;
    std::string target;
    for (char c : href) {
      // Between angle brackets a target may hold blanks and parentheses, so only the characters
      // that would end it early are dropped.
      if (c == '<' || c == '>' || c == '\n' || c == '\r') continue;
      target.push_back(c);
    }
    return "[" + text + "](<" + target + ">)";
  }
  return inner;
}

// Turns the children of a node into Markdown blocks, one string each, which join() separates by
// blank lines. It keeps no state between calls: blocks(), list() and the quote case recurse, and
// each level shapes the finished text of the level below.
class HtmlToMarkdown {
 public:
  std::vector<std::string> blocks(const xmlNode* parent) {
    std::vector<std::string> result;
    std::string pending;
    auto flush = [&] {
      std::string text = trim(pending);
      pending.clear();
      if (!text.empty()) result.push_back(std::move(text));
    };
    // Whatever inline text came before the block is written first, which keeps document order:
    // "one <p>two</p> three" gives the blocks "one", "two" and "three".
    auto add = [&](std::string block) {
      flush();
      if (!trim(block).empty()) result.push_back(std::move(block));
    };
    for (const xmlNode* c = parent->children; c; c = c->next) {
      if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
        if (c->content) pending += inlineText(reinterpret_cast<const char*>(c->content));
        continue;
      }
      if (c->type != XML_ELEMENT_NODE) continue;
      const std::string name = nameOf(c);
      if (skipped(name)) continue;
      if (isInline(name)) {
        pending += inlineOf(c);
      } else if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
        std::string text = trim(inlineChildren(c));
        // A heading ends with its line, so a break inside it would push the rest into a paragraph.
        std::replace(text.begin(), text.end(), '\n', ' ');
        add(std::string(static_cast<std::size_t>(name[1] - '0'), '#') + " " + text);
      } else if (name == "p") {
        add(trim(inlineChildren(c)));
      } else if (name == "ul" || name == "ol" || name == "menu") {
        add(list(c, name == "ol"));
      } else if (name == "pre") {
        // Newlines at the end and one at the start are dropped, so the fences sit directly around
        // the code without blank lines of their own.
        std::string code = rawText(c);
        while (!code.empty() && code.back() == '\n') code.pop_back();
        if (!code.empty() && code.front() == '\n') code.erase(0, 1);
        add("```\n" + code + "\n```");
      } else if (name == "blockquote") {
        // The quoted blocks are joined before they are prefixed, so the blank lines between them
        // carry the mark as well and the quote stays in one piece.
        add(prefixed(join(blocks(c)), "> ", "> "));
      } else if (name == "hr") {
        add("---");
      } else if (name == "table") {
        add(table(c));
      } else {
        // A container leaves no trace of its own: its blocks are lifted into this list, after the
        // text that preceded it.
        flush();
        for (auto& b : blocks(c)) result.push_back(std::move(b));
      }
    }
    flush();
    return result;
  }

  static std::string join(const std::vector<std::string>& blocks) {
    std::string out;
    for (const auto& b : blocks) out += (out.empty() ? "" : "\n\n") + b;
    return out;
  }

 private:
  // With "1. " first and three blanks for the rest, the lines "a" and "b" become "1. a" and "
  // b".
  static std::string prefixed(const std::string& text, const std::string& first, const std::string& rest) {
    std::string out = first;
    for (char c : text) {
      out.push_back(c);
      if (c == '\n') out += rest;
    }
    return out;
  }

  std::string list(const xmlNode* node, bool ordered) {
    std::string out;
    int number = 1;
    if (ordered) {
      const std::string start = attribute(node, "start");
      // Only plain digits are taken, and at most six of them, which keeps the number well inside
      // an int; "1234567" starts the list at 123456, and "-3" leaves it at 1.
      if (!start.empty() && std::all_of(start.begin(), start.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        number = static_cast<int>(parseIntStrict(start.substr(0, 6)).value_or(1));
      }
    }
    for (const xmlNode* c = node->children; c; c = c->next) {
      if (c->type != XML_ELEMENT_NODE || nameOf(c) != "li") continue;
      const std::string marker = ordered ? std::to_string(number++) + ". " : "- ";
      std::string item = join(blocks(c));
      if (item.empty()) item = " ";
      // Further lines are indented by the width of the marker, four blanks for "10. ", because
      // Markdown takes them as part of the item only at that depth. This is also what nests a list
      // inside a list.
      out += (out.empty() ? "" : "\n") + prefixed(item, marker, std::string(marker.size(), ' '));
    }
    return out;
  }

  std::string table(const xmlNode* node) {
    std::vector<std::vector<std::string>> rows;
    collectRows(node, rows);
    std::size_t columns = 0;
    // The widest row sets the number of columns and shorter rows are filled with empty cells: rows
    // of two and three cells both get three. Spans are not read, so a cell across two columns
    // counts as one.
    for (const auto& r : rows) columns = std::max(columns, r.size());
    if (rows.empty() || columns == 0) return {};
    auto line = [&](const std::vector<std::string>& cells) {
      std::string out = "|";
      for (std::size_t i = 0; i < columns; ++i) out += " " + (i < cells.size() ? cells[i] : std::string()) + " |";
      return out;
    };
    // A Markdown table needs a header and a line of dashes below it, so the first row serves as
    // the header even when its cells are plain td.
    std::string out = line(rows[0]) + "\n|";
    for (std::size_t i = 0; i < columns; ++i) out += " --- |";
    for (std::size_t r = 1; r < rows.size(); ++r) out += "\n" + line(rows[r]);
    return out;
  }
  // Descends only through the row groups, so the rows of a table inside a cell do not mix with
  // this table's; their text stays in that cell.
  void collectRows(const xmlNode* node, std::vector<std::vector<std::string>>& rows) {
    for (const xmlNode* c = node->children; c; c = c->next) {
      if (c->type != XML_ELEMENT_NODE) continue;
      const std::string name = nameOf(c);
      if (name == "tr") {
        std::vector<std::string> cells;
        for (const xmlNode* cell = c->children; cell; cell = cell->next) {
          if (cell->type != XML_ELEMENT_NODE || (nameOf(cell) != "td" && nameOf(cell) != "th")) continue;
          std::string text = trim(inlineChildren(cell));
          // A row has to stay on one line, so breaks inside a cell become blanks.
          std::replace(text.begin(), text.end(), '\n', ' ');
          cells.push_back(text);
        }
        rows.push_back(std::move(cells));
      } else if (name == "thead" || name == "tbody" || name == "tfoot") {
        collectRows(c, rows);
      }
    }
  }
};

// Moves at past the name it reads. When no name starts there, at stays put and the result is
// empty, which the callers use to tell a tag from a stray "<".
std::string lowerName(std::string_view text, std::size_t& at) {
  std::string name;
  while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '-' || text[at] == ':')) {
    name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[at++]))));
  }
  return name;
}

bool oneOf(const std::string& name, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

// The HTML reader stops at 256 open elements and drops the rest of the
// document. So the tags that would open more than kMaxNesting counted
// elements are left out beforehand and their text kept at that depth. The
// elements whose end the reader implies (a paragraph, a list item, a
// table's row and cell) are not counted, so each counted level opens at
// most three; elements without content and those whose content is raw text
// (a script) are never left out.
std::string withinNestingLimit(std::string_view html) {
  // At up to three open elements for each counted level, 64 levels come to 192, which stays below
  // the reader's 256.
  static constexpr std::size_t kMaxNesting = 64;
  struct Open {
    std::string name;
    bool counted;  // kept, and counted
    bool kept;
  };
  // Left-out elements are kept on this stack too, so that an end tag can tell whether its start
  // tag was written.
  std::vector<Open> open;
  std::size_t counted = 0;
  std::string out;
  out.reserve(html.size());
  std::size_t at = 0;
  while (at < html.size()) {
    const std::size_t lt = html.find('<', at);
    if (lt == std::string_view::npos) break;
    out.append(html.substr(at, lt - at));
    at = lt;
    // A comment is copied whole, so tags inside it are neither counted nor dropped. One without an
    // end runs to the end of the text.
    if (html.compare(at, 4, "<!--") == 0) {
      const std::size_t end = html.find("-->", at + 4);
      const std::size_t next = end == std::string_view::npos ? html.size() : end + 3;
      out.append(html.substr(at, next - at));
      at = next;
      continue;
    }
    std::size_t p = at + 1;
    const bool closing = p < html.size() && html[p] == '/';
    if (closing) ++p;
    const std::string name = lowerName(html, p);
    // No name follows, as in "a < b" or before a doctype: only the "<" is copied, and the scan
    // goes on behind it.
    if (name.empty()) {
      out.push_back('<');
      ++at;
      continue;
    }
    // The tag's end, past quoted attribute values.
    char quote = 0;
    // A ">" inside quotes belongs to the value: in <a title="x>y"> the tag ends at the second one.
    while (p < html.size() && (quote || html[p] != '>')) {
      if (quote && html[p] == quote) quote = 0;
      else if (!quote && (html[p] == '"' || html[p] == '\'')) quote = html[p];
      ++p;
    }
    // A tag cut off by the end of the text leaves p at the size, so p + 1 would point past it.
    const std::size_t next = std::min(p + 1, html.size());
    const std::string_view tag = html.substr(at, next - at);
    at = next;
    const bool counts = !oneOf(name, {"p", "li", "dt", "dd", "tr", "td", "th", "option", "html", "head", "body"});
    if (closing) {
      auto match = std::find_if(open.rbegin(), open.rend(), [&](const Open& o) { return o.name == name; });
      // An end tag that matches nothing open is left for the reader to deal with, and the count
      // stays as it is.
      if (match == open.rend()) {
        out.append(tag);
        continue;
      }
      // Read now, because the erase below removes the entry that match points to.
      const bool kept = match->kept;
      // The end tag closes the elements opened inside it too.
      for (auto it = open.rbegin(); it != match; ++it) counted -= it->counted;
      counted -= match->counted;
      // base() of a reverse iterator lies one past its element, so this erases from the matched
      // element to the innermost one.
      open.erase(match.base() - 1, open.end());
      if (kept) out.append(tag);
      else out.push_back(' ');
      continue;
    }
    const bool selfClosed = tag.size() >= 2 && tag[tag.size() - 2] == '/';
    // These elements get no end tag of their own; on the stack they would stay open and use up the
    // limit.
    if (selfClosed || oneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
                                   "source", "track", "wbr", "keygen"})) {
      out.append(tag);
      continue;
    }
    if (oneOf(name, {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "template"})) {
      // Raw text up to the element's end, as it stands.
      std::size_t end = at;
      // Only the end tag of the same name stops the search, so a "</b>" inside a script's string
      // is passed over.
      while ((end = html.find("</", end)) != std::string_view::npos) {
        std::size_t q = end + 2;
        if (lowerName(html, q) == name) break;
        end += 2;
      }
      const std::size_t stop = end == std::string_view::npos ? html.size() : end;
      out.append(tag);
      out.append(html.substr(at, stop - at));
      // The end tag itself is read in the next round. Raw-text elements are not put on the stack,
      // so it matches nothing and is copied.
      at = stop;
      continue;
    }
    // With 64 counted elements open, a further div loses its tag, while a p or li at the same
    // place keeps it.
    const bool kept = !counts || counted < kMaxNesting;
    // A left-out element is marked as not counted, so its end does not lower the count.
    open.push_back({name, kept && counts, kept});
    if (kept) {
      out.append(tag);
      counted += counts;
    } else {
      // The blank stands in for the tag, so the words on either side of it do not run together.
      out.push_back(' ');
    }
  }
  if (at < html.size()) out.append(html.substr(at));
  return out;
}

}  // namespace

std::string ZQContentTransforms::htmlToMarkdown(std::string_view html) {
  if (html.find_first_not_of(" \t\r\n") == std::string_view::npos) return {};
  const XmlLibrary* xml = xmlLibrary();
  // Without the library, the document's text as it stands.
  if (!xml) return std::string(html);
  const std::string limited = withinNestingLimit(html);
  // The encoding is given because the text is already UTF-8 here. The flags keep the reader off
  // the network and stop it from printing errors about malformed pages.
  htmlDocPtr document = xml->readHtml(limited.data(), static_cast<int>(limited.size()), nullptr, "UTF-8",
                                       HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
  if (!document) return {};
  HtmlToMarkdown converter;
  // In libxml2 a document and a node begin with the same fields, so the cast is enough for
  // blocks(), which reads only the children of its parent. The html and body elements are then
  // unwrapped as containers.
  std::string markdown = HtmlToMarkdown::join(converter.blocks(reinterpret_cast<const xmlNode*>(document)));
  xml->freeDocument(document);
  return markdown;
}

// ---- Markdown to rich blocks ----------------------------------------------

namespace {

// Reads cmark's tree into rich blocks. Quotes and lists nest at most
// kMaxDepth deep: what lies deeper is kept as plain paragraphs at that depth.
// Inlines are walked without recursion (through the parent links), so that
// no document, however deeply nested, can exhaust the stack.
class MarkdownReader {
 public:
  static constexpr int kMaxDepth = 32;

  // Both arguments are kept by reference and must outlive the reader.
  MarkdownReader(const MarkdownLibrary& md, const ZQMarkdownStyles& styles) : md_(md), styles_(styles) {}

  std::vector<ev::RichBlock> blocks(cmark_node* parent, int depth = 0) {
    std::vector<ev::RichBlock> out;
    for (cmark_node* node = md_.firstChild(parent); node; node = md_.next(node)) {
      block(node, out, depth);
    }
    return out;
  }

 private:
  // Node types of extensions are assigned when they are registered and are no constants to switch
  // on, so they are told apart by name.
  bool isType(cmark_node* node, const char* name) const {
    const char* type = md_.typeName(node);
    return type && std::strcmp(type, name) == 0;
  }
  std::string literal(cmark_node* node) const {
    // cmark gives null for a node without a literal, and a std::string must not be built from
    // that.
    const char* text = md_.literal(node);
    return text ? text : "";
  }

  // Appends to out instead of returning a block, since one node may yield several: a container or
  // a list past the depth limit does.
  void block(cmark_node* node, std::vector<ev::RichBlock>& out, int depth) {
    using Kind = ev::RichBlock::Kind;
    switch (md_.type(node)) {
      case CMARK_NODE_PARAGRAPH:
        out.push_back({.kind = Kind::paragraph, .spans = spans(node)});
        return;
      case CMARK_NODE_HEADING:
        out.push_back({.kind = Kind::heading, .level = md_.headingLevel(node), .spans = spans(node)});
        return;
      case CMARK_NODE_LIST: {
        if (depth >= kMaxDepth) return plainBlocks(node, out);
        const bool ordered = md_.listType(node) == CMARK_ORDERED_LIST;
        int number = md_.listStart(node);
        for (cmark_node* item = md_.firstChild(node); item; item = md_.next(item)) {
          ev::RichBlock entry{.kind = Kind::listItem};
          if (isType(item, "tasklist")) {
            entry.marker = md_.taskChecked(item) ? "\u2611" : "\u2610";
          } else {
            entry.marker = ordered ? std::to_string(number) + "." : "\u2022";
          }
          // Counts task items too, so a numbered item after one keeps its place: a list from 5
          // with a task second goes on with "7.".
          ++number;
          cmark_node* first = md_.firstChild(item);
          // An opening paragraph becomes the item's own line beside the marker, and the rest its
          // children. An item that opens with another block, such as code, has no spans and holds
          // everything as children.
          if (first && md_.type(first) == CMARK_NODE_PARAGRAPH) {
            entry.spans = spans(first);
            first = md_.next(first);
          }
          for (cmark_node* rest = first; rest; rest = md_.next(rest)) block(rest, entry.children, depth + 1);
          out.push_back(std::move(entry));
        }
        return;
      }
      case CMARK_NODE_CODE_BLOCK: {
        std::string code = literal(node);
        while (!code.empty() && code.back() == '\n') code.pop_back();
        out.push_back({.kind = Kind::code, .spans = {{.text = code}}});
        return;
      }
      case CMARK_NODE_BLOCK_QUOTE:
        if (depth >= kMaxDepth) return plainBlocks(node, out);
        out.push_back({.kind = Kind::quote, .children = blocks(node, depth + 1)});
        return;
      case CMARK_NODE_THEMATIC_BREAK:
        out.push_back({.kind = Kind::rule});
        return;
      case CMARK_NODE_HTML_BLOCK: {
        // Raw HTML is shown as its source text and not interpreted.
        std::string raw = literal(node);
        while (!raw.empty() && raw.back() == '\n') raw.pop_back();
        out.push_back({.kind = Kind::paragraph, .spans = {{.text = raw}}});
        return;
      }
      default:
        break;
    }
    if (isType(node, "table")) {
      ev::RichBlock table{.kind = Kind::table};
      for (cmark_node* row = md_.firstChild(node); row; row = md_.next(row)) {
        std::vector<std::vector<ev::TextSpan>> cells;
        for (cmark_node* cell = md_.firstChild(row); cell; cell = md_.next(cell)) {
          cells.push_back(spans(cell));
        }
        table.rows.push_back(std::move(cells));
      }
      out.push_back(std::move(table));
      return;
    }
    // Anything else that holds blocks (a custom block of an extension).
    if (depth >= kMaxDepth) return plainBlocks(node, out);
    // The blocks land in the same list, yet the depth still grows, because it bounds the recursion
    // and not only the visible nesting.
    for (auto& b : blocks(node, depth + 1)) out.push_back(std::move(b));
  }

  // The node after this one inside root in document order: its first child
  // when descending, else the next sibling of it or of an ancestor.
  cmark_node* following(cmark_node* node, cmark_node* root, bool descend) const {
    if (descend) {
      if (cmark_node* child = md_.firstChild(node)) return child;
    }
    // The climb stops at root, so the walk cannot run on into what follows the subtree.
    for (; node && node != root; node = md_.parent(node)) {
      if (cmark_node* next = md_.next(node)) return next;
    }
    return nullptr;
  }

  // Every text block under the node, in order, as a paragraph of its own.
  void plainBlocks(cmark_node* root, std::vector<ev::RichBlock>& out) {
    for (cmark_node* node = md_.firstChild(root); node;) {
      const auto type = md_.type(node);
      const bool text = type == CMARK_NODE_PARAGRAPH || type == CMARK_NODE_HEADING;
      const bool raw = type == CMARK_NODE_CODE_BLOCK || type == CMARK_NODE_HTML_BLOCK;
      if (text) out.push_back({.spans = spans(node)});
      if (raw) out.push_back({.spans = {{.text = literal(node)}}});
      // A block just written is not entered, since its text has already been taken; everything
      // else is searched further down.
      node = following(node, root, !text && !raw);
    }
  }

  std::vector<ev::TextSpan> spans(cmark_node* node) {
    std::vector<ev::TextSpan> out;
    inlines(node, out);
    return out;
  }

  // The spans of the inlines under the parent. The look of a text comes
  // from the emphases, strong emphases and link around it, counted on the
  // way down and on the way back up.
  void inlines(cmark_node* parent, std::vector<ev::TextSpan>& out) {
    // Counters and not flags, because emphases nest: leaving the inner one must not end the outer
    // one.
    int emphases = 0, strongs = 0;
    std::vector<std::pair<cmark_node*, std::string>> links;
    auto add = [&](std::string text, bool code) {
      if (text.empty()) return;
      ev::TextStyle s;
      s.italic = emphases > 0;
      if (strongs > 0) s.weight = 700;
      if (code) s.family = styles_.monospaceFamily;
      const std::string& link = links.empty() ? std::string() : links.back().second;
      // Neighbours of one look make one span.
      if (!out.empty() && out.back().style == s && out.back().link == link) {
        out.back().text += text;
      } else {
        out.push_back({.text = std::move(text), .style = s, .link = link});
      }
    };
    auto enter = [&](cmark_node* node, int step) {
      switch (md_.type(node)) {
        case CMARK_NODE_EMPH: emphases += step; break;
        case CMARK_NODE_STRONG: strongs += step; break;
        case CMARK_NODE_LINK:
          if (step > 0) {
            const char* url = md_.url(node);
            // A link without an address takes that of the link around it, or none.
            links.emplace_back(node, url && *url ? std::string(url) : (links.empty() ? std::string() : links.back().second));
          } else if (!links.empty() && links.back().first == node) {
            links.pop_back();
          }
          break;
        default: break;
      }
    };
    for (cmark_node* node = md_.firstChild(parent); node;) {
      switch (md_.type(node)) {
        case CMARK_NODE_TEXT:
        case CMARK_NODE_HTML_INLINE: add(literal(node), false); break;
        case CMARK_NODE_SOFTBREAK: add(" ", false); break;
        case CMARK_NODE_LINEBREAK: add("\n", false); break;
        case CMARK_NODE_CODE: add(literal(node), true); break;
        // Nodes without text of their own, such as a strikethrough or an image, add nothing; their
        // children are still visited below.
        default: break;
      }
      // Only a node with children is entered, and only a parent climbed back to is left, so every
      // step up in the counters is matched by one down.
      if (cmark_node* child = md_.firstChild(node)) {
        enter(node, 1);
        node = child;
        continue;
      }
      // Up to the next sibling, leaving the inlines that end here.
      while (node != parent) {
        if (cmark_node* next = md_.next(node)) {
          node = next;
          break;
        }
        node = md_.parent(node);
        if (node != parent) enter(node, -1);
      }
      // Reaching the parent again means that no sibling is left at any level.
      if (node == parent) break;
    }
  }

  const MarkdownLibrary& md_;
  const ZQMarkdownStyles& styles_;
};

}  // namespace

std::vector<ev::RichBlock> ZQContentTransforms::markdownBlocks(std::string_view markdown, const ZQMarkdownStyles& styles) {
  const MarkdownLibrary* md = markdownLibrary();
  if (!md) {
    // Without the library, the text as it stands, in one block of code.
    if (markdown.find_first_not_of(" \t\r\n") == std::string_view::npos) return {};
    return {{.kind = ev::RichBlock::Kind::code, .spans = {{.text = std::string(markdown)}}}};
  }
  static std::once_flag registered;
  // The extensions register in a table shared by the whole process, so this happens once, and
  // before the first findExtension.
  std::call_once(registered, [md] { md->registerExtensions(); });
  cmark_parser* parser = md->newParser(CMARK_OPT_DEFAULT);
  for (const char* name : {"table", "strikethrough", "autolink", "tasklist"}) {
    // Attached before the text is fed, as the parser applies them while it reads. An extension
    // that is not found is skipped, and its syntax stays plain text.
    if (cmark_syntax_extension* extension = md->findExtension(name)) md->attachExtension(parser, extension);
  }
  md->feed(parser, markdown.data(), markdown.size());
  cmark_node* document = md->finish(parser);
  MarkdownReader reader(*md, styles);
  auto blocks = reader.blocks(document);
  // The blocks hold their own copies of the text, so the tree can go once the reader is done.
  md->freeNode(document);
  md->freeParser(parser);
  return blocks;
}

}  // namespace tavrix
