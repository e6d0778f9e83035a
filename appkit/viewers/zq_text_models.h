#pragma once

// What the plain-text and JSON viewers show, row by row, so that their
// lists build only the rows in view however long the file is.
//
// ZQTextLines: a text cut into display rows, one per line, a line longer
// than the row's columns wrapped after its last blank within them (a word
// longer than a row at that many characters). It keeps the text
// and the rows' places in it, nothing more. The rows are cut from the top
// as they are asked for, so that a long text shows its first rows without
// waiting for its last: a row's index cuts up to that row, the count cuts
// all of them, and cutFurther goes on in steps (the drawn rows' pane cuts
// the rest that way on later turns once it has painted). A row is the same however
// the text came to be cut up to it. Made from the bytes of a file as they
// came, it decodes them as it cuts them.
//
// ZQJsonTree: a JSON value as the rows of a tree whose objects and arrays
// open and close: each row a key and either a value or the count of what
// the object or array holds. The first two levels start open.

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/value.h"
#include "engine/async/timer.h"
#include "engine/view/listenable.h"
#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

typedef struct _cairo cairo_t;

namespace engine::view {
struct KeyEvent;
class TextPen;
class ThinScrollBar;
}  // namespace engine::view

namespace tavrix {

class ZQTextLines {
 public:
  ZQTextLines() = default;
  // columns: the characters of a row (at least 1); 0 wraps nothing.
  ZQTextLines(std::shared_ptr<const std::string> text, std::size_t columns);
  // From bytes not yet decoded as UTF-8: what is well-formed stays as it
  // is; from the first ill-formed sequence on, the text is the bytes as
  // HttpSession::decodeUtf8Lossy decodes them.
  static ZQTextLines fromBytes(std::shared_ptr<const std::string> bytes, std::size_t columns);

  // Every row (the rest of the text is cut for it).
  std::size_t rowCount() const;
  std::string_view row(std::size_t index) const;
  // Where the row starts in the text (the text's size past the last row).
  std::size_t rowStart(std::size_t index) const;
  // The rows there are among the first `count`: count, or fewer where the
  // text ends before.
  std::size_t rowsUpTo(std::size_t count) const;
  std::size_t columns() const { return columns_; }
  // The whole text (decoded to its end for it).
  std::string_view text() const;

  // The rows cut so far, and whether they are all of them.
  std::size_t rowsCut() const { return rows_.size(); }
  bool allCut() const { return next_ == kDone; }
  // Cuts on over at least `bytes` more of the text (whole rows); false once
  // every row is cut.
  bool cutFurther(std::size_t bytes) const;

 private:
  struct Row {
    std::uint64_t start;
    std::uint32_t length;
  };
  static constexpr std::size_t kDone = static_cast<std::size_t>(-1);
  // Cuts rows until there are `rows` or the next one starts at `byte` or
  // later, or the text has no more.
  void cut(std::size_t rows, std::size_t byte) const;
  // Whether the text is decoded up to `end` (a line's end or the text's)
  // as it was; false: the bytes were ill-formed there, and the text is now
  // all of them decoded.
  bool decodedTo(std::size_t end) const;

  // The text, decoded up to `decoded_`. Ill-formed bytes make it a new
  // text (the same up to them); the bytes stay, for the rows' views of them.
  mutable std::shared_ptr<const std::string> text_;
  mutable std::size_t decoded_ = 0;
  mutable std::shared_ptr<const std::string> bytes_;
  std::size_t columns_ = 0;
  // What is cut: the rows, and where the next one starts (kDone past the
  // last). A line longer than a row is cut a row at a time: while the next
  // row lies within one, its text ends at lineEnd_ and the following line
  // starts at following_ (kDone: none).
  mutable std::vector<Row> rows_;
  mutable std::size_t next_ = kDone;
  mutable bool inLine_ = false;
  mutable std::size_t lineEnd_ = 0, following_ = kDone;
};

// The rows of the lines as the plain-text viewer shows them: drawn in one
// area in the monospace font, kRowHeight apart, only those in view; a drag
// selects text, Ctrl+C copies it, Ctrl+A selects all of it.
namespace ZQTextLinesList {
inline constexpr double kRowHeight = 18;
inline constexpr double kTextSize = 13;
engine::view::ViewPtr make(std::shared_ptr<const ZQTextLines> lines);
}  // namespace ZQTextLinesList

// The view that ZQTextLinesList::make gives.
struct ZQTextLinesViewParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<const ZQTextLines> lines{};
};
class ZQTextLinesView final
    : public engine::view::ParamsView<ZQTextLinesView, ZQTextLinesViewParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

