#pragma once

// The character style of rich text (one per UTF-16 code unit of the text),
// the list of styles that runs parallel to a text, and its runs of equal
// styles. Font sizes are millimetres, the document's length unit.

#include <cstddef>
#include <string>
#include <vector>

#include "colours/models/color.h"

namespace tavrix {

struct SpannableStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool overline = false;
  bool strikeThrough = false;
  bool superscript = false;
  bool subscript = false;
  double height = 1.2;
  double fontSize = 14;
  std::string fontFamily = "Roboto";
  Color foregroundColor = Color::rgb(0x000000);
  Color backgroundColor = kTransparentColor;

  // The writers' starting point: no flags, height and size 0, no family,
  // black on transparent.
  static SpannableStyle empty();

  // Equal flags, family and colours; height and size within 1e-9.
  bool operator==(const SpannableStyle& other) const;
  // Consistent with equality: the reals are hashed rounded to six decimals.
  std::size_t hash() const;
  // The JSON object text: flags, "height", "fontSize", "fontFamily" and the
  // colours as RRGGBB (or "transparent").
  std::string toMapJson() const;
  std::string toString() const;
};

// A run of equal styles.
struct SpannableStyleGroup {
  SpannableStyle style;
  std::size_t start = 0;
  std::size_t length = 0;
};

class SpannableList {
 public:
  SpannableList() = default;
  explicit SpannableList(std::vector<SpannableStyle> styles) : list_(std::move(styles)) {}
  static SpannableList generate(std::size_t count) { return SpannableList(std::vector<SpannableStyle>(count)); }

  std::vector<SpannableStyle>& styles() { return list_; }
  const std::vector<SpannableStyle>& styles() const { return list_; }
  std::size_t size() const { return list_.size(); }
  bool isNotEmpty() const { return !list_.empty(); }
  void clear() { list_.clear(); }
  // The JSON array of the styles' objects; `sparse` changes nothing.
  std::string toJson(bool sparse = false) const;
  // The runs of consecutive equal styles, covering the list.
  std::vector<SpannableStyleGroup> groups() const;

 private:
  std::vector<SpannableStyle> list_;
};

}  // namespace tavrix
