// The dashboard's three campaign status components: one card per campaign
// week, for managers, uploaders and shop users. The refreshes and the list
// live in ZQDashboardCampaignStatusModel; this file shows it.

#include <memory>

#include "appkit/campaigns/zq_campaign_user.h"
#include "applications/dashboard/zq_dashboard_campaign_status_model.h"
#include "applications/dashboard/zq_dashboard_status_views.h"
#include "applications/dashboard/zq_dashboard_texts.h"
#include "applications/dashboard/zq_dashboard_week_commands.h"
#include "applications/dashboard/zq_dashboard_week_runs.h"
#include "applications/dashboard/zq_dashboard_week_views.h"
#include "core/reactive/zq_component_tags.h"
#include "ui/scaffold/models/zq_scaffold_model.h"
#include "core/events/app_events.h"
#include "core/json/json_text.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_post_frame_callback_mixin.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "protocol/records/model_desc.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"

namespace tavrix {

namespace ev = engine::view;
using Kind = ZQDashboardStatusKind;

namespace {

// One view class serves the three components; the kind, fixed at construction, decides which
// cards, sections and tap action the state uses.
class ZQDashboardCampaignStatus final : public ev::StatefulView {
 public:
  ZQDashboardCampaignStatus(ev::KeyPtr key, Kind kind) : StatefulView(std::move(key)), kind(kind) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const Kind kind;
};

// The kind is a template argument because the registration takes a plain function with no room for
// it among the parameters. Each instantiation is a factory for one kind.
template <Kind K>
ev::ViewPtr createStatus(const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQDashboardCampaignStatus>(key, K);
}

const ZQWidgetFactory::Registration kManager("zq-dashboard-campaign-manager-status", &createStatus<Kind::manager>);
const ZQWidgetFactory::Registration kUploader("zq-dashboard-campaign-uploader-status", &createStatus<Kind::uploader>);
const ZQWidgetFactory::Registration kUser("zq-dashboard-campaign-user-status", &createStatus<Kind::user>);

// Connects the status model to the screen. ON_Start looks up the services, makes the model and
// subscribes; from then on a model change leads to setState, and build reads the results again.
// Bus events and folder changes go the other way: they are passed to the model, which decides
// about refreshing. Until ON_Start has made the model, the methods that use it do nothing or show
// an empty view.
class ZQDashboardCampaignStatusState final : public ZQPostFrameCallbackMixin<ZQDashboardCampaignStatus> {
 public:
  void initState() override {
    // The services are looked up after the frame, not during initState, so the first build runs
    // without a model.
    postFrameCallback([this] { ON_Start(); });
  }

  void dispose() override {
    if (bus_) {
      bus_->unregisterHandler(this, &ZQDashboardCampaignStatusState::EB_DashboardUpdateRequestEvent);
      bus_->unregisterHandler(this, &ZQDashboardCampaignStatusState::EB_UserInfoModel);
    }
    // An id of 0 means that no folder listener was added, which is the case for uploaders and shop
    // users.
    if (folders_ && folderListener_) folders_->removeChangedListener(folderListener_);
    if (model_) model_->dispose();
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    // Three states come before the cards: nothing while there is no model or it is not to be
    // shown, a progress view while there are no results yet, and then the list, which may be
    // empty.
    if (!model_ || !model_->shown()) return ev::Empty();
    const ZQDashboardTexts texts(TavrixText::of(context));
    const auto& results = model_->results();
    if (!results) return dashboardProgress();
    const Kind kind = view().kind;
    std::vector<ev::ViewPtr> open, closed;
    for (const auto& week : model_->shownResults()) {
      // The tap handler captures its own copy of the week, so it does not depend on the model's
      // list still holding that entry when the card is tapped.
      ev::ViewPtr card = dashboardStatusCard(context, {.kind = kind,
                                                       .week = week,
                                                       .lines = dashboardCardLines(kind, week, texts),
                                                       .user = user_.get(),
                                                       .onTap = [this, week] { ON_CardTap(week); },
                                                       .extra = extraOf(week)});
      (kind != Kind::user || week.openOrder() ? open : closed).push_back(std::move(card));
    }
    if (kind != Kind::user) {
      // Without cards a manager or uploader sees nothing at all, not even the section's title.
      if (open.empty()) return ev::Empty();
      return dashboardSection(std::string(texts.packages()), ev::Wrap({.children = open, .spacing = 10, .runSpacing = 10}));
    }
    std::vector<ev::ViewPtr> sections;
    // A shop user keeps the open orders section even without open orders. It shows progress while
    // the model is updating and the warning only after that, so the warning does not appear while
    // an answer is still on its way.
    if (open.empty()) {
      sections.push_back(dashboardSection(std::string(texts.openOrders()),
                                          model_->updating() ? dashboardProgress()
                                                             : dashboardWarning(std::string(texts.noActiveCampaign()))));
    } else {
      sections.push_back(dashboardSection(std::string(texts.openOrders()),
                                          ev::Wrap({.children = open, .spacing = 10, .runSpacing = 10})));
    }
    if (!closed.empty()) {
      sections.push_back(dashboardSection(std::string(texts.closedOrders()),
                                          ev::Wrap({.children = closed, .spacing = 10, .runSpacing = 10})));
    }
    return ev::Column({.children = std::move(sections), .spacing = 10, .crossAlign = ev::CrossAlign::Start});
  }

