/*
 * Runs the life of the campaign application's state and lays out its screen around the item list.
 * initState collects the services from the frame and the providers, builds the model over them,
 * then starts the campaign root and the stored settings; changes of the model or the user come
 * back through listeners as setState. build turns the model's state into one set of rules, from
 * which the header actions, the drawer, the body and the button row are drawn. The distribution
 * choices live in chosen_ and are copied into a filter on the shared Filtering object, so a
 * changed choice takes effect once installPdfFilter has run again. Work that outlasts a call is
 * bound to guard(), which ties it to the life of the state.
 */
#include "applications/campaign/views/zq_campaign_app.h"

#include "appkit/frame/zq_drawer_table.h"
#include "applications/campaign/views/zq_campaign_app_state.h"
#include "core/reactive/zq_component_tags.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {


namespace {

// A namespace-scope object, so its constructor enters create in the factory during static
// initialisation; nothing else in these sources refers to it by name.
const ZQWidgetFactory::Registration kCampaignApp(tags::kCampaignApp, &ZQCampaignApp::create);

}  // namespace

// The order matters here: the frame comes first because the services are read from it, the model
// is built from those services, and the selection, the listeners and the progress are built on the
// model. start() and loadSettings() come last since both use what was set up before them.
void ZQCampaignAppState::initState() {
  ZQTracerMixin::trace(campaign_app::appLog());
  auto& c = context();
  // The frame asks for a rebuild through this callback. It is bound to the guard because the frame
  // can call it at a later moment than this one.
  frame_ = std::make_unique<ZQApplicationFrame>(c, ZQApplicationFrame::infoOf(view().parameters),
                                                guard().bind([this] { setState({}); }));
  info_ = frame_->info();
  client_ = frame_->client();
  bus_ = frame_->bus();
  user_ = frame_->user();
  // maybeOf can come back empty, so the stores and the application are tested for null wherever
  // they are used below.
  files_ = ZQProvider<FilesStore>::maybeOf(c);
  folders_ = ZQProvider<FoldersStore>::maybeOf(c);
  definitions_ = frame_->definitions();
  applications_ = ZQProvider<ZQApplicationsStore>::maybeOf(c);
  application_ = ZQProvider<IApplication>::maybeOf(c);
  configuration_ = ZQProvider<ZQCustomerConfiguration>::maybeOf(c);
  // An empty configuration stands in when none is provided, which is why the rest of the class
  // dereferences configuration_ without a test.
  if (!configuration_) configuration_ = std::make_shared<ZQCustomerConfiguration>();
  filtering_ = std::make_shared<Filtering>();
  // The models are named "filter1" to "filter4", the same names under which loadSettings and
  // saveSettings keep the choices.
  for (int i = 0; i < 4; ++i) {
    distribution_[i] = std::make_shared<ZQCampaignDistributionFilterModel>("filter" + std::to_string(i + 1));
  }
  // Installed before the first build, while no stored choice has been read yet, so that the list
  // is limited to PDF items from the start. loadSettings installs it again with the stored
  // choices.
  installPdfFilter();
  // Questions of a command open as a yes/no dialog on this state's context. Busy is counted up and
  // down instead of being set, so of two overlapping commands the first to end leaves the count at
  // one.
  frame_->commandHooks({.ask = guard().bind([this](const ZQCommandQuestion& q) { return ZQYesNoDialog::ask(context(), q); }),
                        .busy = guard().bind([this](bool on) { on ? busy_->increment() : busy_->decrement(); })});

  auto user = user_;
  auto files = files_;
  // The model gets the client and the bus as bare pointers; client_ and bus_ keep the owners and
  // must stay set for as long as the model uses them. The user's facts are passed as a function,
  // worked out anew at each call, so a change of user or files needs no new model. Without a user
  // or a files store the function gives a default ZQCampaignUser.
  model_ = std::make_shared<ZQCampaignModel>(ZQCampaignModelServices{
      .client = client_.get(),
      .bus = bus_.get(),
      .busy = busy_,
      .user = [user, files] { return user && files ? ZQCampaignUser::factsOf(*user, *files) : ZQCampaignUser{}; },
      .configuration = configuration_,
      .files = files_,
      .folders = folders_,
      .definitions = definitions_,
      .locale = [] { return DefaultLocale::defaultLocale().value_or("en_US"); },
      .newUuid = [] { return ZQUuidFactory::instance().newUuid(); },
      .reportError = nullptr,
      .updateDistribution = guard().bind([this](std::int64_t folderId, bool forManager) {
        // The model calls this when the distribution values of a folder are needed; the future
        // goes back to it, so it can wait until the choices and the filter are up to date.
        return updateDistribution(folderId, forManager);
      }),
      .forSingleCampaign = false});
  // The commands receive a way to look the context up, not the context itself, so it is fetched
  // when a command needs it.
  weekCommands_ = ZQCampaignWeekButton::commandsFor(guard().bind([this]() -> ev::BuildContext* { return &context(); }),
                                                   frame_->runner(), guard(), model_);
  editors_ = std::make_shared<ZQCampaignItemEditorsState>();
  // One selection object serves two roles: build provides it both as the order folder selection
  // and as the campaign approval.
  selection_ = std::make_shared<ZQCampaignSelection>(model_);
  // The returned handle is kept because dispose needs it to take the listener off again. The same
  // goes for userListener_ below.
  modelListener_ = model_->addListener(guard().bind([this] { setState({}); }));
  if (user_) userListener_ = user_->addListener(guard().bind([this] { setState({}); }));
  if (bus_) {
    // The talkback address is read from the model at each call, so the progress follows a model
    // whose address changes. The lambda holds its own share of the model.
    progress_ = std::make_unique<ZQCampaignProgress>(
        *bus_, [model = model_] { return model->genericTalkbackAddress(); }, emptyListProgress_);
    // Both subscriptions are kept in subscriptions_, through which dispose cancels them; the
    // handlers are called on this object and must not outlive it.
    subscriptions_.push_back(bus_->registerHandler(this, &ZQCampaignAppState::EB_ApplicationDeactivated));
    subscriptions_.push_back(bus_->registerHandler(this, &ZQCampaignAppState::EB_ApplicationPush));
  }
  // Without a signed-in session's services there is nothing to choose.
  if (client_ && folders_ && files_ && definitions_ && user_) start();
  // Neither this future nor that of start() is awaited, so the screen can be built before the
  // campaign root or the stored choices have arrived. loadSettings does its own setState when it
  // is done.
  loadSettings();
}