// What the drawn rows show and do, without the window: the scroll offset,
// the selection (a range of the text's bytes, on character boundaries),
// the vertical scroll bar and the painting of the rows in view. It cuts
// the lines only as far as it shows them until it has painted them; then
// it cuts the rest on later turns of the loop, a step a turn. What needs
// their count (the End key, a scroll past the rows cut, the scroll bar
// seen or under the pointer) cuts them all first.
class ZQTextLinesPane final : public engine::view::ChangeNotifier {
 public:
  static constexpr double kBarRoom = 12;
  // The room left of the rows' text, inside the area's focus ring.
  static constexpr double kInset = 4;
  struct Colors {
    engine::view::Color text{}, selection{};
  };
  explicit ZQTextLinesPane(std::shared_ptr<const ZQTextLines> lines);
  ~ZQTextLinesPane() override;

  void setViewport(engine::view::Size size);
  engine::view::Size viewport() const { return viewport_; }
  double offset() const { return offset_; }
  double maxOffset() const;
  // Moves the rows by dy pixels; false when they were at that end already.
  bool scrollBy(double dy);
  void scrollTo(double offset);
  // The rows in view, first to last (exclusive).
  std::pair<std::size_t, std::size_t> rowsInView() const;

  // The text's byte nearest to a point of the area (the end of the row's
  // text right of it, the text's ends above and below the rows).
  std::size_t placeAt(double x, double y) const;
  // A press starts a selection there (with shift, extends the one there
  // is); a drag moves its end.
  void press(double x, double y, bool extend);
  void drag(double x, double y);
  void selectAll();
  bool hasSelection() const { return selectionStart() != selectionEnd(); }
  std::size_t selectionStart() const { return std::min(anchor_, head_); }
  std::size_t selectionEnd() const { return std::max(anchor_, head_); }
  std::string selectedText() const;
  // The keys that move the rows and select all; true: taken.
  bool key(const engine::view::KeyEvent& event);

  // Whether x lies in the scroll bar's room while the rows scroll: the bar
  // takes the pointer there. The bar knows the rows' whole extent then.
  bool barAt(double x);
  engine::view::ThinScrollBar& bar() { return *bar_; }
  void paint(cairo_t* cr, const Colors& colors);

 private:
  // The x of a byte of a row, drawn in the rows' style.
  double xOf(std::size_t row, std::size_t byte) const;
  // The offset within 0 and maxOffset(), found with the rows cut up to it
  // where they reach so far.
  double clamped(double offset) const;
  void changed();
  // The bar told the rows' extent, where it was left behind.
  void settleBar();
  // Cuts a step more of the lines on a later turn, and so on to the last.
  void cutOn();

  std::shared_ptr<const ZQTextLines> lines_;
  engine::view::Size viewport_{};
  double offset_ = 0;
  std::size_t anchor_ = 0, head_ = 0;
  // The bar's extents wait for the last row while the rows are at the top
  // and the bar is not seen.
  bool barBehind_ = false;
  std::unique_ptr<engine::view::ThinScrollBar> bar_;
  std::unique_ptr<engine::view::TextPen> pen_;
  engine::async::ScopedTimer cutting_;
};

class ZQJsonTree {
 public:
  enum class Kind { object, array, text, number, boolean, null };
  struct Row {
    int depth = 0;
    std::string key{};      // the member's name or the item's index; empty for the root
    Kind kind = Kind::null;
    std::string value{};    // a scalar as JSON writes it; "{3}" or "[5]" for a closed container
    bool open = false;      // a container whose members follow
    std::size_t node = 0;   // what toggle() opens and closes
  };

  explicit ZQJsonTree(Value root = Value());

  const std::vector<Row>& rows() const { return rows_; }
  // Opens a closed container's row, closes an open one; other rows stay.
  void toggle(std::size_t row);

 private:
  void flatten(const Value& value, const std::string& key, int depth, std::size_t& counter);

  Value root_;
  std::set<std::size_t> open_;
  std::vector<Row> rows_;
};

// The rows of a JSON tree as the JSON viewer and the fall-back slide-out
// list them, in the monospace font: a container's row opens and closes with
// a click (toggle is given the row's index; its owner toggles the tree and
// builds again).
namespace ZQJsonTreeList {
engine::view::ViewPtr make(std::shared_ptr<const ZQJsonTree> tree, std::function<void(std::size_t row)> toggle);
}  // namespace ZQJsonTreeList

}  // namespace tavrix
