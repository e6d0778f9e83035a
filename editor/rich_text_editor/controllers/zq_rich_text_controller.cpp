/*
 * Keeps the text of a rich-text field together with one style for each UTF-16 unit, reads both
 * from markup and writes them back as markup or as the option lists of the PDF renderer.
 * loadMarkup has the parser deliver text and styles, while setValue and updateList keep the style
 * list in step with later edits. writeText walks the text and, where the style changes, runs
 * endState and then a start function, which write through one TagStack. text_, text16_ and styles_
 * describe the same characters and must change together. sourceMarkup_ is what is kept outside
 * editing: it is interpolated anew on loading and rewritten when editing ends.
 */
#include "editor/rich_text_editor/controllers/zq_rich_text_controller.h"

#include <algorithm>
#include <array>
#include <iostream>

#include "colours/colors/colors.h"
#include "core/extensions/color_extension.h"
#include "core/extensions/number_extension.h"
#include "core/text/text.h"
#include "editor/lettrix/extensions/colour_book_lookup.h"
#include "editor/lettrix/extensions/lettrix_numbers.h"
#include "engine/async/scheduler.h"

namespace tavrix {

namespace {

// The writers' book of open tags: each entry has its number, tag, opening
// text and (for the renderer's form) closing text. A tag that closes while
// later ones are open closes those first and opens them again after it.
// Everything is written as UTF-8; the renderer's tag begins with one byte.
class TagStack {
 public:
  // Without a begin character, the markup's tags; with one, option lists.
  explicit TagStack(std::string& out, std::optional<char> begin = std::nullopt) : out_(out), begin_(begin) {}

  // Adds text as it is, without escaping and without an entry on the stack.
  void write(std::string_view text) { out_ += text; }
  // closing matters only in the renderer's form; markup derives its closing tag from the tag name.
  void push(const std::string& tag, const std::string& opening, std::optional<std::string> closing = std::nullopt) {
    entries_.push_back({tag, opening, std::move(closing)});
    writeOpening(entries_.back());
  }
  // With b, i and u open, pop("b") writes the closing tags of u, i and b, then opens i and u
  // again, so the output stays properly nested. A tag that is not open is ignored. The search
  // starts at the innermost entry, so of two entries with the same tag the later one is closed.
  void pop(const std::string& tag) {
    auto q = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Entry& e) { return e.tag == tag; });
    if (q == entries_.rend()) return;
    // Turns the reverse iterator into an index: with three entries and a match on the first,
    // rend() - q is 1 and the index 0.
    const auto at = static_cast<std::size_t>(entries_.rend() - q) - 1;
    // The test decrements i after comparing, so the body runs from the last entry down to at + 1
    // and the unsigned counter cannot wrap.
    for (std::size_t i = entries_.size(); i-- > at + 1;) writeClosing(entries_[i]);
    writeClosing(entries_[at]);
    for (std::size_t i = at + 1; i < entries_.size(); ++i) writeOpening(entries_[i]);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  }
  // Ends what is still open, innermost first, and empties the stack, so a second call writes
  // nothing.
  void close() {
    for (std::size_t i = entries_.size(); i-- > 0;) {
      if (begin_) {
        out_ += *begin_;
        out_ += "restore>";
      } else {
        out_ += "</";
        out_ += entries_[i].tag;
        out_ += '>';
      }
    }
    entries_.clear();
  }

 private:
  struct Entry {
    std::string tag, opening;
    std::optional<std::string> closing;
  };
  void writeOpening(const Entry& e) {
    if (begin_) {
      out_ += *begin_;
      // In the renderer's form an opening saves the text state before it sets its options, so that
      // a plain restore brings back what applied before.
      out_ += "save ";
      out_ += e.opening;
      out_ += '>';
    } else {
      out_ += e.opening;
    }
  }
  void writeClosing(const Entry& e) {
    if (!begin_) {
      out_ += "</";
      out_ += e.tag;
      out_ += '>';
    } else if (e.closing) {
      // A closing text of its own replaces the whole tag, so it has to contain the begin character
      // and the final bracket itself.
      out_ += *e.closing;
    } else {
      out_ += *begin_;
      out_ += "restore>";
    }
  }

