/*
 * Seeds the fake service with a campaign tree and shows the campaign weeks page over it. The
 * section first calls demoCampaigns, which seeds once per process, then wraps the page in the file
 * system stores, so the page state can read them from its context. That state builds the campaign
 * model, the command runner and the week commands, and passes model and commands to the views
 * through providers. A test reaches the same model through demoCampaignModel and the same service
 * endpoint through demoCampaigns.
 */
#include "tests/applications/gtk/demo_campaigns.h"

#include "applications/campaign/commands/zq_campaign_week_command.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/views/zq_campaign_week_buttons.h"
#include "applications/campaign/views/zq_campaign_week_selector.h"
#include "appkit/commands/zq_command_runner.h"
#include "appkit/dialogs/yes_no/zq_yes_no_dialog.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/shared/zq_small_models.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "tests/applications/gtk/demo_file_system.h"
#include "tests/support/fake_service/fake_campaigns.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/ui/components/demo/components_demo.h"
#include "ui/kit/common/default_locale.h"

namespace tavrix::demo {

namespace {
// Holds the model weakly: the page state owns it, so demoCampaignModel gives null before the first
// page is built and again once the last owner has let go.
std::weak_ptr<ZQCampaignModel>& shownModel() {
  static std::weak_ptr<ZQCampaignModel> model;
  return model;
}
}  // namespace

std::shared_ptr<ZQCampaignModel> demoCampaignModel() { return shownModel().lock(); }
void shownModel_set(const std::shared_ptr<ZQCampaignModel>& model) { shownModel() = model; }

// The first call seeds the records and only then makes the endpoint over them; later calls return
// the same object, so what a test did earlier in the process is still there. The endpoint is held
// by a plain pointer and never deleted, which keeps it out of the destruction of statics at exit.
fake::FakeCampaigns& demoCampaigns() {
  static fake::FakeCampaigns* campaigns = [] {
    auto& records = ::demo::frame().records();
    const auto customers = records.records("TavrixCustomer");
    // Without a customer record the tree is seeded for customer 0.
    const std::int64_t customer = customers.empty() ? 0 : customers.front()["id"].get<std::int64_t>();
    fake::seedDemoCampaigns(records, customer, 2026);
    auto* made = new fake::FakeCampaigns(::demo::frame().service(), records);
    made->talkbackStepMillis = 400;
    return made;
  }();
  return *campaigns;
}

}  // namespace tavrix::demo

