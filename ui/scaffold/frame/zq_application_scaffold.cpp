/*
 * Lays an application out as a stack of its page, its drawer and its slide-out, and keeps an open
 * flag for each of the latter two. ON_DrawerChanged and ON_SlideoutChanged are the only places
 * that set these flags; they also pass the new value to the scaffold model above, if there is one.
 * The life cycle methods compare the slide-out given with the one before and put the change off
 * until the running build is over. The render methods then read the flags together with the
 * current parameters.
 */
#include "ui/scaffold/frame/zq_application_scaffold.h"

#include <algorithm>
#include <utility>

#include "core/reactive/zq_provider.h"
#include "engine/async/scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/default_text_style.h"
#include "engine/view/interaction_views.h"
#include "engine/view/key_bindings.h"
#include "engine/view/layout_views.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/frame/scaffold_look.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// A copy of the scaffold model above context (a default one without) for
// the drawer or the slide-out below, owned by its provider.
ViewPtr provideScaffoldCopy(ev::KeyPtr key, ZQScaffoldModel::CopyWith changes, ViewPtr child) {
  // The changes are captured by value, because the provider calls create after this function has
  // returned.
  return ZQProvider<ZQScaffoldModel>::make(
      {.key = std::move(key),
       .create =
           [changes](ev::BuildContext& context) {
             auto above = ZQProvider<ZQScaffoldModel>::maybeOf(context);
             return above ? above->copyWith(changes) : ZQScaffoldModel().copyWith(changes);
           },
       .child = std::move(child),
       .disposeValue = true});
}

}  // namespace

std::unique_ptr<ev::StateBase> ZQApplicationScaffold::createState() const {
  return std::make_unique<ZQApplicationScaffoldState>();
}

void ZQApplicationScaffoldState::initState() {
  // The first build therefore shows the page without the slide-out, since slideoutOpen_ is still
  // false; the area opens with a later one.
  if (view().params.slideout) {
    context().addPostFrameCallback(guard().bind([this] { ON_SlideoutChanged(true); }));
  }
}

void ZQApplicationScaffoldState::didUpdateView(const ZQApplicationScaffold& oldView) {
  const auto& slideout = view().params.slideout;
  // Compares the pointers, not the contents: a slide-out view made anew counts as another one,
  // while the same one, once closed by the user, is not opened again by a mere rebuild.
  if (slideout == oldView.params.slideout) return;
  if (!slideout) {
    // The application rebuilt without its slide-out: the area closes.
    if (slideoutOpen_) engine::async::scheduleMicrotask(guard().bind([this] { ON_SlideoutChanged(false); }));
    return;
  }
  // The flag is read when the microtask runs. If slide-out A is open and B replaces it, nothing is
  // announced, as the area stays open and build shows B from the parameters. If the area was
  // closed, B opens it.
  engine::async::scheduleMicrotask(guard().bind([this] {
    if (!slideoutOpen_) ON_SlideoutChanged(true);
  }));
}

void ZQApplicationScaffoldState::openDrawer() {
  if (!drawerOpen_ && view().params.drawer && view().params.menuEnabled) ON_DrawerChanged(true);
}

void ZQApplicationScaffoldState::doCloseDrawerOrSlideout() {
  // One call closes one of them at most: with both open, the first call closes the drawer and the
  // second the slide-out.
  if (drawerOpen_) {
    ON_DrawerChanged(false);
  } else if (slideoutOpen_) {
    ON_SlideoutChanged(false);
  }
}

void ZQApplicationScaffoldState::closeSlideout() {
  if (slideoutOpen_) ON_SlideoutChanged(false);
}

void ZQApplicationScaffoldState::ON_DrawerChanged(bool open) {
  setState([&] { drawerOpen_ = open; });
  if (auto model = ZQProvider<ZQScaffoldModel>::maybeOf(context())) model->setIsDrawerOpen(open);
}

void ZQApplicationScaffoldState::ON_SlideoutChanged(bool open) {
  // The edit button goes while the slide-out it opened is shown: the focus
  // it had comes back to it (built anew) when the slide-out closes.
  if (open) {
    // Read before setState, as the rebuild takes the button away and its focus with it.
    refocusButton_ = buttonFocus_->hasFocus();
  } else if (std::exchange(refocusButton_, false)) {
    // Waits for the frame in which the button is back in the bar. The exchange has cleared the
    // flag, so one opening leads to one refocus at most: the button has the focus, opening sets
    // the flag, closing clears it and asks for the focus.
    postFrameCallback(guard().bind([this] { buttonFocus_->requestFocus(); }));
  }
  setState([&] { slideoutOpen_ = open; });
  if (auto model = ZQProvider<ZQScaffoldModel>::maybeOf(context())) model->setIsSlideoutOpen(open);
  // Comes last, so that a callback that reads isSlideoutOpen or the model finds the new state.
  if (view().params.onSlideoutChanged) view().params.onSlideoutChanged(open);
}

ev::ColorRef ZQApplicationScaffoldState::barIcons(const ev::ColorRef& ink) {
  return scaffold_look::readableOn(ink, scaffold_look::colors().applicationAppBar);
}

ViewPtr ZQApplicationScaffoldState::renderMenuIcon() {
  const auto& p = view().params;
  // The same condition as in openDrawer. Without a drawer the icon is grey and no button, but
  // keeps its square room, so the caption starts at the same place either way.
  if (!p.drawer || !p.menuEnabled) {
    return ev::SizedBox(
        {.width = ZQApplicationScaffold::kBarHeight,
         .child = ev::Center(material::ZQIcon::make({.icon = material::ZQIcons::menu, .color = scaffold_look::kInactive}))});
  }
  return ev::SizedBox(
      {.width = ZQApplicationScaffold::kBarHeight,
       .child = ev::Center(ev::Button(
           {.child = material::ZQIcon::make({.icon = material::ZQIcons::menu, .color = barIcons(scaffold_look::colors().applicationAppBarForeground)}),
            .onPressed = [this] { openDrawer(); },
            .flat = true}))});
}