  // Shared with writeText, which appends the characters between the tags to the same string.
  std::string& out_;
  std::optional<char> begin_;
  std::vector<Entry> entries_;
};

bool isBlack(const Color& c) { return ColorExtension::valueInt8(c) == 0xFF000000; }
// Compares the whole value with 0, so a colour with zero alpha but other components set does not
// count as transparent here.
bool isTransparent(const Color& c) { return ColorExtension::valueInt8(c) == 0; }
bool sameColour(const Color& a, const Color& b) { return ColorExtension::valueInt8(a) == ColorExtension::valueInt8(b); }

// Ties a style flag to its markup tag and its renderer option. A null option means that the table
// loop of PdflibStart skips the flag: bold and italic go through the font there, and the raised
// and lowered flags through their own lines.
struct FlagTag {
  bool SpannableStyle::*flag;
  const char* tag;
  const char* pdflibOption;
};
// The order is also the order in which the markup opens the tags of flags that start together.
constexpr FlagTag kFlagTags[] = {
    {&SpannableStyle::bold, "b", nullptr},          {&SpannableStyle::italic, "i", nullptr},
    {&SpannableStyle::underline, "u", "underline"}, {&SpannableStyle::overline, "o", "overline"},
    {&SpannableStyle::strikeThrough, "s", "strikeout"}, {&SpannableStyle::superscript, "sup", nullptr},
    {&SpannableStyle::subscript, "sub", nullptr}};

// Closes what the next style c no longer shares with p and returns the style that is still in
// force. A closed property is reset to its neutral value, so that the start function sees a
// difference and opens the new one. Going from size 12 to 14 pops "fs" and leaves 0, after which
// the start function pushes 14.
SpannableStyle endState(SpannableStyle p, const SpannableStyle& c, TagStack& stack) {
  if (p.fontFamily != c.fontFamily) {
    stack.pop("ff");
    p.fontFamily.clear();
  }
  if (!DoubleExtension::equals(p.fontSize, c.fontSize) && p.fontSize > 0) {
    stack.pop("fs");
    p.fontSize = 0;
  }
  if (!DoubleExtension::equals(p.height, c.height) && p.height > 0) {
    stack.pop("h");
    p.height = 0;
  }
  for (const auto& f : kFlagTags) {
    // A flag is closed here only if the next style lacks it; one that is newly set is left to the
    // start function.
    if (p.*(f.flag) != c.*(f.flag) && !(c.*(f.flag))) {
      stack.pop(f.tag);
      p.*(f.flag) = false;
    }
  }
  // Black text has no "fg" entry, as the start functions do not push one for it, so there is
  // nothing to pop. Going from red to black pops the red and opens nothing.
  if (!sameColour(p.foregroundColor, c.foregroundColor) && !isBlack(p.foregroundColor)) {
    stack.pop("fg");
    p.foregroundColor = Color::rgb(0x000000);
  }
  if (!sameColour(p.backgroundColor, c.backgroundColor) && !isTransparent(p.backgroundColor)) {
    stack.pop("bg");
    p.backgroundColor = kTransparentColor;
  }
  return p;
}

// valueTag("fs", "12") gives <fs value="12">.
std::string valueTag(const char* tag, const std::string& value) { return std::string("<") + tag + " value=\"" + value + "\">"; }

// Opens the tags for what c adds to p and returns c as the new state. endState must have run
// before it on a style change, otherwise an old size or colour would stay open under the new one.
SpannableStyle markupStartState(SpannableStyle p, const SpannableStyle& c, TagStack& stack) {
  if (p.fontFamily != c.fontFamily) stack.push("ff", valueTag("ff", c.fontFamily));
  // A size of 0 means that none is set, so it writes no tag.
  if (!DoubleExtension::equals(p.fontSize, c.fontSize) && c.fontSize > 0) stack.push("fs", valueTag("fs", lettrix::roundedText(c.fontSize)));
  if (!DoubleExtension::equals(p.height, c.height) && c.height > 0) stack.push("h", valueTag("h", lettrix::roundedText(c.height)));
  for (const auto& f : kFlagTags) {
    if (p.*(f.flag) != c.*(f.flag) && c.*(f.flag)) stack.push(f.tag, std::string("<") + f.tag + ">");
  }
  if (!sameColour(p.foregroundColor, c.foregroundColor) && !isBlack(c.foregroundColor)) {
    stack.push("fg", valueTag("fg", ColorExtension::toHtmlHex(c.foregroundColor)));
  }
  if (!sameColour(p.backgroundColor, c.backgroundColor) && !isTransparent(c.backgroundColor)) {
    stack.push("bg", valueTag("bg", ColorExtension::toHtmlHex(c.backgroundColor)));
  }
  SpannableStyle r = c;
  return r;
}

