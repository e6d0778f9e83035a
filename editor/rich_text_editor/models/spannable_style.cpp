/*
 * Compares, hashes and writes out character styles, and folds a per-character style list into
 * runs. Equality is the base for the rest: hashing reads the same fields, and the grouping starts
 * a new run wherever equality fails. The JSON of a list is built from the JSON of its single
 * styles, one object per entry, without merging equal neighbours.
 */
#include "editor/rich_text_editor/models/spannable_style.h"

#include <cmath>
#include <functional>

#include "core/extensions/color_extension.h"
#include "core/extensions/number_extension.h"
#include "editor/lettrix/extensions/lettrix_numbers.h"

namespace tavrix {

namespace {

const char* flagText(bool b) { return b ? "true" : "false"; }

// Mixes the running seed into each step, so position counts: a style with just bold set and one
// with just italic set get different inputs, where a plain XOR of the flags would make them
// collide. Unsigned overflow wraps and is harmless.
std::size_t combineHash(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace

// Flags and colours keep their default-constructed values; only the two sizes and the family are
// cleared.
SpannableStyle SpannableStyle::empty() {
  SpannableStyle s;
  s.height = 0;
  s.fontSize = 0;
  s.fontFamily.clear();
  return s;
}

// Sizes compare with a tolerance, the other fields exactly. A field that enters the hash must be
// compared here too, or equal styles could hash differently.
bool SpannableStyle::operator==(const SpannableStyle& o) const {
  return bold == o.bold && italic == o.italic && underline == o.underline && overline == o.overline &&
         strikeThrough == o.strikeThrough && superscript == o.superscript && subscript == o.subscript &&
         DoubleExtension::equals(height, o.height) && DoubleExtension::equals(fontSize, o.fontSize) &&
         fontFamily == o.fontFamily && foregroundColor == o.foregroundColor && backgroundColor == o.backgroundColor;
}

std::size_t SpannableStyle::hash() const {
  std::size_t h = 0;
  for (bool flag : {bold, italic, underline, overline, strikeThrough, superscript, subscript}) h = combineHash(h, flag);
  // Rounded, so that styles equal within 1e-9 hash alike.
  for (double v : {height, fontSize}) h = combineHash(h, std::hash<double>{}(std::isnan(v) ? 0.0 : lettrix::tp(v) + 0.0));
  h = combineHash(h, std::hash<std::string>{}(fontFamily));
  for (const Color& c : {foregroundColor, backgroundColor}) h = combineHash(h, static_cast<std::size_t>(ColorExtension::valueInt8(c)));
  return h;
}

std::string SpannableStyle::toMapJson() const {
  return std::string("{\"bold\":") + flagText(bold) + ",\"italic\":" + flagText(italic) + ",\"underline\":" +
         flagText(underline) + ",\"overline\":" + flagText(overline) + ",\"strikeThrough\":" + flagText(strikeThrough) +
         ",\"superscript\":" + flagText(superscript) + ",\"subscript\":" + flagText(subscript) +
         ",\"height\":" + lettrix::realText(height) + ",\"fontSize\":" + lettrix::realText(fontSize) +
         ",\"fontFamily\":\"" + fontFamily + "\",\"foregroundColor\":\"" + ColorExtension::toHtmlHex(foregroundColor) +
         "\",\"backgroundColor\":\"" + ColorExtension::toHtmlHex(backgroundColor) + "\"}";
}

std::string SpannableStyle::toString() const {
  return std::string("SpannableStyle(b: ") + flagText(bold) + ", i: " + flagText(italic) + ", u: " + flagText(underline) +
         ", o: " + flagText(overline) + ", s: " + flagText(strikeThrough) + ", sup: " + flagText(superscript) +
         ", sub: " + flagText(subscript) + ", h: " + lettrix::realText(height) + ", f: " + lettrix::realText(fontSize) +
         ", ff: " + fontFamily + ", fg: " + ColorExtension::toHtmlHex(foregroundColor) +
         ", bg: " + ColorExtension::toHtmlHex(backgroundColor) + ")";
}

std::string SpannableList::toJson(bool) const {
  std::string out = "[";
  for (std::size_t i = 0; i < list_.size(); ++i) {
    if (i) out += ',';
    out += list_[i].toMapJson();
  }
  return out + "]";
}

// Styles A, A, B give {A, 0, 2} and {B, 2, 1}; the runs are in order and cover the list without
// gaps.
std::vector<SpannableStyleGroup> SpannableList::groups() const {
  std::vector<SpannableStyleGroup> out;
  if (list_.empty()) return out;
  std::size_t start = 0;
  // Runs one step past the end so that the last run is closed too; the bound is tested first,
  // which keeps list_[i] from being read there.
  for (std::size_t i = 1; i <= list_.size(); ++i) {
    if (i == list_.size() || !(list_[i] == list_[start])) {
      out.push_back({list_[start], start, i - start});
      start = i;
    }
  }
  return out;
}

}  // namespace tavrix