namespace demo {
namespace {

namespace ev = engine::view;
using namespace tavrix;
using ev::ViewPtr;

class CampaignWeeksPage final : public ev::StatefulView {
 public:
  std::unique_ptr<ev::StateBase> createState() const override;
};

class CampaignWeeksPageState final : public ev::State<CampaignWeeksPage> {
 public:
  // The order matters: the user's groups and the configuration are set before the model that reads
  // them is made, and the model exists before the commands that take it.
  void initState() override {
    auto* client = context().maybeRead<Client>().get();
    bus_ = context().maybeRead<EventBus>();
    auto user = context().maybeRead<ZQUserInfoModel>();
    // The demo user works as the customer's campaign manager on this page.
    if (user) user->setDebugUserGroups({"manager"});
    user_ = user;
    auto files = context().maybeRead<FilesStore>();
    // Makes publishing go on to the shops' order folders, whose progress the page is meant to
    // show.
    configuration_->set_campaignPrepareAllUserOrderFoldersAfterPublish(ZQCustomerConfiguration::constant(true));
    // Client and bus go in as raw pointers; bus_ keeps the bus alive beside the model. The user's
    // facts come from a callback, so they are worked out at each call and not frozen here, and are
    // empty when user or files store is absent.
    model_ = std::make_shared<ZQCampaignModel>(ZQCampaignModelServices{
        .client = client,
        .bus = bus_.get(),
        .busy = std::make_shared<ZQBusyModel>(),
        .user = [user, files] { return user && files ? ZQCampaignUser::factsOf(*user, *files) : ZQCampaignUser{}; },
        .configuration = configuration_,
        .files = files,
        .folders = context().maybeRead<FoldersStore>(),
        .definitions = context().maybeRead<MetadataDefinitionsStore>(),
        .locale = [] { return DefaultLocale::defaultLocale().value_or("en_US"); },
        .newUuid = [] { return ZQUuidFactory::instance().newUuid(); },
        .reportError = nullptr,
        .updateDistribution = nullptr,
        .forSingleCampaign = false});
    tavrix::demo::shownModel_set(model_);
    // The service's pushes reach the bus, as the session forwards them.
    if (client && bus_) {
      // The listener holds its own share of the bus, so it doesn't depend on this state's members;
      // dispose cancels it.
      pushes_ = client->tavrixCampaign.notifications().listen(
          [bus = bus_](const ModelPtr& message) { bus->fireEvent(wrapServiceMessage(message)); });
    }
    // The week buttons run their commands on a runner of the page's own, as
    // an application's run on its frame's.
    runner_ = std::make_unique<ZQCommandRunner>(
        ZQCommandServices{.client = client,
                          .bus = bus_,
                          .user = user_,
                          .ask = guard().bind([this](const ZQCommandQuestion& q) { return ZQYesNoDialog::ask(context(), q); })},
        commandGuard_);
    commands_ = ZQCampaignWeekButton::commandsFor(guard().bind([this]() -> ev::BuildContext* { return &context(); }),
                                                  *runner_, commandGuard_, model_);
    // Comes last, so that the push listener and the commands are in place before the model starts
    // on the campaign root.
    model_->doInitCampaignRoot();
  }
  // Ends the commands' waits first, while runner and model still exist, then stops the pushes
  // before the model they lead to is disposed. The debug groups are cleared because the user model
  // belongs to the session and outlives this page.
  void dispose() override {
    commandGuard_.dispose();
    pushes_.cancel();
    model_->dispose();
    if (user_) user_->setDebugUserGroups({});
  }
  ViewPtr build(ev::BuildContext&) override {
    using Kind = ZQCampaignWeekButtonKind;
    ViewPtr buttons = ev::Wrap({.children = {ZQCampaignYearSelector::make({.key = ev::key("year")}),
                                             ZQCampaignWeekButton::make({.key = ev::key("create"), .kind = Kind::create}),
                                             ZQCampaignWeekButton::make({.key = ev::key("publish"), .kind = Kind::publish}),
                                             ZQCampaignWeekButton::make({.key = ev::key("approve"), .kind = Kind::approve})},
                                .spacing = 10,
                                .runSpacing = 10});
    // Both providers hand out the objects made in initState, so a rebuild doesn't make a second
    // model or second commands.
    return ZQProvider<ZQCampaignModel>::make(
        {.create = [model = model_](ev::BuildContext&) { return model; },
         .child = ZQProvider<ZQCampaignWeekCommands>::make(
             {.create = [commands = commands_](ev::BuildContext&) { return commands; },
              .child = ev::Padding(
                  {.padding = ev::EdgeInsets::all(20),
                   .child = ev::Column({.children = {buttons, ZQCampaignWeekSelectorV2::make({.key = ev::key("week")})},
                                        .spacing = 20})})})});
  }

 private:
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<ZQCustomerConfiguration> configuration_ = std::make_shared<ZQCustomerConfiguration>();
  std::shared_ptr<ZQCampaignModel> model_;
  engine::async::StreamSubscription pushes_;
  // Declared before commands_, which were made with a reference to this runner: members are
  // destroyed in reverse order, so this state lets go of the commands first.
  std::unique_ptr<ZQCommandRunner> runner_;
  std::shared_ptr<ZQCampaignWeekCommands> commands_;
  // The waits of the page's commands; before the runner goes.
  engine::async::LifetimeGuard commandGuard_;
};
std::unique_ptr<ev::StateBase> CampaignWeeksPage::createState() const {
  return std::make_unique<CampaignWeeksPageState>();
}

// The endpoint must be there before the page's model calls the service, so it is made while the
// section is built. The page itself comes later, when the scope around it has its stores ready.
const ComponentSection weeks("campaign-weeks",
                             [](ev::BuildContext&) {
                               tavrix::demo::demoCampaigns();
                               return tavrix::demo::withFileSystemStores(
                                   [](ev::BuildContext&) -> ViewPtr { return std::make_shared<const CampaignWeeksPage>(); });
                             },
                             1200, 760);

}  // namespace
}  // namespace demo