std::string points(double millimetres) { return lettrix::roundedText(millimetres * kMillimetreToPoint); }

// A colour without a name in the colour book goes by its hex text, so the result is a usable name
// in either case.
std::string spotName(const Color& c) {
  const std::string hex = ColorExtension::toHtmlHex(c);
  std::string name = lettrix::hex2name(hex);
  return name.empty() ? hex : name;
}

// "cmyk c m y k " of the colour (each component followed by a blank).
std::string cmykText(const Color& c) {
  // Transparent is answered directly with zero components and does not go through the hex
  // conversion.
  if (c == kTransparentColor) return "cmyk 0 0 0 0 ";
  const CMYK cmyk = RGB2CMYKv2(HEX2RGB(ColorExtension::toHtmlHex(c)));
  return "cmyk " + cmyk.cyan().toString() + " " + cmyk.magenta().toString() + " " + cmyk.yellow().toString() + " " +
         cmyk.black().toString() + " ";
}

// The renderer's counterpart of markupStartState, with the same contract: open what c adds, return
// c. It holds the font list by reference, so it must not outlive the controller that made it.
struct PdflibStart {
  const std::vector<std::string>& availableFonts;
  bool spot;
  char begin;

  SpannableStyle operator()(const SpannableStyle& p, const SpannableStyle& c, TagStack& stack) const {
    const std::string D(1, begin);
    const bool boldOn = p.bold != c.bold && c.bold;
    const bool italicOn = p.italic != c.italic && c.italic;
    std::string face = c.fontFamily;
    // A suffix is added when the family changes: Roboto with bold and italic both starting gives
    // Roboto-BoldItalic, and with neither starting Roboto-Regular.
    if (p.fontFamily != c.fontFamily) {
      face += "-";
      face += boldOn ? "Bold" : "";
      face += italicOn ? "Italic" : "";
      if (!boldOn && !italicOn) face += "Regular";
      stack.push("ff", "fontname={" + face + "} encoding=unicode");
    }
    if (!DoubleExtension::equals(p.fontSize, c.fontSize) && c.fontSize > 0) stack.push("fs", "fontsize=" + points(c.fontSize));
    // The style's height is a factor while leading is a length, so the two are multiplied: height
    // 1.2 at size 5 mm gives 6 mm, which is then turned into points.
    if (!DoubleExtension::equals(p.height, c.height) && c.height > 0) stack.push("h", "leading=" + points(c.height * c.fontSize));
    const bool available = std::find(availableFonts.begin(), availableFonts.end(), face) != availableFonts.end();
    // A face found in the font list needs no imitation and gets an empty option, otherwise bold is
    // faked here and italic by a slant below. The entry is pushed in both cases, so that the later
    // pop of "b" or "i" finds its match.
    if (boldOn) stack.push("b", available ? "" : "fakebold");
    if (italicOn) stack.push("i", available ? "" : "italicangle=-12");
    for (const auto& f : kFlagTags) {
      if (f.pdflibOption && p.*(f.flag) != c.*(f.flag) && c.*(f.flag)) stack.push(f.tag, f.pdflibOption);
    }
    // Pushed after "fs", so the reduced size applies inside the normal one: a run of 4 mm is set
    // at 0.55 * 4 = 2.2 mm, given in points.
    if (p.superscript != c.superscript && c.superscript) stack.push("sup", "textrise=58% fontsize=" + points(0.55 * c.fontSize));
    if (p.subscript != c.subscript && c.subscript) stack.push("sub", "textrise=-35% fontsize=" + points(0.55 * c.fontSize));
    if (!sameColour(p.foregroundColor, c.foregroundColor) && !isBlack(c.foregroundColor)) {
      if (spot) {
        // The closing text restores the state and sets the fill to black in the same tag; the
        // branch for process colours does this with cmyk black.
        stack.push("fg", "fillcolor={spotname {" + spotName(c.foregroundColor) + "} 1}", D + "restore fillcolor={spotname {black} 1}>");
      } else {
        stack.push("fg", "fillcolor={" + cmykText(c.foregroundColor) + "}", D + "restore fillcolor={cmyk 0 0 0 1}>");
      }
    }
    if (!sameColour(p.backgroundColor, c.backgroundColor) && !isTransparent(c.backgroundColor)) {
      const std::string colour = spot ? "spotname {" + spotName(c.backgroundColor) + "} 1" : cmykText(c.backgroundColor);
      stack.push("bg", "matchbox={fillcolor={" + colour + "} boxheight={ascender descender}}", D + "matchbox=end>");
    }
    return c;
  }
};

}  // namespace

