/*
 * Turns inline markup into styled spans by cutting the text at each tag. Text gathers in a run;
 * when a tag comes, the run is written out in the style of the tags open so far, and only then
 * does the tag change the open ones. Those are kept in open_, from which both the style and the
 * link target of a span are worked out. As open_ outlives a call, the order in which texts are
 * given to one object matters.
 */
#include "ui/kit/material/text_styled.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/extensions/string_extension.h"
#include "core/platform/zq_url_launcher.h"
#include "core/text/reg_exp.h"
#include "ui/kit/material/zq_kit_colors.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

struct NamedColor {
  std::string_view name;
  // Alpha is the top byte, then red, green and blue: 0x1F000000 is black with alpha 31 of 255,
  // about 12 %.
  std::uint32_t argb;
};

// The Material Design palette's colours by name.
constexpr NamedColor kPalette[] = {
    {"amber", 0xFFFFC107},         {"amberAccent", 0xFFFFD740},      {"black", 0xFF000000},
    {"black12", 0x1F000000},       {"black26", 0x42000000},          {"black38", 0x61000000},
    {"black45", 0x73000000},       {"black54", 0x8A000000},          {"black87", 0xDD000000},
    {"blue", 0xFF2196F3},          {"blueAccent", 0xFF448AFF},       {"blueGrey", 0xFF607D8B},
    {"brown", 0xFF795548},         {"cyan", 0xFF00BCD4},             {"cyanAccent", 0xFF18FFFF},
    {"deepOrangeAccent", 0xFFFF6E40}, {"deepPurple", 0xFF673AB7},    {"deepPurpleAccent", 0xFF7C4DFF},
    {"green", 0xFF4CAF50},         {"greenAccent", 0xFF69F0AE},      {"grey", 0xFF9E9E9E},
    {"indigo", 0xFF3F51B5},        {"indigoAccent", 0xFF536DFE},     {"lightBlue", 0xFF03A9F4},
    {"lightBlueAccent", 0xFF40C4FF}, {"lightGreen", 0xFF8BC34A},     {"lightGreenAccent", 0xFFB2FF59},
    {"lime", 0xFFCDDC39},          {"limeAccent", 0xFFEEFF41},       {"orange", 0xFFFF9800},
    {"orangeAccent", 0xFFFFAB40},  {"pink", 0xFFE91E63},             {"pinkAccent", 0xFFFF4081},
    {"purple", 0xFF9C27B0},        {"purpleAccent", 0xFFE040FB},     {"red", 0xFFF44336},
    {"redAccent", 0xFFFF5252},     {"teal", 0xFF009688},             {"tealAccent", 0xFF64FFDA},
    {"transparent", 0x00000000},   {"white", 0xFFFFFFFF},            {"yellow", 0xFFFFEB3B},
    {"yellowAccent", 0xFFFFFF00},
};

// Any tag, as the markup defines it; what it finds that is none of the five
// tags stays text.
const text::RegExp& anyTag() {
  // Compiled once and reused. The class in the first part also accepts the bar character, so "[|]"
  // is found here and left for readTag to turn down.
  static const text::RegExp pattern(
      R"(\[[/]{0,1}[b|i|u]\]|(\[color[=]{0,1}.+?\])|\[/color\]|(\[a[=]{0,1}.+?\])|\[/a\])");
  return pattern;
}

// What a piece of markup found by anyTag is.
struct Tag {
  TextStyled::TAGS kind;
  bool closing = false;
  std::string value{};
};

// The fixed tags are compared whole and the two with a value by their opening; nothing means that
// the piece is ordinary text.
std::optional<Tag> readTag(std::string_view t) {
  using K = TextStyled::TAGS;
  if (t == "[b]") return Tag{K::bold};
  if (t == "[i]") return Tag{K::italic};
  if (t == "[u]") return Tag{K::underline};
  if (t == "[/b]") return Tag{K::bold, true};
  if (t == "[/i]") return Tag{K::italic, true};
  if (t == "[/u]") return Tag{K::underline, true};
  if (t == "[/color]") return Tag{K::color, true};
  if (t == "[/a]") return Tag{K::link, true};
  auto valued = [&t](std::string_view opening) -> std::optional<std::string> {
    if (!t.starts_with(opening) || !t.ends_with(']')) return std::nullopt;
    // Drops the opening and the final bracket: "[color=red]" has 11 characters, the opening 7, so
    // 3 remain, "red". The two tests above ensure that the length cannot go below zero.
    return std::string(t.substr(opening.size(), t.size() - opening.size() - 1));
  };
  if (auto v = valued("[color=")) return Tag{K::color, false, *v};
  if (auto v = valued("[a=")) return Tag{K::link, false, *v};
  return std::nullopt;
}

}  // namespace

