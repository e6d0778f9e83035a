#include "ui/components/color/zq_color_popup.h"

#include <memory>

#include "colours/colors/colors.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/view/basic_views.h"
#include "engine/view/canvas_view.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/pointer_views.h"
#include "engine/view/scroll_view.h"
#include "ui/components/color/zq_color_models.h"
#include "ui/kit/material/zq_dropdown.h"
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
// their cells.
ev::ViewPtr bookGroups(const ColorTable& book, const color_pickers::BookLayout& layout, const std::string& hex,
                       const std::function<void(const std::string&)>& onPicked) {
  auto picture = std::make_shared<color_pickers::BookPicture>(book, layout, hex);
  return ev::Canvas({.painter = [picture](cairo_t* cr, double, double) { picture->paint(cr); },
                     .focusable = false,
                     .onPointer = [&book, layout, onPicked](const ev::CanvasPointerEvent& e) {
                       if (e.kind != ev::CanvasPointerEvent::Kind::up || e.button != 1) return;
                       if (auto entry = layout.entryAt(e.x, e.y)) onPicked(book.colors[*entry]->hex);
                     },
                     .width = layout.contentWidth(),
                     .height = layout.contentHeight(),
                     .tooltipAt = [&book, layout](double x, double y) {
                       auto entry = layout.entryAt(x, y);
                       return entry ? color_pickers::swatchLabel(book.colors[*entry]->hex) : std::string();
                     }});
}

}  // namespace

ev::ViewPtr colorBookDialog(const ColorTable& book, const std::string& hex,
                            std::function<void(const std::string&)> onPicked) {
  const color_pickers::BookLayout layout = color_pickers::BookLayout::of(book.colors.size(), book.uiCellsPerRow, book.uiColumns);
  return ev::Padding(
      {.padding = ev::EdgeInsets::all(24),
       // A book taller than the window (2,864 colours in 1280 x 768)
       // scrolls: every cell can be reached.
       .child = ev::Column({.children = {ev::Text(book.name, {.size = 20, .weight = 500}),
                                         ev::Flexible({.child = ev::ScrollView(
                                                           {.child = bookGroups(book, layout, hex, onPicked),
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
  return ev::Cursor({.shape = ev::CursorShape::Pointer, .child = ev::Gesture({.child = row, .onTap = [this] { open(); }})});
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
