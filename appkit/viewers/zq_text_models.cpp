/*
 * Turns long texts and JSON values into rows and draws them. For text, byte offsets are the common
 * currency: the line cutter records where rows start, the pane turns scroll offsets and pointer
 * positions into rows and bytes, and the view's state feeds it events and repaints when it
 * notifies. Cutting is lazy and happens inside const calls on shared lines without a lock, so all
 * users stay on one thread. For JSON, nodes are numbered in document order, the open ones are kept
 * as a set of numbers, and each toggle rebuilds the flat row list that the list view shows.
 */
#include "appkit/viewers/zq_text_models.h"

#include <cairo.h>

#include <cmath>
#include <cstring>

#include "core/json/json_text.h"
#include "engine/rpc/http_session.h"
#include "engine/rpc/utf8_decoding.h"
#include "engine/view/basic_views.h"
#include "engine/view/canvas_view.h"
#include "engine/view/clipboard.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/list_view.h"
#include "engine/view/params_view.h"
#include "engine/view/rich_text.h"
#include "engine/view/text_metrics.h"
#include "engine/view/text_pen.h"
#include "engine/view/thin_scroll_bar.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_monospace_font.h"

namespace tavrix {

// Text given here counts as decoded already, so decoded_ starts at its end. A null text leaves
// next_ at kDone: no rows, and everything counts as cut. An empty text is different, it gives one
// empty row.
ZQTextLines::ZQTextLines(std::shared_ptr<const std::string> text, std::size_t columns)
    : text_(std::move(text)), columns_(columns) {
  if (!text_) return;
  next_ = 0;
  decoded_ = text_->size();
  // Room for rows of 48 bytes on average; pages are only taken as rows fill them.
  rows_.reserve(text_->size() / 48 + 1);
}

ZQTextLines ZQTextLines::fromBytes(std::shared_ptr<const std::string> bytes, std::size_t columns) {
  ZQTextLines lines(std::move(bytes), columns);
  // Setting decoded_ back to 0 is what makes cut() and text() check the bytes as they reach them.
  lines.decoded_ = 0;
  return lines;
}

bool ZQTextLines::decodedTo(std::size_t end) const {
  if (decoded_ >= end) return true;
  // The lines end on ASCII bytes, so that no well-formed sequence runs
  // over `end`.
  const std::string_view rest = std::string_view(*text_).substr(decoded_, end - decoded_);
  if (engine::rpc::wellFormedUtf8(rest) == rest.size()) {
    decoded_ = end;
    return true;
  }
  // The old string moves to bytes_ so that views given out by row() stay valid. This happens at
  // most once: decoded_ then equals the new text's size, and later calls return at the top. Rows
  // cut before keep their offsets, because the text is unchanged up to the old decoded_.
  bytes_ = text_;
  text_ = std::make_shared<const std::string>(engine::rpc::HttpSession::decodeUtf8Lossy(*bytes_));
  decoded_ = text_->size();
  return false;
}

std::string_view ZQTextLines::text() const {
  if (!text_) return {};
  // Either result will do, since both leave the whole text decoded; text_ is read only after the
  // call because the call may replace it.
  decodedTo(text_->size());
  return *text_;
}

// Works as a resumable loop: next_, inLine_, lineEnd_ and following_ hold the place, so stopping
// at any row and going on later gives the same rows as one run. Passing kDone for a limit switches
// that limit off.
void ZQTextLines::cut(std::size_t rows, std::size_t byte) const {
  while (next_ != kDone && rows_.size() < rows && next_ < byte) {
    const char* data = text_->data();
    const std::size_t size = text_->size();
    if (!inLine_) {
      const void* found = std::memchr(data + next_, '\n', size - next_);
      // A false answer means text_ was replaced, so `data`, `size` and `end` are stale; the loop
      // starts over from the same next_ and reads them again.
      const std::size_t end = found ? static_cast<const char*>(found) - data : size;
      // The line decoded first; where its bytes were ill-formed, it is
      // found again in the decoded text.
      if (!decodedTo(found ? end + 1 : size)) continue;
      std::size_t lineEnd = end;
      // The carriage return of a CRLF pair stays out of the row: "ab\r\n" gives a row of 2 bytes,
      // and the next line starts at byte 4.
      if (lineEnd > next_ && data[lineEnd - 1] == '\r') --lineEnd;
      // After a final line feed the next start equals the text's size, not kDone, so "a\n" gives
      // two rows, the second one empty.
      const std::size_t following = found ? end + 1 : kDone;
      // Most lines fit a row.
      if (columns_ == 0 || lineEnd - next_ <= columns_) {
        rows_.push_back({next_, static_cast<std::uint32_t>(lineEnd - next_)});
        next_ = following;
        continue;
      }
      inLine_ = true;
      lineEnd_ = lineEnd;
      following_ = following;
    }
    // The next row of a line longer than a row: it ends after the last
    // blank that the row holds, or, in a word longer than a row, after
    // `columns` characters (never inside a character). Past the row's
    // start, whatever follows the cut is a new row's start alike.
    const std::size_t start = next_;
    std::size_t cutAt = lineEnd_;
    // With 10 columns, "hello brave world" counts up to byte 10, finds the last blank ended at 6
    // and cuts there. The second row starts at 6 and is cut at 12, and "world" fits. The rows are
    // "hello ", "brave " and "world": the blank stays at the end of its row, so no byte is lost
    // between them.
    if (lineEnd_ - start > columns_) {
      std::size_t characters = 0;
      std::size_t afterBlank = 0;  // just after the row's last blank
      for (std::size_t i = start; i < lineEnd_; ++i) {
        // UTF-8 continuation bytes (10xxxxxx) are passed over, so only a character's first byte is
        // counted or taken as a cut.
        if ((static_cast<unsigned char>(data[i]) & 0xC0) == 0x80) continue;
        if (characters == columns_) {
          cutAt = afterBlank > start ? afterBlank : i;
          break;
        }
        ++characters;
        if (data[i] == ' ' || data[i] == '\t') afterBlank = i + 1;
      }
    }
    rows_.push_back({start, static_cast<std::uint32_t>(cutAt - start)});
    if (cutAt < lineEnd_) {
      next_ = cutAt;
    } else {
      next_ = following_;
      inLine_ = false;
    }
  }
}

std::size_t ZQTextLines::rowCount() const {
  cut(kDone, kDone);
  return rows_.size();
}

std::size_t ZQTextLines::rowsUpTo(std::size_t count) const {
  cut(count, kDone);
  return std::min(count, rows_.size());
}

bool ZQTextLines::cutFurther(std::size_t bytes) const {
  // At least 1 byte is asked for, so each call cuts a row or more and a loop over it comes to an
  // end.
  if (next_ != kDone) cut(kDone, next_ + std::max<std::size_t>(bytes, 1));
  return next_ != kDone;
}

std::string_view ZQTextLines::row(std::size_t index) const {
  if (rowsUpTo(index + 1) <= index) return {};
  return std::string_view(*text_).substr(rows_[index].start, rows_[index].length);
}

std::size_t ZQTextLines::rowStart(std::size_t index) const {
  // Running out of rows means the text was cut, and so decoded, to its end; the size given here is
  // therefore final.
  if (rowsUpTo(index + 1) <= index) return text_ ? text_->size() : 0;
  return rows_[index].start;
}

namespace {

namespace ev = engine::view;

// Measuring and painting both use this style. If they differed, the selection and the pointer's
// positions would drift away from the drawn characters.
const ev::TextStyle& rowStyle() {
  static const ev::TextStyle style{.family = material::ZQMonospaceFont::kFamily, .size = ZQTextLinesList::kTextSize};
  return style;
}

// The drawn rows: the pane laid out in the area the view is given, its
// pointer, wheel and keys, and the clipboard for a copy.
class TextLinesState final : public ev::State<ZQTextLinesView> {
 public:
  void initState() override { pane_ = makePane(); }
  void didUpdateView(const ZQTextLinesView& old) override {
    // The same lines keep their pane, and with it the scroll offset and selection. New lines get a
    // new pane, whose selection starts empty.
    if (view().params.lines == old.params.lines) return;
    // Rows cut anew (another width) keep the place at the top of the view.
    const ev::Size size = pane_->viewport();
    const std::size_t top = pane_->rowsInView().first;
    const std::size_t byte = old.params.lines ? old.params.lines->rowStart(top) : 0;
    pane_ = makePane();
    // The viewport goes in before scrollTo(), which clamps against its height.
    if (size.width > 0) pane_->setViewport(size);
    const auto& lines = *view().params.lines;
    // Finds the last new row that starts at or before the old top byte. With that byte at 120 and
    // new rows starting at 0, 80 and 160, the result is row 1. Only the rows up to one past the
    // result are cut.
    std::size_t row = 0;
    while (lines.rowsUpTo(row + 2) == row + 2 && lines.rowStart(row + 1) <= byte) ++row;
    pane_->scrollTo(static_cast<double>(row) * ZQTextLinesList::kRowHeight);
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& scheme = ZQMaterialTheme::dataOf(context).colorScheme;
    ZQTextLinesPane::Colors colors{.text = scheme.onSurface, .selection = scheme.primary};
    colors.selection.a = 0.3;
    auto pane = pane_;
    return ev::Canvas({.painter = [pane, colors](cairo_t* cr, double, double) { pane->paint(cr, colors); },
                       .repaint = pane,
                       .focusNode = focus_,
                       .onPointer = [this](const ev::CanvasPointerEvent& e) { onPointer(e); },
                       .onWheel = [pane](const ev::WheelEvent& e) { return pane->scrollBy(e.dy); },
                       .onKey = [this](const ev::KeyEvent& e) { return onKey(e); },
                       .onResize = [pane](ev::Size size) { pane->setViewport(size); }});
  }

