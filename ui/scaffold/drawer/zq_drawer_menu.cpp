/*
 * Draws a drawer menu in two halves: a scrolling list of entries on the left and, for an entry
 * with sub-items, a panel with an arrow on the right. A tap either toggles that panel through
 * layout_ or runs the entry's action and closes an open panel. The panel's place comes from
 * positions_, which is worked out after a frame because it needs the height of the laid-out
 * header. slide_ drives layout(), which records panelTop_ so that the next move starts where the
 * panel stands. Listeners set in initState bring in changes of scroll, active application, locale
 * and scaffold.
 */
#include "ui/scaffold/drawer/zq_drawer_menu.h"

#include <cairo.h>

#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/palette.h"
#include "engine/view/pointer_views.h"
#include "engine/view/scroll_view.h"
#include "ui/kit/material/zq_ink_response.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_tooltip.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/frame/scaffold_look.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

constexpr double kItem = ZQDrawerMenuLayout::kItemHeight;
const ev::Color kPressed = ev::Color::rgb(0xCFD8DC);
const ev::Color kDrawerLineGrey = ev::Color::rgb(0x9E9E9E);

// Only a fixed drawer can be reduced to icons; without a scaffold model the full entries are
// drawn.
bool iconsOnlyMode(ev::BuildContext& context) {
  auto scaffold = context.maybeRead<ZQScaffoldModel>();
  return scaffold && scaffold->fixedDrawer() && scaffold->fixedDrawerOnlyIcons();
}

// An entry's ink: the theme's, unless it does not read on the ground (a
// theme's dark drawer under light text, the dark theme's light grey mark of
// the active entry under white).
ev::ColorRef readable(ev::ColorRef ink, ev::ColorRef ground) {
  // Ink that the palette cannot resolve is returned as it is, because there is no concrete colour
  // to compare with the ground.
  const auto shown = ev::Palette::current().resolve(ink);
  if (!shown) return ink;
  return ev::ColorRef(scaffold_look::readableOn(*shown, ground));
}

}  // namespace

std::optional<ZQDrawerSubMenuItem> ZQDrawerSubMenuItem::render(material::ZQIcons icon, ZQApplicationInfoPtr info,
                                                               std::function<std::string()> label, ZQDrawerClick onClick,
                                                               bool visible) {
  // An invisible item becomes nullopt, so a caller can list it in place and leave the filtering to
  // whoever takes the list.
  if (!visible) return std::nullopt;
  return ZQDrawerSubMenuItem{.icon = icon, .info = std::move(info), .label = std::move(label), .onClick = std::move(onClick)};
}

std::optional<ZQDrawerMenuItem> ZQDrawerMenuItem::render(material::ZQIcons icon, ZQApplicationInfoPtr info,
                                                         std::function<std::string()> label, ZQDrawerClick onClick,
                                                         bool visible, std::vector<std::optional<ZQDrawerSubMenuItem>> subMenuItems,
                                                         ev::ViewPtr labelWidget) {
  if (!visible) return std::nullopt;
  // The sub-items arrive as optionals and are stored as plain items, so the code that draws and
  // counts them needs no check for hidden ones.
  return ZQDrawerMenuItem{.icon = icon,
                          .info = std::move(info),
                          .label = std::move(label),
                          .onClick = std::move(onClick),
                          .subMenuItems = compact(std::move(subMenuItems)),
                          .labelWidget = std::move(labelWidget)};
}

ev::ViewPtr applicationDrawerMenu(ev::BuildContext& context, const std::string& caption,
                                  std::vector<ZQDrawerMenuItem> items, double width, bool arrowOnCanvas) {
  const auto& colors = ZQMaterialTheme::of(context).colors;
  // Half the width, because the list under the header takes only the left half of the menu; the
  // rest is kept for the sub-menu panel.
  ev::ViewPtr header = ev::SizedBox(
      {.width = width / 2,
       .height = 56,
       .child = ev::DecoratedBox({.color = colors.secondary,
                                  .borderColor = ev::Color::rgb(0x000000),
                                  .borderWidth = 1,
                                  .sides = {.top = false, .right = false, .bottom = true, .left = false},
                                  .child = ev::Center(ev::Text(caption, {.color = colors.onSecondary, .size = 18}))})});
  // Left unset, the arrow falls back to white in colors(), unless the theme's drawer-menu record
  // gives a background, which wins over both.
  std::optional<ev::ColorRef> arrow;
  if (arrowOnCanvas) arrow = colors.canvas;
  // The menu places its layers with explicit heights, so it has to be told the height it gets. The
  // builder runs after this function has returned and possibly more than once: it therefore owns
  // its values and copies the items into each menu it makes.
  return ev::LayoutBuilder({.builder = [header, items = std::move(items), canvas = colors.canvas, arrow, width](
                                           ev::BuildContext&, ev::Size size) -> ev::ViewPtr {
    return ZQDrawerMenu::make({.header = header,
                               .items = items,
                               .backgroundColor = canvas,
                               .arrowColor = arrow,
                               .width = width,
                               .height = size.height});
  }});
}

