/*
 * Turns an edition, its render gates and the current user into the drawer's menu, and builds it
 * again when the data behind it changes. build() listens to the root folders, the user and, for
 * cookie editions, the scaffold layout, then hands over to drawerMenu(). That asks the controller
 * for the gates, has the application payloads made, lets entries() choose and order the entries,
 * and renders them as menu items. In cookie editions the folder value and a set of gates also form
 * the menu's key, so a change in them gives a menu with fresh entries.
 */
#include "editions/scaffold/zq_edition_drawer.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "applications/dashboard/zq_dashboard_app_payload.h"
#include "core/json/json_object_v2.h"
#include "core/mixins/root_context.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "core/reactive/zq_selector.h"
#include "core/translations/tavrix_text.h"
#include "editions/scaffold/zq_customer_scaffold_model.h"
#include "editions/scaffold/zq_drawer_header.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_user.h"
#include "ui/components/indicators/zq_customer_storage_used_indicator.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/drawer/zq_drawer_menu.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;
using material::ZQIcons;

namespace {

// The file system application's parameters, keys in the order given.
std::string fileSystemPayload(bool readOnly, const std::string& path,
                              const std::vector<std::pair<std::string, Value>>& more) {
  // The read-only flag and the path go in first, then the caller's extra parameters, such as
  // "viewtype" or "fields".
  JsonObjectV2 payload;
  payload.set("readOnly", Value(readOnly));
  payload.set("path", Value(path));
  for (const auto& [key, value] : more) payload.set(key, value);
  return payload.toString();
}

// The range constructor turns each string into a Value; no texts give an empty list, not a null.
Value textList(const std::vector<std::string>& texts) {
  return Value(ValueList::make(std::vector<Value>(texts.begin(), texts.end())));
}

Value idList(const std::vector<std::int64_t>& ids) {
  return Value(ValueList::make(std::vector<Value>(ids.begin(), ids.end())));
}

// A caption of the catalogue: a plain text, or a counted one in the form
// for a count.
ZQEditionDrawerCaption textOf(std::string_view (TavrixText::*text)() const) {
  // Keeps a pointer to the catalogue's method rather than its text, so the language is chosen when
  // the caption is called, not when the entry is made.
  return [text](const TavrixText& t) { return std::string((t.*text)()); };
}
// The count is fixed here while the language stays open: a count of 2 asks for the plural form, as
// in the users entry, and 1 for the singular, as in the dashboard entry.
ZQEditionDrawerCaption countOf(std::string (TavrixText::*text)(long long) const, long long count) {
  return [text, count](const TavrixText& t) { return (t.*text)(count); };
}

// The unique part tells apart entries that start the same component: the file system application
// is used plainly and as "imagebank", "dna" and "dna-readonly".
ZQApplicationInfoPtr drawerInfo(const std::string& tag, const std::string& unique = {}, const std::string& payload = {}) {
  return ZQApplicationInfo::make({.componentTag = tag, .componentUnique = unique, .payload = payload});
}

// Entries with a false gate are left out.
void addIf(std::vector<ZQEditionDrawerEntry>& into, bool shown, ZQEditionDrawerEntry entry) {
  // The gate decides only whether the entry is kept; the caller has built it either way, so making
  // an entry must not rely on its gate being true.
  if (shown) into.push_back(std::move(entry));
}

// The edition's adminTools flag picks the gate for the customers entry: talvo_merisk sets it and
// gets the admin and customers entries together or not at all, while the other editions ask the
// customers gate.
std::vector<ZQEditionDrawerEntry> managementEntries(const ZQEdition& edition, const ZQRenderGates& g) {
  std::vector<ZQEditionDrawerEntry> out;
  if (edition.gates.adminTools) {
    addIf(out, g.shouldRenderAdminTools(),
          {.icon = ZQIcons::settings, .caption = textOf(&TavrixText::adminTools), .info = drawerInfo(tags::kAdminApp)});
    addIf(out, g.shouldRenderAdminTools(),
          {.icon = ZQIcons::customer, .caption = countOf(&TavrixText::customers, 2), .info = drawerInfo(tags::kCustomersApp)});
  } else {
    addIf(out, g.shouldRenderCustomers(),
          {.icon = ZQIcons::customer, .caption = countOf(&TavrixText::customers, 2), .info = drawerInfo(tags::kCustomersApp)});
  }
  // From here to the JSON import the entries have no gate of their own, as entries() shows the
  // whole group only when the management gate allows it.
  out.push_back({.icon = ZQIcons::user, .caption = countOf(&TavrixText::users, 2), .info = drawerInfo(tags::kUsersApp)});
  out.push_back({.icon = ZQIcons::userGroup, .caption = countOf(&TavrixText::userGroups, 2), .info = drawerInfo(tags::kUserGroupsApp)});
  out.push_back(
      {.icon = ZQIcons::userSettings, .caption = countOf(&TavrixText::userSettings, 2), .info = drawerInfo(tags::kUserSettingsApp)});
  out.push_back({.icon = ZQIcons::metadata,
                 .caption = countOf(&TavrixText::metadataDefinitions, 2),
                 .info = drawerInfo(tags::kMetadataDefinitionsApp)});
  out.push_back({.icon = ZQIcons::importExport,
                 .caption = countOf(&TavrixText::importDefinitions, 2),
                 .info = drawerInfo(tags::kImportDefinitionsApp)});
  out.push_back({.icon = ZQIcons::fileUpload, .caption = textOf(&TavrixText::jsonImport), .info = drawerInfo(tags::kJsonImportApp)});
  addIf(out, g.shouldRenderWebShop(),
        {.icon = ZQIcons::shoppingBasket, .caption = countOf(&TavrixText::webshopOrders, 2), .info = drawerInfo(tags::kShopOrdersApp)});
  return out;
}

// Neither entry is gated here; entries() decides on the group as a whole.
std::vector<ZQEditionDrawerEntry> metricsEntries() {
  return {{.icon = ZQIcons::queue, .caption = textOf(&TavrixText::queueMetrics), .info = drawerInfo(tags::kMetricsQueueApp)},
          {.icon = ZQIcons::server,
           .caption = textOf(&TavrixText::machineMetrics),
           .info = drawerInfo(tags::kMetricsMachineApp)}};
}

// Folds one value into a running hash. The seed is shifted and mixed in, so the order of the calls
// matters: the same values in another order normally give another result. The arithmetic is
// unsigned, so overflow simply wraps.
std::size_t combine(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// The full drawer: a hash of the root folders' ids and versions; the basic
// drawer: their number.
std::size_t rootFolderValue(const FoldersStore& folders, bool full) {
  // A null parent id asks for the folders at the top level.
  auto roots = folders.findByParentId(Value());
  // For the basic drawer, a change inside a root folder leaves this value as it was; adding or
  // removing one changes it.
  if (!full) return roots.size();
  // combine() depends on order, so the folders are sorted by id first. Otherwise the same folders
  // coming from the store in another order would look like a change.
  std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  // Without root folders the value stays 0.
  std::size_t value = 0;
  for (const auto& folder : roots) value = combine(value, folder->uniqueHash());
  return value;
}

}  // namespace

// Gathers what the entries need from the models, so that entries() can work on plain values. The
// model's customer configuration and user model must be set, as both are dereferenced at once; the
// files store may be null.
ZQEditionDrawerPayloads ZQEditionDrawerPayloads::of(const ZQCustomerScaffoldModel& model, const FilesStore* files) {
  const auto& configuration = *model.parts().customerConfiguration;
  const auto& user = *model.parts().userInfoModel;
  const std::vector<std::string> shopName{configuration.metaDnaFiliaalnaam()};
  std::vector<std::int64_t> ownShops;
  // Without a files store the list stays empty, and the own shops payload then carries an empty
  // "recordIds".
  if (files) ownShops = user.getUserDnaLinksRecordIds(*files);
  ZQDashboardAppPayload dashboard;
  dashboard.setWidgets(model.dashboardContents());
  // Stays empty when there is no user record or when its link field is null; otherwise it is the
  // link as text, which becomes the payload of the record editor.
  std::string ownShopRecord;
  if (auto record = user.user()) {
    const Value link = record->getField("userShopDnaLink");
    if (!link.isNull()) ownShopRecord = link.toString();
  }
  // The two shop payloads differ in their read-only flag alone. The own shops payload takes that
  // flag from the user: an inactive user gets true and so opens the records read-only.
  return {
      .imageBank = fileSystemPayload(false, configuration.folderBeeldbank(), {{"viewtype", Value("tile")}}),
      .shopDna = fileSystemPayload(false, configuration.folderDna(), {{"fields", textList(shopName)}}),
      .shopDnaReadOnly = fileSystemPayload(true, configuration.folderDna(), {{"fields", textList(shopName)}}),
      .ownShops = fileSystemPayload(!user.isActive(), configuration.folderDna(),
                                    {{"recordIds", idList(ownShops)}, {"fields", textList(shopName)}}),
      .dashboard = dashboard.toString(),
      .ownShopRecord = ownShopRecord,
      .ownShopRecordEntry = user.customerId().has_value() && user.hasUser(),
  };
}

// Works from its arguments alone, without context or stores. The order of the addIf calls is the
// order in the drawer, and it differs between the two kinds of edition.
std::vector<ZQEditionDrawerEntry> ZQEditionDrawer::entries(const ZQEdition& edition, const ZQRenderGates& g,
                                                           const ZQEditionDrawerPayloads& p) {
  // The entries used by both kinds of edition are made once up front; addIf takes its entry by
  // value, so passing one of them copies it and leaves the original whole.
  const ZQEditionDrawerEntry dashboard{.icon = ZQIcons::dashboard,
                                       .caption = countOf(&TavrixText::dashboards, 1),
                                       .info = drawerInfo(tags::kDashboardApp, "", p.dashboard)};
  // A group has sub-entries and no info of its own; drawerMenu() puts an empty info in its place.
  const ZQEditionDrawerEntry management{.icon = ZQIcons::settings,
                                        .caption = textOf(&TavrixText::management),
                                        .subEntries = managementEntries(edition, g)};
  const ZQEditionDrawerEntry metrics{
      .icon = ZQIcons::chart, .caption = textOf(&TavrixText::metrics), .subEntries = metricsEntries()};
  const ZQEditionDrawerEntry chat{
      .icon = ZQIcons::chatMessage, .caption = textOf(&TavrixText::chatroom), .info = drawerInfo(tags::kChatRoomApp)};
  const ZQEditionDrawerEntry files{.icon = ZQIcons::fileSystem,
                                   .caption = textOf(&TavrixText::filesAndFolders),
                                   .info = drawerInfo(tags::kFileSystemApp)};
  const ZQEditionDrawerEntry imageBank{.icon = ZQIcons::imagebank,
                                       .caption = textOf(&TavrixText::imagebank),
                                       .info = drawerInfo(tags::kFileSystemApp, "imagebank", p.imageBank)};
  const ZQEditionDrawerEntry shopDna{.icon = ZQIcons::dna,
                                     .caption = textOf(&TavrixText::shopDna),
                                     .info = drawerInfo(tags::kFileSystemApp, "dna", p.shopDna)};
  const ZQEditionDrawerEntry shopDnaReadOnly{
      .icon = ZQIcons::dna,
      .caption = textOf(&TavrixText::shopDnaReadOnly),
      .info = drawerInfo(tags::kFileSystemApp, "dna-readonly", p.shopDnaReadOnly)};
  const ZQEditionDrawerEntry shopCart{
      .icon = ZQIcons::shoppingCart, .caption = textOf(&TavrixText::shopCart), .info = drawerInfo(tags::kShopCartApp)};
  const ZQEditionDrawerEntry webShop{
      .icon = ZQIcons::shoppingBasket, .caption = textOf(&TavrixText::webshop), .info = drawerInfo(tags::kShopApp)};
  const ZQEditionDrawerEntry test{
      .icon = ZQIcons::devices, .caption = textOf(&TavrixText::testApplication), .info = drawerInfo(tags::kTestApp)};

  std::vector<ZQEditionDrawerEntry> out;
  // Cookie editions are finished within this block and return from it; what follows it is for
  // plain editions.
  if (edition.cookie()) {
    addIf(out, g.shouldRenderDashboard(), dashboard);
    // A manager sees the plural caption, anyone else the singular. Plain editions use the plural
    // for everyone.
    addIf(out, g.shouldRenderCampaign(),
          {.icon = ZQIcons::campaign, .caption = countOf(&TavrixText::packages, g.manager() ? 2 : 1), .info = drawerInfo(tags::kCampaignApp)});
    addIf(out, g.shouldRenderManagement(), management);
    addIf(out, g.shouldRenderFileSystem(), metrics);
    addIf(out, g.shouldRenderUserManagement(),
          {.icon = ZQIcons::user, .caption = countOf(&TavrixText::users, 2), .info = drawerInfo(tags::kUsersApp)});
    addIf(out, g.shouldRenderChat(), chat);
    addIf(out, g.shouldRenderFileSystem(), files);
    addIf(out, g.shouldRenderBeeldbank(), imageBank);
    addIf(out, g.shouldRenderShopDnaReadWrite(), shopDna);
    // The read-only shop records have no place in the full drawer.
    addIf(out, g.shouldRenderShopCart(), shopCart);
    addIf(out, g.shouldRenderWebShop(), webShop);
    addIf(out, g.shouldRenderTestApplication(), test);
    // Opens the file system application on the shops linked to the user, through the "recordIds"
    // in the payload, where the shop entry above opens the whole folder.
    addIf(out, g.shouldRenderUserDnaMultipleEdit(),
          {.icon = ZQIcons::dna,
           .caption = textOf(&TavrixText::shopDna),
           .info = drawerInfo(tags::kFileSystemApp, "dna", p.ownShops)});
    // The gate alone is not enough: the user must also be present and have a customer id. It
    // starts the record editor directly, with the user's shop link as payload.
    addIf(out, p.ownShopRecordEntry && g.shouldRenderUserDnaEdit(),
          {.icon = ZQIcons::dna,
           .caption = textOf(&TavrixText::shopDna),
           .info = drawerInfo(tags::kFileRecordEditorUserDnaApp, "", p.ownShopRecord)});
    return out;
  }
  // The plain editions' list, which has its own order: management comes first and the dashboard
  // follows the file entries.
  addIf(out, g.shouldRenderManagement(), management);
  addIf(out, g.shouldRenderMetrics(), metrics);
  // Chat is added without asking its gate, unlike in the cookie editions, so a plain edition's
  // drawer always has at least this entry.
  out.push_back(chat);
  addIf(out, g.shouldRenderFileSystem(), files);
  addIf(out, g.shouldRenderBeeldbank(), imageBank);
  addIf(out, g.shouldRenderShopDnaReadWrite(), shopDna);
  addIf(out, g.shouldRenderShopDnaReadOnly(), shopDnaReadOnly);
  addIf(out, g.shouldRenderDashboard(), dashboard);
  addIf(out, g.shouldRenderSimpleOrderProcessor(),
        {.icon = ZQIcons::application,
         .caption = textOf(&TavrixText::simpleOrderProcessor),
         .info = drawerInfo(tags::kSimpleOrderProcessorApp)});
  addIf(out, g.shouldRenderCampaign(),
        {.icon = ZQIcons::campaign, .caption = countOf(&TavrixText::packages, 2), .info = drawerInfo(tags::kCampaignApp)});
  addIf(out, g.shouldRenderShopCart(), shopCart);
  addIf(out, g.shouldRenderWebShop(), webShop);
  addIf(out, g.shouldRenderTestApplication(), test);
  return out;
}

// Starts from the root folder value and folds in the gates one after another. Their position
// counts, so one gate turning on while another turns off still normally gives a new key. The
// literal false stands where the read-only shop records would be, which the full drawer does not
// show.
std::size_t ZQEditionDrawer::menuKey(std::size_t rootFolders, const ZQRenderGates& g) {
  std::size_t key = rootFolders;
  for (bool value : {g.shouldRenderDashboard(), g.shouldRenderCampaign(), g.shouldRenderBeeldbank(),
                     g.shouldRenderUserManagement(), g.shouldRenderFileSystem(), g.shouldRenderChat(),
                     g.shouldRenderFileSystem(), g.shouldRenderBeeldbank(), g.shouldRenderShopDnaReadWrite(), false,
                     g.shouldRenderShopCart(), g.shouldRenderWebShop(), g.shouldRenderTestApplication(),
                     g.shouldRenderUserDnaMultipleEdit(), g.shouldRenderUserDnaEdit()}) {
    // A false gate is folded in as 0 and still changes the key, because combine() adds its
    // constant and the shifted seed. Even with every gate false the key is therefore not simply
    // the folder value.
    key = combine(key, value ? 1 : 0);
  }
  return key;
}

namespace {

// The menu of the entries; a tap starts the entry's application through
// the controller.
ev::ViewPtr drawerMenu(ev::BuildContext& context, const ZQCustomerScaffoldModel& model, std::size_t rootFolders,
                       double width, double height) {
  // The gates are asked for once per build, and the entries and the menu key share the answer, so
  // the two cannot disagree.
  const auto gates = model.controller().gates(context);
  const auto& edition = model.edition();
  // One handler serves both entries and sub-entries; the info it receives tells which application
  // to start.
  ZQDrawerClick start = [&model, &context](const ZQApplicationInfoPtr& info) {
    model.controller().doStartApplication(context, info);
  };
  std::vector<ZQDrawerMenuItem> items;
  // The menu keeps its entries while its key stays: the captions read the
  // language each time they are drawn.
  auto inLanguage = [](const ZQEditionDrawerCaption& caption) {
    // The caption is copied into the closure because the entries live only as long as the loop
    // below, while the menu calls the closure later.
    return [caption] {
      return caption(rootTexts());
    };
  };
  // The files store may be missing, which gives a null pointer here. The pointer is used just
  // while the payloads are made; the entries keep strings, not the store.
  for (const auto& entry : ZQEditionDrawer::entries(edition, gates, ZQEditionDrawerPayloads::of(model, ZQProvider<FilesStore>::maybeOf(context).get()))) {
    std::vector<std::optional<ZQDrawerSubMenuItem>> subs;
    for (const auto& sub : entry.subEntries) {
      subs.push_back(ZQDrawerSubMenuItem::render(sub.icon, sub.info, inLanguage(sub.caption), start, true));
    }
    // Groups such as management and metrics have no info, so they get one with an empty tag, and
    // render() receives an object in every case.
    auto info = entry.info ? entry.info : drawerInfo("");
    // An entry for which render() gives nothing is left out of the menu.
    if (auto item = ZQDrawerMenuItem::render(entry.icon, info, inLanguage(entry.caption), start, true, std::move(subs))) {
      items.push_back(std::move(*item));
    }
  }
  const auto& style = ZQMaterialTheme::of(context);
  // Plain editions get no key. For cookie editions the hash is cast to a signed number; a large
  // one may turn negative, but different hashes stay different.
  return ZQDrawerMenu::make({
      .key = edition.cookie() ? ev::key(static_cast<long long>(ZQEditionDrawer::menuKey(rootFolders, gates))) : nullptr,
      .header = std::make_shared<const ZQEditionDrawerHeader>(ev::key("drawer-header")),
      .items = std::move(items),
      .backgroundColor = style.colors.canvas,
      .arrowColor = style.colors.canvas,
      .lineColor = edition.cookie() ? std::optional<ev::ColorRef>(ev::Color::rgb(0xF0F0F0)) : std::nullopt,
      .width = width,
      .height = height,
  });
}

}  // namespace

ev::ViewPtr ZQEditionDrawer::build(ev::BuildContext& context) const {
  auto model = ZQProvider<ZQCustomerScaffoldModel>::maybeOf(context);
  // Without a scaffold model above it there is no edition to draw, so the drawer is empty.
  if (!model) return ev::Empty();
  // Built again in another language, so that the menu draws its captions anew.
  TavrixText::of(context);
  const bool full = model->edition().cookie();
  // The selector boils the folder store down to one number: the folder hash in cookie editions,
  // the count in plain ones. The listeners for layout and user are nested inside its builder, and
  // the number is passed down to them for the menu key.
  auto selected = ZQSelector<FoldersStore, std::size_t>(
      {.selector = [full](FoldersStore& folders) { return rootFolderValue(folders, full); },
       .builder = [model, full](ev::BuildContext&, FoldersStore&, const std::size_t& rootFolders) -> ev::ViewPtr {
         // Shared by both kinds of edition; plain ones pass a null layout.
         auto sized = [model, full, rootFolders](ev::BuildContext& context, ZQScaffoldModel* layout) {
           // Narrow only when a layout is given, the drawer is fixed and its icons-only setting is
           // on; a null layout counts as the wide form.
           const bool iconsOnly = layout && layout->fixedDrawer() && layout->fixedDrawerOnlyIcons();
           return ev::LayoutBuilder({.builder = [model, full, rootFolders, iconsOnly](ev::BuildContext& context,
                                                                                   ev::Size size) -> ev::ViewPtr {
             // The basic drawer has no storage bar, so its menu takes the full height.
             if (!full) return drawerMenu(context, *model, rootFolders, 500, size.height);
             const auto& style = ZQMaterialTheme::of(context);
             const double barWidth = iconsOnly ? 62.5 : 250;
             // The indicator's interval is 1800 * 1000 milliseconds, which is 30 minutes. The
             // bar's height is taken off the menu's below; in a window lower than the bar the menu
             // gets height 0 instead of a negative one.
             auto storage = ev::SizedBox(
                 {.width = barWidth,
                  .height = kStorageBarHeight,
                  .child = ev::DecoratedBox(
                      {.color = style.colors.surface,
                       .borderColor = style.colors.primary,
                       .borderWidth = 2,
                       .sides = {.top = true, .right = false, .bottom = false, .left = false},
                       .child = ZQCustomerStorageUsedIndicator::make(
                           {.limit = kStorageCapacity, .interval = engine::async::Millis(1800 * 1000)})})});
             // The bar lies at the foot, below the menu.
             return ev::Stack(
                 {.children = {drawerMenu(context, *model, rootFolders, fullWidth(iconsOnly),
                                          std::max(0.0, size.height - kStorageBarHeight)),
                               ev::Positioned({.left = 0,
                                               .bottom = 0,
                                               .width = barWidth,
                                               .height = kStorageBarHeight,
                                               .child = std::move(storage)})}});
           }});
           (void)context;
         };
         // The full drawer also listens to the scaffold model, since switching to icons only
         // changes its widths. The user model is not read in the builder; it is listened to so
         // that gates and payloads are worked out again when the user changes.
         if (full) {
           return ZQConsumer2<ZQScaffoldModel, ZQUserInfoModel>(
               {.builder = [sized](ev::BuildContext& context, ZQScaffoldModel& layout, ZQUserInfoModel&) {
                 return sized(context, &layout);
               }});
         }
         // The basic drawer has no icons-only form, so it follows the user model alone and passes
         // no layout.
         return ZQConsumer<ZQUserInfoModel>({.builder = [sized](ev::BuildContext& context, ZQUserInfoModel&) {
           return sized(context, nullptr);
         }});
       }});
  return selected;
}

}  // namespace tavrix
