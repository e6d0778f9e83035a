/*
 * Shows the current colour's code and name as a clickable face and, while open, a floating list of
 * one colour book to choose from. The state holds the hex text, the book and the open flag.
 * Opening, closing and choosing change them inside setState, so that face and list are rebuilt
 * together.
 */
#include "ui/components/color/zq_color_combo_box.h"

#include "colours/colors/colors.h"
#include "engine/view/basic_views.h"
#include "engine/view/default_text_style.h"
#include "engine/view/floater.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/list_view.h"
#include "engine/view/pointer_views.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_material_colors.h"

namespace tavrix::material {

namespace ev = engine::view;

namespace {

class ZQColorComboBoxState final : public ev::State<ZQColorComboBox> {
 public:
  // The book is found by name. The loop runs on after a match, so the last of several books with
  // one name would be taken. Without a match colorTable_ stays null: the face shows "--" as the
  // name and the list cannot open.
  void initState() override {
    hex_ = view().params.hex;
    for (const ColorTable* book : aCOLORS()) {
      if (book->name == nameOf(view().params.colorspace)) colorTable_ = book;
    }
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    std::string name = "--";
    if (colorTable_) {
      if (const std::string* found = colorTable_->hex2name.find(hex_)) name = *found;
    }
    auto face = ev::Row({.children = {ZQDropdownArrow(), ZQLabel::make({.text = [hex = hex_] { return "#" + hex; }}),
                                      ev::SizedBox({.width = 10}), ZQLabel::make({.text = [name] { return name; }})},
                         .crossAlign = ev::CrossAlign::Center});
    face = ev::Cursor({.shape = ev::CursorShape::Pointer,
                       .child = ev::Gesture({.child = face, .onTap = [this] { setOpen(!open_); }})});
    return ev::Floater({.anchor = face,
                        .content = open_ ? menu() : nullptr,
                        .open = open_,
                        .placement = {.side = ev::FloaterSide::below, .align = ev::FloaterAlign::start},
                        .onDismiss = [this] { setOpen(false); }});
  }

 private:
  void setOpen(bool open) {
    // Only opening is guarded; closing goes through in every case. This test is what lets menu()
    // use the book without testing it.
    if (open && (!colorTable_ || colorTable_->colors.empty())) return;
    setState([&] { open_ = open; });
  }

  // The state changes before onChanged runs, so the callback finds the list closed and the new
  // colour in place. Choosing the current colour again is reported too.
  void choose(const std::string& hex) {
    setState([&] {
      open_ = false;
      hex_ = hex;
    });
    if (view().params.onChanged) view().params.onChanged(hex);
  }

  // Needs a book with at least one colour, so call it only while open_ is set.
  ev::ViewPtr menu() {
    const ColorTable& book = *colorTable_;
    const auto count = book.colors.size();
    auto list = ev::ListView(
        {.itemCount = count,
         .itemExtent = ZQColorComboBox::kRowHeight,
         .itemBuilder = [this, &book](ev::BuildContext&, std::size_t i) -> ev::ViewPtr {
           const ColorEntry& entry = *book.colors[i];
           // The comparison is on the text of the code. The current row's name is drawn at half
           // opacity, but the row can still be chosen.
           const bool current = entry.hex == hex_;
           auto row = ev::Row({.children = {ZQLabel::make({.text = [hex = entry.hex] { return "#" + hex; }}),
                                            ev::SizedBox({.width = 10}),
                                            ev::Opacity({.opacity = current ? 0.5 : 1.0,
                                                         .child = ZQLabel::make({.text = [n = entry.shortName] { return n; }})})},
                               .crossAlign = ev::CrossAlign::Center});
           return ev::Cursor({.shape = ev::CursorShape::Pointer,
                              .child = ev::Gesture({.child = ev::Padding({.padding = ev::EdgeInsets::symmetric(12, 0),
                                                                          .child = ev::SizedBox({.height = ZQColorComboBox::kRowHeight,
                                                                                                 .child = row})}),
                                                    .onTap = [this, hex = entry.hex] { choose(hex); }})});
         }});
    const ZQMaterialColors& colors = ZQMaterialPalette::namesOf(ZQMaterialVariant::popupMenu);
    // As high as its rows, up to kListHeight: three colours take 3 * kRowHeight if that is less,
    // and a longer book scrolls within kListHeight.
    const double height = std::min(ZQColorComboBox::kListHeight, static_cast<double>(count) * ZQColorComboBox::kRowHeight);
    auto box = ev::DecoratedBox({.color = colors.surface,
                                 .padding = ev::EdgeInsets::symmetric(0, 8),
                                 .child = ev::SizedBox({.width = 280, .height = height, .child = list})});
    return ev::DefaultTextStyle({.style = {.color = colors.onSurface, .size = 14}, .child = box});
  }

  std::string hex_;
  const ColorTable* colorTable_ = nullptr;
  bool open_ = false;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQColorComboBox::createState() const { return std::make_unique<ZQColorComboBoxState>(); }

}  // namespace tavrix::material
