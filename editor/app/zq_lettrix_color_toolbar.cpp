/*
 * Lays out a colour book chooser, a colour popup and the document's swatches around one starting
 * colour, which is read once when the state is set up and also decides the first book. Picks from
 * the popup and the swatches share one callback and go straight to the host. A change of book
 * stays inside: it updates the state, then reaches the popup through its key and opens it.
 */
#include "editor/app/zq_lettrix_color_toolbar.h"

#include "colours/colors/colors.h"
#include "colours/vo/color_table.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/components/color/zq_color_popup.h"
#include "ui/components/color/zq_color_swatches.h"
#include "ui/components/color/zq_color_table_name_combo_box.h"

namespace tavrix::lettrix {

namespace ev = engine::view;

namespace {

class ToolbarState final : public ev::State<ZQLettrixColorToolbar> {
 public:
  void initState() override {
    hex_ = view().params.color.value_or("000000");
    // Without a given colour, "000000" is looked up. A colour that belongs to no book starts the
    // chooser at Named.
    const ColorTable* book = hex2table(hex_);
    colorspace_ = book ? book->value : Colorspace::Named;
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    auto picked = [this](const std::string& hex) {
      if (view().params.onSelected) view().params.onSelected(hex);
    };
    auto divider = [] { return ev::SizedBox({.width = 1.0, .height = 48.0, .child = ev::DecoratedBox({.color = ev::Color{0.6, 0.6, 0.6, 1}})}); };
    return ev::Row({.children = {ev::Spacer(),
                                 material::ZQColorTableNameComboBox::make(
                                     {.colorspace = colorspace_, .onChanged = [this](Colorspace c) { changeBook(c); }}),
                                 divider(),
                                 material::ZQColorPopup::make({.key = popupKey_, .colorspace = colorspace_, .hex = hex_, .onChanged = picked}),
                                 divider(),
                                 material::ZQColorSwatches::make(
                                     {.colors = view().params.documentColors, .width = 504, .hex = hex_, .framed = true, .onChanged = picked}),
                                 ev::Spacer()},
                    .spacing = 8,
                    .crossAlign = ev::CrossAlign::Center});
  }

 private:
  void changeBook(Colorspace colorspace) {
    setState([this, colorspace] { colorspace_ = colorspace; });
    // Runs after the current handler has finished. Book and colour are set before open(), so the
    // popup opens on the new book. The book is read from the field, so a later change made before
    // this runs is the one that counts.
    engine::async::scheduleMicrotask(guard_.bind([this] {
      auto* popup = popupKey_->currentState<material::ZQColorPopupState>();
      if (!popup) return;
      popup->setColorspace(colorspace_);
      popup->setHex(hex_);
      auto opening = popup->open();
      (void)opening;
    }));
  }

  std::string hex_;
  Colorspace colorspace_ = Colorspace::Named;
  // Made once for the life of the state: changeBook() must look the popup up by the very key that
  // build() gave it.
  std::shared_ptr<ev::GlobalKey> popupKey_ = std::make_shared<ev::GlobalKey>();
  engine::async::LifetimeGuard guard_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQLettrixColorToolbar::createState() const { return std::make_unique<ToolbarState>(); }

}  // namespace tavrix::lettrix
