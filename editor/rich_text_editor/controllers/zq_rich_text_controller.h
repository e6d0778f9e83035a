#pragma once

// The model of one rich-text field of a text element: its text with one
// character style per UTF-16 code unit (following every edit), the style
// that typed characters take, the element's markup with unresolved
// placeholders as its source, and the switch between editing (the source is
// shown and edited) and display (placeholders resolved by onInterpolate).
// In display, layout() lays the text out (Pango, one millimetre a unit) and
// keeps per line its first character, width, ascent, descent and position,
// and the three text forms the document stores: the markup, the markup with
// line metrics, and the PDF renderer's inline-option text.
//
// Markup is written with "&", "<" and ">" escaped; it is read back by
// SpannableTextParserSync. Loop thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/extensions/geometry_extension.h"
#include "core/reactive/zq_change_notifier.h"
#include "editor/lettrix/enums/lettrix_enums.h"
#include "editor/rich_text_editor/models/spannable_style.h"
#include "editor/rich_text_editor/parsers/spannable_text_parser_sync.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace tavrix {

// The base style of the field: the line size that markup's fs and h set.
struct RichTextBaseStyle {
  std::optional<std::string> fontFamily{};
  std::optional<double> fontSize = 14;
  std::optional<double> height = 1.2;
};

struct TextSelection {
  std::int64_t start = -1;
  std::int64_t end = -1;
  bool operator==(const TextSelection&) const = default;
  bool isValid() const { return start >= 0 && end >= 0 && end >= start; }
  bool isCollapsed() const { return start == end; }
};

struct ZQRichTextControllerParams {
  std::vector<std::string> availableFonts{};
  RichTextBaseStyle defaultStyle{};
  bool editing = true;
  bool enabled = true;
  std::function<void()> onComputationsFinished{};
  std::function<std::string(const std::string&)> onInterpolate{};
  std::string text{};
  lettrix::TextAlign textAlign = lettrix::TextAlign::left;
  bool useLettrixFixes = false;
  bool useSpotcolors = false;
};

struct TextForms {
  bool forPdflib = false;
  bool interpolated = false;
  bool withMetrics = false;
};

class ZQRichTextController : public ZQChangeNotifier, private SpannableParserTarget {
 public:
  explicit ZQRichTextController(ZQRichTextControllerParams params = {});
  ~ZQRichTextController() override;

  const std::string& text() const { return text_; }
  const TextSelection& selection() const { return selection_; }
  // A new text value: the styles follow the edit (a diff of the old and the new text).
  void setValue(const std::string& text, TextSelection selection = {});
  void setSelection(TextSelection selection);
  const SpannableStyle& composingStyle() const { return composingStyle_; }
  void setComposingStyle(const SpannableStyle& style);
  const std::optional<Color>& cursorColor() const { return cursorColor_; }
  void setCursorColor(std::optional<Color> color);
  bool editing() const { return editing_; }
  void setEditing(bool editing);
  bool markupLoaded() const { return markupLoaded_; }
  const std::string& sourceMarkup() const { return sourceMarkup_; }
  const SpannableList& styles() const { return styles_; }
  const RichTextBaseStyle& defaultStyle() const { return defaultStyle_; }

  SpannableStyle getSelectionStyle() const;
  void setSelectionStyle(const std::function<SpannableStyle(const SpannableStyle&)>& f);
  void toggleBold();
  void toggleItalic();
  // The source markup, or with `interpolated` the current text written anew.
  std::string getText(TextForms forms = {});
  void forceUpdate();
  // The font families of the characters, in order of first use.
  std::vector<std::string> fonts() const;
  RichTextBaseStyle firstStyle() const;
  std::string toJson(bool sparse = false) const { return styles_.toJson(sparse); }
  void dispose() override;