  void EB_DashboardUpdateRequestEvent(const ZQDashboardUpdateRequestEvent&) {
    if (model_) model_->refresh();
  }
  void EB_UserInfoModel(const UserInfoModelEvent&) {
    // The test on the kind mirrors ON_Start, which registers this handler for shop users only.
    if (model_ && view().kind == Kind::user) model_->userChanged();
  }

 private:
  void ON_Start() {
    auto& c = context();
    client_ = ZQProvider<Client>::maybeOf(c);
    bus_ = ZQProvider<EventBus>::maybeOf(c);
    folders_ = ZQProvider<FoldersStore>::maybeOf(c);
    files_ = ZQProvider<FilesStore>::maybeOf(c);
    user_ = ZQProvider<ZQUserInfoModel>::maybeOf(c);
    // What the dashboard hands its cards: its week commands.
    commands_ = ZQProvider<ZQDashboardWeekCommands>::maybeOf(c);
    auto configuration = ZQProvider<ZQCustomerConfiguration>::maybeOf(c);
    auto locale = ZQProvider<material::ZQLocaleModel>::maybeOf(c);
    // These four are required: without one of them no model is made and the component stays empty.
    // The bus, the files store, the locale model and the week commands may be missing, and are
    // tested where they are used.
    if (!client_ || !folders_ || !user_ || !configuration) return;
    const Kind kind = view().kind;
    // The model gets functions for the user facts, the user id and the language, so it reads
    // current values at each call. They hold shared copies of the stores they read. Without a
    // files store the user facts are a default ZQCampaignUser.
    model_ = std::make_shared<ZQDashboardCampaignStatusModel>(
        kind, ZQDashboardStatusServices{
                  .client = client_.get(),
                  .folders = folders_,
                  .configuration = configuration,
                  .user = [user = user_, files = files_] {
                    return files ? ZQCampaignUser::factsOf(*user, *files) : ZQCampaignUser{};
                  },
                  .userId = [user = user_] { return user->userId().value_or(0); },
                  .locale = [locale] { return locale ? locale->locale() : std::string("en_US"); }});
    // The listener, the bus handlers and the folder listener are all connected before start, so a
    // change that start brings about is not missed.
    listener_.listen(model_, guard().bind([this] { setState([] {}); }));
    if (bus_) {
      if (kind == Kind::user) bus_->registerHandler(this, &ZQDashboardCampaignStatusState::EB_UserInfoModel);
      bus_->registerHandler(this, &ZQDashboardCampaignStatusState::EB_DashboardUpdateRequestEvent);
    }
    if (kind == Kind::manager) {
      // Only the changed folder's id is passed on; the second argument is not used. The callback
      // uses model_ without a test, which holds because the model was made above.
      folderListener_ = folders_->addChangedListener(
          guard().bind([this](std::int64_t id, std::int64_t) { model_->folderChanged(id); }));
    }
    model_->start();
    setState([] {});
  }

