/*
 * Turns one string into a view by trying its possible readings in a fixed order. A form tries
 * JSON, then a colour, then plain text; the one-line layouts try a colour first and otherwise show
 * the shortened text. The helpers in ZQLabelText work on strings alone, and build picks among them
 * by view type. A JSON text in a form goes through treeOf to a map, which treeLines flattens into
 * one text view per line.
 */
#include "ui/kit/shell/zq_label.h"

#include <stdexcept>
#include <vector>

#include "core/json/json_text.h"
#include "core/json/value_checks.h"
#include "core/text/text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/shell/zq_disabled.h"
#include "ui/kit/shell/zq_shell_theme.h"
#include "ui/kit/shell/zq_text.h"

namespace tavrix::shell {

namespace ev = engine::view;

namespace ZQLabelText {

namespace {

// Every occurrence of pattern replaced by replacement.
std::string replaceAll(std::string_view in, std::string_view pattern, std::string_view replacement) {
  // The scan goes on behind each match, so matches do not overlap and inserted text is not
  // searched again: "----" becomes two replacements. The pattern must not be empty, or the
  // position would never advance.
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = in.find(pattern); at != std::string_view::npos; at = in.find(pattern, from)) {
    out += in.substr(from, at - from);
    out += replacement;
    from = at + pattern.size();
  }
  out += in.substr(from);
  return out;
}

// Gives -1 for any other character. hexColor does not test for that and counts on its
// looksLikeHexColor check.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string oneLine(std::string_view value) {
  if (!looksLikeJson(value)) {
    // A soft hyphen shows only where a line breaks, so a value that is nothing but "--" would seem
    // empty if it were replaced.
    if (value == "--") return std::string(value);
    return replaceAll(value, "--", "\u00AD");
  }
  // A blank after each colon and comma that follows a quote, and before each
  // quote that follows a comma.
  std::string spaced = replaceAll(value, "\":", "\": ");
  // The order keeps blanks single: in "b","c" this step already parts the comma from the next
  // quote, so the step below no longer matches there. That one serves commas after other values,
  // as in 1,"c".
  spaced = replaceAll(spaced, "\",", "\", ");
  spaced = replaceAll(spaced, ",\"", ", \"");
  // A text of 64 characters stays whole; one of 65 keeps its first 64 and gains three dots.
  return text::length(spaced) < 65 ? spaced : text::substring(spaced, 0, 64) + "...";
}

ValueMapPtr treeOf(std::string_view value) {
  std::string text(value);
  // [1,2] is decoded as {"array":[1,2]}, so the root of the tree is a map for arrays too.
  if (looksLikeJsonArray(text)) text = "{\"array\":" + text + "}";
  try {
    const Value decoded = jsonDecode(text);
    if (decoded.isMap()) return std::make_shared<ValueMap>(*decoded.asMap());
  } catch (const std::exception&) {
  }
  // Reached when decoding throws and also when it gives something other than a map. The entry
  // holds the value as it came in, not the wrapped text.
  return ValueMap::make({{"error", Value(std::string(value))}});
}

std::optional<Color> hexColor(std::string_view value) {
  if (!looksLikeHexColor(value)) return std::nullopt;
  const std::string_view digits = value.substr(1);
  // A single digit counts as doubled: "a" gives 10 * 17 = 170, the same as "aa" with 10 * 16 + 10.
  auto channel = [&](std::size_t i) {
    if (digits.size() == 3) return hexDigit(digits[i]) * 17;
    return hexDigit(digits[2 * i]) * 16 + hexDigit(digits[2 * i + 1]);
  };
  return Color{channel(0) / 255.0, channel(1) / 255.0, channel(2) / 255.0, 1};
}

}  // namespace ZQLabelText

namespace {

// The decoded value as a tree: a key per line, nested entries indented.
void treeLines(const Value& value, const std::string& key, int depth, std::vector<ev::ViewPtr>& out) {
  // Two blanks per level. {"a":[5]} gives the lines "{1}", then "a: [1]" indented by two and "0:
  // 5" indented by four; the root has an empty key and so no "key: " part.
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  const std::string head = indent + (key.empty() ? "" : key + ": ");
  if (value.isMap()) {
    out.push_back(ZQText::nowrap(head + "{" + std::to_string(value.asMap()->size()) + "}"));
    for (const auto& [k, v] : *value.asMap()) treeLines(v, k, depth + 1, out);
  } else if (value.isList()) {
    const auto& list = *value.asList();
    out.push_back(ZQText::nowrap(head + "[" + std::to_string(list.size()) + "]"));
    for (std::size_t i = 0; i < list.size(); ++i) treeLines(list[i], std::to_string(i), depth + 1, out);
  } else {
    out.push_back(ZQText::nowrap(head + jsonEncode(value)));
  }
}

ev::ViewPtr swatch(const Color& color, const ZQShellColors& colors) {
  return ev::DecoratedBox({.color = color,
                           .borderColor = colors.border,
                           .borderWidth = 1,
                           .radius = 3,
                           .child = ev::SizedBox({.width = 18, .height = 18})});
}

}  // namespace

ev::ViewPtr ZQLabel::make(std::string value, ViewType viewType) {
  return std::make_shared<const ZQLabel>(std::move(value), viewType);
}

ev::ViewPtr ZQLabel::build(ev::BuildContext& context) const {
  const ZQShellColors& colors = ZQShellTheme::of(context).colors;
  ev::ViewPtr shown;
  switch (viewType) {
    case ViewType::form:
      if (looksLikeJson(value)) {
        std::vector<ev::ViewPtr> lines;
        treeLines(Value(ZQLabelText::treeOf(value)), "", 0, lines);
        shown = ZQMonospaceFont::make(ev::Column({.children = std::move(lines)}));
      } else if (auto color = ZQLabelText::hexColor(value)) {
        shown = swatch(*color, colors);
      } else {
        shown = ZQText::make(value);
      }
      break;
    case ViewType::shop:
    case ViewType::tile:
    case ViewType::table:
    case ViewType::grid: {
      const bool tile = viewType == ViewType::shop || viewType == ViewType::tile;
      ev::ViewPtr content = ZQLabelText::hexColor(value) ? swatch(*ZQLabelText::hexColor(value), colors)
                                                          : ZQText::nowrap(ZQLabelText::oneLine(value));
      // Shop and tile get a fixed width of 220; in a table or grid the content is left without a
      // width of its own.
      shown = tile ? ev::SizedBox({.width = 220, .child = content}) : content;
      break;
    }
    case ViewType::list:
    case ViewType::orderLine:
      throw std::logic_error(toString(viewType) + " not handled");
  }
  return ZQDisabled::make({.disabled = false, .child = shown});
}

}  // namespace tavrix::shell