  // Layout results (display only).
  double layoutWidth = 0;
  double computedOffsetTop() const { return computedOffsetTop_; }
  double computedOffsetBottom() const { return computedOffsetBottom_; }
  const std::vector<std::int64_t>& linePositions() const { return linePositions_; }
  const std::vector<double>& lineWidths() const { return lineWidths_; }
  const std::vector<double>& lineAscents() const { return lineAscents_; }
  const std::vector<double>& lineDescents() const { return lineDescents_; }
  const std::vector<Offset>& lineOffsets() const { return lineOffsets_; }
  const std::vector<Color>& usedColors() const { return usedColors_; }
  const std::string& markupText() const { return markupText_; }
  const std::string& interpolatedText() const { return interpolatedText_; }
  const std::string& pdflibText() const { return pdflibText_; }
  // Set by the editing view: asked (in a micro-task) to redraw after a layout change.
  std::function<void()> onRedraw;

  // Lays the text out as the field shows it and refreshes the results; does
  // nothing while editing or before markup is loaded.
  void layout();
  void notifyRedraw();
  // A new Pango layout of the text's styled runs at the layout width (less
  // 3, at least 20), the one the metrics are taken from; painters draw it.
  // In display, each raised or lowered run is an inline piece: the layout
  // keeps a box of the piece's size in its place (a superscript's box on the
  // baseline, a subscript's at the line's foot) and draws nothing there;
  // paintRichText draws the pieces into their boxes. The caller unrefs it.
  PangoLayout* createPangoLayout() const;

  // A raised (superscript) or lowered (subscript) run shown as a piece of
  // its own in display: its bytes in the text, its style, and the text of
  // 0.7 of the run's size that is drawn into its box.
  struct InlinePiece {
    std::size_t startByte = 0, endByte = 0;
    SpannableStyle style;
    bool raised = true;
    // The piece's font size (0.7 of the run's).
    double fontSize = 0;
  };
  // The pieces of the text in order; none while editing.
  std::vector<InlinePiece> inlinePieces() const;
  // The piece laid out alone, without a width limit. The caller unrefs it.
  PangoLayout* createPieceLayout(const InlinePiece& piece) const;

 private:
  std::string defaultFamily() const override;
  double defaultFontSize() const override;
  void onMarkupFontSize(double size) override;
  void onMarkupHeight(double height) override;

  void loadMarkup(const std::string& markup);
  void toggle(bool SpannableStyle::*flag);
  void updateList(const std::u16string& oldText, const std::u16string& newText);
  std::string writeText(TextForms forms);
  std::string interpolate(const std::string& text) const;

  std::string text_;
  std::u16string text16_;
  TextSelection selection_;
  SpannableList styles_;
  SpannableStyle composingStyle_;
  RichTextBaseStyle defaultStyle_;
  lettrix::TextAlign textAlign_;
  bool enabled_;
  bool editing_;
  bool useSpotcolors_;
  bool useLettrixFixes_;
  std::vector<std::string> availableFonts_;
  std::string sourceMarkup_;
  bool markupLoaded_ = false;
  std::optional<Color> cursorColor_;
  std::function<std::string(const std::string&)> onInterpolate_;
  std::function<void()> onComputationsFinished_;

  double computedOffsetTop_ = 0;
  double computedOffsetBottom_ = 0;
  std::vector<std::int64_t> linePositions_;
  std::vector<double> lineWidths_;
  std::vector<double> lineAscents_;
  std::vector<double> lineDescents_;
  std::vector<Offset> lineOffsets_;
  std::vector<Color> usedColors_;
  std::string markupText_;
  std::string interpolatedText_;
  std::string pdflibText_;
};

// Paints the text as its layout shows it at (0, 0) in the current colour,
// then each inline piece into its box: the box outlined in red (0.25 wide),
// the piece at the box's top-left corner, a superscript raised by the box's
// height less its font size. When the layout's boxes and the pieces do not
// pair up, only the text is painted.
void paintRichText(cairo_t* cr, const ZQRichTextController& controller, PangoLayout* layout);

// The first edit between two texts (UTF-16 offsets): an insertion (1) or a
// deletion (-1) at offset of length, or none.
struct TextChange {
  int operation = 0;
  std::int64_t offset = 0;
  std::int64_t length = 0;
};
std::optional<TextChange> calculateTextChange(const std::u16string& oldText, const std::u16string& newText);

// Plain text made markup-safe unless it already is markup (it begins with
// "<" and a letter after its leading blanks).
std::string escapeAngleBrackets(const std::string& text);

}  // namespace tavrix
