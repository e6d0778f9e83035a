#include "ui/components/color/zq_color_popup.h"

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "colours/colors/colors.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/view/basic_views.h"
#include "engine/view/canvas_view.h"
#include "engine/view/focus_node.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/overlay.h"
#include "engine/view/pointer_views.h"
#include "engine/view/scroll_view.h"
#include "ui/components/color/zq_color_models.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_ink_response.h"
#include "ui/kit/material/zq_label.h"

namespace tavrix::material {

namespace ev = engine::view;

namespace {

const engine::log::Logger& popupLogger() {
  static const engine::log::Logger& logger = engine::log::Logger::get("ZQColorPopup");
  return logger;
}

const ColorTable* bookOf(Colorspace colorspace) {
  for (const ColorTable* book : aCOLORS()) {
    if (book->name == nameOf(colorspace)) return book;
  }
  return nullptr;
}

// The groups of the dialog side by side, drawn in one area from one picture
// of their cells: a widget per group costs more than the drawing of all
// their cells. Tab gives the area the focus on the checked cell (else the
// first); the arrow keys move it through the cells, a frame showing where
// it is, and Enter or Space picks its colour.
class BookCells final : public ev::StatefulView {
 public:
  BookCells(const ColorTable& book, color_pickers::BookLayout layout, std::string hex,
            std::function<void(const std::string&)> onPicked, std::shared_ptr<ev::ScrollController> scroll)
      : StatefulView(nullptr),
        book(book),
        layout(std::move(layout)),
        hex(std::move(hex)),
        onPicked(std::move(onPicked)),
        scroll(std::move(scroll)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const ColorTable& book;
  const color_pickers::BookLayout layout;
  const std::string hex;
  const std::function<void(const std::string&)> onPicked;
  // The scroll view the area lies in, which follows the framed cell.
  const std::shared_ptr<ev::ScrollController> scroll;
};

class BookCellsState final : public ev::State<BookCells> {
 public:
  void initState() override {
    const auto& v = view();
    picture_ = std::make_shared<color_pickers::BookPicture>(v.book, v.layout, v.hex);
    for (std::size_t i = 0; i < v.book.colors.size(); ++i) {
      if (shortHex(v.book.colors[i]->hex) == shortHex(v.hex)) {
        cursor_ = i;
        break;
      }
    }
    // The frame shows while the area has the focus, and its cell comes
    // into view when the focus arrives.
    focus_->addListener([this] {
      moved();
      if (focus_->hasFocus()) follow();
    });
  }
  ev::ViewPtr build(ev::BuildContext&) override {
    const auto& v = view();
    const color_pickers::BookLayout layout = v.layout;
    return ev::Canvas({.painter = [this](cairo_t* cr, double, double) { paint(cr); },
                       .repaint = repaint_,
                       .focusNode = focus_,
                       .onPointer = [&book = v.book, layout, onPicked = v.onPicked](const ev::CanvasPointerEvent& e) {
                         if (e.kind != ev::CanvasPointerEvent::Kind::up || e.button != 1) return;
                         if (auto entry = layout.entryAt(e.x, e.y)) onPicked(book.colors[*entry]->hex);
                       },
                       .onKey = [this](const ev::KeyEvent& key) { return onKey(key); },
                       .width = layout.contentWidth(),
                       .height = layout.contentHeight(),
                       .tooltipAt = [&book = v.book, layout](double x, double y) {
                         auto entry = layout.entryAt(x, y);
                         return entry ? color_pickers::swatchLabel(book.colors[*entry]->hex) : std::string();
                       }});
  }

