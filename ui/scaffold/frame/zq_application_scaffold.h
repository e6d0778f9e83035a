#pragma once

// The frame every application lays itself out with: an application bar with
// its caption, a menu button for its drawer and its actions; its body; an
// optional floating action button in the bar, centred in the room between
// the caption's start and the actions, so that it covers neither; its
// drawer, sliding in from the left; and the slide-out area at the right
// edge, where the application's open slide-out shows.
//
//   ZQApplicationScaffold::make({.caption = view().caption(context),
//                                .actions = {addButton},
//                                .body = list,
//                                .slideout = store.findById(id)->info->childApp ... ->componentRef,
//                                .roomForCloseButton = !scaffold.fixedDrawer()})
//
// The slide-out area opens after the first frame when the scaffold starts
// with a slide-out, and whenever it is given another one; it closes when the
// slide-out goes, through doCloseDrawerOrSlideout, or by a click beside a
// slide-out that is not modal. The drawer opens only through the menu
// button (or openDrawer) and closes by a click beside it. The surrounding
// scaffold model's isDrawerOpen and isSlideoutOpen follow both.
//
// The drawer sees a copy of the scaffold model whose drawer is neither fixed
// nor icons only; the slide-out a copy that carries its description's modal
// and fullWidth.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/view/focus_node.h"
#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix {

struct ZQApplicationScaffoldParams {
  engine::view::KeyPtr key{};
  // The application's caption (its ZQApplicationComponentMixin::caption).
  ZQCaptionFunction caption{};
  std::vector<engine::view::ViewPtr> actions{};
  engine::view::ViewPtr body{};
  engine::view::ViewPtr drawer{};
  // The drawer's width; kDrawerWidth when none is given.
  std::optional<double> drawerWidth{};
  // The component of the application's open slide-out.
  engine::view::ViewPtr slideout{};
  engine::view::ViewPtr floatingActionButton{};
  // The menu button opens the drawer.
  bool menuEnabled = false;
  // The actions keep 64 pixels free at the right (for the tab container's
  // close button) instead of 20.
  bool roomForCloseButton = false;
  // Told when the slide-out area opens (true) or closes (false).
  std::function<void(bool open)> onSlideoutChanged{};
};

class ZQApplicationScaffold final
    : public engine::view::ParamsView<ZQApplicationScaffold, ZQApplicationScaffoldParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  static constexpr double kBarHeight = 56;
  static constexpr double kDrawerWidth = 250;
};

class ZQApplicationScaffoldState final : public engine::view::State<ZQApplicationScaffold> {
 public:
  void initState() override;
  void didUpdateView(const ZQApplicationScaffold& oldView) override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  bool isDrawerOpen() const { return drawerOpen_; }
  bool isSlideoutOpen() const { return slideoutOpen_; }
  // Opens the drawer unless it is open or there is none.
  void openDrawer();
  // Closes the drawer when it is open, else the slide-out area.
  void doCloseDrawerOrSlideout();
  // Closes the slide-out area when it is open, whether or not the drawer is.
  void closeSlideout();

 private:
  void ON_DrawerChanged(bool open);
  void ON_SlideoutChanged(bool open);
  engine::view::ViewPtr renderAppBar(engine::view::BuildContext& context);
  // The ink of the bar's icons: the one given where it reads on the bar,
  // else black or white.
  static engine::view::ColorRef barIcons(const engine::view::ColorRef& ink);
  engine::view::ViewPtr renderMenuIcon();
  engine::view::ViewPtr renderActions();
  engine::view::ViewPtr renderDrawer();
  engine::view::ViewPtr renderSlideout(engine::view::BuildContext& context);

  bool drawerOpen_ = false;
  bool slideoutOpen_ = false;
  // Around the floating action button; whether it had the focus when the
  // slide-out opened.
  std::shared_ptr<engine::view::FocusNode> buttonFocus_ = std::make_shared<engine::view::FocusNode>();
  bool refocusButton_ = false;
};

}  // namespace tavrix
