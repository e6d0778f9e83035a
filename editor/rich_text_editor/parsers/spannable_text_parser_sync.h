#pragma once

// Reads rich-text markup: one <span> holding text and the short style tags
// (b, i, u, o, s, sup, sub; ff, fs, h, fg, bg with a "value" attribute).
// Opening a tag turns its style on, closing it turns it off (or to black or
// transparent for the colours); closing ff, fs and h keeps their values.
// Markup that does not begin with <span> is wrapped in the field's default
// family and size first. An "&" that starts no valid reference stays text.
// Fails (XmlMarkupError) on malformed or badly nested markup, on a tag or
// attribute outside the vocabulary and on a colour that is not hexadecimal;
// comments and processing instructions are logged and skipped.

#include <functional>
#include <stdexcept>
#include <string>

#include "editor/rich_text_editor/models/spannable_style.h"

namespace tavrix {

class XmlMarkupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the reader tells the field it reads for.
class SpannableParserTarget {
 public:
  virtual ~SpannableParserTarget() = default;
  virtual std::string defaultFamily() const = 0;
  virtual double defaultFontSize() const = 0;
  // An fs or h attribute sets the field's line size.
  virtual void onMarkupFontSize(double size) = 0;
  virtual void onMarkupHeight(double height) = 0;
};

class SpannableTextParserSync {
 public:
  explicit SpannableTextParserSync(SpannableParserTarget& target) : target_(target) {}
  // Calls back once with the plain text and its styles.
  void fromString(const std::string& markup, const std::function<void(const std::string&, SpannableList)>& callback);

  // The markup with every "&" that starts no valid reference written "&amp;".
  static std::string escapeBareAmpersands(const std::string& markup);

 private:
  SpannableParserTarget& target_;
};

}  // namespace tavrix