// ---- Comparing texts ----

std::optional<TextChange> calculateTextChange(const std::u16string& a, const std::u16string& b) {
  // Finds one edit that leads from a to b by cutting off their common start and end. From "abc" to
  // "abXc" the prefix is 2 and the suffix 1, so the result is an insertion (1) at 2 of length 1.
  // Deletions are reported with -1, and equal texts give no value.
  std::size_t prefix = 0;
  while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
  if (prefix == a.size() && prefix == b.size()) return std::nullopt;
  // The suffix may not reach into the prefix. From "aa" to "aaa" the prefix already takes both
  // characters of a, so the suffix stays 0 and the insertion is at 2.
  std::size_t suffix = 0;
  while (suffix < a.size() - prefix && suffix < b.size() - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) ++suffix;
  const std::u16string removed = a.substr(prefix, a.size() - prefix - suffix);
  const std::u16string inserted = b.substr(prefix, b.size() - prefix - suffix);
  const auto at = static_cast<std::int64_t>(prefix);
  if (removed.empty()) return TextChange{1, at, static_cast<std::int64_t>(inserted.size())};
  if (inserted.empty()) return TextChange{-1, at, static_cast<std::int64_t>(removed.size())};
  // One text inside the other: the diff's first edit is the part before it.
  if (const auto inside = inserted.find(removed); inside != std::u16string::npos && inside > 0) {
    return TextChange{1, at, static_cast<std::int64_t>(inside)};
  }
  if (const auto inside = removed.find(inserted); inside != std::u16string::npos && inside > 0) {
    return TextChange{-1, at, static_cast<std::int64_t>(inside)};
  }
  // A deletion followed by an insertion.
  if (removed.size() == inserted.size()) return std::nullopt;
  // Replacing "a" with "xy" reports an insertion at 1, so the first character keeps the style that
  // was there and the extra one gets a new style. A replacement of equal length has returned
  // above, which leaves the styles at their positions.
  if (inserted.size() > removed.size()) return TextChange{1, at + 1, static_cast<std::int64_t>(inserted.size() - removed.size())};
  return TextChange{-1, at, static_cast<std::int64_t>(removed.size())};
}

