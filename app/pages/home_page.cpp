/*
 * Lays out the home shell around whichever part is active. HomePage is the outer frame and
 * receives the active branch as its container; homePart makes the view for a route, and the parts
 * wrap their content in HomeBasePage, which adds the title bar. ZQRouterModel links the two sides:
 * the menu reads the sibling routes and the current route from it, and the title bar reads the
 * route again for icon and title. Choosing an entry marks it in the menu's own state, then sends
 * the page router to the route's path.
 */
#include "app/pages/home_page.h"

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/pages/page_controls.h"
#include "colours/models/color.h"
#include "core/extensions/color_extension.h"
#include "app/pages/zq_shell_components.h"
#include "app/router/app_route.h"
#include "app/router/session_router.h"
#include "app/router/zq_router_model.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/reactive/zq_selector.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/page_router.h"
#include "engine/view/params_view.h"
#include "engine/view/pointer_views.h"
#include "engine/view/scroll_view.h"
#include "engine/view/text_editing_controller.h"
#include "ui/kit/common/zq_press_states.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/shell/zq_color_scheme_example.h"
#include "ui/kit/shell/zq_customer_theme_picker.h"
#include "ui/kit/shell/zq_text.h"
#include "ui/kit/shell/zq_dark_mode_toggle_button.h"
#include "ui/kit/shell/zq_divider.h"
#include "ui/kit/shell/zq_locale_picker.h"
#include "ui/kit/shell/zq_scaffold.h"
#include "ui/kit/shell/zq_text_field.h"
#include "ui/kit/trevano/zq_trevano_logo.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {
namespace {

namespace view = engine::view;
using view::ViewPtr;

constexpr const char* kApplicationName = "ZQ - tavrix webshop";

// Wraps long lines; the parts also put explicit line breaks in the text.
ViewPtr heading(view::BuildContext& context, const std::string& text) {
  return view::Text({.text = text, .style = ZQShellTheme::of(context).metrics.typography.h4, .wrap = true});
}

// The customer's name at the top of the side bar.
class SideBarMenuHeader final : public view::StatelessView {
 public:
  // The name is handed to the logo view as its fallback builder, so the selector is built when the
  // logo view calls for it.
  ViewPtr build(view::BuildContext&) const override {
    return view::Padding({
        .padding = {.top = 20, .bottom = 20},
        .child = ZQTrevanoLogo::make({.fallback = [](view::BuildContext&) -> ViewPtr {
          return ZQSelector<ZQUserInfoModel, std::string>({
            .selector =
                [](ZQUserInfoModel& model) {
                  // A missing name and an empty one are treated alike: both give kApplicationName,
                  // so the header does not end up blank.
                  auto name = model.customerName();
                  return name && !name->empty() ? *name : std::string(kApplicationName);
                },
            .builder =
                [](view::BuildContext& context, ZQUserInfoModel&, const std::string& name) {
                  // A copy of the theme's style, so the heavier weight stays with this text.
                  view::TextStyle style = ZQShellTheme::of(context).metrics.typography.large;
                  style.weight = 600;
                  return view::Center(view::Text({.text = name, .style = style, .wrap = true}));
                },
          });
        }}),
    });
  }
};

// One entry of the side bar's menu: the route's icon and title on the side
// bar's active colour, whether hovered, focused or not. The selected entry
// carries a ring in the side bar's text colour, 2 pixels apart from it, and
// a bold title; an entry with the keyboard focus a fainter ring. A click, or
// Enter or Space while focused, chooses it.
struct SideBarEntryParams {
  view::KeyPtr key{};
  AppRoute route = AppRoute::dashboard;
  bool selected = false;
  // May be left empty; a press then does nothing.
  std::function<void()> onPressed{};
};

class SideBarEntry final : public view::ParamsView<SideBarEntry, SideBarEntryParams, view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<view::StateBase> createState() const override;
};