  // Below an approved week of a manager its production report; below a
  // shop user's closed order its packing slip.
  ev::ViewPtr extraOf(const ZQDashboardWeekStatus& week) const {
    const Kind kind = view().kind;
    if (kind == Kind::manager && week.weekApproved) {
      return dashboardProductionReportLink(week.yearFolder, week.weekFolder, week.cardStatus(kind));
    }
    const ZQDashboardWeekTarget target{.kind = kind, .week = week};
    if (commands_ && commands_->may(ZQDashboardWeekCommandKind::packingSlip, target)) {
      return dashboardPackingSlipLink(commands_, target);
    }
    return nullptr;
  }

  // The week's details over the dashboard; the card follows the dialog and
  // refreshes once it closed.
  void showDetails(const ZQDashboardWeekStatus& week) {
    if (!commands_ || !model_) return;
    auto scaffold = ZQProvider<ZQScaffoldModel>::maybeOf(context());
    // Read once, before the command runs, and captured by value, so the dialog keeps the layout
    // that held at the tap.
    const bool fixedDrawer = scaffold && scaffold->fixedDrawer();
    // The callbacks lead the dialog's progress back into the model: take hands over loaded
    // details, ended marks their end, and closed asks for a refresh. They capture this and may run
    // long after the tap, so they are bound to the guard. The kind is fixed to manager because
    // ON_CardTap calls this method for managers only.
    commands_->run(
        ZQDashboardWeekCommandKind::weekDetails, TavrixText::of(context()),
        {.kind = Kind::manager,
         .week = week,
         .take = guard().bind([this](const std::shared_ptr<const DescribedModel>& r) { model_->takeDetails(r); }),
         .ended = guard().bind([this] { model_->detailsEnded(); }),
         .showDetails = guard().bind([this, fixedDrawer](std::shared_ptr<ZQWeekDetailsRun> run) {
           return showDashboardWeekDetails(context(), {.run = std::move(run),
                                                       .updating = guard().bind([this] { return model_->updating(); }),
                                                       .fixedDrawer = fixedDrawer,
                                                       .width = 640,
                                                       .mail = true});
         }),
         .closed = guard().bind([this] { model_->refresh(); })});
  }

  // A manager's card opens the week's details; the others open the campaign
  // application at that week or order.
  void ON_CardTap(const ZQDashboardWeekStatus& week) {
    if (view().kind == Kind::manager) {
      showDetails(week);
      return;
    }
    // Without a bus or a record there is nothing to launch, and the tap has no effect.
    if (!bus_ || !week.record) return;
    // A new id for each tap gives each launch its own component id; the same id goes into the info
    // and into the launch call.
    const std::string uuid = ZQUuidFactory::instance().newUuid();
    // The week's record travels as JSON text in pushValue, which is how the campaign application
    // learns which week or order was tapped.
    auto info = ZQApplicationInfo::make({.componentId = uuid,
                                         .componentTag = tags::kCampaignApp,
                                         .pushValue = jsonEncode(Value(week.record->toJson()))});
    ZQApplicationLauncherService::launch(uuid, info, bus_);
  }

  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<FoldersStore> folders_;
  std::shared_ptr<FilesStore> files_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<ZQDashboardCampaignStatusModel> model_;
  ev::ListenerBinding<ZQDashboardCampaignStatusModel> listener_;
  ChangedListenerId folderListener_ = 0;
  // Null when no week commands are provided above this component. Then a manager's tap does
  // nothing and no packing slip link is shown.
  std::shared_ptr<const ZQDashboardWeekCommands> commands_;
};

std::unique_ptr<ev::StateBase> ZQDashboardCampaignStatus::createState() const {
  return std::make_unique<ZQDashboardCampaignStatusState>();
}

}  // namespace

}  // namespace tavrix