 private:
  void moved() { repaint_->setValue(repaint_->value() + 1); }
  bool onKey(const ev::KeyEvent& key) {
    const auto& v = view();
    const std::size_t count = v.book.colors.size();
    if (count == 0 || key.phase == ev::KeyPhase::up) return false;
    const std::size_t row = v.layout.cellsPerRow;
    std::size_t next = cursor_;
    if (key.name == "Right") {
      next = std::min(count - 1, cursor_ + 1);
    } else if (key.name == "Left") {
      next = cursor_ > 0 ? cursor_ - 1 : 0;
    } else if (key.name == "Down") {
      next = cursor_ + row < count ? cursor_ + row : cursor_;
    } else if (key.name == "Up") {
      next = cursor_ >= row ? cursor_ - row : cursor_;
    } else if (key.name == "Return" || key.name == "KP_Enter" || key.name == "space") {
      if (v.onPicked) v.onPicked(v.book.colors[std::min(cursor_, count - 1)]->hex);
      return true;
    } else {
      return false;
    }
    if (next != cursor_) {
      cursor_ = next;
      moved();
      follow();
    }
    return true;
  }
  // The top left corner of the cursor's cell in the area.
  ev::Point cellOf(std::size_t entry) const {
    const auto& layout = view().layout;
    std::size_t group = 0;
    while (group + 1 < layout.groups.size() && entry >= layout.firstEntry(group + 1)) ++group;
    const std::size_t at = entry - layout.firstEntry(group);
    return {layout.groupLeft(group) + static_cast<double>(at % layout.cellsPerRow) * color_pickers::BookLayout::kCell,
            static_cast<double>(at / layout.cellsPerRow) * color_pickers::BookLayout::kCell};
  }
  // Scrolls the framed cell into view, as little as it takes.
  void follow() {
    const auto& scroll = view().scroll;
    if (!scroll || scroll->viewportExtent() <= 0) return;
    const double top = cellOf(cursor_).y, bottom = top + color_pickers::BookLayout::kCell;
    if (top < scroll->offset()) {
      scroll->jumpTo(top);
    } else if (bottom > scroll->offset() + scroll->viewportExtent()) {
      scroll->jumpTo(bottom - scroll->viewportExtent());
    }
  }
  // The picture, and while the area has the focus a frame around the cell
  // it is on, in the colour that stands out from the cell.
  void paint(cairo_t* cr) {
    picture_->paint(cr);
    const auto& v = view();
    if (!focus_->hasFocus() || cursor_ >= v.book.colors.size()) return;
    const auto [x, y] = cellOf(cursor_);
    const RGB rgb = HEX2RGB(v.book.colors[cursor_]->hex);
    const bool light = 0.299 * rgb.red() + 0.587 * rgb.green() + 0.114 * rgb.blue() > 128;
    cairo_save(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgb(cr, light ? 0 : 1, light ? 0 : 1, light ? 0 : 1);
    cairo_rectangle(cr, x + 1, y + 1, color_pickers::BookLayout::kCell - 4, color_pickers::BookLayout::kCell - 4);
    cairo_stroke(cr);
    cairo_restore(cr);
  }

  std::shared_ptr<color_pickers::BookPicture> picture_;
  std::shared_ptr<ev::FocusNode> focus_ = std::make_shared<ev::FocusNode>();
  std::shared_ptr<ev::ValueNotifier<int>> repaint_ = std::make_shared<ev::ValueNotifier<int>>(0);
  std::size_t cursor_ = 0;
};

std::unique_ptr<ev::StateBase> BookCells::createState() const { return std::make_unique<BookCellsState>(); }

ev::ViewPtr bookGroups(const ColorTable& book, const color_pickers::BookLayout& layout, const std::string& hex,
                       const std::function<void(const std::string&)>& onPicked,
                       std::shared_ptr<ev::ScrollController> scroll) {
  return std::make_shared<const BookCells>(book, layout, hex, onPicked, std::move(scroll));
}

}  // namespace

ev::ViewPtr colorBookDialog(const ColorTable& book, const std::string& hex,
                            std::function<void(const std::string&)> onPicked) {
  const color_pickers::BookLayout layout = color_pickers::BookLayout::of(book.colors.size(), book.uiCellsPerRow, book.uiColumns);
  auto scroll = std::make_shared<ev::ScrollController>();
  return ev::Padding(
      {.padding = ev::EdgeInsets::all(24),
       // A book taller than the window (2,864 colours in 1280 x 768)
       // scrolls: every cell can be reached, and the arrow keys' frame
       // stays in view.
       .child = ev::Column({.children = {ev::Text(book.name, {.size = 20, .weight = 500}),
                                         ev::Flexible({.child = ev::ScrollView(
                                                           {.child = bookGroups(book, layout, hex, onPicked, scroll),
                                                            .controller = scroll,
                                                            .shrinkWrap = true})})},
                            .spacing = 20})});
}

std::unique_ptr<ev::StateBase> ZQColorPopup::createState() const { return std::make_unique<ZQColorPopupState>(); }

void ZQColorPopupState::initState() {
  hex_ = view().params.hex;
  colorTable_ = bookOf(view().params.colorspace);
}

ev::ViewPtr ZQColorPopupState::build(ev::BuildContext&) {
  std::string name = "--";
  if (colorTable_) {
    if (const std::string* found = colorTable_->hex2name.find(hex_)) name = *found;
  }
  // The arrow, the chip, a gap of 10 and the name.
  auto row = ev::Row({.children = {ZQDropdownArrow(), ZQLabel::make({.text = [hex = hex_] { return "#" + hex; }}),
                              ev::SizedBox({.width = 10}), ZQLabel::make({.text = [name] { return name; }})},
                 .crossAlign = ev::CrossAlign::Center});
  // A click, or Enter or Space while it has the keyboard focus, opens the book.
  return ZQInkResponse::make({.onPressed = [this] { open(); }, .child = row});
}

engine::async::Future<void> ZQColorPopupState::open() {
  ZQTracerMixin::trace(popupLogger());
  if (!colorTable_) co_return;
  const ColorTable& book = *colorTable_;
  const std::string current = hex_;
  auto picked = ev::showDialog<std::string>(context(), [&book, current](ev::BuildContext& dialog) {
    return colorBookDialog(book, current, [&dialog](const std::string& hex) { ev::closeDialog<std::string>(dialog, hex); });
  });
  const std::optional<std::string> result = co_await guard().bind(std::move(picked));
  if (!result) co_return;
  setState([&] { hex_ = *result; });
  if (view().params.onChanged) view().params.onChanged(*result);
}

void ZQColorPopupState::setHex(const std::string& hex) {
  setState([&] { hex_ = hex; });
}

void ZQColorPopupState::setColorspace(Colorspace colorspace) {
  setState([&] { colorTable_ = bookOf(colorspace); });
}

}  // namespace tavrix::material