// Event handlers and listeners are detached first, so that nothing fired while the models are
// being disposed can reach setState. The progress goes before the model, because it asks the model
// for its talkback address.
void ZQCampaignAppState::dispose() {
  ZQTracerMixin::trace(campaign_app::appLog());
  for (auto& s : subscriptions_) s.cancel();
  if (user_) user_->removeListener(userListener_);
  model_->removeListener(modelListener_);
  for (auto& d : distribution_) d->dispose();
  progress_.reset();
  model_->dispose();
  filtering_->dispose();
}

// The rules are worked out once per build and handed to every part, so that the actions, the
// drawer and the body agree about one and the same state of the model. The providers are wrapped
// around the finished scaffold, which places the views in it below them.
ViewPtr ZQCampaignAppState::build(ev::BuildContext& context) {
  const TavrixText& texts = TavrixText::of(context);
  const ZQCampaignTexts t(texts);
  const ZQCampaignRules rules = campaignRules(ZQCampaignRuleState::of(*model_, texts), t);
  auto scaffoldModel = ZQProvider<ZQScaffoldModel>::maybeOf(context);
  auto model = model_;
  auto busy = busy_;
  // Called on each build, and opening or closing the slideout causes one through onSlideoutChanged
  // below.
  hidePreviewsBehindSlideout();
  // Root users alone get a drawer; for others both the drawer and its menu button are left out
  // together. Room for the close button is kept unless a scaffold model is present and its drawer
  // is fixed, so a missing scaffold model keeps the room.
  ViewPtr scaffold = frame_->scaffold({
      .caption = view().caption(context),
      .actions = actions(rules),
      .body = body(context, rules, t),
      .drawer = model_->user().root ? drawer(context, rules, texts) : nullptr,
      .menuEnabled = model_->user().root,
      .roomForCloseButton = !(scaffoldModel && scaffoldModel->fixedDrawer()),
      .onSlideoutChanged = [this](bool) { setState({}); },
  });
  auto form = campaignFormContext(rules);
  // The conversions to the two interface pointers give each provider below its own type to carry,
  // while both pointers lead to the same selection object.
  std::shared_ptr<ZQUserOrderFolderSelection> orders = selection_;
  std::shared_ptr<ICampaignApproval> approval = selection_;
  auto weekCommands = weekCommands_;
  // The create functions hand out objects that this state already owns and do not make new ones,
  // so the model, the busy count and the selection keep their contents over rebuilds.
  return ZQProvider<ZQBusyModel>::make(
      {.create = [busy](ev::BuildContext&) { return busy; },
       .child = ZQProvider<ZQCampaignModel>::make(
           {.create = [model](ev::BuildContext&) { return model; },
            .child = ZQProvider<ZQCampaignWeekCommands>::make(
           {.create = [weekCommands](ev::BuildContext&) { return weekCommands; },
            .child = ZQProvider<ZQUserOrderFolderSelection>::make(
                {.create = [orders](ev::BuildContext&) { return orders; },
                 .child = ZQProvider<ICampaignApproval>::make(
                     {.create = [approval](ev::BuildContext&) { return approval; },
                      .child = ZQProvider<ZQLettrixMetadataFormContext>::make(
                          {.create = [form](ev::BuildContext&) { return form; }, .child = scaffold})})})})})});
}