std::unique_ptr<ev::StateBase> ZQDrawerMenu::createState() const { return std::make_unique<detail::ZQDrawerMenuState>(); }

namespace detail {

void ZQDrawerMenuState::initState() {
  items_ = view().params.items;
  // The header has no measured height yet, so the entries are placed as if it were 0 high; the
  // callback at the end of this method puts that right.
  positions_ = ZQDrawerMenuLayout::positions(0, items_.size());
  // The panel's place is worked out without the scroll offset, so it would no longer stand beside
  // its entry once the list moves. The check for -1 spares a rebuild on every scroll step while no
  // panel is open.
  scrollListener_ = scroll_->addListener([this] {
    if (layout_.selected() != -1) setState([this] { layout_.close(); });
  });
  store_ = context().maybeRead<ZQApplicationsStore>();
  // The entry of the active tab is drawn in bold: another active tab draws
  // the entries anew.
  storeListening_.listen(store_, [this] {
    // No active application counts as an empty id here, so closing the last one is also seen as a
    // change. A notification that leaves the id as it was causes no rebuild.
    const auto active = store_->activeId().value_or(std::string());
    if (active != shownActiveId_) setState([this, active] { shownActiveId_ = active; });
  });
  // Starting from the current id keeps the first notification from rebuilding when nothing has
  // changed.
  if (store_) shownActiveId_ = store_->activeId().value_or(std::string());
  scaffold_ = context().maybeRead<ZQScaffoldModel>();
  // An empty setState is enough: the labels are functions called again on each build, and build()
  // puts the new locale into its key.
  localeListening_.listen(context().maybeRead<material::ZQLocaleModel>(), [this] { setState([] {}); });
  if (scaffold_) {
    // The scaffold decides between icons and full entries, so a change rebuilds the menu. The
    // header is measured again once that new layout stands.
    scaffoldListener_ = scaffold_->addListener([this] {
      setState([] {});
      postFrameCallback([this] { getPositions(); });
    });
  }
  // The header has bounds only after it has been laid out, so measuring waits for the end of the
  // frame.
  postFrameCallback([this] { getPositions(); });
}

void ZQDrawerMenuState::didUpdateView(const ZQDrawerMenu&) {
  const std::size_t before = items_.size();
  // The items are replaced even if their number is the same, so that new labels and actions take
  // effect. The panel and the positions depend on index and count alone: swapping 5 entries for 5
  // others keeps both, while going from 5 to 6 closes the panel and measures anew.
  items_ = view().params.items;
  if (items_.size() == before) return;
  layout_.close();
  positions_ = ZQDrawerMenuLayout::positions(0, items_.size());
  postFrameCallback([this] { getPositions(); });
}

void ZQDrawerMenuState::dispose() {
  // The callbacks capture this, so they must be removed before the state goes away.
  scroll_->removeListener(scrollListener_);
  if (scaffold_) scaffold_->removeListener(scaffoldListener_);
  localeListening_.reset();
  storeListening_.reset();
}

void ZQDrawerMenuState::getPositions() {
  // The key finds the header wherever it is mounted. While it is not mounted or has no bounds, the
  // positions known so far stay in use.
  auto* header = headerKey_->currentContext();
  const auto bounds = header ? header->bounds() : std::nullopt;
  if (!bounds) return;
  setState([this, height = bounds->height] { positions_ = ZQDrawerMenuLayout::positions(height, items_.size()); });
}

void ZQDrawerMenuState::openSubDrawer(int index) {
  const bool wasOpen = layout_.selected() >= 0;
  // Read before the toggle, because the rebuild overwrites panelTop_. It holds the place last
  // drawn, even halfway through a slide, so an interrupted move goes on from there without a jump.
  const double from = panelTop_;
  setState([this, index] { layout_.toggle(index); });
  // A panel that moves to another entry slides there; one that opens stands
  // at its place at once.
  if (wasOpen && layout_.selected() >= 0) {
    // layout() interpolates from here to the new place: moving from 100 to 212, a progress of 0.25
    // draws the panel at 100 + 112 * 0.25 = 128.
    slideFrom_ = from;
    slide_.setProgress(0);
    slide_.forward();
  } else {
    // At 1 layout() takes the final place directly, so a slideFrom_ left from an earlier move has
    // no effect.
    slide_.setProgress(1);
  }
}

void ZQDrawerMenuState::closeSubDrawer() {
  // Closing is a toggle of the entry that is already open; the check keeps -1, which stands for
  // none, from being toggled.
  if (layout_.selected() >= 0) openSubDrawer(layout_.selected());
}

void ZQDrawerMenuState::ON_ItemTap(int index) {
  const auto& item = items_[static_cast<std::size_t>(index)];
  // An entry with sub-items does not run its own action: a tap on it only opens, moves or closes
  // the panel.
  if (!item.subMenuItems.empty()) {
    openSubDrawer(index);
    return;
  }
  item.action();
  closeSubDrawer();
}

void ZQDrawerMenuState::ON_SubMenuItemTap(const ZQDrawerSubMenuItem& item) {
  item.action();
  closeSubDrawer();
}

bool ZQDrawerMenuState::isActive(const ZQApplicationInfoPtr& info) const {
  // A menu without a store, an entry without application info and a store without an active id all
  // count as not active.
  if (!store_ || !info || !store_->activeId()) return false;
  auto active = store_->findById(*store_->activeId());
  // The tags are compared and not the pointers, so an entry matches even if its info is another
  // object than the one the store holds.
  return active && active->info && active->info->uniqueTag() == info->uniqueTag();
}

// The menu's colours: the theme's drawer-menu record first, then the
// menu's own, then white (a grey 0xFF9E9E9E for the lines under entries).
ZQDrawerMenuState::Colors ZQDrawerMenuState::colors(ev::BuildContext& context) const {
  const auto& params = view().params;
  const auto& record = ZQMaterialTheme::dataOf(context).extensions.drawerMenu;
  const auto& names = ZQMaterialTheme::of(context).colors;
  // Background and arrow follow the theme together, so that they match; the divider is decided on
  // its own. A record that sets only the divider colour leaves background and arrow to the menu's
  // parameters.
  const bool themed = record && record->backgroundColor;
  const ev::Color white = ev::Color::rgb(0xFFFFFF);
  return Colors{
      .background = themed ? names.drawerMenuBackground : params.backgroundColor.value_or(white),
      .arrow = themed ? ev::ColorRef(*record->backgroundColor) : params.arrowColor.value_or(white),
      .divider = record && record->dividerColor ? names.drawerMenuDivider : params.lineColor.value_or(kDrawerLineGrey)};
}

// One entry: an ink surface of full width and 56 high with a bottom line.
ev::ViewPtr choiceItem(ev::ColorRef divider, double width, ev::ViewPtr row, std::function<void()> onTap,
                       std::optional<ev::ColorRef> background) {
  // Without a background the box adds only its bottom line and the drawer's own colour shows
  // through, which is how inactive main entries are drawn.
  auto box = ev::DecoratedBox({.color = background,
                               .borderColor = divider,
                               .borderWidth = 1,
                               .sides = {.top = false, .right = false, .bottom = true, .left = false},
                               .child = ev::SizedBox({.width = width, .height = kItem, .child = std::move(row)})});
  // Lit in the pressed colour while pressed.
  return material::ZQInkResponse::make({.onPressed = std::move(onTap), .child = box, .highlightColor = ev::ColorRef(kPressed)});
}

ev::ViewPtr ZQDrawerMenuState::entry(ev::BuildContext& context, const ZQDrawerMenuItem& item, int index, bool iconsOnly) {
  const auto& style = ZQMaterialTheme::of(context);
  // With a menu width of 600 an entry is 300 wide: 75 for the icon, 60 for the arrow if there are
  // sub-items, and the remaining 165 for the label.
  const double width = view().params.width / 2;
  const bool active = isActive(item.info);
  // The ink is checked against the ground it really stands on: the selection colour for the active
  // entry, the drawer's background for the others.
  const ev::ColorRef fg = active ? readable(style.colors.drawerMenuItemOnSelected, style.colors.drawerMenuItemSelected)
                                 : readable(style.colors.drawerMenuItemForeground, colors(context).background);
  const std::string label = item.label ? item.label() : std::string();
  ev::ViewPtr icon = material::ZQIcon::make({.icon = item.icon, .color = fg, .size = 24});
  std::vector<ev::ViewPtr> row;
  if (iconsOnly) {
    // The label moves into a tooltip, which holds its own copy of the text, and the arrow for
    // sub-items is left out.
    row.push_back(ev::SizedBox({.width = width, .child = ev::Center(material::ZQTooltip::make({.message = [label] { return label; }, .child = icon}))}));
  } else {
    row.push_back(ev::SizedBox({.width = width / 4, .child = ev::Center(icon)}));
    // A labelWidget replaces the text entirely, so the ink and the bold weight of the active entry
    // do not reach it.
    row.push_back(ev::Expanded({.child = item.labelWidget ? item.labelWidget
                                                          : ev::Text(label, {.color = fg, .weight = active ? 700 : 0})}));
    if (!item.subMenuItems.empty()) {
      row.push_back(ev::SizedBox({.width = width / 5,
                                  .child = ev::Center(material::ZQIcon::make({.icon = material::ZQIcons::arrowRight,
                                                                    .color = style.colors.drawerMenuItemArrow,
                                                                    .size = 24}))}));
    }
  }
  // The tap handler keeps the index and not the item, so it acts on what items_ holds at that
  // place when the tap comes.
  return choiceItem(colors(context).divider, width, ev::Row({.children = std::move(row), .crossAlign = ev::CrossAlign::Center}),
                    [this, index] { ON_ItemTap(index); },
                    active ? std::optional<ev::ColorRef>(style.colors.drawerMenuItemSelected) : std::nullopt);
}

ev::ViewPtr ZQDrawerMenuState::subEntry(ev::BuildContext& context, const ZQDrawerSubMenuItem& item, bool iconsOnly) {
  const auto& style = ZQMaterialTheme::of(context);
  // The 10 taken off are the strip in which the arrow stands, so a menu width of 600 gives
  // sub-entries of 290.
  const double width = view().params.width / 2 - 10;
  const bool active = isActive(item.info);
  // Sub-entries are filled with a colour of their own even when inactive, so their ink is checked
  // against that and not against the drawer's background.
  const ev::ColorRef fg = active ? readable(style.colors.drawerMenuItemOnSelected, style.colors.drawerMenuItemSelected)
                                 : readable(style.colors.drawerMenuItemForeground, style.colors.drawerMenuItemBackground);
  const std::string label = item.label ? item.label() : std::string();
  ev::ViewPtr icon = material::ZQIcon::make({.icon = item.icon, .color = fg, .size = 24});
  std::vector<ev::ViewPtr> row{ev::SizedBox({.width = iconsOnly ? 15.0 : 20.0})};
  if (iconsOnly) {
    row.push_back(material::ZQTooltip::make({.message = [label] { return label; }, .child = icon}));
  } else {
    row.push_back(icon);
    row.push_back(ev::SizedBox({.width = 20}));
    row.push_back(ev::Expanded({.child = ev::Text(label, {.color = fg, .weight = active ? 700 : 0})}));
  }
  // The tap handler owns a copy of the item, so it stays valid even if items_ is replaced before
  // the tap.
  return choiceItem(colors(context).divider, width, ev::Row({.children = std::move(row), .crossAlign = ev::CrossAlign::Center}),
                    [this, item] { ON_SubMenuItemTap(item); },
                    active ? style.colors.drawerMenuItemSelected : style.colors.drawerMenuItemBackground);
}

ev::ViewPtr ZQDrawerMenuState::build(ev::BuildContext& context) {
  // Keyed by the locale: another language lays the menu out anew.
  const std::string localeName = localeListening_ ? localeListening_->locale() : std::string();
  // While the panel slides, the controller calls layout() with its progress, so the movement needs
  // no setState of its own.
  return ev::AnimatedBuilder({.key = ev::key("drawer-menu-" + localeName),
                              .controller = &slide_,
                              .builder = [this](ev::BuildContext& c, double t, const ev::ViewPtr&) { return layout(c, t); }});
}

ev::ViewPtr ZQDrawerMenuState::layout(ev::BuildContext& context, double slide) {
  const auto& params = view().params;
  const Colors menuColors = colors(context);
  const bool iconsOnly = iconsOnlyMode(context);
  const double half = params.width / 2;
  // The line between the halves and the panel's frame take the menu's own line colour or grey; the
  // theme's divider colour applies only to the lines under the entries.
  const ev::ColorRef line = params.lineColor ? *params.lineColor : ev::ColorRef(kDrawerLineGrey);

  std::vector<ev::ViewPtr> entries;
  for (std::size_t i = 0; i < items_.size(); ++i) entries.push_back(entry(context, items_[i], static_cast<int>(i), iconsOnly));
  // The column gets its full height, so that the list can scroll when it is taller than the
  // drawer: 10 entries of 56 make 560.
  auto list = ev::ScrollView({.child = ev::SizedBox({.height = kItem * static_cast<double>(items_.size()),
                                                     .child = ev::Column({.children = std::move(entries)})}),
                              .controller = scroll_});
  // The key lets getPositions() measure the header. A missing header becomes an empty view under
  // the same key, so there is still something to look up.
  auto header = ev::Builder({.key = headerKey_, .builder = [header = params.header](ev::BuildContext&) {
                               return header ? header : ev::Empty();
                             }});
  // These two layers are there in every case; panelOpen below takes a third one as the sign of an
  // open panel, so a new permanent layer must change that test too.
  std::vector<ev::ViewPtr> layers{
      ev::Positioned({.left = 0, .top = 0, .width = half, .height = params.height,
                      .child = ev::DecoratedBox({.color = menuColors.background,
                                                 .child = ev::Column({.children = {header, ev::Expanded({.flex = 7, .child = list})}})})}),
      ev::Positioned({.left = half - 1, .top = 0, .width = 1, .height = params.height, .child = ev::DecoratedBox({.color = line})}),
  };

  const int selected = layout_.selected();
  // The selection survives an update that keeps the number of entries, so the entry now at that
  // index may have no sub-items and must be checked again.
  if (selected >= 0 && static_cast<std::size_t>(selected) < items_.size() && !items_[static_cast<std::size_t>(selected)].subMenuItems.empty()) {
    const auto& item = items_[static_cast<std::size_t>(selected)];
    // An index without a known position is placed as if its entry stood at the top.
    const double entryTop = static_cast<std::size_t>(selected) < positions_.size() ? positions_[static_cast<std::size_t>(selected)] : 0;
    const auto place = ZQDrawerMenuLayout::panel(entryTop, item.subMenuItems.size(), params.height);
    // Sliding from where it stood to its place.
    panelTop_ = slide >= 1 ? place.top : slideFrom_ + (place.top - slideFrom_) * slide;
    std::vector<ev::ViewPtr> subs;
    for (const auto& sub : item.subMenuItems) subs.push_back(subEntry(context, sub, iconsOnly));
    auto frame = ev::DecoratedBox({.borderColor = line, .borderWidth = 1, .child = ev::Column({.children = std::move(subs)})});
    // The arrow's fill at 70 % opacity.
    const ev::Color arrow = ev::Palette::current().resolve(menuColors.arrow).value_or(ev::Color::rgb(0xFFFFFF));
    // The painter runs later, so it owns the resolved colour. The triangle points left at the
    // entry: at 10 by 56 its corners are (0, 28), (10, 0) and (10, 56).
    auto arrowView = ev::Paint({.painter = [arrow](cairo_t* cr, double w, double h) {
                                  cairo_move_to(cr, 0, h / 2);
                                  cairo_line_to(cr, w, 0);
                                  cairo_line_to(cr, w, h);
                                  cairo_close_path(cr);
                                  cairo_set_source_rgba(cr, arrow.r, arrow.g, arrow.b, 0.7);
                                  // The path is preserved because the stroke below outlines the
                                  // same triangle, this time with the colour's own alpha.
                                  cairo_fill_preserve(cr);
                                  cairo_set_source_rgba(cr, arrow.r, arrow.g, arrow.b, arrow.a);
                                  cairo_set_line_width(cr, 1);
                                  cairo_stroke(cr);
                                },
                                .width = 10,
                                .height = kItem});
    // The arrow is placed inside the panel's own stack, so arrowTop counts from the top of the
    // panel and the arrow travels with it during a slide. The frame begins at 10, where the base
    // of the arrow ends.
    layers.push_back(ev::Positioned({.left = half, .top = panelTop_, .width = half, .height = place.height,
                                     .child = ev::Stack({.children = {
                                                             ev::Positioned({.left = 10, .top = 0, .width = half - 10, .height = place.height, .child = frame}),
                                                             ev::Positioned({.left = 0, .top = place.arrowTop, .width = 10, .height = kItem, .child = arrowView}),
                                                         }})}));
  }
  // The main list fills the drawer; only an open sub-menu reaches beyond it,
  // over what lies beside the drawer.
  const bool panelOpen = layers.size() > 2;
  return ev::SizedBox({.width = panelOpen ? params.width : half, .height = params.height,
                       .child = ev::Stack({.children = std::move(layers)})});
}

}  // namespace detail

}  // namespace tavrix
