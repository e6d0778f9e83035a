#pragma once

// The top of an edition's drawer and the button that opens the drawer.
//
// ZQEditionDrawerHeader: in the full drawer the edition's logo, 80 wide in a
// header of 168 (40 in one of 112 with icons only), whose tap opens the
// dashboard with the user's contents (whatever the dashboard entry's gate);
// in the basic drawer a bar of 56 with the product's title.
//
// ZQEditionMenuIcon: the application bar's leading button; enabled while the
// controller's menu-icon gate is open, a press opens the drawer unless a
// slide-out is open.

#include "engine/view/view.h"

namespace tavrix {

class ZQEditionDrawerHeader final : public engine::view::StatelessView {
 public:
  static constexpr double kRowHeight = 56;

  explicit ZQEditionDrawerHeader(engine::view::KeyPtr key = {}) : StatelessView(std::move(key)) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  // The logo header's height and the logo's width.
  static double logoHeaderHeight(bool iconsOnly) { return (iconsOnly ? 2 : 3) * kRowHeight; }
  static double logoWidth(bool iconsOnly) { return iconsOnly ? 40 : 80; }
};

class ZQEditionMenuIcon final : public engine::view::StatelessView {
 public:
  explicit ZQEditionMenuIcon(engine::view::KeyPtr key = {}) : StatelessView(std::move(key)) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  static void ON_OpenDrawer(engine::view::BuildContext& context);
};

}  // namespace tavrix