// Initialises the campaign root, then handles the value with which the application was opened. The
// model is told whether that value is blank, so it knows at initialisation whether a pushed order
// will follow.
ea::Future<void> ZQCampaignAppState::start() {
  // Copied before the first suspension, so that the value handled afterwards is the one the
  // application was opened with.
  const std::string push = info_->pushValue;
  const bool blank = text::trim(push).empty();
  auto starting = model_->doInitCampaignRoot(blank);
  // The outcome is awaited but not looked at: a failed initialisation does not keep the pushed
  // value from being handled.
  co_await ea::outcomeOf(guard(), starting);
  auto pushing = handlePushValue(push);
  co_await guard().bind(pushing);
}

// Opens the order that a pushed JSON text describes. The text is taken by value because a
// coroutine keeps its own copy of such a parameter, whereas a reference could dangle once the
// caller has gone on, as EB_ApplicationPush does.
ea::Future<void> ZQCampaignAppState::handlePushValue(std::string value) {
  // Blank covers white space too: "  " ends here just as an empty text does, without reaching the
  // parser.
  if (text::trim(value).empty() || !user_) co_return;
  try {
    const Value json = JsonObjectV2::fromJsonString(value)->data();
    // The uploader group is tested first, so a user in both groups is handled as an uploader. For
    // a user in neither group the parsed value is dropped without a message.
    if (user_->isValidForUserGroups({UserGroup::uploader}, false)) {
      auto pushing = model_->doPushUploaderOrder(TavrixCampaignUploaderInfoResult::fromJson(json));
      co_await guard().bind(pushing);
    } else if (user_->isValidForUserGroups({UserGroup::campaign}, false)) {
      auto pushing = model_->doPushUserOrder(TavrixCampaignUserOrderInfoResult::fromJson(json));
      co_await guard().bind(pushing);
    }
  } catch (const ea::DisposedError&) {
    // Disposal is passed on to the caller; this clause stands before the general one so that
    // leaving the application is not logged as a severe error.
    throw;
  } catch (const std::exception& e) {
    // Other exceptions, from reading the JSON as well as from the model's push, end in the log,
    // and the future then completes normally.
    campaign_app::appLog().severe(std::string("ZQCampaignApp handlePushValue: ") + e.what());
  }
}