 private:
  std::shared_ptr<ZQTextLinesPane> makePane() { return std::make_shared<ZQTextLinesPane>(view().params.lines); }

  bool onKey(const ev::KeyEvent& e) {
    if (e.phase != ev::KeyPhase::down) return false;
    const bool copy = e.ctrl && (e.name == "c" || e.name == "C" || e.name == "Insert");
    if (!copy) return pane_->key(e);
    // With nothing selected the clipboard is left as it is, but the key still counts as taken.
    if (pane_->hasSelection()) ev::Clipboard::of(context()).setText(pane_->selectedText());
    return true;
  }

  void onPointer(const ev::CanvasPointerEvent& e) {
    using Kind = ev::CanvasPointerEvent::Kind;
    auto& bar = pane_->bar();
    const bool onBar = e.kind != Kind::exit && pane_->barAt(e.x);
    if (onBar != onBar_) {
      onBar ? bar.pointerEnter() : bar.pointerLeave();
      onBar_ = onBar;
    }
    // A press that began on the bar keeps the pointer until the button is released or the pointer
    // exits, even where it strays over the text; otherwise a drag of the bar would turn into a
    // selection.
    if (barPressed_ || (onBar && e.kind == Kind::down && e.button == 1)) {
      if (e.kind == Kind::down) bar.pointerDown(e.y);
      if (e.kind == Kind::move) bar.pointerMove(e.y);
      if (e.kind == Kind::up) bar.pointerUp(e.y);
      barPressed_ = e.kind != Kind::up && e.kind != Kind::exit;
      return;
    }
    // No return here: a selection drag that passes over the bar's room moves the bar's hover and
    // still reaches drag() below.
    if (onBar && e.kind == Kind::move) bar.pointerMove(e.y);
    if (e.kind == Kind::down && e.button == 1) {
      focus_->requestFocus();
      pane_->press(e.x, e.y, e.shift);
      selecting_ = true;
    } else if (e.kind == Kind::move && selecting_) {
      pane_->drag(e.x, e.y);
    } else if (e.kind == Kind::up) {
      selecting_ = false;
    }
  }