ViewPtr ZQApplicationScaffoldState::renderActions() {
  const auto& p = view().params;
  std::vector<ViewPtr> row;
  for (std::size_t i = 0; i < p.actions.size(); ++i) {
    // Dividers stand between actions only: three actions give a row of five, one action gives no
    // divider.
    if (i > 0) row.push_back(scaffold_look::verticalDivider(Color::rgb(0xFFFFFF)));
    row.push_back(p.actions[i]);
  }
  return ev::Padding({.padding = {0, 0, p.roomForCloseButton ? 64.0 : 20.0, 0},
                      .child = ev::Row({.children = std::move(row), .crossAlign = ev::CrossAlign::Stretch})});
}

ViewPtr ZQApplicationScaffoldState::renderAppBar(ev::BuildContext& context) {
  const auto& caption = view().params.caption;
  auto title = ev::Text(caption ? (*caption)() : std::string(),
                        {.color = scaffold_look::colors().applicationAppBarForeground, .size = 20, .weight = 500});
  // The caption's share is expanded even when the text is empty, which keeps the actions at the
  // right edge.
  std::vector<ViewPtr> row{renderMenuIcon(), ev::Expanded({.child = ev::Align({.x = 0, .y = 0.5, .child = title})})};
  // The button between two equal rooms: centred between the caption's start
  // and the actions, inside the bar.
  if (const auto& fab = view().params.floatingActionButton) {
    row.push_back(ev::Center(ev::Focus({.child = fab, .focusNode = buttonFocus_})));
    row.push_back(ev::Expanded({.child = ev::Empty()}));
  }
  // In a dark theme the page's icon and text colours are meant for the dark
  // page: the actions' icons and texts take the bar's ink, as its caption and
  // menu icon do; in a light theme the page's. Either reads on the bar
  // (3:1 for icons, 4.5:1 for texts).
  const auto& colors = scaffold_look::colors();
  const bool dark = scaffold_look::isDark(context);
  // The icon colour is set in both themes, the text colour only in a dark one; in a light theme
  // the actions' texts inherit what the page uses.
  ViewPtr actions = IconTheme::make({.color = barIcons(dark ? colors.applicationAppBarForeground : colors.icon)}, renderActions());
  if (dark) actions = ev::DefaultTextStyle({.style = {.color = colors.applicationAppBarForeground}, .child = std::move(actions)});
  row.push_back(std::move(actions));
  return ev::SizedBox({.height = ZQApplicationScaffold::kBarHeight,
                       .child = ev::DecoratedBox({.color = scaffold_look::colors().applicationAppBar,
                                                  .child = ev::Row({.children = std::move(row)})})});
}

ViewPtr ZQApplicationScaffoldState::renderDrawer() {
  // No layer at all while closed: the drawer's views are built only while it is open.
  if (!drawerOpen_) return nullptr;
  const auto& p = view().params;
  auto panel = provideScaffoldCopy(nullptr, {.fixedDrawer = false, .fixedDrawerOnlyIcons = false},
                                   p.menuEnabled && p.drawer ? p.drawer : ev::Empty());
  // Escape closes it as a click beside it does.
  auto close = [this] { ON_DrawerChanged(false); };
  return scaffold_look::overScrim(
      close, scaffold_look::leftPanel(
                 p.drawerWidth.value_or(ZQApplicationScaffold::kDrawerWidth),
                 ev::KeyBindings({.bindings = {{"Escape", close}},
                                  .child = ev::DecoratedBox(
                                      {.color = scaffold_look::colors().drawerBackground, .child = panel})})));
}

ViewPtr ZQApplicationScaffoldState::renderSlideout(ev::BuildContext& context) {
  const auto& slideout = view().params.slideout;
  // Both are checked because the flag lags behind the parameters: when the slide-out goes, this
  // build already leaves it out, though the microtask clears the flag later.
  if (!slideout || !slideoutOpen_) return nullptr;
  ViewPtr content = slideout;
  auto store = ZQProvider<ZQApplicationsStore>::maybeOf(context);
  // Looked up by the address of the view, so it must be the very object the store knows. A
  // slide-out that is not found, or a missing store, shows it without a model copy of its own.
  if (auto info = store ? store->findForWidget(slideout.get()) : nullptr) {
    // Keyed by the component, so that a different slide-out gets a new provider and with it a
    // fresh copy carrying its own settings, instead of taking over the one before.
    content = provideScaffoldCopy(ev::key(info->componentId),
                                  {.fullWidthSlideout = info->fullWidth, .modalSlideout = info->modal}, slideout);
  }
  return scaffold_look::overScrim([this] { ON_SlideoutChanged(false); }, content);
}

ViewPtr ZQApplicationScaffoldState::build(ev::BuildContext& context) {
  const auto& p = view().params;
  auto page = ev::Column({.children = {renderAppBar(context),
                                       ev::Expanded({.child = ev::DecoratedBox({.color = scaffold_look::colors().applicationBackground,
                                                                                 .child = p.body ? p.body : ev::Empty()})})}});
  // Later children lie over earlier ones: the drawer covers the page, and the slide-out covers
  // both.
  return ev::Stack({.children = {page, renderDrawer(), renderSlideout(context)}});
}

}  // namespace tavrix
