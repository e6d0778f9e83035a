/*
 * Converts the back office's stylesheet between JSON values and plain structs of optional fields.
 * Reading starts at the response's fromJson, which checks that it has a map and hands nested maps
 * to the fromJson of their own types; small helpers read each field and throw on a wrong kind, so
 * a caller gets a whole object or an exception. Writing mirrors this with toJson, turning an unset
 * optional into null. Logo and background share one pair of templates.
 */
#include "protocol/backoffice/api/html_get_user_stylesheets_response.h"

#include <cmath>

#include "core/values/errors.h"

namespace tavrix::backoffice_api {
namespace {

// Names both the kind expected and the key, so a failure deep in the stylesheet can be traced to
// its field.
[[noreturn]] void wrongKind(const Value& v, std::string_view expected, std::string_view key) {
  throw TypeError("type '" + v.typeName() + "' is not a subtype of type '" + std::string(expected) + "' of '" +
                  std::string(key) + "'");
}

// The result refers to the map that json holds, so json must outlive its use; the fromJson methods
// use it only while their argument lives.
const ValueMap& objectOf(const Value& json, std::string_view what) {
  if (!json.isMap()) wrongKind(json, "Map<String, dynamic>", what);
  return *json.asMap();
}

// Null gives an unset field, but a number is refused rather than turned into text.
std::optional<std::string> text(const ValueMap& map, std::string_view key) {
  Value v = map.get(key);
  if (v.isNull()) return std::nullopt;
  if (!v.isString()) wrongKind(v, "String?", key);
  return v.asString();
}

// Any JSON number, cut toward zero; one outside the 64-bit range is refused.
std::optional<std::int64_t> integer(const ValueMap& map, std::string_view key) {
  Value v = map.get(key);
  if (v.isNull()) return std::nullopt;
  // Integers return before any use of double, which could not hold every value above 2^53 exactly.
  if (v.isInt()) return v.asInt();
  if (!v.isDouble()) wrongKind(v, "num?", key);
  double cut = std::trunc(v.asDouble());
  // The bounds are -2^63, which fits and is allowed, and 2^63, which is one too many and is
  // refused; the cast below would be undefined outside them. NaN and infinity fail isfinite. So
  // 12.9 gives 12, -3.7 gives -3, and 1e19 throws.
  if (!std::isfinite(cut) || cut < -9223372036854775808.0 || cut >= 9223372036854775808.0) wrongKind(v, "int", key);
  return static_cast<std::int64_t>(cut);
}

// Checks for a map here, before Part::fromJson does, so that the error names the key under which
// the part was found.
template <class Part>
std::optional<Part> part(const ValueMap& map, std::string_view key) {
  Value v = map.get(key);
  if (v.isNull()) return std::nullopt;
  if (!v.isMap()) wrongKind(v, "Map<String, dynamic>", key);
  return Part::fromJson(v);
}

// The explicit null keeps the key in the written object, and the readers above turn that null back
// into an unset field.
template <class T>
Value opt(const std::optional<T>& v) {
  if (!v) return nullptr;
  return Value(*v);
}

template <class Part>
Value optPart(const std::optional<Part>& v) {
  if (!v) return nullptr;
  return v->toJson();
}

template <class Image>
Image readImage(const Value& json) {
  const ValueMap& m = objectOf(json, "image");
  // Filled by position: Image must declare url, width and height in this order. Width and height
  // have the same type, so swapping them would still compile.
  return Image{text(m, "url"), integer(m, "width"), integer(m, "height")};
}

template <class Image>
Value writeImage(const Image& image) {
  return Value::map({{"url", opt(image.url)}, {"width", opt(image.width)}, {"height", opt(image.height)}});
}

}  // namespace

HtmlGetUserStylesheetsResponseGeneral HtmlGetUserStylesheetsResponseGeneral::fromJson(const Value& json) {
  const ValueMap& m = objectOf(json, "general");
  // Also filled by position, with three fields of one type; the order must match the struct's
  // declaration.
  return {integer(m, "width"), integer(m, "columnsImage"), integer(m, "heightImage")};
}

Value HtmlGetUserStylesheetsResponseGeneral::toJson() const {
  return Value::map({{"width", opt(width)}, {"columnsImage", opt(columnsImage)}, {"heightImage", opt(heightImage)}});
}

// Sizes go through integer, so a fontsize of 10.5 is kept as 10; colours and font names stay text
// as they came, with no check of their form.
HtmlGetUserStylesheetsResponseStyle HtmlGetUserStylesheetsResponseStyle::fromJson(const Value& json) {
  const ValueMap& m = objectOf(json, "style");
  HtmlGetUserStylesheetsResponseStyle s;
  s.name = text(m, "name");
  s.fontname = text(m, "fontname");
  s.fontsize = integer(m, "fontsize");
  s.fontweight = text(m, "fontweight");
  s.fontstyle = text(m, "fontstyle");
  s.fontdecoration = text(m, "fontdecoration");
  s.fontalign = text(m, "fontalign");
  s.backcolor = text(m, "backcolor");
  s.fontcolor = text(m, "fontcolor");
  s.linkcolor = text(m, "linkcolor");
  s.altcolor = text(m, "altcolor");
  s.height = integer(m, "height");
  return s;
}

Value HtmlGetUserStylesheetsResponseStyle::toJson() const {
  return Value::map({{"name", opt(name)},
                     {"fontname", opt(fontname)},
                     {"fontsize", opt(fontsize)},
                     {"fontweight", opt(fontweight)},
                     {"fontstyle", opt(fontstyle)},
                     {"fontdecoration", opt(fontdecoration)},
                     {"fontalign", opt(fontalign)},
                     {"backcolor", opt(backcolor)},
                     {"fontcolor", opt(fontcolor)},
                     {"linkcolor", opt(linkcolor)},
                     {"altcolor", opt(altcolor)},
                     {"height", opt(height)}});
}

HtmlGetUserStylesheetsResponseLogo HtmlGetUserStylesheetsResponseLogo::fromJson(const Value& json) {
  return readImage<HtmlGetUserStylesheetsResponseLogo>(json);
}
Value HtmlGetUserStylesheetsResponseLogo::toJson() const { return writeImage(*this); }

HtmlGetUserStylesheetsResponseBackground HtmlGetUserStylesheetsResponseBackground::fromJson(const Value& json) {
  return readImage<HtmlGetUserStylesheetsResponseBackground>(json);
}
Value HtmlGetUserStylesheetsResponseBackground::toJson() const { return writeImage(*this); }

HtmlGetUserStylesheetsResponse HtmlGetUserStylesheetsResponse::fromJson(const Value& json) {
  const ValueMap& m = objectOf(json, "response");
  HtmlGetUserStylesheetsResponse r;
  // An error reported by the back office is ordinary data here: it is stored, not thrown, and the
  // other fields are still read.
  r.errortext = text(m, "errortext");
  r.errornumber = integer(m, "errornumber");
  r.general = part<HtmlGetUserStylesheetsResponseGeneral>(m, "general");
  if (Value styles = m.get("styles"); !styles.isNull()) {
    if (!styles.isList()) wrongKind(styles, "List<dynamic>?", "styles");
    // Set before the loop so that an empty JSON list gives an empty vector, while null leaves
    // styles unset; toJson keeps the two apart.
    r.styles.emplace();
    for (const Value& e : styles.asList()->items) {
      // One bad entry, a null included, fails the whole read instead of being skipped.
      if (!e.isMap()) wrongKind(e, "Map<String, dynamic>", "styles");
      r.styles->push_back(HtmlGetUserStylesheetsResponseStyle::fromJson(e));
    }
  }
  r.logo = part<HtmlGetUserStylesheetsResponseLogo>(m, "logo");
  r.background = part<HtmlGetUserStylesheetsResponseBackground>(m, "background");
  return r;
}

Value HtmlGetUserStylesheetsResponse::toJson() const {
  // Stays null when styles is unset, and becomes a list, perhaps an empty one, when it is set.
  Value list = nullptr;
  if (styles) {
    std::vector<Value> items;
    items.reserve(styles->size());
    for (const auto& s : *styles) items.push_back(s.toJson());
    list = Value::list(std::move(items));
  }
  return Value::map({{"errortext", opt(errortext)},
                     {"errornumber", opt(errornumber)},
                     {"general", optPart(general)},
                     {"styles", list},
                     {"logo", optPart(logo)},
                     {"background", optPart(background)}});
}

}  // namespace tavrix::backoffice_api