// Decides between markup and plain text by the first characters: after trimming, "<" followed by a
// letter means markup and the text is returned untouched. "a < b" becomes "a &lt; b", and "< 5" is
// escaped as well, since a blank follows the bracket.
std::string escapeAngleBrackets(const std::string& text) {
  const std::string trimmed = text::trim(text);
  // The size test guards the access to the second character, and the unsigned cast keeps isalpha
  // defined for bytes above 0x7F.
  if (trimmed.size() > 1 && trimmed[0] == '<' && std::isalpha(static_cast<unsigned char>(trimmed[1]))) return text;
  std::string out;
  for (char c : text) {
    if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

// ---- The controller ----

ZQRichTextController::ZQRichTextController(ZQRichTextControllerParams params)
    : text_(params.text),
      text16_(text::toUtf16(params.text)),
      styles_(SpannableList::generate(text16_.size())),
      defaultStyle_(params.defaultStyle),
      textAlign_(params.textAlign),
      enabled_(params.enabled),
      editing_(params.editing),
      useSpotcolors_(params.useSpotcolors),
      useLettrixFixes_(params.useLettrixFixes),
      availableFonts_(std::move(params.availableFonts)),
      sourceMarkup_(params.text),
      onInterpolate_(std::move(params.onInterpolate)),
      onComputationsFinished_(std::move(params.onComputationsFinished)) {
  // A text without "<" does not go through the parser and keeps the style list generated above.
  // That list is sized from text16_, so text16_ must stay declared before styles_ in the class.
  // While editing, the markup is loaded without interpolation, so that the user edits the source
  // and not its filled-in values.
  if (text_.find('<') != std::string::npos) {
    const std::string escaped = escapeAngleBrackets(text_);
    loadMarkup(editing_ ? escaped : interpolate(escaped));
  }
}

ZQRichTextController::~ZQRichTextController() = default;

// The callbacks are cleared before the base class is disposed, so a redraw already queued by
// notifyRedraw finds onRedraw empty and does nothing.
void ZQRichTextController::dispose() {
  onRedraw = nullptr;
  onComputationsFinished_ = nullptr;
  ZQChangeNotifier::dispose();
}

// Without a callback the text comes back unchanged.
std::string ZQRichTextController::interpolate(const std::string& text) const { return onInterpolate_ ? onInterpolate_(text) : text; }

std::string ZQRichTextController::defaultFamily() const { return defaultStyle_.fontFamily.value_or(""); }
double ZQRichTextController::defaultFontSize() const { return defaultStyle_.fontSize.value_or(14); }
// Changes the default as well as the composing style. A later loadMarkup builds its composing
// style from the default, so the size set here carries over to it.
void ZQRichTextController::onMarkupFontSize(double size) {
  defaultStyle_.fontSize = size;
  composingStyle_.fontSize = size;
}
void ZQRichTextController::onMarkupHeight(double height) {
  defaultStyle_.height = height;
  composingStyle_.height = height;
}

// Replaces text and styles by parsed markup. markupLoaded_ stays false until the parsed text and
// its styles are both in place, and layout() does nothing until then; when parsing throws, it also
// stays false.
void ZQRichTextController::loadMarkup(const std::string& markup) {
  markupLoaded_ = false;
  std::string source;
  for (char c : markup) {
    // Carriage returns are dropped because writeText uses that character as its mark for the line
    // breaks of the layout.
    if (c != '\r') source += c;
  }
  try {
    SpannableTextParserSync(*this).fromString(source, [this](const std::string& text, SpannableList list) {
      // Emptying the text first clears the old styles, so that nothing of them is carried into the
      // new text by the comparison in updateList.
      setValue("");
      SpannableStyle composing;
      composing.height = defaultStyle_.height.value_or(1.2);
      composing.fontSize = defaultStyle_.fontSize.value_or(14);
      // Must be set before the next setValue, which fills the style list with the composing style
      // while it notifies the listeners.
      composingStyle_ = composing;
      setValue(text);
      // Takes the place of the styles just filled in. The parser's list must have one entry for
      // each UTF-16 unit of the text, otherwise writeText throws.
      styles_ = std::move(list);
      markupLoaded_ = true;
      notifyListeners();
    });
  } catch (const std::exception& e) {
    std::cerr << "Failed to parse XML: " << e.what() << std::endl;
    // Passed on after logging, so a constructor or setEditing call with unreadable markup fails
    // with the parser's exception.
    throw;
  }
}

// Makes the style list follow an edit and expects it to match oldText on entry. The edit gives the
// direction and place, while the number of entries comes from the difference in length, so the
// list ends with the length of newText. Typing one character at 2 inserts one composing style at
// 2.
void ZQRichTextController::updateList(const std::u16string& oldText, const std::u16string& newText) {
  const auto change = calculateTextChange(oldText, newText);
  const auto count = static_cast<std::int64_t>(newText.size()) - static_cast<std::int64_t>(oldText.size());
  if (!change || count == 0) return;
  auto& list = styles_.styles();
  if (change->operation == 1) {
    for (std::int64_t i = 0; i < std::abs(count); ++i) {
      // Limited to the end of the list, because an insert iterator past it would be invalid.
      const auto at = std::min<std::size_t>(static_cast<std::size_t>(change->offset + i), list.size());
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), composingStyle_);
    }
  } else {
    for (std::int64_t i = 0; i < std::abs(count) && static_cast<std::size_t>(change->offset) < list.size(); ++i) {
      // The offset stays the same, since after each erase the next entry moves into its place.
      list.erase(list.begin() + change->offset);
    }
  }
}

