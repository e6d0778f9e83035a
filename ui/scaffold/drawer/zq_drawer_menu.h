#pragma once

// The two-level action menu of a drawer: a scrolling list of main entries in
// the left half under a fixed header; an entry runs its action or, with
// sub-entries, opens a panel of them in the right half, level with it, with
// an arrow pointing at it (ZQDrawerMenuLayout decides where). The entry whose
// application is the active tab is highlighted. In the scaffold's fixed
// icons-only mode entries show their icons, with the label as tooltip.
//
//   ZQDrawerMenu::make({.header = logo, .items = compact({
//       ZQDrawerMenuItem::render(ZQIcons::users, usersInfo, [] { return "Users"; }, launch, isAdmin)})})

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/animation.h"
#include "engine/view/key.h"
#include "engine/view/listenable.h"
#include "engine/view/params_view.h"
#include "engine/view/scroll_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/drawer/zq_drawer_menu_layout.h"

namespace tavrix {

class ZQApplicationsStore;
class ZQScaffoldModel;

using ZQDrawerClick = std::function<void(const ZQApplicationInfoPtr& info)>;

// A sub-entry: an icon and a label in a row.
struct ZQDrawerSubMenuItem {
  material::ZQIcons icon = material::ZQIcons::circle;
  ZQApplicationInfoPtr info{};
  std::function<std::string()> label{};
  ZQDrawerClick onClick{};

  // None when not visible.
  static std::optional<ZQDrawerSubMenuItem> render(material::ZQIcons icon, ZQApplicationInfoPtr info,
                                                   std::function<std::string()> label, ZQDrawerClick onClick, bool visible);
  void action() const {
    if (onClick) onClick(info);
  }
};

struct ZQDrawerMenuItem {
  material::ZQIcons icon = material::ZQIcons::circle;
  ZQApplicationInfoPtr info{};
  std::function<std::string()> label{};
  ZQDrawerClick onClick{};
  std::vector<ZQDrawerSubMenuItem> subMenuItems{};
  // Replaces the label when given.
  engine::view::ViewPtr labelWidget{};

  static std::optional<ZQDrawerMenuItem> render(material::ZQIcons icon, ZQApplicationInfoPtr info,
                                                std::function<std::string()> label, ZQDrawerClick onClick, bool visible,
                                                std::vector<std::optional<ZQDrawerSubMenuItem>> subMenuItems = {},
                                                engine::view::ViewPtr labelWidget = nullptr);
  void action() const {
    if (onClick) onClick(info);
  }
};

// The items that are shown (render gives none for the others).
template <class T>
std::vector<T> compact(std::vector<std::optional<T>> items) {
  std::vector<T> out;
  for (auto& item : items) {
    if (item) out.push_back(std::move(*item));
  }
  return out;
}

struct ZQDrawerMenuParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr header{};
  std::vector<ZQDrawerMenuItem> items{};
  std::optional<engine::view::ColorRef> backgroundColor{};
  std::optional<engine::view::ColorRef> arrowColor{};
  std::optional<engine::view::ColorRef> lineColor{};
  double width = 500;
  double height = 600;
};

class ZQDrawerMenu final
    : public engine::view::ParamsView<ZQDrawerMenu, ZQDrawerMenuParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

// An application's drawer of commands: its caption in a band across the
// menu's left half, lined black below, over the entries, the whole as high as
// the room the frame gives it. With `arrowOnCanvas` the sub-menu's arrow takes
// the page's ground instead of white.
engine::view::ViewPtr applicationDrawerMenu(engine::view::BuildContext& context, const std::string& caption,
                                            std::vector<ZQDrawerMenuItem> items, double width,
                                            bool arrowOnCanvas = false);

namespace detail {

class ZQDrawerMenuState final : public engine::view::State<ZQDrawerMenu> {
 public:
  void initState() override;
  // A menu built again takes its new entries; it keeps its open sub-menu
  // while the number of entries stays.
  void didUpdateView(const ZQDrawerMenu& oldView) override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  void openSubDrawer(int index);
  void closeSubDrawer();
  void getPositions();
  int selected() const { return layout_.selected(); }

 private:
  void ON_ItemTap(int index);
  void ON_SubMenuItemTap(const ZQDrawerSubMenuItem& item);
  // The menu with the open panel `slide` of its way to its place.
  engine::view::ViewPtr layout(engine::view::BuildContext& context, double slide);
  engine::view::ViewPtr entry(engine::view::BuildContext& context, const ZQDrawerMenuItem& item, int index, bool iconsOnly);
  engine::view::ViewPtr subEntry(engine::view::BuildContext& context, const ZQDrawerSubMenuItem& item, bool iconsOnly);
  bool isActive(const ZQApplicationInfoPtr& info) const;
  struct Colors {
    engine::view::ColorRef background, arrow, divider;
  };
  Colors colors(engine::view::BuildContext& context) const;

  std::shared_ptr<ZQApplicationsStore> store_;
  std::shared_ptr<ZQScaffoldModel> scaffold_;
  std::vector<ZQDrawerMenuItem> items_;
  std::vector<double> positions_;
  ZQDrawerMenuLayout layout_;
  std::shared_ptr<engine::view::ScrollController> scroll_ = std::make_shared<engine::view::ScrollController>();
  std::shared_ptr<engine::view::GlobalKey> headerKey_ = std::make_shared<engine::view::GlobalKey>();
  engine::view::ListenerId scrollListener_ = 0;
  engine::view::ListenerId scaffoldListener_ = 0;
  engine::view::ListenerBinding<material::ZQLocaleModel> localeListening_;
  engine::view::ListenerBinding<ZQApplicationsStore> storeListening_;
  // The active tab the entries were last drawn for.
  std::string shownActiveId_;
  // The open panel's slide to another entry (200 ms) and where it started;
  // where the panel stood when last built.
  engine::view::AnimationController slide_{*this, {.duration = std::chrono::milliseconds(200)}};
  double slideFrom_ = 0;
  double panelTop_ = 0;
};

}  // namespace detail

}  // namespace tavrix
