/*
 * Lays out a backdrop of coloured boxes from one static table. ZQDesktopBackground turns each
 * table entry into a ZQDesktopBackgroundRow, and each row makes one equally flexible box per
 * colour. Stretching is decided in the outer build(), which wraps expanding rows in Expanded,
 * while a fixed height is applied inside the row itself.
 */
#include "ui/scaffold/desktop/zq_desktop_background.h"

#include "engine/view/layout_views.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

const ZQWidgetFactory::Registration kDesktopBackgroundRegistration("zq-desktop-background", [](const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQDesktopBackground>(key);
});

ev::Color c(std::uint32_t rgb) { return ev::Color::rgb(rgb); }

}  // namespace

const std::vector<ZQDesktopBackgroundInfo>& ZQDesktopBackground::pattern() {
  static const std::vector<ZQDesktopBackgroundInfo> bands{
      {.expand = true, .colors = {c(0xFBD9D6), c(0xCCF1FF), c(0xFBD9D6), c(0xCCF1FF)}},
      {.expand = true, .colors = {c(0xFBD9D6), c(0xBEDCF9), c(0xBEDCF9), c(0xCCF1FF)}},
      {.expand = true, .colors = {c(0xFBD9D6), c(0xCCF1FF), c(0xFBD9D6), c(0xCCF1FF)}},
      {.expand = false, .height = 42, .colors = {c(0xED2E1C), c(0x00ADF0), c(0x005CB2), c(0x00ADF0)}},
  };
  return bands;
}

ev::ViewPtr ZQDesktopBackgroundRow::build(ev::BuildContext&) const {
  std::vector<ev::ViewPtr> blocks;
  for (const auto& color : colors) blocks.push_back(ev::Expanded({.child = ev::DecoratedBox({.color = color})}));
  auto row = ev::Row({.children = std::move(blocks)});
  // A height of 0 leaves the size to the parent, so the bare row is returned; the last band's 42
  // takes the SizedBox path below.
  if (height <= 0) return row;
  return ev::SizedBox({.height = height, .child = row});
}

ev::ViewPtr ZQDesktopBackground::build(ev::BuildContext&) const {
  std::vector<ev::ViewPtr> rows;
  for (const auto& band : pattern()) {
    // An expanding band is passed as 0 even if its entry has a height, so no SizedBox works
    // against the Expanded around it.
    auto row = std::make_shared<const ZQDesktopBackgroundRow>(band.expand ? 0 : band.height, band.colors);
    rows.push_back(band.expand ? ev::Expanded({.child = row}) : row);
  }
  return ev::Column({.children = std::move(rows)});
}

}  // namespace tavrix