void ZQRichTextController::setValue(const std::string& text, TextSelection selection) {
  std::u16string next = text::toUtf16(text);
  // The styles are brought up to date before text_ and text16_ are replaced, as the comparison
  // needs the old text. The listeners are told even when the text is the same, because the
  // selection may have changed.
  if (next != text16_) {
    if (text.empty()) {
      styles_.clear();
    } else {
      updateList(text16_, next);
    }
  }
  text_ = text;
  text16_ = std::move(next);
  selection_ = selection;
  notifyListeners();
}

void ZQRichTextController::setSelection(TextSelection selection) {
  if (selection == selection_) return;
  selection_ = selection;
  // Text typed next takes on the look found at the new selection.
  composingStyle_ = getSelectionStyle();
  notifyListeners();
}

void ZQRichTextController::setComposingStyle(const SpannableStyle& style) {
  if (style == composingStyle_) return;
  composingStyle_ = style;
  notifyListeners();
}

void ZQRichTextController::setCursorColor(std::optional<Color> color) {
  if (color == cursorColor_) return;
  cursorColor_ = color;
  notifyListeners();
}

// A caret takes the style of the character before it: at position 3 that is index 2, at 0 the
// first character. A range takes the style of its first character. A disabled controller answers
// with the first style, and an empty list or an invalid selection with the composing style.
SpannableStyle ZQRichTextController::getSelectionStyle() const {
  const auto& list = styles_.styles();
  if (!enabled_) return list.empty() ? composingStyle_ : list.front();
  if (!selection_.isValid() || list.empty()) return composingStyle_;
  std::int64_t index = selection_.isCollapsed() && selection_.start > 0 ? selection_.start - 1 : selection_.start;
  // A selection may lie at or beyond the end of the list, so the index is brought into range
  // before the access.
  index = std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(list.size()) - 1);
  return list[static_cast<std::size_t>(index)];
}

// Applies f to the selected styles, or to the whole text when the controller is disabled. With a
// bare caret start and end are equal, so no style changes.
void ZQRichTextController::setSelectionStyle(const std::function<SpannableStyle(const SpannableStyle&)>& f) {
  auto& list = styles_.styles();
  if (!enabled_) {
    for (auto& s : list) s = f(s);
  } else if (selection_.isValid()) {
    const auto end = std::min<std::size_t>(static_cast<std::size_t>(selection_.end), list.size());
    for (auto i = static_cast<std::size_t>(selection_.start); i < end; ++i) list[i] = f(list[i]);
  }
  notifyListeners();
}

// Takes the flag as a pointer to member, so one method serves bold and italic alike.
void ZQRichTextController::toggle(bool SpannableStyle::*flag) {
  // The selection style alone decides: a range whose first character has
  // the flag loses it everywhere.
  const bool on = !(getSelectionStyle().*flag);
  setSelectionStyle([flag, on](const SpannableStyle& s) {
    SpannableStyle r = s;
    r.*flag = on;
    return r;
  });
  // With a bare caret no character was changed above, so the new flag lives in the composing style
  // alone and updateList applies it to the next typed character. It is set explicitly because the
  // style just read may still have the old value.
  SpannableStyle composing = getSelectionStyle();
  composing.*flag = on;
  composingStyle_ = composing;
}

void ZQRichTextController::toggleBold() { toggle(&SpannableStyle::bold); }
void ZQRichTextController::toggleItalic() { toggle(&SpannableStyle::italic); }

void ZQRichTextController::setEditing(bool editing) {
  if (editing == editing_) return;
  // The edited text must be written back before the mode changes and the markup is loaded again,
  // otherwise the edit would be lost.
  if (editing_) sourceMarkup_ = writeText({});
  editing_ = editing;
  loadMarkup(editing_ ? sourceMarkup_ : interpolate(sourceMarkup_));
  const auto end = static_cast<std::int64_t>(text16_.size());
  // The text may have a new length after loading, so the caret is put at its end.
  setSelection({end, end});
  notifyListeners();
}