// Refreshes the four distribution models for a folder one after another, then drops the choices
// that the new values no longer contain and rebuilds the filter. The settings are not saved here,
// so a dropped choice stays in the stored settings until the next saveSettings.
ea::Future<void> ZQCampaignAppState::updateDistribution(std::int64_t folderId, bool forManager) {
  const std::string fields[4] = {configuration_->metaCampaignDistributionFilterField1(),
                                 configuration_->metaCampaignDistributionFilterField2(), "", ""};
  // Customer and locale are read once, before the first suspension, so that the four updates work
  // with the same values.
  const std::int64_t customer = frame_->runner().customerId();
  const std::string locale = DefaultLocale::defaultLocale().value_or("en_US");
  for (int i = 0; i < 4; ++i) {
    auto updating = distribution_[i]->update(client_.get(), customer, folderId, forManager, fields[i], locale);
    co_await guard().bind(updating);
  }
  for (int i = 0; i < 4; ++i) {
    // A choice the folder does not know would filter on a value that its dropdown does not list.
    // With "North" chosen and a new folder holding just "South", contains gives false and the
    // choice falls back to empty, which the dropdown shows as everything.
    if (!chosen_[i].empty() && !distribution_[i]->contains(chosen_[i])) chosen_[i].clear();
  }
  // The installed filter holds copies of the choices, so the ones cleared above count after this
  // call and not before.
  installPdfFilter();
}

// Restores the view type and the filter choices from the stored settings. Without an application
// or a user, or when loading fails, the current values stay as they are.
ea::Future<void> ZQCampaignAppState::loadSettings() {
  if (!application_ || !user_) co_return;
  // An impersonated customer goes before the user's own, which gives each customer name its own
  // settings. The same settings name is passed to the page size selector in the toolbar.
  const auto customer = user_->impersonateCustomer() ? user_->impersonateCustomer() : user_->customer();
  settings_.cookieSettingsName = "zq-campaign-app-" + (customer ? customer->name : std::string());
  auto loading = settings_.doLoadCookieSettings(*application_);
  const auto loaded = co_await ea::outcomeOf(guard(), loading);
  // The second test also guards the dereference below, since loading can succeed and still give
  // nothing.
  if (loaded.failed() || !loaded.value()) co_return;
  const auto& s = *loaded.value();
  // The current view type serves twice: as the text when nothing is stored, and as the fallback
  // passed to viewTypeOf.
  viewtype_ = campaign_list::viewTypeOf(s.getString("viewtype", std::string(name(viewtype_))), viewtype_);
  for (int i = 0; i < 4; ++i) chosen_[i] = s.getString("filter" + std::to_string(i + 1), chosen_[i]);
  // A stored choice whose field is no longer configured is dropped: distributionDropdown shows
  // nothing for an empty field name, so the user would have no means to undo it. The third and
  // fourth choices have no configured field at all and are cleared regardless.
  if (configuration_->metaCampaignDistributionFilterField1().empty()) chosen_[0].clear();
  if (configuration_->metaCampaignDistributionFilterField2().empty()) chosen_[1].clear();
  chosen_[2].clear();
  chosen_[3].clear();
  installPdfFilter();
  // The state may have left the tree while the settings were loading.
  if (mounted()) setState({});
}

// Writes the view type and the four choices under the keys that loadSettings reads. Nothing is
// written until the settings have been loaded, because cookieSettings() is dereferenced right
// after the test.
void ZQCampaignAppState::saveSettings() {
  if (!settings_.cookieSettingsLoaded() || !application_) return;
  auto& s = *settings_.cookieSettings();
  s.set("viewtype", std::string(name(viewtype_)));
  for (int i = 0; i < 4; ++i) s.set("filter" + std::to_string(i + 1), chosen_[i]);
  settings_.doSaveCookieSettings(*application_);
}

// Puts the PDF and distribution filter in the second of Filtering's four slots. The toolbar's list
// filter uses the first, the reviewed filter the third and the ordered filter the fourth, so
// replacing one leaves the others in place.
void ZQCampaignAppState::installPdfFilter() {
  const std::string fields[4] = {configuration_->metaCampaignDistributionFilterField1(),
                                 configuration_->metaCampaignDistributionFilterField2(), "", ""};
  std::vector<std::pair<std::string, std::string>> filters;
  // Fields and choices are paired by value: the filter can run long after this call, and a later
  // change of chosen_ has to be installed anew.
  for (int i = 0; i < 4; ++i) filters.emplace_back(fields[i], chosen_[i]);
  filtering_->setListFilterImpl2(Filtering::makeFilter([filters](const Filtering::Records& items) {
    Filtering::Records kept;
    for (const auto& item : items) {
      // Missing records and files that are not PDFs go first, before their distribution values are
      // looked at.
      if (!item || !campaign_list::isPdf(item->name)) continue;
      bool passes = true;
      // An item has to pass all four pairs. After the first failure the && skips further calls of
      // distributionPasses, though the loop itself runs on.
      for (const auto& [field, chosen] : filters) passes = passes && campaign_list::distributionPasses(*item, field, chosen);
      if (passes) kept.push_back(item);
    }
    return kept;
  }));
}