  std::shared_ptr<ZQTextLinesPane> pane_;
  std::shared_ptr<ev::FocusNode> focus_ = std::make_shared<ev::FocusNode>();
  bool onBar_ = false, barPressed_ = false, selecting_ = false;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQTextLinesView::createState() const { return std::make_unique<TextLinesState>(); }

engine::view::ViewPtr ZQTextLinesList::make(std::shared_ptr<const ZQTextLines> lines) {
  return ZQTextLinesView::make({.lines = std::move(lines)});
}

ZQTextLinesPane::ZQTextLinesPane(std::shared_ptr<const ZQTextLines> lines)
    : lines_(lines ? std::move(lines) : std::make_shared<const ZQTextLines>()),
      bar_(std::make_unique<ev::ThinScrollBar>(ev::ScrollBarAxis::vertical)),
      pen_(std::make_unique<ev::TextPen>()) {
  // Risk: the bar's callbacks capture this; the bar is a member, gone with the pane.
  bar_->jumpTo = [this](double y) { scrollTo(y); };
  // A glide lands at once; the duration is not used.
  bar_->glideTo = [this](double y, std::chrono::milliseconds) { scrollTo(y); };
}

// Defined here because the header only declares the bar and the pen, and their unique_ptrs need
// the complete types to destroy them.
ZQTextLinesPane::~ZQTextLinesPane() = default;

void ZQTextLinesPane::changed() {
  // At the top, with the bar out of sight, its extents can wait for the
  // rest of the rows to be cut.
  if (lines_->allCut() || offset_ > 0 || bar_->visible()) {
    barBehind_ = false;
    bar_->setExtents(offset_, maxOffset(), viewport_.height, viewport_.height);
  } else {
    // maxOffset() needs the row count and so would cut the whole text before the first paint. The
    // flag leaves that to settleBar(), called when the pointer reaches the bar's room or after the
    // last cutting step.
    barBehind_ = true;
  }
  notifyListeners();
}

void ZQTextLinesPane::settleBar() {
  if (!barBehind_) return;
  barBehind_ = false;
  bar_->setExtents(offset_, maxOffset(), viewport_.height, viewport_.height);
}

bool ZQTextLinesPane::barAt(double x) {
  // Tested first, so that moving the pointer over the text does not force the remaining rows to be
  // cut.
  if (x < viewport_.width - kBarRoom) return false;
  settleBar();
  return bar_->scrollable();
}

void ZQTextLinesPane::setViewport(ev::Size size) {
  if (size == viewport_) return;
  viewport_ = size;
  // A taller view lowers the greatest offset. 100 rows are 1800 high: at height 300 the offset may
  // be 1500, at height 600 only 1200. The new viewport is stored first because clamped() reads it.
  offset_ = clamped(offset_);
  changed();
}

double ZQTextLinesPane::maxOffset() const {
  return std::max(0.0, static_cast<double>(lines_->rowCount()) * ZQTextLinesList::kRowHeight - viewport_.height);
}

double ZQTextLinesPane::clamped(double offset) const {
  // Written as a negation so that NaN gives 0 as well.
  if (!(offset > 0)) return 0;
  // Where the rows cut up to the view's bottom are all there, the offset
  // is within the rows' extent; else they are all cut, and it is clamped.
  const double bottom = std::ceil((offset + viewport_.height) / ZQTextLinesList::kRowHeight);
  // Keeps the cast to an integer within range; a larger value goes straight to the clamp. For an
  // offset of 90 and a height of 180, bottom is 15, and where 15 rows exist no others are cut.
  if (bottom < 1e15) {
    const auto rows = static_cast<std::size_t>(bottom);
    if (lines_->rowsUpTo(rows) == rows) return offset;
  }
  return std::min(offset, maxOffset());
}

void ZQTextLinesPane::scrollTo(double offset) {
  const double to = clamped(offset);
  if (to == offset_) return;
  offset_ = to;
  changed();
  bar_->show();
}

bool ZQTextLinesPane::scrollBy(double dy) {
  const double before = offset_;
  scrollTo(offset_ + dy);
  return offset_ != before;
}

std::pair<std::size_t, std::size_t> ZQTextLinesPane::rowsInView() const {
  const double h = ZQTextLinesList::kRowHeight;
  const auto first = static_cast<std::size_t>(offset_ / h);
  const auto last = static_cast<std::size_t>(std::ceil((offset_ + viewport_.height) / h));
  // Offset 27 and height 90 give first 1 and last 7, so rows cut off at either edge are included.
  // Where the text ends sooner, both are held to the rows there are, which keeps first from
  // passing last.
  const std::size_t rows = lines_->rowsUpTo(last);
  return {std::min(first, rows), rows};
}

// The byte counts from the row's start and has to lie on a character boundary. The result leaves
// out kInset, which callers add or subtract.
double ZQTextLinesPane::xOf(std::size_t row, std::size_t byte) const {
  if (byte == 0) return 0;
  return ev::measureText(lines_->row(row).substr(0, byte), rowStyle()).width;
}

std::size_t ZQTextLinesPane::placeAt(double px, double y) const {
  const double x = px - kInset;
  const double at = y + offset_;
  if (at < 0 || lines_->rowsUpTo(1) == 0) return 0;
  const double index = std::floor(at / ZQTextLinesList::kRowHeight);
  const auto row = static_cast<std::size_t>(std::min(index, 1e15));
  if (lines_->rowsUpTo(row + 1) <= row) return lines_->text().size();
  // The character boundary nearest to x: the widths of the row's starts
  // grow with their length, so a binary search over its boundaries.
  const std::string_view text = lines_->row(row);
  std::vector<std::size_t> bounds;
  // The row's end is a boundary too, so even an empty row has one and `hi` below does not
  // underflow.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) bounds.push_back(i);
  }
  std::size_t lo = 0, hi = bounds.size() - 1;  // xOf(bounds[lo]) <= x < xOf(bounds[hi]), or x past the end
  if (x >= xOf(row, bounds[hi])) {
    lo = hi;
  } else {
    // Narrows to two neighbouring boundaries, then takes the nearer. With boundaries at 0, 8, 16
    // and 24 and x at 13, it ends between 8 and 16 and picks 16, since 13 is 5 from one and 3 from
    // the other. Each probe measures text, hence the halving rather than a walk.
    while (hi - lo > 1) {
      const std::size_t mid = (lo + hi) / 2;
      (xOf(row, bounds[mid]) <= x ? lo : hi) = mid;
    }
    if (lo != hi && x - xOf(row, bounds[lo]) > xOf(row, bounds[hi]) - x) lo = hi;
  }
  return lines_->rowStart(row) + bounds[lo];
}

void ZQTextLinesPane::press(double x, double y, bool extend) {
  // The byte stays right if ill-formed bytes turn up later: it lies either in rows already cut,
  // which keep their offsets, or at the end of a fully decoded text.
  head_ = placeAt(x, y);
  if (!extend) anchor_ = head_;
  notifyListeners();
}

void ZQTextLinesPane::drag(double x, double y) {
  // Taken before the scroll below. Above the view the point still names a row: at offset 180, y of
  // -5 is 175, which is row 9. Scrolling goes one row per pointer event, so it halts while the
  // pointer rests.
  const std::size_t to = placeAt(x, y);
  // Past the area's top or bottom the rows follow the pointer.
  if (y < 0) scrollBy(-ZQTextLinesList::kRowHeight);
  if (y > viewport_.height) scrollBy(ZQTextLinesList::kRowHeight);
  if (to == head_) return;
  head_ = to;
  notifyListeners();
}

void ZQTextLinesPane::selectAll() {
  anchor_ = 0;
  head_ = lines_->text().size();
  notifyListeners();
}

std::string ZQTextLinesPane::selectedText() const {
  // Cut from the text and not joined from rows, so wrapping adds no line breaks and the file's
  // own, CRLF included, are copied as they stand.
  return std::string(lines_->text().substr(selectionStart(), selectionEnd() - selectionStart()));
}

bool ZQTextLinesPane::key(const ev::KeyEvent& e) {
  if (e.phase != ev::KeyPhase::down) return false;
  const double row = ZQTextLinesList::kRowHeight;
  // A page leaves one row of the old view in sight: 342 for a height of 360. In a very low view it
  // is still one row, so the keys go on moving.
  const double page = std::max(row, viewport_.height - row);
  if (e.ctrl && (e.name == "a" || e.name == "A")) {
    selectAll();
    return true;
  }
  if (e.ctrl || e.alt || e.meta) return false;
  double to = offset_;
  if (e.name == "Up") {
    to -= row;
  } else if (e.name == "Down") {
    to += row;
  } else if (e.name == "Page_Up") {
    to -= page;
  } else if (e.name == "Page_Down" || e.name == "space") {
    to += page;
  } else if (e.name == "Home") {
    to = 0;
  } else if (e.name == "End") {
    // This cuts every row at once, since the end is not known before.
    to = maxOffset();
  } else {
    return false;
  }
  scrollTo(to);
  return true;
}

void ZQTextLinesPane::paint(cairo_t* cr, const Colors& colors) {
  const double h = ZQTextLinesList::kRowHeight;
  const double width = std::max(0.0, viewport_.width - kBarRoom);
  ev::TextStyle style = rowStyle();
  style.color = colors.text;
  const auto [first, last] = rowsInView();
  const std::size_t from = selectionStart(), to = selectionEnd();
  for (std::size_t r = first; r < last; ++r) {
    const double y = static_cast<double>(r) * h - offset_;
    const std::size_t start = lines_->rowStart(r);
    const std::string_view text = lines_->row(r);
    // The selected part of the row; a selection that runs on past the row's
    // end takes the row's line end too, shown as a blank's width.
    if (from < to && from <= start + text.size() && to > start) {
      const std::size_t a = from > start ? from - start : 0;
      const std::size_t b = std::min(to - start, text.size());
      const double x0 = xOf(r, a);
      double x1 = xOf(r, b);
      if (to > start + text.size()) x1 += ev::measureText(" ", rowStyle()).width;
      if (x1 > x0) {
        cairo_set_source_rgba(cr, colors.selection.r, colors.selection.g, colors.selection.b, colors.selection.a);
        cairo_rectangle(cr, kInset + x0, y, x1 - x0, h);
        cairo_fill(cr);
      }
    }
    pen_->draw(cr, text, style, ev::TextAlign::Start, kInset, y, width - kInset, h);
  }
  ev::paintThinScrollBar(cr, *bar_, {viewport_.width - kBarRoom, 0, kBarRoom, viewport_.height});
  // The rows in view are on the screen: the rest are cut from the next turn on.
  if (!lines_->allCut() && !cutting_.isActive()) cutOn();
}

void ZQTextLinesPane::cutOn() {
  // A step of some 0.2 ms, so that input and frames go on between steps.
  constexpr std::size_t kStep = std::size_t{256} << 10;
  // Risk: the timer captures this; it is a member, cancelled with the pane.
  cutting_ = engine::async::Timer::run(engine::async::Millis{0}, [this] {
    // Each step runs over at least 256 KiB, so 10 MiB take about 40 turns. The timer is set again
    // only while text is left; the last step gives the bar the extent it may still lack.
    if (lines_->cutFurther(kStep)) {
      cutOn();
    } else {
      settleBar();
    }
  });
}

ZQJsonTree::ZQJsonTree(Value root) : root_(std::move(root)) {
  // The first two levels start open: the nodes are numbered in the order
  // the rows come, and those of depth 0 and 1 are marked open.
  std::size_t counter = 0;
  struct Walk {
    // Counts nodes in the same order as flatten(), each container before its members, and the two
    // have to agree or the marks would open other nodes. For {"a":{"b":{"c":1}},"d":[2]} the
    // numbers are root 0, a 1, b 2, c 3, d 4 and the item 5; 0, 1 and 4 start open.
    static void mark(const Value& v, int depth, std::size_t& counter, std::set<std::size_t>& open) {
      const std::size_t id = counter++;
      if (v.isMapLike()) {
        if (depth < 2) open.insert(id);
        for (const auto& [key, member] : v.asMapLike()) mark(member, depth + 1, counter, open);
      } else if (v.isList()) {
        if (depth < 2) open.insert(id);
        for (const auto& item : *v.asList()) mark(item, depth + 1, counter, open);
      }
    }
  };
  Walk::mark(root_, 0, counter, open_);
  counter = 0;
  flatten(root_, "", 0, counter);
}

void ZQJsonTree::toggle(std::size_t row) {
  if (row >= rows_.size()) return;
  const Row& r = rows_[row];
  if (r.kind != Kind::object && r.kind != Kind::array) return;
  // erase() gives 0 for a node that was closed, and then it is opened. Nodes further in keep their
  // marks, so reopening a container shows them as they were. `r` refers into rows_, so its node is
  // used before the rows are cleared.
  if (!open_.erase(r.node)) open_.insert(r.node);
  rows_.clear();
  std::size_t counter = 0;
  flatten(root_, "", 0, counter);
}

void ZQJsonTree::flatten(const Value& value, const std::string& key, int depth, std::size_t& counter) {
  const std::size_t id = counter++;
  Row row{.depth = depth, .key = key, .node = id};
  // The numbers of a closed container's nodes are counted all the same, so
  // that each node keeps its number.
  auto skip = [&counter](const Value& v, auto&& self) -> void {
    if (v.isMapLike()) {
      for (const auto& [k, m] : v.asMapLike()) {
        ++counter;
        self(m, self);
      }
    } else if (v.isList()) {
      for (const auto& item : *v.asList()) {
        ++counter;
        self(item, self);
      }
    }
  };
  if (value.isMapLike()) {
    row.kind = Kind::object;
    row.open = open_.contains(id);
    // The count is set for open containers as well as closed ones.
    row.value = "{" + std::to_string(value.asMapLike().size()) + "}";
    rows_.push_back(row);
    for (const auto& [k, member] : value.asMapLike()) {
      if (row.open) {
        flatten(member, k, depth + 1, counter);
      } else {
        ++counter;
        skip(member, skip);
      }
    }
    return;
  }
  if (value.isList()) {
    row.kind = Kind::array;
    row.open = open_.contains(id);
    row.value = "[" + std::to_string(value.asList()->size()) + "]";
    rows_.push_back(row);
    std::size_t index = 0;
    for (const auto& item : *value.asList()) {
      if (row.open) {
        flatten(item, std::to_string(index), depth + 1, counter);
      } else {
        ++counter;
        skip(item, skip);
      }
      ++index;
    }
    return;
  }
  if (value.isNull()) {
    row.kind = Kind::null;
    row.value = "null";
  } else if (value.isBool()) {
    row.kind = Kind::boolean;
    row.value = value.asBool() ? "true" : "false";
  } else if (value.isNum()) {
    row.kind = Kind::number;
    row.value = jsonEncode(value);
  } else {
    row.kind = Kind::text;
    // Encoded as JSON, so a line break in the string shows as an escape and the value stays on one
    // line.
    row.value = jsonEncode(Value(value.toString()));
  }
  rows_.push_back(row);
}

}  // namespace tavrix

namespace tavrix {

namespace {

engine::view::ViewPtr jsonTreeRow(const ZQJsonTree::Row& r, std::function<void()> toggle) {
  namespace ev = engine::view;
  using Kind = ZQJsonTree::Kind;
  const bool container = r.kind == Kind::object || r.kind == Kind::array;
  std::vector<ev::TextSpan> spans;
  // A scalar gets two blanks in place of the arrow and its blank, which lines up the keys in the
  // monospace font.
  spans.push_back({.text = container ? (r.open ? "\u25BE " : "\u25B8 ") : "  "});
  if (!r.key.empty()) {
    spans.push_back({.text = r.key, .style = {.color = ev::Color::rgb(0x8e24aa)}});
    spans.push_back({.text = ": "});
  }
  ev::TextStyle value{};
  switch (r.kind) {
    case Kind::text: value.color = ev::Color::rgb(0x2e7d32); break;
    case Kind::number: value.color = ev::Color::rgb(0x1565c0); break;
    case Kind::boolean:
    case Kind::null: value.color = ev::Color::rgb(0xef6c00); break;
    default: value.color = ev::Color::rgb(0x757575); break;
  }
  spans.push_back({.text = r.value, .style = value});
  // Wrapping is off because the list gives every row the same fixed height.
  ev::ViewPtr text =
      ev::RichText({.spans = std::move(spans), .style = {.size = ZQTextLinesList::kTextSize}, .wrap = false});
  ev::ViewPtr line = ev::Padding({.padding = {.left = 16.0 * r.depth}, .child = text});
  if (!container) return line;
  return ev::Gesture({.child = line, .onTap = std::move(toggle)});
}

}  // namespace

engine::view::ViewPtr ZQJsonTreeList::make(std::shared_ptr<const ZQJsonTree> tree,
                                           std::function<void(std::size_t row)> toggle) {
  namespace ev = engine::view;
  // Read before the tree is moved into the item builder. The count is fixed for this view, so
  // after a toggle the owner has to build it again to match the new rows.
  const std::size_t count = tree->rows().size();
  return material::ZQMonospaceFont::make(
      {.child = ev::ListView({.itemCount = count,
                              .itemExtent = ZQTextLinesList::kRowHeight + 2,
                              .itemBuilder = [tree = std::move(tree), toggle = std::move(toggle)](
                                                 ev::BuildContext&, std::size_t i) -> ev::ViewPtr {
                                // The index passed on is a position among the present rows, not a
                                // node number, and it means another node once a row above it opens
                                // or closes.
                                return jsonTreeRow(tree->rows()[i], [toggle, i] { toggle(i); });
                              }})});
}

}  // namespace tavrix
