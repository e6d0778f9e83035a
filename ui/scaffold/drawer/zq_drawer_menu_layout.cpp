#include "ui/scaffold/drawer/zq_drawer_menu_layout.h"

#include <algorithm>

namespace tavrix {

std::vector<double> ZQDrawerMenuLayout::positions(double headerHeight, std::size_t entries) {
  std::vector<double> out;
  out.reserve(entries);
  for (std::size_t i = 0; i < entries; ++i) out.push_back(headerHeight + static_cast<double>(i) * kItemHeight);
  return out;
}

ZQDrawerPanelPlacement ZQDrawerMenuLayout::panel(double entryTop, std::size_t subEntries, double menuHeight) {
  ZQDrawerPanelPlacement out;
  out.height = kItemHeight * static_cast<double>(subEntries);
  out.overflow = out.height > menuHeight - entryTop;
  const double shift = out.overflow ? out.height - kItemHeight : 0;
  // Never above the menu's top, where its first entries could not be
  // reached; the arrow stays level with the entry.
  out.top = std::max(0.0, entryTop - shift);
  out.arrowTop = entryTop - out.top;
  return out;
}

void ZQDrawerMenuLayout::toggle(int index) {
  previous_ = selected_ == -1 ? 0 : selected_;
  selected_ = index == selected_ ? -1 : index;
}

void ZQDrawerMenuLayout::close() {
  if (selected_ >= 0) toggle(selected_);
}

}  // namespace tavrix