// Takes a choice from a distribution dropdown; an empty value stands for everything. The index
// goes into chosen_ unchecked and must lie between 0 and 3; the toolbar passes 0 and 1.
void ZQCampaignAppState::ON_DistributionFilter(int index, const std::string& value) {
  ZQTracerMixin::trace(campaign_app::appLog(), value);
  chosen_[index] = value;
  installPdfFilter();
  saveSettings();
  setState({});
}

// The label is kept because the dropdown shows it as its face. Unlike the distribution choices,
// this filter is not written to the settings.
void ZQCampaignAppState::ON_OrderedFilter(campaign_list::OrderedFilter filter, const std::string& label) {
  orderedLabel_ = label;
  filtering_->setListFilterImpl4(
      Filtering::makeFilter([filter](const Filtering::Records& items) { return campaign_list::orderedItems(items, filter); }));
  setState({});
}

// The number of required reviewers is read when the choice is made and travels with the filter, so
// a changed definition counts from the next choice on. Without an active definition, or without
// the setting, one reviewer is enough.
void ZQCampaignAppState::ON_ReviewedFilter(campaign_list::ReviewedFilter filter) {
  int required = 1;
  if (auto definition = definitions_ ? definitions_->findByName("campaignItemReviewers") : nullptr;
      definition && definition->active) {
    required = static_cast<int>(campaign_list::settingOf(*definition, "requiredReviewers", 1));
  }
  reviewed_ = filter;
  filtering_->setListFilterImpl3(Filtering::makeFilter([filter, required](const Filtering::Records& items) {
    return campaign_list::reviewedItems(items, filter, required);
  }));
  setState({});
}

// Runs a command on several items at once. The texts are exchanged for the lasting catalogue,
// because the command can go on after the build that supplied them.
void ZQCampaignAppState::runCommand(CampaignCommand command, std::vector<std::int64_t> ids, const TavrixText& texts) {
  campaignCommandFor(command).run({{.runner = frame_->runner(),
                                    .guard = guard(),
                                    .texts = TavrixText::lasting(texts),
                                    .log = engine::log::Logger::get("ZQCampaignApp")},
                                   {.ids = std::move(ids), .model = model_}});
}

void ZQCampaignAppState::EB_ApplicationDeactivated(const ZQApplicationDeactivateEvent& event) {
  // The unique tag is compared, so the deactivation of another application leaves the previews
  // alone.
  if (event.info && event.info->uniqueTag() == info_->uniqueTag() && bus_) {
    bus_->fire(ZQHideCampaignThumbnailPreviewsEvent(nullptr));
  }
}

void ZQCampaignAppState::EB_ApplicationPush(const ZQApplicationPushEvent& event) {
  // The push event goes over the shared bus; those meant for another component are passed over
  // here.
  if (event.targetId != info_->componentId) return;
  campaign_app::appLog().info("Pushed data: " + event.pushValue);
  // Not awaited: the handler returns while the order is still being opened, which works because
  // handlePushValue has its own copy of the text.
  handlePushValue(event.pushValue);
}

// Hides the thumbnail previews when this application is registered as a child application. When
// the store or the entry is missing, nothing is fired.
void ZQCampaignAppState::hidePreviewsBehindSlideout() {
  auto entry = applications_ ? applications_->findById(info_->componentId) : nullptr;
  if (entry && entry->info->childApp && bus_) bus_->fire(ZQHideCampaignThumbnailPreviewsEvent(nullptr));
}