// Holds the press states between builds, which is why the entry is a stateful view although its
// parameters come from the menu.
class SideBarEntryState final : public view::State<SideBarEntry> {
 public:
  ViewPtr build(view::BuildContext& context) override {
    const auto& p = view().params;
    const auto& style = ZQShellTheme::of(context);
    view::TextStyle label = style.metrics.typography.large;
    label.color = style.colors.sidebarOnActive;
    if (p.selected) label.weight = 700;
    // An entry without a ring still has a border of the same width, fully transparent. Its size
    // therefore stays the same when it is selected or focused, and the menu does not shift.
    view::ColorRef ring = Color{0, 0, 0, 0};
    // Selection is tested first, so an entry that is both selected and focused shows the selected
    // ring.
    if (p.selected) {
      ring = style.colors.foreground;
    } else if (states_.focused) {
      ring = ColorExtension::scaleAlpha(ZQShellTheme::colorSchemeOf(context)->foreground, 0.5);
    }
    // Two nested boxes: the outer one draws the ring and its padding makes the 2 pixel gap, the
    // inner one carries the active colour. The title sits in an Expanded so that it takes the
    // width left beside the icon, and scrolls sideways when it is longer.
    auto surface = view::DecoratedBox({
        .borderColor = ring,
        .borderWidth = 2,
        .radius = 9,
        .padding = view::EdgeInsets::all(2),
        .child = view::DecoratedBox({
            .color = style.colors.sidebarActive,
            .radius = 6,
            .padding = view::EdgeInsets::symmetric(12, 8),
            .child = view::Row({.children = {std::make_shared<IconTheme>(IconThemeData{.size = 20, .color = label.color},
                                                                         shell::ZQIcon::make(icon(p.route))),
                                             view::Expanded({.child = shell::ZQTextExtension::scrollsSideways(
                                                                 view::Text(title(TavrixText::of(context), p.route), label))})},
                                .spacing = 10,
                                .crossAlign = view::CrossAlign::Center}),
        }),
    });
    view::GestureParams gesture{.child = std::move(surface)};
    view::FocusParams focus{.focusable = true};
    // Has to come before the two moves below, because wire works on gesture and focus while they
    // are still local values; once moved into the views they can no longer be filled in here.
    states_.wire(*this, gesture, focus, [this] {
      // The callback is looked up at the press, not captured at build time, so it belongs to the
      // entry's present view. The local copy keeps the function alive while it runs, even if the
      // call leads to that view being replaced.
      if (auto onPressed = view().params.onPressed) onPressed();
    });
    focus.child = view::Gesture(std::move(gesture));
    return view::Cursor({.shape = view::CursorShape::Pointer, .child = view::Focus(std::move(focus))});
  }

 private:
  ZQPressStates states_;
};

std::unique_ptr<view::StateBase> SideBarEntry::createState() const { return std::make_unique<SideBarEntryState>(); }

class SideBarMenu final : public view::StatefulView {
 public:
  std::unique_ptr<view::StateBase> createState() const override;
};

// Keeps the list of routes and the index of the marked one. selected_ is a position in siblings_,
// so the two are set together whenever the dependencies change; between those times choose moves
// the mark alone.
class SideBarMenuState final : public view::State<SideBarMenu> {
 public:
  // Takes the routes and the current one from the router model, which overwrites a mark set
  // earlier by choose. If the route is the third of the siblings, selected_ becomes 2.
  void didChangeDependencies() override {
    auto& context = this->context();
    auto& model = ReadContext::read<ZQRouterModel>(context);
    siblings_ = model.siblings(context);
    const AppRoute current = model.current(context);
    std::size_t index = 0;
    bool found = false;
    // The loop runs to the end, so if a route were listed twice the later position would count.
    for (std::size_t i = 0; i < siblings_.size(); ++i) {
      if (siblings_[i] == current) {
        index = i;
        found = true;
      }
    }
    // A current route outside the list is reported and the first entry is marked, since index is
    // still 0.
    if (!found) std::cerr << "ERROR: Current route " << toString(current) << " not found in sidebar siblings\n";
    selected_ = static_cast<int>(index);
  }

  ViewPtr build(view::BuildContext&) override {
    std::vector<ViewPtr> entries;
    for (std::size_t i = 0; i < siblings_.size(); ++i) {
      // The position serves as key, as the mark to compare with selected_ and as the argument of
      // choose, so the three agree for one build of the list.
      entries.push_back(SideBarEntry::make({.key = view::key(static_cast<int>(i)),
                                            .route = siblings_[i],
                                            .selected = static_cast<int>(i) == selected_,
                                            .onPressed = [this, i] { choose(i); }}));
    }
    return view::Column({.children = std::move(entries), .spacing = 10, .crossAlign = view::CrossAlign::Stretch});
  }