std::string ZQRichTextController::getText(TextForms forms) {
  // Asking for the text ends a running edit, which also reloads the markup and moves the
  // selection. The source returned below is therefore up to date.
  if (editing_) setEditing(false);
  // Without the interpolated form the stored source is returned and the other form flags have no
  // effect.
  if (forms.interpolated) return writeText(forms);
  return sourceMarkup_;
}

void ZQRichTextController::forceUpdate() {
  // Fills in the source again, for when the interpolated values have changed. During editing there
  // is nothing to refresh, as the text is shown uninterpolated and setEditing(false) interpolates
  // it afterwards.
  if (!editing_) loadMarkup(interpolate(sourceMarkup_));
}

// Names each family once, in the order of first use in the text.
std::vector<std::string> ZQRichTextController::fonts() const {
  std::vector<std::string> out;
  for (const auto& s : styles_.styles()) {
    if (std::find(out.begin(), out.end(), s.fontFamily) == out.end()) out.push_back(s.fontFamily);
  }
  return out;
}

// The defaults with size and height taken from the first character; an empty text gives the
// defaults alone.
RichTextBaseStyle ZQRichTextController::firstStyle() const {
  RichTextBaseStyle first = defaultStyle_;
  if (styles_.isNotEmpty()) {
    first.fontSize = styles_.styles().front().fontSize;
    first.height = styles_.styles().front().height;
  }
  return first;
}