// Collects the header's views from left to right. Warnings take away the names of the year and
// week folders, but leave the shop selectors and the list filter.
std::vector<ViewPtr> ZQCampaignAppState::actions(const ZQCampaignRules& rules) {
  std::vector<ViewPtr> out;
  // Puts a thin white line before a view unless it is the first, so three views get two lines and
  // a single view gets none.
  auto divided = [&out](ViewPtr view) {
    if (!out.empty()) {
      out.push_back(ev::SizedBox({.width = 20, .height = 36,
                                  .child = ev::Center(ev::SizedBox({.width = 1, .height = 16,
                                                                   .child = ev::DecoratedBox({.color = ev::Color::rgb(0xFFFFFF)})}))}));
    }
    out.push_back(std::move(view));
  };
  const bool warnings = rules.dnaMissingWarning || rules.invalidManagerWarning;
  if (!warnings && model_->yearFolder()) divided(ZQCampaignFolderName::make({.key = ev::key("year-name")}));
  if (!warnings && model_->weekFolder()) divided(ZQCampaignFolderName::make({.key = ev::key("week-name"), .week = true}));
  // A shop user of several shops, and a manager of a published week, choose
  // the shop whose order is shown.
  if (model_->isUser()) divided(ZQConditionalDnaLinkSelectorUser::make(ev::key("shop-of-user")));
  if (rules.dnaLinkSelectorManager) divided(ZQConditionalDnaLinkSelectorManager::make(ev::key("shop-of-manager")));
  const auto& week = model_->weekFolder();
  // The list filter is offered when the selected week is stored and has files; the id is tested
  // before it is dereferenced for the lookup.
  if (week && week->id && files_ && !files_->findByParentId(Value(*week->id)).empty()) {
    // The callback holds its own share of the filtering object and therefore does not need this
    // state.
    auto filtering = filtering_;
    divided(ZQListFilterSimple::make({.key = listFilterKey_, .onFilter = [filtering](ZQListFilterSimpleFilter f) {
                                        campaign_app::appLog().finest("filter on");
                                        filtering->setListFilterImpl1(f.forModel<TavrixFile>());
                                      }}));
  }
  return out;
}

// Describes the root user's drawer as a table of entries. The gates come from the same rules as
// the button row and are fixed for this build, so a later change of state shows after the next
// one.
ViewPtr ZQCampaignAppState::drawer(ev::BuildContext& context, const ZQCampaignRules& rules, const TavrixText& texts) {
  using K = ZQCampaignWeekButtonKind;
  using I = material::ZQIcons;
  using C = ZQCampaignControl;
  const ZQCampaignTexts t(texts);
  const ZQCampaignUploadsTexts u(texts);
  const ZQCampaignCopyTexts c(texts);
  auto run = [this](K kind) -> std::function<void()> { return [this, kind] { runDrawer(kind); }; };
  auto shown = [&rules](C control) { return rules.control(control).shown; };
  // Each operation runs to its end (its dialogs closed) before the drawer closes.
  auto after = [this](auto operation) -> std::function<void()> {
    // An operation is started when its entry is chosen, not when the table is built. Its result is
    // ignored, since the drawer closes whatever the operation returns.
    return guard().bind([this, operation] { operation().then(guard().bind([this](auto&&...) { closeDrawer(); })); });
  };
  // Used twice below: it gates the entry that synchronises the production fields, and it tells the
  // upload of the production list whether synchronising is available.
  const bool sync = shown(C::syncProductionType);
  using Kind = ZQCampaignCommandKind;
  auto command = [&](Kind kind, ZQCampaignCommandTarget target = {}) {
    // The texts are looked up when the command runs; the references passed to this function belong
    // to the build.
    return after([this, kind, target] { return weekCommands_->run(kind, TavrixText::of(this->context()), target); });
  };
  using E = ZQDrawerEntry;
  ZQDrawerTable table{
      .caption = texts.packages(model_->user().manager ? 2 : 1),
      .width = 600,
      .arrowOnCanvas = true,
      .entries = {
          {.label = std::string(t.createPackage()), .icon = I::plus, .gate = shown(C::createWeek), .command = run(K::create)},
          E::group(std::string(t.package()), I::campaign,
                   {{.label = std::string(t.publishPackage()), .icon = I::lockClose, .gate = shown(C::publish), .command = run(K::publish)},
                    {.label = std::string(t.unpublishCampaign()), .icon = I::lockClose, .gate = shown(C::unpublish), .command = run(K::unpublish)},
                    {.label = std::string(t.approve()), .icon = I::ok, .gate = shown(C::approve), .command = run(K::approve)},
                    {.label = std::string(t.disapprovePackage()), .icon = I::notOk, .gate = shown(C::disapprove), .command = run(K::disapprove)}}),
          E::group(std::string(u.upload()), I::fileUpload,
                   {{.label = std::string(u.uploadList()), .icon = I::fileUpload, .gate = shown(C::uploadList), .command = command(Kind::uploadList)},
                    {.label = std::string(u.uploadVariableList()), .icon = I::fileUpload, .gate = shown(C::uploadListVariable),
                     .command = command(Kind::uploadVariableList)},
                    {.label = std::string(u.uploadMedia()), .icon = I::fileUpload, .gate = shown(C::uploadMedia),
                     .command = command(Kind::uploadMedia)}}),
          E::group(std::string(texts.synchronize()), I::metadata,
                   {{.label = std::string(u.uploadProductionList()), .icon = I::metadata, .gate = shown(C::uploadListProduction),
                     .command = command(Kind::uploadProductionList, {.syncAvailable = sync})},
                    {.label = std::string(c.syncProductionFields()), .icon = I::metadata, .gate = sync,
                     .command = command(Kind::syncProductionFields)}}),
          // The production package is offered exactly when disapproving is.
          E::group(std::string(t.export_()), I::export_,
                   {{.label = std::string(u.downloadProductionPackage()), .icon = I::export_, .gate = shown(C::disapprove),
                     .command = command(Kind::exportProductionPackage)},
                    {.label = std::string(t.exportToWebshop()), .icon = I::export_, .gate = shown(C::exportToShop), .command = run(K::exportToShop)},
                    {.label = std::string(u.downloadPackageDistribution()), .icon = I::export_, .gate = shown(C::exportManagerInfo),
                     .command = command(Kind::exportPackageDistribution)}})}};
  return frame_->drawer(context, table);
}

