/*
 * Sorts label texts into JSON, colours and plain text, and prepares each for display without
 * building views. looksLikeJson and hexColor are the tests, transformText makes the one-line form
 * for cells, and toJsonObject followed by jsonTreeLines makes the flat list of lines for a tree.
 * No state is kept between calls.
 */
#include "ui/kit/material/zq_label_text.h"

#include "core/json/json_text.h"
#include "core/text/text.h"

namespace tavrix::material::label_text {

namespace {

// Gives -1 for any other character. hexColor rejects on that before it computes a channel.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search goes on behind the inserted text. Some replacements contain what they replace, such
  // as a quote and colon gaining a blank, and would otherwise be found again without end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Walks depth first, so a container's line stands directly above its entries. The entry "a" with
// the list [5,"x"] gives "a" at depth 0, then "[0]" with 5 and "[1]" with x at depth 1.
void addLines(const Value& value, const std::string& key, int depth, std::vector<JsonTreeLine>& out) {
  if (value.isMap()) {
    out.push_back({depth, key});
    for (const auto& [k, v] : *value.asMap()) addLines(v, k, depth + 1, out);
  } else if (value.isList()) {
    out.push_back({depth, key});
    std::size_t i = 0;
    for (const Value& v : *value.asList()) addLines(v, "[" + std::to_string(i++) + "]", depth + 1, out);
  } else {
    // A text shows as itself, its line breaks as lines; other values in
    // their JSON form.
    out.push_back({depth, key, value.isString() ? value.asString() : jsonEncode(value), true});
  }
}

}  // namespace

bool looksLikeJson(std::string_view text) {
  // The cheap look at both ends comes before the full parse and also keeps out bare scalars: 12 is
  // valid JSON, yet is shown as ordinary text.
  const bool object = text.starts_with('{') && text.ends_with('}');
  const bool array = text.starts_with('[') && text.ends_with(']');
  return (object || array) && isJsonText(text);
}

std::optional<Color> hexColor(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 4)) return std::nullopt;
  std::string_view digits = text.substr(1);
  for (char c : digits) {
    if (hexDigit(c) < 0) return std::nullopt;
  }
  auto channel = [&](int i) {
    // A single digit stands for itself twice, and d * 16 + d is d * 17: F gives 255 and 8 gives
    // 136. With six digits channel 1 reads the third and fourth, so 66 gives 102.
    if (digits.size() == 3) return hexDigit(digits[i]) * 17;
    return hexDigit(digits[2 * i]) * 16 + hexDigit(digits[2 * i + 1]);
  };
  return Color{channel(0) / 255.0, channel(1) / 255.0, channel(2) / 255.0, 1};
}

std::string transformText(std::string_view text, ViewType viewType) {
  std::string out(text);
  if (looksLikeJson(text)) {
    // The order keeps blanks single: in "a","b" the second step already puts a blank after the
    // comma, so the third no longer matches there and only serves commas after a number, bracket
    // or word.
    out = replaceAll(std::move(out), "\":", "\": ");
    out = replaceAll(std::move(out), "\",", "\", ");
    out = replaceAll(std::move(out), ",\"", ", \"");
  } else if (viewType != ViewType::table) {
    return out == "--" ? out : replaceAll(std::move(out), "--", "\u00AD");
  }
  if (text::length(out) > kCellLength) out = text::substring(out, 0, kCellLength) + "...";
  return out;
}

ValueMapPtr toJsonObject(std::string_view text) {
  std::string json(text);
  // Wrapping lets an array use the map-based tree: [1,2] becomes a map whose entry "array" holds
  // both elements.
  if (text.starts_with('[') && text.ends_with(']')) json = "{\"array\": " + json + "}";
  try {
    Value value = jsonDecode(json);
    if (value.isMap()) return value.asMap();
  } catch (const std::exception&) {
    // Shown as an error entry below.
  }
  return ValueMap::make({{"error", Value(std::string(text))}});
}

bool isTooltipWorthShowing(std::string_view tooltip, std::string_view label) {
  const std::string trimmed = text::trim(tooltip);
  if (trimmed.empty() || tooltip == "--" || tooltip == "--.") return false;
  return text::toLower(tooltip) != text::toLower(label);
}

std::vector<JsonTreeLine> jsonTreeLines(const ValueMap& map) {
  std::vector<JsonTreeLine> out;
  // The outer map gets no line of its own; its entries start at depth 0.
  for (const auto& [key, value] : map) addLines(value, key, 0, out);
  return out;
}

}  // namespace tavrix::material::label_text
