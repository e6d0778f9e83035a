/*
 * Runs the campaign application: it creates one campaign model, feeds it with the provided stores
 * and draws the whole screen from it. Each build turns the model's state into a set of rules, and
 * the app bar, drawer, button row and item list read those rules to decide what to show. User
 * actions go to commands or back to the model, whose notifications redraw the screen. The item
 * list is narrowed by four filter slots of one filtering model, and the view type and distribution
 * choices are kept in settings per customer. Start, settings and commands are asynchronous, so
 * their callbacks are tied to the state's guard.
 */
#include "applications/campaign/zq_campaign_app.h"

#include <algorithm>

#include "applications/campaign/commands/campaign_commands.h"
#include "applications/campaign/commands/campaign_item_commands.h"
#include "engine/async/outcome.h"
#include "applications/campaign/zq_abroad_stores_toggle_switch.h"
#include "applications/campaign/zq_campaign_copy_buttons.h"
#include "applications/campaign/zq_campaign_distribution_filter_model.h"
#include "applications/campaign/zq_campaign_item_editors.h"
#include "applications/campaign/zq_campaign_item_icons.h"
#include "applications/campaign/zq_campaign_list.h"
#include "applications/campaign/zq_campaign_model.h"
#include "applications/campaign/zq_campaign_progress.h"
#include "applications/campaign/zq_campaign_rules.h"
#include "applications/campaign/zq_campaign_texts.h"
#include "applications/campaign/zq_campaign_thumbnail_preview.h"
#include "applications/campaign/zq_campaign_upload_dialogs.h"
#include "applications/campaign/zq_campaign_uploads_texts.h"
#include "applications/campaign/zq_campaign_week_export.h"
#include "applications/campaign/zq_campaign_copy_texts.h"
#include "applications/campaign/zq_campaign_week_buttons.h"
#include "applications/campaign/zq_campaign_week_controls.h"
#include "applications/campaign/zq_campaign_week_selector.h"
#include "applications/commands/zq_command_runner.h"
#include "applications/dialogs/yes_no/zq_yes_no_dialog.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/mixins/root_context.h"
#include "core/mixins/zq_cookie_settings_mixin.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/lists/list_filter_object.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/zq_small_models.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/services/file_io.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "lists/pager/zq_data_pager.h"
#include "lists/pager/zq_data_pager_limit_select.h"
#include "lists/selectors/zq_view_type_selector.h"
#include "lists/zq_record_list.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_campaign_uploader_info_result.h"
#include "protocol/messages/tavrix_campaign_user_order_info_result.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/common/default_locale.h"
#include "ui/components/files/zq_help_dropdown.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_empty_list_animation.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/drawer/zq_drawer_menu.h"
#include "ui/scaffold/frame/zq_application_scaffold.h"
#include "ui/scaffold/frame/zq_application_sub_toolbar.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;
using ev::ViewPtr;
using Filtering = ZQListFilteringModel<TavrixFile>;