// The week workflow's entries come through here: the button kind is translated to its command, so
// that the drawer and the buttons share one implementation.
void ZQCampaignAppState::runDrawer(ZQCampaignWeekButtonKind kind) {
  ZQTracerMixin::trace(campaign_app::appLog());
  weekCommands_->run(ZQCampaignWeekButton::commandOf(kind), TavrixText::of(context()))
      .then(guard().bind([this] { closeDrawer(); }));
}

// The rebuild after closing lets the screen follow the closed drawer.
void ZQCampaignAppState::closeDrawer() {
  frame_->closeDrawer();
  setState({});
}

// Stacks the parts of the screen from top to bottom: buttons, week strip, warnings, list and the
// shop user's order controls. Parts that the rules leave out take no place in the column.
ViewPtr ZQCampaignAppState::body(ev::BuildContext& context, const ZQCampaignRules& rules, const ZQCampaignTexts& t) {
  const ZQCampaignUser user = model_->user();
  std::vector<ViewPtr> parts;
  if (ViewPtr row = buttonRow(rules)) parts.push_back(row);
  if (rules.weekSelector) {
    // The strip cannot be used without a year folder, or while the model is busy.
    parts.push_back(material::ZQDisabled::make({.disabled = model_->isBusy() || !model_->yearFolder(),
                                                .child = ZQCampaignWeekSelectorV2::make({.key = ev::key("week")})}));
  }
  if (!rules.warnings.empty()) {
    std::string lines;
    // The line break goes before each line but the first, so "A" and "B" become two lines with no
    // empty one at the end.
    for (const auto& line : rules.warnings) lines += (lines.empty() ? "" : "\n") + line;
    parts.push_back(ev::Text({.text = lines, .style = {.color = ZQMaterialTheme::of(context).colors.errorInk, .size = 12}}));
  }
  if (rules.recordList) parts.push_back(ev::Expanded({.child = itemList(context, rules, t)}));
  if (rules.userWidgets) parts.push_back(userWidgets(rules));
  // A user who is not a manager gets no space between the parts, unless the configuration makes
  // the campaign folders visible to users.
  const bool spaced = user.manager || configuration_->campaignFoldersVisibleForUsers();
  return ev::Padding({.padding = ev::EdgeInsets::all(10),
                      .child = ev::Column({.children = std::move(parts),
                                           .spacing = spaced ? 10.0 : 0.0,
                                           .crossAlign = ev::CrossAlign::Stretch})});
}