// Writes text and styles in one pass, as markup or in the renderer's form. It also refills
// usedColors_, so even a call made just for the string changes that member.
std::string ZQRichTextController::writeText(TextForms forms) {
  const std::size_t n = text16_.size();
  // The loop below reads a style for each position of the text, so lists of different length must
  // not get that far.
  if (styles_.size() != n) throw std::logic_error("textLength != styleList.length : \"NOT IN SYNC");
  const bool pdflib = forms.forPdflib;
  // An empty result here also keeps layout() from reporting its computations as finished, since
  // that waits for a text that is not empty.
  if (pdflib && text_.rfind("<span>", 0) == 0) return "";
  // The renderer's tags begin with the highest character from "<" down that
  // the text does not hold.
  char begin = '<';
  if (pdflib) {
    // One slot for each character code from 0 to 60, where 60 is "<". A text that holds "<" but no
    // ";" gets ";" (59) as its begin character.
    std::array<bool, 61> held{};
    for (char16_t c : text16_) {
      if (c <= 60) held[c] = true;
    }
    for (int c = 60; c >= 1; --c) {
      if (!held[static_cast<std::size_t>(c)]) {
        begin = static_cast<char>(c);
        break;
      }
    }
  }
  std::string out;
  out.reserve(text_.size() * 2 + 64);
  TagStack stack(out, pdflib ? std::optional<char>(begin) : std::nullopt);
  const PdflibStart pdflibStart{availableFonts_, useSpotcolors_, begin};
  auto start = [&](const SpannableStyle& p, const SpannableStyle& c) {
    return pdflib ? pdflibStart(p, c, stack) : markupStartState(p, c, stack);
  };
  // The colours of the runs, each once (by their hex text), in the order
  // they come.
  std::vector<std::string> colours;
  auto addColour = [&colours](const Color& c) {
    std::string hex = ColorExtension::toHtmlHex(c);
    if (std::find(colours.begin(), colours.end(), hex) == colours.end()) colours.push_back(std::move(hex));
  };
  if (pdflib) {
    // Black runs push no colour entry, so the black fill has to be set once at the head for them.
    stack.write(std::string(1, begin) + (useSpotcolors_ ? "fillcolor={spotname {black} 1}>" : "fillcolor={cmyk 0 0 0 1}>"));
    SpannableStyle fixed;
    // Opens the settings of a default style beneath the runs. The returned state is dropped and
    // previous starts from empty below, so the first run still opens its own tags on top of these.
    start(SpannableStyle::empty(), fixed);
  } else {
    stack.write("<span>");
  }
  SpannableStyle previous = SpannableStyle::empty();
  const auto& styles = styles_.styles();
  // The lines after the first begin at these characters, in order.
  auto nextLine = linePositions_.empty() ? linePositions_.end() : linePositions_.begin() + 1;
  // Markup written without metrics gets no line marks, which keeps the stored source independent
  // of the last layout.
  const bool marked = pdflib || forms.withMetrics;
  // byte walks the UTF-8 text while i counts UTF-16 units; the two must advance together at the
  // foot of the loop.
  std::size_t byte = 0;
  for (std::size_t i = 0; i < n;) {
    while (nextLine != linePositions_.end() && *nextLine < static_cast<std::int64_t>(i)) ++nextLine;
    if (i > 0 && marked && nextLine != linePositions_.end() && *nextLine == static_cast<std::int64_t>(i)) {
      stack.write("\r");
      if (forms.withMetrics && !pdflib) {
        // The line arrays were filled side by side by layout(), so the index of the line start
        // also finds its width, ascent, descent and offset.
        const auto l = static_cast<std::size_t>(nextLine - linePositions_.begin());
        stack.write("<?metrics pos=\"" + std::to_string(i) + "\" width=\"" + lettrix::roundedText(lineWidths_[l]) +
                    "\" ascent=\"" + lettrix::roundedText(lineAscents_[l]) + "\" descent=\"" +
                    lettrix::roundedText(lineDescents_[l]) + "\" dx=\"" + lettrix::roundedText(lineOffsets_[l].dx) +
                    "\" dy=\"" + lettrix::roundedText(lineOffsets_[l].dy) + "\"?>");
      }
    }
    // A new style opens and closes its tags; the same one writes none.
    if (i == 0 || !(styles[i] == styles[i - 1])) {
      addColour(styles[i].foregroundColor);
      addColour(styles[i].backgroundColor);
      // Closing comes before opening, so that a changed size or colour replaces the old one. At
      // the first character no run has opened anything yet.
      if (i > 0) previous = endState(previous, styles[i], stack);
      previous = start(previous, styles[i]);
    }
    // One character: a code point of one or two UTF-16 units.
    const unsigned char lead = static_cast<unsigned char>(text_[byte]);
    // The first byte tells the length of the character: 0x41 gives 1, 0xC3 gives 2, 0xE2 gives 3
    // and 0xF0 gives 4. This relies on text_ being valid UTF-8.
    const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const char c = text_[byte];
    if (bytes > 1) {
      out.append(text_, byte, bytes);
    } else if (c == '<' || c == '\x01') {
      // The text's own marks of the brackets (U+0001, U+0002) write as them.
      out += pdflib ? "<" : "&lt;";
    } else if (c == '>' || c == '\x02') {
      out += pdflib ? ">" : "&gt;";
    } else if (c == '&' && !pdflib) {
      out += "&amp;";
    } else if (c == ' ' && pdflib) {
      // Blanks of the text become non-breaking ones in the renderer's form. The tags go through
      // the stack and not through here, so the blanks between their options stay ordinary.
      out += "\u00A0";
    } else {
      out += c;
    }
    byte += bytes;
    // A character of four UTF-8 bytes is a surrogate pair in UTF-16 and moves i by 2; the style of
    // its second unit is not looked at.
    i += bytes == 4 ? 2 : 1;
  }
  // The open tags must end before the outer span does, or the markup would not nest.
  stack.close();
  if (!pdflib) stack.write("</span>");
  usedColors_.clear();
  for (const auto& hex : colours) usedColors_.push_back(ColorExtension::fromHex(hex));
  std::string result = std::move(out);
  // Works on the finished string, tags included, so it comes after the writing and before the
  // clean-up of blanks.
  if (forms.interpolated) result = interpolate(result);
  if (pdflib) {
    std::string cleaned;
    cleaned.reserve(result.size());
    for (std::size_t i = 0; i < result.size(); ++i) {
      // Drops a blank that stands directly before a line mark, blanks from interpolated values
      // included. Of two such blanks just the second goes, because the first is followed by a
      // blank.
      if (result[i] == ' ' && i + 1 < result.size() && result[i + 1] == '\r') continue;
      cleaned += result[i];
    }
    result = std::move(cleaned);
  }
  return result;
}

void ZQRichTextController::notifyRedraw() {
  if (!onRedraw) return;
  // Put off to a microtask, so the callback does not run in the middle of layout(). The callback
  // is checked again inside, because dispose may have cleared it in the meantime.
  engine::async::scheduleMicrotask(lifetimeGuard().bind([this] {
    if (onRedraw) onRedraw();
  }));
}

}  // namespace tavrix