namespace {

const engine::log::Logger& appLog() { return engine::log::Logger::get("ZQCampaignApp"); }

// Registers the factory function by name during static initialisation, so the application can be
// created from that name and a parameter map.
const ZQWidgetFactory::Registration kCampaignApp("zq-campaign-app", &ZQCampaignApp::create);

constexpr ev::Color kWarningRed = ev::Color::rgb(0xDC3545);

// The definition's label in the interface's locale.
std::string labelOf(const TavrixMetadataDefinition& definition) {
  return translationFromJsonString(definition.getField("label"), DefaultLocale::defaultLocale().value_or("en_US"));
}

// Changes the first byte only, so "ordered items" becomes "Ordered items"; an empty text is
// returned as it is. The cast to unsigned char is needed because toupper is undefined for negative
// char values.
std::string capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// Owns everything that must survive a rebuild: the model, the filters and their choices, the
// command runner, the bus subscriptions and the global keys. Views are made anew by each build
// from these members.
class CampaignAppState final : public ev::State<ZQCampaignApp> {
 public:
  // The order matters: services are looked up first, then the filters and the runner are made,
  // then the model that calls back into them, then the listeners, and only then does loading
  // begin.
  void initState() override {
    ZQTracerMixin::trace(appLog());
    auto& c = context();
    // An application opened without parameters gets an empty info, so info_ can be read everywhere
    // without a null check.
    info_ = view().parameters ? ZQApplicationInfo::fromMap(*view().parameters) : ZQApplicationInfo::make({});
    client_ = ZQProvider<Client>::maybeOf(c);
    bus_ = ZQProvider<EventBus>::maybeOf(c);
    user_ = ZQProvider<ZQUserInfoModel>::maybeOf(c);
    files_ = ZQProvider<FilesStore>::maybeOf(c);
    folders_ = ZQProvider<FoldersStore>::maybeOf(c);
    definitions_ = ZQProvider<MetadataDefinitionsStore>::maybeOf(c);
    applications_ = ZQProvider<ZQApplicationsStore>::maybeOf(c);
    application_ = ZQProvider<IApplication>::maybeOf(c);
    configuration_ = ZQProvider<ZQCustomerConfiguration>::maybeOf(c);
    // An empty configuration replaces a missing one, because the code below dereferences
    // configuration_ without checking.
    if (!configuration_) configuration_ = std::make_shared<ZQCustomerConfiguration>();
    filtering_ = std::make_shared<Filtering>();
    for (int i = 0; i < 4; ++i) {
      // The names run from filter1 to filter4 while the index runs from 0 to 3; the settings use
      // the same names.
      distribution_[i] = std::make_shared<ZQCampaignDistributionFilterModel>("filter" + std::to_string(i + 1));
    }
    // Installed before any settings are read, so the list is limited to PDF items from the first
    // build on.
    installPdfFilter();
    // Made before the model because updateDistribution, which the model calls, asks the runner for
    // the customer id.
    runner_ = std::make_unique<ZQCommandRunner>(commandServices(), guard());

    auto user = user_;
    auto files = files_;
    // The model gets raw pointers to the client and the bus; the members client_ and bus_ keep
    // both alive. The busy model is the same object that build offers to the views. The user facts
    // come from a callback, so they are worked out again at each call.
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
          // Lets the model ask for new distribution choices while the filters themselves stay with
          // this state.
          return updateDistribution(folderId, forManager);
        }),
        .forSingleCampaign = false});
    // Kept in the state because itemList makes a new ZQCampaignItemEditors on each build; the
    // editors' shared state would otherwise be lost at every redraw.
    editors_ = std::make_shared<ZQCampaignItemEditorsState>();
    // Any notification of the model redraws the whole application; the rules are then worked out
    // again.
    modelListener_ = model_->addListener(guard().bind([this] { setState({}); }));
    if (user_) userListener_ = user_->addListener(guard().bind([this] { setState({}); }));
    if (bus_) {
      // The address is read from the model through a callback at the time it is needed. The model
      // is captured by its shared pointer and not through this state.
      progress_ = std::make_unique<ZQCampaignProgress>(
          *bus_, [model = model_] { return model->genericTalkbackAddress(); }, emptyListProgress_);
      // Without a bus none of these handlers exist and progress_ stays null; the rest of the
      // application still works.
      subscriptions_.push_back(bus_->registerHandler(this, &CampaignAppState::EB_ApplicationStarted));
      subscriptions_.push_back(bus_->registerHandler(this, &CampaignAppState::EB_ApplicationDeactivated));
      subscriptions_.push_back(bus_->registerHandler(this, &CampaignAppState::EB_ApplicationStopped));
      subscriptions_.push_back(bus_->registerHandler(this, &CampaignAppState::EB_ApplicationPush));
    }
    // Without a signed-in session's services there is nothing to choose.
    if (client_ && folders_ && files_ && definitions_ && user_) start();
    // Runs beside start(): neither waits for the other, so the settings may arrive before or after
    // the campaign root.
    loadSettings();
  }

  // Event sources are cut off first, then the listeners are removed, and only then are the models
  // disposed, so a notification during the teardown can't reach this state. The progress object
  // goes before the model whose address it reads.
  void dispose() override {
    ZQTracerMixin::trace(appLog());
    for (auto& s : subscriptions_) s.cancel();
    if (user_) user_->removeListener(userListener_);
    // Needs no null check, since initState creates the model even when services are missing.
    model_->removeListener(modelListener_);
    for (auto& d : distribution_) d->dispose();
    progress_.reset();
    model_->dispose();
    filtering_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    const ZQCampaignTexts t(texts);
    // The rules are computed once per build and passed down, so the app bar, drawer and body agree
    // with each other within one frame.
    const ZQCampaignRules rules = campaignRules(ZQCampaignRuleState::of(*model_, texts), t);
    auto scaffoldModel = ZQProvider<ZQScaffoldModel>::maybeOf(context);
    auto model = model_;
    auto busy = busy_;
    // Only a root user gets the drawer and its menu button. Room for a close button is kept unless
    // the provided scaffold model says the drawer is fixed; without such a model the room is kept
    // as well.
    ViewPtr scaffold = ZQApplicationScaffold::make({
        .key = scaffoldKey_,
        .caption = view().caption(context),
        .actions = actions(rules),
        .body = body(context, rules, t),
        .drawer = model_->user().root ? drawer(context, rules, texts) : nullptr,
        .slideout = slideout(),
        .menuEnabled = model_->user().root,
        .roomForCloseButton = !(scaffoldModel && scaffoldModel->fixedDrawer()),
        .onSlideoutChanged = [this](bool open) { ON_SlideoutOpened(open); },
    });
    // The create callbacks return the state's existing objects, so a rebuild offers the same
    // models again. Views below, such as the week selector, find them through the provider tree;
    // code in this state uses the members directly.
    return ZQProvider<ZQBusyModel>::make(
        {.create = [busy](ev::BuildContext&) { return busy; },
         .child = ZQProvider<ZQCampaignModel>::make(
             {.create = [model](ev::BuildContext&) { return model; }, .child = scaffold})});
  }

 private:
  // ---- Start ----
  ea::Future<void> start() {
    const std::string push = info_->pushValue;
    // A blank push value is reported to the model as true, so it knows whether an order will
    // follow that decides what is selected.
    const bool blank = text::trim(push).empty();
    auto starting = model_->doInitCampaignRoot(blank);
    // The outcome isn't inspected, so the push value is still handled when loading the root
    // failed. Waiting here keeps the order of the steps: root first, pushed order second.
    co_await ea::outcomeOf(guard(), starting);
    auto pushing = handlePushValue(push);
    co_await guard().bind(pushing);
  }

  // Opens the order named by a JSON push value. It is used for the value given at the start and
  // for values that arrive later on the bus; a blank value or a missing user ends it at once.
  ea::Future<void> handlePushValue(std::string value) {
    if (text::trim(value).empty() || !user_) co_return;
    try {
      const Value json = JsonObjectV2::fromJsonString(value)->data();
      // The uploader group is tested first, so a user in both groups takes this branch. For a user
      // in neither group the value is parsed and then ignored.
      if (user_->isValidForUserGroups({UserGroup::uploader}, false)) {
        auto pushing = model_->doPushUploaderOrder(TavrixCampaignUploaderInfoResult::fromJson(json));
        co_await guard().bind(pushing);
      } else if (user_->isValidForUserGroups({UserGroup::campaign}, false)) {
        auto pushing = model_->doPushUserOrder(TavrixCampaignUserOrderInfoResult::fromJson(json));
        co_await guard().bind(pushing);
      }
    } catch (const ea::DisposedError&) {
      // Disposal of the state isn't a bad push value, so it is passed on; this handler has to
      // stand before the general one.
      throw;
    } catch (const std::exception& e) {
      // Malformed JSON or a failed push is logged and goes no further, so the application stays
      // open on its current selection.
      appLog().severe(std::string("ZQCampaignApp handlePushValue: ") + e.what());
    }
  }

  // Refreshes the choices of all four distribution filters for one folder, then brings the chosen
  // values in line with them. The model calls it through its services.
  ea::Future<void> updateDistribution(std::int64_t folderId, bool forManager) {
    // Two slots follow the configuration; the third and fourth have an empty field name here and
    // in installPdfFilter.
    const std::string fields[4] = {configuration_->metaCampaignDistributionFilterField1(),
                                   configuration_->metaCampaignDistributionFilterField2(), "", ""};
    const std::int64_t customer = runner_->customerId();
    const std::string locale = DefaultLocale::defaultLocale().value_or("en_US");
    for (int i = 0; i < 4; ++i) {
      auto updating = distribution_[i]->update(client_.get(), customer, folderId, forManager, fields[i], locale);
      // The updates run one after another, each awaited before the next starts, so the check below
      // sees all four lists in their new state.
      co_await guard().bind(updating);
    }
    for (int i = 0; i < 4; ++i) {
      // A choice that the new folder doesn't offer is dropped. If "north" was chosen and the new
      // week only has "south", the choice becomes empty, which filters nothing, instead of leaving
      // an empty list.
      if (!chosen_[i].empty() && !distribution_[i]->contains(chosen_[i])) chosen_[i].clear();
    }
    // The installed filter holds copies of the choices, so clearing one has no effect until the
    // filter is made again.
    installPdfFilter();
  }

  // ---- Settings ----
  ea::Future<void> loadSettings() {
    if (!application_ || !user_) co_return;
    // While a user acts for another customer, that customer's settings are used and not those of
    // the user's own customer.
    const auto customer = user_->impersonateCustomer() ? user_->impersonateCustomer() : user_->customer();
    // The name separates settings by customer: a customer called North gives
    // "zq-campaign-app-North", and no customer leaves the part after the last dash empty. The page
    // size selector in the toolbar uses the same name.
    settings_.cookieSettingsName = "zq-campaign-app-" + (customer ? customer->name : std::string());
    auto loading = settings_.doLoadCookieSettings(*application_);
    const auto loaded = co_await ea::outcomeOf(guard(), loading);
    // A failed or empty load leaves the defaults in place: the table view and no chosen filters.
    if (loaded.failed() || !loaded.value()) co_return;
    const auto& s = *loaded.value();
    // The current view type serves twice as the fallback, for a missing entry and for a text that
    // names no view type.
    viewtype_ = campaign_list::viewTypeOf(s.getString("viewtype", std::string(name(viewtype_))), viewtype_);
    for (int i = 0; i < 4; ++i) chosen_[i] = s.getString("filter" + std::to_string(i + 1), chosen_[i]);
    // A remembered choice is dropped when its field is no longer configured. Such a field has no
    // dropdown, so the user would have no way to undo the choice.
    if (configuration_->metaCampaignDistributionFilterField1().empty()) chosen_[0].clear();
    if (configuration_->metaCampaignDistributionFilterField2().empty()) chosen_[1].clear();
    // The last two slots have no field and no dropdown, so whatever was stored for them is cleared
    // too.
    chosen_[2].clear();
    chosen_[3].clear();
    installPdfFilter();
    // The state may have left the tree while the settings were loading, so it is checked before
    // the redraw.
    if (mounted()) setState({});
  }

  // Does nothing until the settings have been loaded, so the defaults of a fresh state can't
  // replace stored choices. The ordered and reviewed filters aren't written and start afresh each
  // time.
  void saveSettings() {
    if (!settings_.cookieSettingsLoaded() || !application_) return;
    auto& s = *settings_.cookieSettings();
    s.set("viewtype", std::string(name(viewtype_)));
    for (int i = 0; i < 4; ++i) s.set("filter" + std::to_string(i + 1), chosen_[i]);
    settings_.doSaveCookieSettings(*application_);
  }

  // ---- Filters ----
  // Filter 2: the PDF items that pass the four distribution filters.
  void installPdfFilter() {
    const std::string fields[4] = {configuration_->metaCampaignDistributionFilterField1(),
                                   configuration_->metaCampaignDistributionFilterField2(), "", ""};
    std::vector<std::pair<std::string, std::string>> filters;
    // Field and choice are copied as pairs into the filter, so it doesn't read the state later.
    // After each change of chosen_ this method has to run again.
    for (int i = 0; i < 4; ++i) filters.emplace_back(fields[i], chosen_[i]);
    // The filtering model has separate slots, and setting one leaves the others as they are: slot
    // 1 is the text filter of the app bar, 2 this one, 3 the reviewed filter and 4 the ordered
    // filter.
    filtering_->setListFilterImpl2(Filtering::makeFilter([filters](const Filtering::Records& items) {
      Filtering::Records kept;
      for (const auto& item : items) {
        // Null records and names that aren't PDF files are dropped before the distribution is
        // looked at.
        if (!item || !campaign_list::isPdf(item->name)) continue;
        bool passes = true;
        // An item must pass all four pairs; after the first failure the rest aren't evaluated any
        // more.
        for (const auto& [field, chosen] : filters) passes = passes && campaign_list::distributionPasses(*item, field, chosen);
        if (passes) kept.push_back(item);
      }
      return kept;
    }));
  }

  // Stores the choice before the filter is rebuilt and the settings are saved, because both read
  // chosen_. An empty value stands for everything.
  void ON_DistributionFilter(int index, const std::string& value) {
    ZQTracerMixin::trace(appLog(), value);
    chosen_[index] = value;
    installPdfFilter();
    saveSettings();
    setState({});
  }

  void ON_OrderedFilter(campaign_list::OrderedFilter filter, const std::string& label) {
    // The label is kept only for the dropdown's face; the filter itself captures the enum value.
    orderedLabel_ = label;
    filtering_->setListFilterImpl4(
        Filtering::makeFilter([filter](const Filtering::Records& items) { return campaign_list::orderedItems(items, filter); }));
    setState({});
  }

  void ON_ReviewedFilter(campaign_list::ReviewedFilter filter) {
    // One reviewer is the default. It is replaced only by an active definition, so an archived one
    // has no influence.
    int required = 1;
    if (auto definition = definitions_ ? definitions_->findByName("campaignItemReviewers") : nullptr;
        definition && definition->active) {
      required = static_cast<int>(campaign_list::settingOf(*definition, "requiredReviewers", 1));
    }
    reviewed_ = filter;
    // The number of reviewers is captured at the moment of choosing; a later change of the
    // definition counts from the next choice on.
    filtering_->setListFilterImpl3(Filtering::makeFilter([filter, required](const Filtering::Records& items) {
      return campaign_list::reviewedItems(items, filter, required);
    }));
    setState({});
  }

  // ---- Commands ----
  ZQCommandServices commandServices() {
    // Called from initState after the client, bus and user have been looked up, since their
    // pointers are copied here. The runner's busy signal goes to an empty callback.
    return {.client = client_.get(),
            .bus = bus_,
            .user = user_,
            .reportError = [](std::exception_ptr e) { ZQErrorHandlingMixin::doReportErrorResult(e); },
            .ask = guard().bind([this](const ZQCommandQuestion& q) {
              // Translates the runner's question into the yes/no dialog. It uses the state's
              // context, so the callback is bound to the guard.
              return ZQYesNoDialog::show(context(), {.title = [t = q.title] { return t; },
                                                     .question = [t = q.text] { return t; },
                                                     .icon = q.icon,
                                                     .iconColor = ev::Color::rgb(q.redIcon ? 0xDC3545 : 0x198754),
                                                     .width = q.width});
            }),
            .busy = [](bool) {}};
  }

  // Starts a command on a set of item ids. The texts are exchanged for lasting ones because the
  // command may go on after the build that supplied them.
  void runCommand(CampaignCommand command, std::vector<std::int64_t> ids, const TavrixText& texts) {
    campaignCommandFor(command).run({.ids = std::move(ids),
                                     .model = model_,
                                     .runner = *runner_,
                                     .guard = guard(),
                                     .texts = ZQCommandRunner::lasting(texts)});
  }

  // ---- Events ----
  void EB_ApplicationStarted(const ZQApplicationStartedEvent& event) {
    // Reacts only when the started application was launched with this component's id; the redraw
    // lets slideout() pick up the new child.
    if (event.launchId == info_->componentId) setState({});
  }
  // The thumbnail previews are hidden when this very application is deactivated; the unique tags
  // are compared so that events about others pass by.
  void EB_ApplicationDeactivated(const ZQApplicationDeactivateEvent& event) {
    if (event.info && event.info->uniqueTag() == info_->uniqueTag() && bus_) {
      bus_->fire(ZQHideCampaignThumbnailPreviewsEvent(nullptr));
    }
  }
  void EB_ApplicationStopped(const ZQApplicationStoppedEvent& event) {
    // Only a child of this application matters here, so events without info or with another parent
    // are ignored.
    if (!event.info || event.info->parentId != info_->componentId) return;
    if (slideoutOpen_) {
      // The open panel is closed through the scaffold, which reports the change back through
      // ON_SlideoutOpened. With the panel already closed, a plain redraw is enough.
      if (auto* scaffold = scaffoldKey_->currentState<ZQApplicationScaffoldState>()) scaffold->doCloseDrawerOrSlideout();
    } else {
      setState({});
    }
  }
  void EB_ApplicationPush(const ZQApplicationPushEvent& event) {
    // Push events carry a target id, and those meant for other applications are left alone.
    if (event.targetId != info_->componentId) return;
    appLog().info("Pushed data: " + event.pushValue);
    handlePushValue(event.pushValue);
  }
  void ON_SlideoutOpened(bool open) {
    // The redraw is skipped when the state is already known, so a repeated report from the
    // scaffold costs nothing.
    if (open != slideoutOpen_) setState([this, open] { slideoutOpen_ = open; });
  }
  // Returns the child application's view, or the last one shown when there is no child any more.
  // The panel therefore keeps its content after the child has stopped. Before the first child the
  // result is null.
  ViewPtr slideout() {
    auto entry = applications_ ? applications_->findById(info_->componentId) : nullptr;
    if (entry && entry->info->childApp) {
      // A child that has no component yet is shown as an empty view, and that also replaces the
      // previous content.
      lastSlideout_ = entry->info->childApp->componentRef ? entry->info->childApp->componentRef : ev::Empty();
      if (bus_) bus_->fire(ZQHideCampaignThumbnailPreviewsEvent(nullptr));
    }
    return lastSlideout_;
  }

  // ---- App bar ----
  std::vector<ViewPtr> actions(const ZQCampaignRules& rules) {
    std::vector<ViewPtr> out;
    // Puts a thin line before each entry except the first, so the line count follows from what is
    // shown: year, week and filter give three entries and two lines.
    auto divided = [&out](ViewPtr view) {
      if (!out.empty()) {
        out.push_back(ev::SizedBox({.width = 20, .height = 36,
                                    .child = ev::Center(ev::SizedBox({.width = 1, .height = 16,
                                                                     .child = ev::DecoratedBox({.color = ev::Color::rgb(0xFFFFFF)})}))}));
      }
      out.push_back(std::move(view));
    };
    // Either warning hides the folder names, but the text filter below doesn't depend on it.
    const bool warnings = rules.dnaMissingWarning || rules.invalidManagerWarning;
    if (!warnings && model_->yearFolder()) divided(ZQCampaignFolderName::make({.key = ev::key("year-name")}));
    if (!warnings && model_->weekFolder()) divided(ZQCampaignFolderName::make({.key = ev::key("week-name"), .week = true}));
    const auto& week = model_->weekFolder();
    // The text filter is offered only when the selected week has an id and at least one file in
    // the store; an empty week has nothing to filter.
    if (week && week->id && files_ && !files_->findByParentId(Value(*week->id)).empty()) {
      auto filtering = filtering_;
      divided(ZQListFilterSimple::make({.key = listFilterKey_, .onFilter = [filtering](ZQListFilterSimpleFilter f) {
                                          appLog().finest("filter on");
                                          filtering->setListFilterImpl1(f.forModel<TavrixFile>());
                                        }}));
    }
    return out;
  }

  // ---- Drawer (root users) ----
  ViewPtr drawer(ev::BuildContext& context, const ZQCampaignRules& rules, const TavrixText& texts) {
    using K = ZQCampaignWeekButtonKind;
    using I = material::ZQIcons;
    const ZQCampaignTexts t(texts);
    // Makes the click handler for a kind of week button. The application info that the drawer
    // passes in isn't used.
    auto run = [this](K kind) {
      return [this, kind](const ZQApplicationInfoPtr&) { runDrawer(kind); };
    };
    auto shown = [&rules](ZQCampaignControl c) { return rules.control(c).shown; };
    // Gives an empty optional for an item that isn't visible, which is how the groups below count
    // what they have left.
    auto sub = [](bool visible, I icon, std::string label, ZQDrawerClick click) {
      return ZQDrawerSubMenuItem::render(icon, ZQApplicationInfo::make({}), [label] { return label; }, std::move(click),
                                         visible);
    };
    std::vector<ZQDrawerMenuItem> items;
    auto add = [&items](std::optional<ZQDrawerMenuItem> item) {
      if (item) items.push_back(std::move(*item));
    };
    add(ZQDrawerMenuItem::render(I::plus, ZQApplicationInfo::make({}), [s = std::string(t.createPackage())] { return s; },
                                 run(K::create), shown(ZQCampaignControl::createWeek)));
    // These entries read the same rules as the button row, so drawer and row offer the same
    // commands.
    std::vector<std::optional<ZQDrawerSubMenuItem>> package{
        sub(shown(ZQCampaignControl::publish), I::lockClose, std::string(t.publishPackage()), run(K::publish)),
        sub(shown(ZQCampaignControl::unpublish), I::lockClose, std::string(t.unpublishCampaign()), run(K::unpublish)),
        sub(shown(ZQCampaignControl::approve), I::ok, std::string(t.approve()), run(K::approve)),
        sub(shown(ZQCampaignControl::disapprove), I::notOk, std::string(t.disapprovePackage()), run(K::disapprove))};
    // The group's header appears only if at least one entry is left, so no heading stands without
    // entries. It is computed before the entries are moved away.
    const bool anyPackage = std::any_of(package.begin(), package.end(), [](const auto& s) { return s.has_value(); });
    add(ZQDrawerMenuItem::render(I::campaign, ZQApplicationInfo::make({}), [s = std::string(t.package())] { return s; },
                                 {}, anyPackage, std::move(package)));
    // Each operation runs to its end (its dialogs closed) before the drawer closes.
    auto after = [this](auto operation) {
      return guard().bind([this, operation](const ZQApplicationInfoPtr&) {
        // The generic parameter pack accepts the result of any operation, including one that
        // returns nothing, so one helper serves them all.
        operation().then(guard().bind([this](auto&&...) { closeDrawer(); }));
      });
    };
    auto model = model_;
    // Copied as a pointer into the handlers, because they run after this method has returned and
    // its reference parameter is gone.
    ev::BuildContext* place = &context;
    using C = ZQCampaignControl;
    using UploadKind = ZQCampaignUploadListKind;
    using ExportKind = ZQCampaignWeekExportKind;
    // Used twice: it shows the synchronise entry and is passed to the production list upload as
    // its reminder flag.
    const bool sync = shown(C::syncProductionType);
    // The helper captures by reference and is used only inside this method; the handler that it
    // returns captures copies.
    auto upload = [&](UploadKind kind, bool reminder) {
      return after([place, model, kind, reminder] { return ZQCampaignUploadListButton::run(*place, kind, model, reminder); });
    };
    auto archive = [&](ExportKind kind) {
      return after([place, model, kind] { return ZQCampaignWeekExportButton::run(*place, kind, model); });
    };
    const ZQCampaignUploadsTexts u(texts);
    const ZQCampaignCopyTexts c(texts);
    // Adds a heading with its entries under the same rule as the package group above: when none of
    // them is visible, the heading is hidden.
    auto group = [&](I icon, std::string label, std::vector<std::optional<ZQDrawerSubMenuItem>> subs) {
      const bool any = std::any_of(subs.begin(), subs.end(), [](const auto& s) { return s.has_value(); });
      add(ZQDrawerMenuItem::render(icon, ZQApplicationInfo::make({}), [label] { return label; }, {}, any, std::move(subs)));
    };
    group(I::fileUpload, std::string(u.upload()),
          {sub(shown(C::uploadList), I::fileUpload, std::string(u.uploadList()), upload(UploadKind::list, false)),
           sub(shown(C::uploadListVariable), I::fileUpload, std::string(u.uploadVariableList()),
               upload(UploadKind::variable, false)),
           sub(shown(C::uploadMedia), I::fileUpload, std::string(u.uploadMedia()),
               after([place, model] { return ZQCampaignUploadMediaButton::run(*place, model); }))});
    group(I::metadata, std::string(texts.synchronize()),
          {sub(shown(C::uploadListProduction), I::metadata, std::string(u.uploadProductionList()),
               upload(UploadKind::production, sync)),
           sub(sync, I::metadata, std::string(c.syncProductionFields()),
               after([place, model] { return ZQCampaignSyncMediaProductionTypeButton::run(*place, model); }))});
    // The production package is offered exactly when disapproving is.
    group(I::export_, std::string(t.export_()),
          {sub(shown(C::disapprove), I::export_, std::string(u.downloadProductionPackage()),
               archive(ExportKind::productionPackage)),
           sub(shown(C::exportToShop), I::export_, std::string(t.exportToWebshop()),
               after([model] { return model->doExportToShop(); })),
           sub(shown(C::exportManagerInfo), I::export_, std::string(u.downloadPackageDistribution()),
               archive(ExportKind::managerProductionReport))});
    // Managers get the plural form of the caption and others the singular, as in
    // ZQCampaignApp::caption.
    const std::string caption = texts.packages(model_->user().manager ? 2 : 1);
    return applicationDrawerMenu(context, caption, std::move(items), 600, /*arrowOnCanvas=*/true);
  }

  void runDrawer(ZQCampaignWeekButtonKind kind) {
    ZQTracerMixin::trace(appLog());
    // The model is passed explicitly rather than looked up, since the provider for it is built
    // below this state's context. The drawer closes after the run whatever the result holds.
    ZQCampaignWeekButton::run(context(), kind, model_).then(guard().bind([this](const std::optional<std::string>&) {
      closeDrawer();
    }));
  }

  // Checks that the drawer is open, because the scaffold call also closes the slideout, which must
  // stay as it is. The redraw happens in either case.
  void closeDrawer() {
    if (auto* scaffold = scaffoldKey_->currentState<ZQApplicationScaffoldState>()) {
      if (scaffold->isDrawerOpen()) scaffold->doCloseDrawerOrSlideout();
    }
    setState({});
  }

  // ---- Body ----
  ViewPtr body(ev::BuildContext& context, const ZQCampaignRules& rules, const ZQCampaignTexts& t) {
    const ZQCampaignUser user = model_->user();
    std::vector<ViewPtr> parts;
    // The row is null when no control is shown, and then takes no place in the column.
    if (ViewPtr row = buttonRow(rules)) parts.push_back(row);
    if (rules.weekSelector) {
      // The week strip stays visible but can't be used while the model is busy or no year has been
      // chosen.
      parts.push_back(material::ZQDisabled::make({.disabled = model_->isBusy() || !model_->yearFolder(),
                                                  .child = ZQCampaignWeekSelectorV2::make({.key = ev::key("week")})}));
    }
    if (!rules.warnings.empty()) {
      std::string lines;
      // The line break comes before each line but the first: the warnings "A" and "B" give two
      // lines without an empty one at the end.
      for (const auto& line : rules.warnings) lines += (lines.empty() ? "" : "\n") + line;
      parts.push_back(ev::Text({.text = lines, .style = {.color = kWarningRed, .size = 12}}));
    }
    // The list takes the height that the other parts leave over, so the user's order buttons stay
    // below it.
    if (rules.recordList) parts.push_back(ev::Expanded({.child = itemList(context, rules, t)}));
    if (rules.userWidgets) parts.push_back(userWidgets(rules));
    const bool spaced = user.manager || configuration_->campaignFoldersVisibleForUsers();
    return ev::Padding({.padding = ev::EdgeInsets::all(10),
                        .child = ev::Column({.children = std::move(parts),
                                             .spacing = spaced ? 10.0 : 0.0,
                                             .crossAlign = ev::CrossAlign::Stretch})});
  }

  // Builds the controls in the order in which the rules list them, so a change of order belongs in
  // the rules and not in this switch.
  ViewPtr buttonRow(const ZQCampaignRules& rules) {
    using C = ZQCampaignControl;
    using K = ZQCampaignWeekButtonKind;
    std::vector<ViewPtr> controls;
    for (const auto& rule : rules.controls) {
      if (!rule.shown) continue;
      ViewPtr control;
      // Holds the rule by reference, which is fine because the helper doesn't outlive this turn of
      // the loop.
      auto week = [&rule](K kind) { return ZQCampaignWeekButton::make({.key = ev::key(rule.key), .kind = kind}); };
      switch (rule.control) {
        case C::yearSelector: control = ZQCampaignYearSelector::make({.key = ev::key(rule.key)}); break;
        case C::createWeek: control = week(K::create); break;
        case C::publish: control = week(K::publish); break;
        case C::unpublish: control = week(K::unpublish); break;
        case C::approve: control = week(K::approve); break;
        case C::disapprove: control = week(K::disapprove); break;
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
          // Controls without a case of their own go to the upload controls. The visibility of the
          // synchronise button is passed along, as the drawer does with its reminder flag.
          control = campaignUploadControl(rule.control, rule.key, rules.control(C::syncProductionType).shown);
          break;
      }
      // A control that produced no view is skipped here, before it could be wrapped or added as a
      // null child.
      if (!control) continue;
      // The wrapper covers all kinds alike, including the week buttons, which aren't given a
      // disabled flag of their own above.
      controls.push_back(rule.disabled ? material::ZQDisabled::make({.disabled = true, .child = control}) : control);
    }
    if (controls.empty()) return nullptr;
    return ev::Wrap({.children = std::move(controls), .spacing = 10, .runSpacing = 10});
  }

  // The row for a shop user's own order: its status, then the buttons to approve or disapprove it,
  // each shown by its own rule. One common rule disables both buttons.
  ViewPtr userWidgets(const ZQCampaignRules& rules) {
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

  // ---- The item list ----
  std::vector<std::string> listFields(std::int64_t folderId) const {
    auto definitions = definitions_;
    auto files = files_;
    // The choice of columns is made in campaign_list; this method only supplies the facts through
    // callbacks, so the rule itself doesn't depend on the stores.
    campaign_list::FieldFacts facts{
        .defined = [definitions](const std::string& n) { return definitions && definitions->findByName(n) != nullptr; },
        .carriedByAll = [definitions, files, folderId](const std::string& n) {
          auto definition = definitions ? definitions->findByName(n) : nullptr;
          const auto items = files ? files->findByParentId(Value(folderId)) : std::vector<std::shared_ptr<TavrixFile>>{};
          // The empty case must be answered first, because all_of is true for an empty range and
          // would claim that a folder without items carries every field.
          if (!definition || items.empty()) return false;
          return std::all_of(items.begin(), items.end(), [&](const auto& f) { return f->hasMetadataDefinitionId(*definition); });
        },
        .displayNameField = configuration_->metaCampaignItemDisplayName(),
        .orderSelected = model_->userOrderFolder() != nullptr};
    return campaign_list::recordListFields(configuration_->metaCampaignListColumns(), model_->user(), facts);
  }

  ViewPtr itemList(ev::BuildContext& context, const ZQCampaignRules& rules, const ZQCampaignTexts& t) {
    const ZQCampaignUser user = model_->user();
    const std::int64_t week = model_->weekFolder() ? model_->weekFolder()->id.value_or(0) : 0;
    const std::int64_t order = model_->userOrderFolder() ? model_->userOrderFolder()->id.value_or(0) : 0;
    // The week or the order folder becomes the parent of the list, depending on the user; 0 stands
    // for a folder that isn't selected.
    const std::int64_t folder = campaign_list::folderForList(user, week, order);
    const bool orderSelected = order > 0;
    std::map<std::string, ZQColumnWidth> widths;
    for (const char* icon : {"resourceLock", "resetUserLoginAttempts", "folderChildItemsIndicator", "fileContent",
                             "itemInfo", "itemEdit", "itemDelete", "fileDownload"}) {
      widths[icon] = {34, 34};
    }
    widths["name"] = {50, 200};
    // Set after the entry for "name", so if the configured display field is that same field, its
    // wider limits win.
    if (const auto display = configuration_->metaCampaignItemDisplayName(); !display.empty()) widths[display] = {50, 250};
    for (const char* order100 : {"campaignItemOrderAmountFixed", "campaignItemOrderAmountOriginalViewer",
                                 "campaignItemOrderAmount", "campaignItemOrder"}) {
      widths[order100] = {100, 100};
    }
    // The steppers' cells are never narrower than they are drawn.
    const double stepper = campaign_item_editors::kAmountCellWidth;
    // Replaces the 100 given to this field in the loop above and therefore has to come after it.
    // The maximum column gets 30 more than the stepper width.
    widths["campaignItemOrderAmount"] = {stepper, stepper};
    widths["campaignItemOrderAmountMaximum"] = {stepper + 30, stepper + 30};
    // A light object made for each build from the current rules; the lasting part is editors_. It
    // is copied into the callback that instantiates the list's components.
    ZQCampaignItemEditors editors{.model = model_,
                                  .state = editors_,
                                  .forManager = forManagerRule(),
                                  .forUser = rules.orderListWidgetsForUser,
                                  .thumbnails = rules.itemThumbnails,
                                  .displayNameField = configuration_->metaCampaignItemDisplayName(),
                                  .viewType = viewtype_};
    auto bus = bus_;
    auto files = files_;
    const bool thumbnails = rules.itemThumbnails;
    // The list reads its records from the files store under the chosen folder, while all
    // permissions come in as flags and filters. It is disabled while the model is busy, when the
    // order folder is closed and when the week is locked by approval. Each row action is handed to
    // runItem with the item's id.
    ViewPtr list = ZQRecordList::of<FilesStore, TavrixFile>(
        {.key = listKey_,
         .store = files_,
         .parentId = folder,
         .applicationId = info_->componentId,
         .viewType = viewtype_,
         .showInactive = user.root || user.manager,
         .disabled = model_->isBusy() || model_->isOrderFolderClosed() || model_->isLockedByApproval(),
         .pageSize = 10,
         .pagingLimit = 5,
         .toolbar = toolbar(rules, t),
         .leadingFields = {},
         .fields = listFields(folder),
         .columnWidths = widths,
         .rowHeight = thumbnails ? 110.0 : 42.0,
         .selectable = false,
         .showItemInfoIcon = rules.itemInfoIcon,
         .showItemEditIcon = rules.itemEditIcon,
         .showItemEditVolatileIcon = rules.itemEditVolatileIcon,
         // Duplicating follows the delete rule.
         .showItemDuplicateIcon = rules.itemDeleteIcon,
         .showItemDeleteIcon = rules.itemDeleteIcon,
         .showResourceLockIcon = rules.editForManager,
         .showFileDownloadIcon = rules.fileDownloadIcon,
         .showThumbnails = true,
         .showFilePreview = viewtype_ == ViewType::tile,
         .showActionsIcon = rules.actionsIcon,
         .itemEditFilter = [edit = rules.editForManager](const IDatabaseObject& r) { return campaignItemEditOffered(r, edit); },
         .itemEditVolatileFilter = [v = itemRule(true)](const IDatabaseObject& r) { return campaignItemEditVolatileOffered(r, v); },
         .itemDuplicateFilter = [d = itemRule(false)](const IDatabaseObject& r) { return campaignItemDuplicateOffered(r, d); },
         .itemEditIconWrapper = iconWrapper(ZQItemIconKind::edit),
         .itemEditVolatileIconWrapper = iconWrapper(ZQItemIconKind::editVolatile),
         .itemDeleteIconWrapper = iconWrapper(ZQItemIconKind::delete_),
         .contentThumbnailWrapper = thumbnails ? ZQIconWrapper([bus, files, key = listKey_](ViewPtr thumbnail, std::int64_t id) {
           // Only used when the rules ask for item thumbnails, which also raise the row height
           // from 42 to 110. The wrapper gets the list's key, the bus and the store as copies.
           return campaignThumbnailPreview(bus, files, key, std::move(thumbnail), id);
         })
                                               : ZQIconWrapper{},
         .onItemInfo = guard().bind([this](ev::BuildContext&, std::int64_t id) { runItem(CampaignItemCommand::info, id); }),
         .onItemEdit = guard().bind([this](ev::BuildContext&, std::int64_t id) { runItem(CampaignItemCommand::edit, id); }),
         .onItemEditVolatile = guard().bind([this](ev::BuildContext&, std::int64_t id) { runItem(CampaignItemCommand::editVolatile, id); }),
         .onItemDuplicate = guard().bind([this](ev::BuildContext&, std::int64_t id) { runItem(CampaignItemCommand::duplicate, id); }),
         .onItemDelete = guard().bind([this](ev::BuildContext&, std::int64_t id) { runItem(CampaignItemCommand::remove, id); }),
         .onFileContent = guard().bind([this](ev::BuildContext&, std::int64_t id, const std::string& name, const std::string& kind) {
           runItem(CampaignItemCommand::content, id, name, kind);
         }),
         .onFileDownload = guard().bind([this](ev::BuildContext&, std::int64_t id, const std::string& name, const std::string&) {
           // A download needs the id and the name only; the fourth argument, which opening the
           // content does use, is dropped.
           runItem(CampaignItemCommand::download, id, name);
         }),
         .thumbnailSize = thumbnails ? 100.0 : 42.0,
         .rowColorCallback = [orderSelected](const IDatabaseObject& r) { return campaign_list::rowColor(orderSelected, r); },
         .statusTextBuilder = [](ev::BuildContext& c, std::size_t n) {
           return TavrixText::of(c).fileCount(static_cast<long long>(n));
         },
         .onPagingChanged = guard().bind([this](const GenericListRecords& records) {
           // These ids feed the order and copy buttons of the toolbar and the count given to item
           // commands. The comparison is needed because setState rebuilds the list that sends this
           // report; an unchanged result must not start another round.
           if (records.filtered != filteredIds_) setState([this, ids = records.filtered] { filteredIds_ = ids; });
         }),
         .onEditNext = guard().bind([this](ev::BuildContext&, std::int64_t id) { runItem(CampaignItemCommand::edit, id); }),
         .componentFields = editors.thumbnails && (editors.forManager || editors.forUser)
                                ? std::vector<std::string>{"name", "campaignItemOrderAmountOriginalViewer",
                                                           "campaignItemOrderAmount", "campaignItemOrder",
                                                           "campaignItemOrderAmountMaximum", "campaignItemOrderAmountFixed"}
                                : std::vector<std::string>{},
         .onInstantiateComponent = [editors](const ZQMetadataSettings& s, const TavrixMetadataDefinition& d,
                                             const std::string& tag) { return editors.instantiate(s, d, tag); }});
    auto filtering = filtering_;
    auto progress = emptyListProgress_;
    (void)context;
    // Offers the filtering and progress models to the list below. Both belong to the state, so the
    // chosen filters and the progress survive a rebuild of the list.
    return ZQProvider<Filtering>::make(
        {.create = [filtering](ev::BuildContext&) { return filtering; },
         .child = ZQProvider<material::ZQEmptyListAnimationProgressModel>::make(
             {.create = [progress](ev::BuildContext&) { return progress; }, .child = list})});
  }

  // ---- The item actions ----
  ZQIconWrapper iconWrapper(ZQItemIconKind kind) const {
    // Both flags are read once per build; a change in the model redraws the application and so
    // makes new wrappers.
    const bool closed = model_->isOrderFolderClosed(), locked = model_->isLockedByApproval();
    return [files = files_, kind, closed, locked](ViewPtr component, std::int64_t id) {
      // The record is looked up when the icon is drawn, and a missing one is passed on as null.
      auto record = files ? files->findById(id) : nullptr;
      return campaignFramedItemIcon(kind, std::move(component), record.get(), closed, locked);
    };
  }

  // ---- The item actions ----
  // The volatile edit's rule (managers of a published, locked week; root
  // users), else the duplicate's (forManagerRule).
  bool itemRule(bool volatileEdit) const {
    // For a manager without root rights the volatile edit needs a week that is both published and
    // locked, the opposite of forManagerRule, which needs it neither published nor locked. Root
    // users may always make the volatile edit, but not always duplicate.
    const ZQCampaignUser user = model_->user();
    if (!volatileEdit) return forManagerRule();
    return (user.manager && model_->isPublished() && model_->isLockedByApproval()) || user.root;
  }

  // The common entry for all row actions: it collects what an item command may need into one
  // argument object. Name and viewer type stay empty for actions that only need the id.
  void runItem(CampaignItemCommand command, std::int64_t id, std::string name = {}, std::string viewerType = {}) {
    // The download callback below captures this reference and may run after the method has
    // returned, so it must refer to lasting texts and not to ones that belong to a build.
    const TavrixText& texts = ZQCommandRunner::lasting(TavrixText::of(context()));
    // Shared copies for the download callback, which then doesn't depend on the state still being
    // there.
    auto client = client_;
    auto applications = applications_;
    campaignItemCommandFor(command).run(
        {.id = id,
         .name = std::move(name),
         .viewerType = std::move(viewerType),
         .model = model_,
         .runner = *runner_,
         .guard = guard(),
         .texts = texts,
         .applicationId = info_->componentId,
         .filteredCount = filteredIds_.size(),
         .newUuid = [] { return ZQUuidFactory::instance().newUuid(); },
         .saveDownload = [client, applications, &texts](std::shared_ptr<TavrixStorageDescriptionResult> description) {
           // The download is recorded under the active application's id, or under an empty one
           // when no application is active.
           const std::string owner = applications && applications->activeId() ? *applications->activeId() : std::string();
           // The service's name is reduced to a safe base name before it meets the downloads folder.
           return FileIo::instance()
               .writeUploadToDownloadFolder(client->http(), owner, texts, *description, FileIo::safeFileName(description->name))
               .then([](const std::optional<std::string>&) {});
         }});
  }

  // True for a manager while the week is still open for editing. A manager who is also a valid DNA
  // user is refused unless he is root: manager and DNA user gives false, manager, DNA user and
  // root gives true.
  bool forManagerRule() const {
    const ZQCampaignUser user = model_->user();
    // Publication or approval alone is enough to end these rights, so both conditions must hold.
    return user.manager && model_->isNotPublished() && model_->isNotLockedByApproval() &&
           (!user.validDnaUser || user.root);
  }

  // ---- The list's toolbar ----
  ViewPtr toolbar(const ZQCampaignRules& rules, const ZQCampaignTexts& t) {
    const ZQCampaignUser user = model_->user();
    const bool busy = model_->isBusy();
    const bool nl = t.language() == TextLanguage::nl;
    // Shares the settings name with this state, so the page size is kept per customer as well.
    std::vector<ViewPtr> tools{ZQDataPagerLimitSelect::make(
        {.cookieSettingsName = settings_.cookieSettingsName,
         .tooltip = [nl] { return std::string(TavrixText::in(nl).numberOfItems()); }})};
    if (user.root || user.manager) {
      // Tells root users and managers whether they are looking at one shop's order or at the
      // general package.
      tools.push_back(ev::Text(std::string(model_->userOrderFolder() ? t.shopSpecific() : t.generalPackage())));
    }
    // Takes up the free space, so the tools added after it stand at the right end.
    tools.push_back(ev::Spacer());
    if (rules.copyAndDoNotOrderButtons) tools.push_back(doNotOrderButton(busy, t));
    if (rules.copyAndDoNotOrderButtons && ZQCampaignCopyToOtherOrderButton::shownFor(context())) {
      // Works on the filtered ids, so narrowing the list also narrows what is copied.
      tools.push_back(ZQCampaignCopyToOtherOrderButton::make({.model = model_, .itemIds = filteredIds_, .disabled = busy}));
    }
    // Filtering by ordered items only makes sense inside an order, so without an order folder the
    // dropdown is left out even if the rules allow it.
    if (rules.viewOrderedItems && model_->userOrderFolder()) {
      if (ViewPtr d = orderedDropdown(t)) tools.push_back(d);
    }
    if (rules.reviewedItems) {
      if (ViewPtr d = reviewedDropdown(busy, t)) tools.push_back(d);
    }
    const std::string fields[2] = {configuration_->metaCampaignDistributionFilterField1(),
                                   configuration_->metaCampaignDistributionFilterField2()};
    // Only the two configurable slots get a dropdown, and distributionDropdown returns null for
    // one that has nothing to offer.
    for (int i = 0; i < 2; ++i) {
      if (ViewPtr d = distributionDropdown(i, fields[i], busy, t)) tools.push_back(d);
    }
    tools.push_back(ZQViewTypeSelector::make({.viewtype = viewtype_,
                                              .options = {ViewType::table, ViewType::tile},
                                              .onViewTypeChanged = guard().bind([this](ViewType v) {
                                                // The new value is set before saving, since
                                                // saveSettings reads the member.
                                                viewtype_ = v;
                                                saveSettings();
                                                setState({});
                                              })}));
    if (rules.helpDropdown) {
      const auto& root = model_->campaignRoot();
      tools.push_back(ZQHelpDropdown::make({.disabled = busy, .rootFolder = root ? root->name : std::string()}));
    }
    tools.push_back(ev::Padding({.padding = ev::EdgeInsets{.right = 10}, .child = ZQDataPager::make()}));
    return ZQApplicationSubToolbar::make({.dividers = true, .children = std::move(tools)});
  }

  // The common face of the filter dropdowns; the icon shows whether a filter is at work.
  ViewPtr filterFace(const std::string& text, bool active) {
    return ev::Row({.children = {ev::Text(text), ev::SizedBox({.width = 10}),
                                 material::ZQIcon::make({.icon = active ? material::ZQIcons::listFilterActive
                                                                        : material::ZQIcons::listFilter,
                                                         .size = 24})},
                    .crossAlign = ev::CrossAlign::Center});
  }

  // One button with two meanings, applied to the items that pass the filters. If any of them is
  // ordered it withdraws those; if none is, it orders them all.
  ViewPtr doNotOrderButton(bool busy, const ZQCampaignTexts& t) {
    std::vector<std::shared_ptr<TavrixFile>> items;
    for (const auto id : filteredIds_) {
      // Ids whose record has left the store since the last report are skipped.
      if (auto f = files_ ? files_->findById(id) : nullptr) items.push_back(f);
    }
    auto definition = definitions_ ? definitions_->findByName("campaignItemOrder") : nullptr;
    const auto grouping = campaign_list::groupByOrder(items, definition.get());
    const ev::Color red = ev::Color::rgb(0xDC3545);
    // With nothing to act on, the button keeps its place in the toolbar but is disabled and has no
    // handler.
    if (grouping.empty() || filteredIds_.empty()) {
      return material::ZQIconButton::make({.key = ev::key("order"), .icon = material::ZQIcons::ok,
                                           .label = [s = std::string(t.order())] { return s; }, .color = red, .disabled = true});
    }
    const bool orderAll = grouping.ordered.empty();
    std::vector<std::int64_t> ids;
    // Only the items that need the change are sent. With five filtered items of which two are
    // ordered, the command gets those two; once none is ordered, it gets the items of the other
    // group.
    for (const auto& f : orderAll ? grouping.notOrdered : grouping.ordered) ids.push_back(f->id.value_or(0));
    const std::string label(orderAll ? t.orderAll() : t.doNotOrder());
    const std::string tooltip(orderAll ? t.orderAllOfTheseItems() : t.doNotOrderAnyOfTheseItems());
    // Fetched by language and kept as a pointer, because the press happens after the build whose
    // texts came in as a parameter.
    const TavrixText* texts = &TavrixText::in(t.language());
    return material::ZQIconButton::make(
        {.key = ev::key(orderAll ? "order-all" : "order-none"),
         .onPressed = guard().bind([this, ids, orderAll, texts] {
           runCommand(orderAll ? CampaignCommand::orderAll : CampaignCommand::orderNone, ids, *texts);
         }),
         .icon = orderAll ? material::ZQIcons::ok : material::ZQIcons::close,
         .label = [label] { return label; },
         .tooltip = [tooltip] { return tooltip; },
         .color = red,
         .disabled = busy});
  }

  ViewPtr orderedDropdown(const ZQCampaignTexts& t) {
    using F = campaign_list::OrderedFilter;
    // The configuration names the field; without a definition for it there is no dropdown.
    auto definition = definitions_ ? definitions_->findByName(configuration_->metaCampaignViewOrderedItemsFilterField()) : nullptr;
    if (!definition) return nullptr;
    std::vector<material::ZQDropdownOption<int>> options;
    for (auto [filter, label] : {std::pair{F::all, std::string(t.allItems())}, std::pair{F::ordered, std::string(t.orderedItems())},
                                 std::pair{F::notOrdered, std::string(t.notOrdered())}}) {
      // Each option captures its own filter and label, as the handler runs long after the loop has
      // ended.
      options.push_back({.label = [label] { return label; }, .value = static_cast<int>(filter),
                         .onSelected = guard().bind([this, filter, label](std::optional<int>) { ON_OrderedFilter(filter, label); })});
    }
    // Before the first choice the label is empty, and the face shows the text for all items with
    // the inactive icon.
    const std::string face = orderedLabel_.empty() ? std::string(t.allItems()) : capitalised(orderedLabel_);
    const std::string tip = labelOf(*definition);
    return material::ZQDropdown<int>::make({.key = ev::key("ordered"), .options = std::move(options),
                                            .tooltip = [tip] { return tip; },
                                            .child = filterFace(face, !orderedLabel_.empty())});
  }

  ViewPtr reviewedDropdown(bool busy, const ZQCampaignTexts& t) {
    using F = campaign_list::ReviewedFilter;
    auto definition = definitions_ ? definitions_->findByName("campaignItemReviewers") : nullptr;
    // An archived definition hides the dropdown, in line with ON_ReviewedFilter, which ignores the
    // settings of an inactive one.
    if (!definition || !definition->active) return nullptr;
    // The position in this array is also the option's value and is cast to ReviewedFilter, and the
    // face uses the enum as an index. Labels and enum values must therefore stay in the same
    // order.
    const std::string labels[3] = {std::string(t.everything()), std::string(t.reviewed()), std::string(t.notReviewed())};
    std::vector<material::ZQDropdownOption<int>> options;
    for (int i = 0; i < 3; ++i) {
      options.push_back({.label = [l = labels[i]] { return l; }, .value = i,
                         .onSelected = guard().bind([this, i](std::optional<int>) { ON_ReviewedFilter(static_cast<F>(i)); })});
    }
    const std::string tip = labelOf(*definition);
    return material::ZQDropdown<int>::make({.key = ev::key("reviewed"), .options = std::move(options),
                                            .tooltip = [tip] { return tip; },
                                            .child = filterFace(labels[static_cast<int>(reviewed_)], reviewed_ != F::all),
                                            .disabled = busy});
  }

  ViewPtr distributionDropdown(int index, const std::string& field, bool busy, const ZQCampaignTexts& t) {
    if (field.empty()) return nullptr;
    auto definition = definitions_ ? definitions_->findByName(field) : nullptr;
    const auto& model = *distribution_[index];
    // No dropdown without a definition to name it or without values to choose from, for example in
    // a folder whose items carry no distribution.
    if (!definition || model.empty()) return nullptr;
    const std::string everything(t.everything());
    std::vector<material::ZQDropdownOption<std::string>> options;
    // The first option carries an empty value, which ON_DistributionFilter stores as no choice, so
    // it takes the filter off again.
    options.push_back({.label = [everything] { return everything; }, .value = "",
                       .onSelected = guard().bind([this, index](std::optional<std::string>) { ON_DistributionFilter(index, ""); })});
    for (const auto& key : campaign_list::distributionChoices(model.keys())) {
      options.push_back({.label = [key] { return key; }, .value = key,
                         .onSelected = guard().bind([this, index, key](std::optional<std::string>) { ON_DistributionFilter(index, key); })});
    }
    const std::string& chosen = chosen_[index];
    const std::string tip = labelOf(*definition);
    return material::ZQDropdown<std::string>::make(
        {.key = ev::key("distribution-" + std::to_string(index + 1)), .options = std::move(options),
         .tooltip = [tip] { return tip; },
         .child = filterFace(chosen.empty() ? everything : capitalised(chosen), !chosen.empty()),
         .disabled = busy || model.empty()});
  }

  ZQApplicationInfoPtr info_;
  // The model and the runner hold this client as a raw pointer. Members are destroyed in reverse
  // order, so it has to be declared before them; the same goes for the bus, which the model also
  // holds raw.
  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<FilesStore> files_;
  std::shared_ptr<FoldersStore> folders_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  std::shared_ptr<ZQApplicationsStore> applications_;
  std::shared_ptr<IApplication> application_;
  std::shared_ptr<ZQCustomerConfiguration> configuration_;
  // One busy model for the campaign model and for the views that find it through the provider.
  std::shared_ptr<ZQBusyModel> busy_ = std::make_shared<ZQBusyModel>();
  std::shared_ptr<ZQCampaignModel> model_;
  std::shared_ptr<Filtering> filtering_;
  std::shared_ptr<ZQCampaignDistributionFilterModel> distribution_[4];
  // The chosen value of each distribution filter, empty for none. The first two belong to
  // configured fields.
  std::string chosen_[4];
  std::shared_ptr<ZQCampaignItemEditorsState> editors_;
  ZQCookieSettingsMixin settings_;
  ViewType viewtype_ = ViewType::table;
  // The ids that passed the filters at the list's last report; empty until the list has reported
  // for the first time.
  RecordIds filteredIds_;
  std::string orderedLabel_;
  campaign_list::ReviewedFilter reviewed_ = campaign_list::ReviewedFilter::all;
  bool slideoutOpen_ = false;
  // The last child view shown in the slideout, kept after the child is gone.
  ViewPtr lastSlideout_;
  // The keys live in the state so that each build hands out the same ones. Through this key the
  // state reaches the scaffold to close its drawer or slideout.
  std::shared_ptr<ev::GlobalKey> scaffoldKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<ev::GlobalKey> listKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<ev::GlobalKey> listFilterKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<material::ZQEmptyListAnimationProgressModel> emptyListProgress_ =
      std::make_shared<material::ZQEmptyListAnimationProgressModel>();
  // Null when there is no bus. It is reset in dispose before the model, whose talkback address it
  // reads.
  std::unique_ptr<ZQCampaignProgress> progress_;
  std::unique_ptr<ZQCommandRunner> runner_;
  // Needed to take the listeners off again; the second is set only when there is a user model.
  ev::ListenerId modelListener_{}, userListener_{};
  std::vector<ea::StreamSubscription> subscriptions_;
};

}  // namespace

// Matches the signature the widget factory expects; the parameters may be null, which initState
// allows for.
ViewPtr ZQCampaignApp::create(const ev::KeyPtr& key, const ValueMapPtr& parameters) {
  return std::make_shared<ZQCampaignApp>(key, parameters);
}

std::unique_ptr<ev::StateBase> ZQCampaignApp::createState() const { return std::make_unique<CampaignAppState>(); }

ZQCaptionFunction ZQCampaignApp::caption(ev::BuildContext& context) const {
  auto user = ZQProvider<ZQUserInfoModel>::maybeOf(context);
  // The caption is given as a callback, so the user's group and the texts are read when it is
  // shown and not when it is made. The shared user pointer is captured for that reason.
  return captionOf([user] {
    const bool manager = user && user->isValidForUserGroups({UserGroup::manager}, false);
    const TavrixText* texts = rootTexts();
    // Before root texts exist, the fallback is the non-Dutch text set. Managers get the plural
    // form, and without a user the singular is used.
    return (texts ? *texts : TavrixText::in(false)).packages(manager ? 2 : 1);
  });
}

}  // namespace tavrix