// Builds the shown controls in the order in which the rules list them. Returns null when there is
// none, which body tests so that no empty row is laid out.
ViewPtr ZQCampaignAppState::buttonRow(const ZQCampaignRules& rules) {
  using C = ZQCampaignControl;
  using K = ZQCampaignWeekButtonKind;
  std::vector<ViewPtr> controls;
  for (const auto& rule : rules.controls) {
    if (!rule.shown) continue;
    ViewPtr control;
    auto week = [&rule](K kind) { return ZQCampaignWeekButton::make({.key = ev::key(rule.key), .kind = kind}); };
    switch (rule.control) {
      case C::yearSelector: control = ZQCampaignYearSelector::make({.key = ev::key(rule.key)}); break;
      case C::createWeek: control = week(K::create); break;
      case C::publish: control = week(K::publish); break;
      case C::unpublish: control = week(K::unpublish); break;
      case C::approve: control = week(K::approve); break;
      case C::disapprove: control = week(K::disapprove); break;
      case C::exportToShop: control = week(K::exportToShop); break;
      case C::archivedWeeksToggle:
        control = ZQCampaignShowArchivedWeekFoldersToggleSwitch::make({.key = ev::key(rule.key), .enabled = !rule.disabled});
        break;
      case C::syncProductionType:
        control = ZQCampaignSyncMediaProductionTypeButton::make({.key = ev::key(rule.key), .model = model_, .disabled = rule.disabled});
        break;
      case C::abroadStoresToggle:
        control = ZQAbroadStoresToggleSwitch::make({.key = ev::key(rule.key), .enabled = !rule.disabled});
        break;
      default:
        // Kinds without a case of their own are left to campaignUploadControl, which also learns
        // whether synchronising is shown. It may return null, and such a control is skipped.
        control = campaignUploadControl(rule.control, rule.key, rules.control(C::syncProductionType).shown);
        break;
    }
    if (!control) continue;
    // The wrapper disables a control of any kind, including the week buttons, which are not told
    // about it through their own parameters.
    controls.push_back(rule.disabled ? material::ZQDisabled::make({.disabled = true, .child = control}) : control);
  }
  if (controls.empty()) return nullptr;
  return ev::Wrap({.children = std::move(controls), .spacing = 10, .runSpacing = 10});
}

// Lines up the order status and the two approval buttons. Disabling concerns the buttons; the
// status is not wrapped.
ViewPtr ZQCampaignAppState::userWidgets(const ZQCampaignRules& rules) {
  using K = ZQCampaignWeekButtonKind;
  std::vector<ViewPtr> items;
  if (rules.userOrderStatus) items.push_back(ZQCampaignUserOrderStatus::make({.key = ev::key("order-status")}));
  auto button = [&rules](const char* key, K kind) {
    return material::ZQDisabled::make({.disabled = rules.userOrderButtonsDisabled,
                                       .child = ZQCampaignWeekButton::make({.key = ev::key(key), .kind = kind})});
  };
  if (rules.userOrderApprove) items.push_back(button("approveOrder", K::approveOrder));
  if (rules.userOrderDisapprove) items.push_back(button("disapproveOrder", K::disapproveOrder));
  return ev::Row({.children = std::move(items), .spacing = 20, .mainAlign = ev::MainAlign::End,
                  .crossAlign = ev::CrossAlign::Center});
}

std::unique_ptr<ev::StateBase> ZQCampaignApp::createState() const { return std::make_unique<ZQCampaignAppState>(); }

// Returns a function that tests the manager group each time it is called, so the caption can
// change with the user. Without a user it uses the count 1, the singular.
ZQCaptionFunction ZQCampaignApp::caption(ev::BuildContext& context) const {
  auto user = ZQProvider<ZQUserInfoModel>::maybeOf(context);
  return captionOf([user] {
    const bool manager = user && user->isValidForUserGroups({UserGroup::manager}, false);
    return rootTexts().packages(manager ? 2 : 1);
  });
}

}  // namespace tavrix