 private:
  // index must be a valid position in siblings_; build hands out positions from its own loop.
  void choose(std::size_t index) {
    // The mark moves first, so the menu shows the choice without waiting for the router to report
    // the new route.
    setState([this, index] { selected_ = static_cast<int>(index); });
    // The path is a slash followed by the route's name, so the router's paths for the home routes
    // must match these names.
    view::PageRouter::of(context()).go("/" + std::string(name(siblings_[index])));
  }

  std::vector<AppRoute> siblings_;
  int selected_ = 0;
};

std::unique_ptr<view::StateBase> SideBarMenu::createState() const { return std::make_unique<SideBarMenuState>(); }

// Avatar, name above groups, and the sign-out icon. The Expanded middle column takes the spare
// width and so pushes the icon to the right edge.
ViewPtr sideBarFooter() {
  return view::Padding({.padding = view::EdgeInsets::all(10),
                        .child = view::Row({.children = {webshop::ZQUserAvatar::make(),
                                                         view::Expanded({.child = view::Column({
                                                                             .children = {webshop::ZQUserName::make(),
                                                                                          webshop::ZQUserGroups::make()},
                                                                             .spacing = 2,
                                                                             .crossAlign = view::CrossAlign::Start,
                                                                         })}),
                                                         webshop::ZQLogoutIcon::make()},
                                            .spacing = 10,
                                            .crossAlign = view::CrossAlign::Center})});
}

// The side bar in its own colours (the primary-foreground colour with the
// customer's side-bar colour over it, ZQShellVariant::sidebar).
ViewPtr sideBar() {
  // There is no build context here, so the background is taken from the variant's palette by name.
  // The menu's Expanded fills the height between header and footer, which keeps the footer at the
  // bottom.
  const auto& colors = ZQShellPalette::namesOf(ZQShellVariant::sidebar);
  return ZQShellTheme::variant(
      ZQShellVariant::sidebar,
      view::DecoratedBox({.color = colors.background,
                          .child = view::SizedBox({.width = 260,
                                                   .child = view::Column({
                                                       .children = {std::make_shared<SideBarMenuHeader>(),
                                                                    view::Expanded({.child = view::Padding(
                                                                                        {.padding = view::EdgeInsets::all(10),
                                                                                         .child = std::make_shared<SideBarMenu>()})}),
                                                                    sideBarFooter()},
                                                       .crossAlign = view::CrossAlign::Stretch,
                                                   })})}));
}

// A part with a heading only.
class HeadingPart final : public view::StatelessView {
 public:
  explicit HeadingPart(std::string text) : text(std::move(text)) {}
  ViewPtr build(view::BuildContext& context) const override {
    return HomeBasePage::make({.content = heading(context, text)});
  }
  std::string text;
};

// Stateful for the sake of its log lines: the state holds no data, but it reports when the view is
// updated and when the part is taken down.
class AnalyticsPart final : public view::StatefulView {
 public:
  std::unique_ptr<view::StateBase> createState() const override;
};
class AnalyticsPartState final : public view::State<AnalyticsPart> {
 public:
  void didUpdateView(const AnalyticsPart&) override {
    engine::log::Logger::get("AnalyticsPage").info("didUpdateWidget");
  }
  void dispose() override { engine::log::Logger::get("AnalyticsPage").info("dispose"); }
  ViewPtr build(view::BuildContext& context) override {
    return HomeBasePage::make({.content = heading(context, "Analytics Content\nAdd your charts and analytics here")});
  }
};
std::unique_ptr<view::StateBase> AnalyticsPart::createState() const { return std::make_unique<AnalyticsPartState>(); }

class SettingsPart final : public view::StatefulView {
 public:
  std::unique_ptr<view::StateBase> createState() const override;
};
// Owns the text controller of the persistent field. The typed text lives in the controller, so it
// lasts as long as this state does and survives rebuilds.
class SettingsPartState final : public view::State<SettingsPart> {
 public:
  // Set once when the state starts. Doing this in build would overwrite the user's edits at the
  // next rebuild. The Dutch text says that this page must be persistent and edits must be kept.
  void initState() override { text_->setText("deze pagina moet persistent zijn (edits moeten bewaard blijven)"); }
  // The controller was created by this state, so it is released with it.
  void dispose() override { text_->dispose(); }
  ViewPtr build(view::BuildContext& context) override {
    const auto& texts = TavrixText::of(context);
    // Goes into the title bar through extras, not into the content. It is given no controller
    // here, unlike the field below, whose text this state holds.
    ViewPtr search = view::SizedBox(
        {.width = 240, .child = shell::ZQTextInput::make({.placeholder = std::string(texts.search())})});
    return HomeBasePage::make({
        .content = view::Column({.children = {heading(context, "Settings Panel\nAdd application settings here"),
                                              view::SizedBox({.width = 300,
                                                              .child = shell::ZQTextField::make({.controller = text_})}),
                                              ZQColorSchemeExample::make()},
                                 .spacing = 20,
                                 .crossAlign = view::CrossAlign::Start}),
        .extras = {search},
    });
  }