std::optional<ev::Color> TextStyled::colorOf(std::string_view value) {
  // Names go first and must match exactly; only a text that is no name is read as a number.
  for (const auto& named : kPalette) {
    if (named.name == value) return colorFromArgb32(named.argb);
  }
  // A number names a colour only as 32 bits of ARGB, in decimal or after 0x.
  const auto number = parseIntStrict(value, 0, 0xFFFFFFFF);
  if (!number) return std::nullopt;
  return colorFromArgb32(static_cast<std::uint32_t>(*number));
}

ev::TextStyle TextStyled::baseStyle() { return ev::TextStyle{.color = material::kInkOnLight}; }

// Applies the open tags in the order they were opened, so a later one wins where two set the same
// field: a colour opened inside a link replaces the link's blue, while a link opened inside a
// colour turns the text blue.
ev::TextStyle TextStyled::styleOfOpenTags() const {
  ev::TextStyle style = baseStyle();
  for (const auto& [kind, value] : open_) {
    switch (kind) {
      case TAGS::bold:
        style.weight = 700;
        break;
      case TAGS::italic:
        style.italic = true;
        break;
      case TAGS::underline:
        style.underline = true;
        break;
      case TAGS::color:
        // An unreadable colour leaves what the earlier tags set, yet its tag stays open until it
        // is closed.
        if (auto color = colorOf(value)) style.color = *color;
        break;
      case TAGS::link:
        style.underline = true;
        style.color = material::kBlue;
        break;
    }
  }
  return style;
}

// spans() keeps at most one entry of a kind, so the first link found is the only one. Empty when
// no link is open.
std::string TextStyled::openLink() const {
  for (const auto& [kind, value] : open_) {
    if (kind == TAGS::link) return value;
  }
  return {};
}

std::vector<ev::TextSpan> TextStyled::spans(std::string_view text) {
  std::vector<ev::TextSpan> out;
  std::string run;
  auto flush = [&] {
    // Reads open_ as it is now, so this must run before a tag is added or removed.
    if (!run.empty()) out.push_back({.text = std::move(run), .style = styleOfOpenTags(), .link = openLink()});
    run.clear();
  };
  std::size_t from = 0;
  while (from < text.size()) {
    auto match = anyTag().firstMatch(text, from);
    if (!match) break;
    const std::string_view found = text.substr(match->start(), match->end() - match->start());
    run.append(text.substr(from, match->start() - from));
    // A match is at least three characters long, so each round moves forward.
    from = match->end();
    auto tag = readTag(found);
    if (!tag) {
      // Looks like a tag but is none: it is text.
      run.append(found);
      continue;
    }
    flush();
    // Looks for the kind alone, wherever it stands in open_, which is what lets tags overlap.
    auto open = std::find_if(open_.begin(), open_.end(), [&](const auto& o) { return o.first == tag->kind; });
    if (tag->closing) {
      if (open != open_.end()) open_.erase(open);
    } else if (open == open_.end()) {
      // A second opening of a kind is not counted: in "[b]x[b]y[/b]z" the one closing tag ends the
      // bold, and z is plain.
      open_.emplace_back(tag->kind, tag->value);
    }
  }
  run.append(text.substr(std::min(from, text.size())));
  flush();
  return out;
}

// Goes through spans(), so it also changes the open tags for the next text. The link handler
// captures nothing and does not depend on this object's lifetime.
ev::ViewPtr TextStyled::getRichText(std::string_view text) {
  return ev::RichText({.spans = spans(text),
                       .style = baseStyle(),
                       .wrap = false,
                       .onLink = [](const std::string& target) { (void)ZQUrlLauncher::launch(target); }});
}

}  // namespace tavrix
