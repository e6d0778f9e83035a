#pragma once

// The outermost frame of the desktop that each customer edition builds: its
// bar at the top, its drawer of applications at the left and its body (the
// desktop frame with the tab container) filling the rest. The drawer slides
// in over the content, or, with the scaffold model's fixedDrawer, stands
// beside it (drawerWidth wide: 250, or 62.5 as a strip of icons). Rebuilt
// whenever the scaffold model notifies; the model's isDrawerOpen follows a
// sliding drawer. A sliding drawer holds the keyboard focus while it is open;
// Escape closes it, as a click beside it does.
//
// With openDrawerAtStart the drawer opens one second after the scaffold was
// first shown, unless it is open by then. focusBar puts the keyboard focus
// on the bar's first control (where a page that went had it).

#include <memory>

#include "engine/async/timer.h"
#include "engine/view/focus_node.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQScaffoldParams {
  engine::view::KeyPtr key{};
  // A ZQAppBar.
  engine::view::ViewPtr appBar{};
  engine::view::ViewPtr drawer{};
  engine::view::ViewPtr body{};
  bool openDrawerAtStart = false;
};

class ZQScaffold final : public engine::view::ParamsView<ZQScaffold, ZQScaffoldParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  static constexpr engine::async::Millis kOpenDrawerDelay{1000};
};

class ZQScaffoldState final : public engine::view::State<ZQScaffold> {
 public:
  void initState() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  bool isDrawerOpen() const { return drawerOpen_; }
  void openDrawer() { ON_DrawerChanged(true); }
  void closeDrawer() { ON_DrawerChanged(false); }
  void focusBar() { barFocus_->requestFocus(); }

 private:
  void ON_DrawerChanged(bool open);

  bool drawerOpen_ = false;
  std::shared_ptr<engine::view::FocusNode> barFocus_ = std::make_shared<engine::view::FocusNode>();
  engine::async::ScopedTimer opening_;
};

}  // namespace tavrix