 private:
  std::shared_ptr<view::TextEditingController> text_ = std::make_shared<view::TextEditingController>();
};
std::unique_ptr<view::StateBase> SettingsPart::createState() const { return std::make_unique<SettingsPartState>(); }

}  // namespace

// The session router encloses the whole scaffold, side bar included. In the right-hand column the
// container takes the height that the divider and the bottom line leave, and the Spacer pushes the
// server time to the right.
ViewPtr HomePage::build(view::BuildContext&) const {
  return ZQSessionRouter::make(shell::ZQScaffold::make({.child = view::Row({
      .children = {sideBar(), pages::verticalDivider(),
                   view::Expanded({.child = view::Column({
                                       .children = {view::Expanded({.child = container_}), ZQDivider::make(),
                                                    view::Padding({.padding = view::EdgeInsets::all(5),
                                                                   .child = view::Row({.children = {view::Spacer(),
                                                                                                    webshop::ZQServerTime::make()}})})},
                                       .crossAlign = view::CrossAlign::Stretch,
                                   })})},
      .crossAlign = view::CrossAlign::Stretch,
  })}));
}

// The route comes from the router model and not from the part, so a part passes just its content
// and extras, and the bar follows the current route.
ViewPtr HomeBasePage::build(view::BuildContext& context) const {
  auto& model = ReadContext::read<ZQRouterModel>(context);
  const AppRoute route = model.current(context);
  view::TextStyle titleStyle = ZQShellTheme::of(context).metrics.typography.h4;
  titleStyle.weight = 700;
  // The title call returns a function, which is called at once to get the text in use for this
  // build. The Spacer after it moves the buttons to the right.
  std::vector<ViewPtr> bar{
      view::Row({.children = {std::make_shared<IconTheme>(IconThemeData{.size = 32}, shell::ZQIcon::make(icon(route))),
                              view::Text(model.title(context, route)(), titleStyle)},
                 .spacing = 10,
                 .crossAlign = view::CrossAlign::Center}),
      view::Spacer(),
      shell::ZQDarkModeToggleButton::make(),
      webshop::ZQTrevanoStylesheetButton::make(),
      ZQCustomerThemePicker::make(),
      shell::ZQLocalePicker::make(),
  };
  // Extras follow the locale picker in the order given, so the settings part's search field ends
  // up last in the bar.
  bar.insert(bar.end(), params.extras.begin(), params.extras.end());
  // The bar and the divider stay outside the scroll view, so they remain in place while long
  // content scrolls beneath them.
  return view::Column({
      .children = {view::Padding({.padding = view::EdgeInsets::all(20),
                                  .child = view::Row({.children = std::move(bar), .spacing = 10, .crossAlign = view::CrossAlign::Center})}),
                   ZQDivider::make(),
                   view::Expanded({.child = view::ScrollView({.child = view::Padding(
                                                                  {.padding = view::EdgeInsets::all(20),
                                                                   .child = view::Align({.x = 0, .y = 0,
                                                                                         .child = params.content})})})})},
      .crossAlign = view::CrossAlign::Stretch,
  });
}

// Makes a new view at each call; edits are kept in the states, not in these objects. A route
// without a part here gives an empty view, so a new home route needs its own case.
ViewPtr homePart(AppRoute route) {
  switch (route) {
    case AppRoute::dashboard:
      return std::make_shared<HeadingPart>("Welcome to your Dashboard");
    case AppRoute::analytics:
      return std::make_shared<AnalyticsPart>();
    case AppRoute::users:
      return std::make_shared<HeadingPart>("Users Management\nAdd user tables and management tools here");
    case AppRoute::products:
      return std::make_shared<HeadingPart>("Products Management\nAdd product listings and management here");
    case AppRoute::orders:
      return std::make_shared<HeadingPart>("Orders Management\nAdd order tracking and management here");
    case AppRoute::settings:
      return std::make_shared<SettingsPart>();
    default:
      return view::Empty();
  }
}

}  // namespace tavrix
