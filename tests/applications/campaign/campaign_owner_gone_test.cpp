// The campaign's runs that wait on the service or on a dialog, started in
// the place of a view whose application closes while they wait: when the
// wait ends, nothing runs in the gone view's place (no dialog opens there,
// nothing reads its providers), and the run's own future says the owner is
// gone.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "appkit/commands/zq_command_runner.h"
#include "applications/campaign/commands/zq_campaign_week_command.h"
#include "applications/campaign/views/zq_campaign_item_editors.h"
#include "applications/campaign/views/zq_campaign_upload_dialogs.h"
#include "applications/campaign/views/zq_campaign_week_buttons.h"
#include "applications/campaign/texts/zq_campaign_uploads_texts.h"
#include "applications/campaign/views/zq_campaign_week_export.h"
#include "core/events/app_events.h"
#include "core/labels/label_translations.h"
#include "core/reactive/event_bus.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/element.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/recording_backend.h"
#include "engine/view/view.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/applications/campaign/campaign_fixture.h"

namespace tavrix::testing {
namespace {

namespace ev = engine::view;
namespace ea = engine::async;

// The application's place: a state whose context and guard the runs take.
class ApplicationPlace final : public ev::StatefulView {
 public:
  ApplicationPlace() : StatefulView(nullptr) {}
  std::unique_ptr<ev::StateBase> createState() const override;
};
class ApplicationPlaceState final : public ev::State<ApplicationPlace> {
 public:
  ev::ViewPtr build(ev::BuildContext&) override { return ev::Empty(); }
};
std::unique_ptr<ev::StateBase> ApplicationPlace::createState() const { return std::make_unique<ApplicationPlaceState>(); }

class CampaignOwnerGoneTest : public CampaignFixture {
 protected:
  void SetUp() override {
    startSession();
    folder("DNA", std::nullopt);
    const auto root = folder("Campagnes", std::nullopt);
    week("Week 07", folder("2025", root));
    settle(folders->fetch());
    auto s = services();
    s.updateDistribution = [this](std::int64_t, bool) {
      return holdDistribution ? distributing.future() : ea::Future<void>::value();
    };
    campaign = std::make_shared<ZQCampaignModel>(std::move(s));
    settle(campaign->doInitCampaignRoot());
    rest();
    ASSERT_TRUE(campaign->weekFolder());
    ASSERT_TRUE(campaign->dnaFolder());
    settleCalls();
    showTree(true);
  }
  void TearDown() override {
    showTree(false);
    runnerGuard.dispose();
    CampaignFixture::TearDown();
  }

  // The window: the overlay over the application's place, or over nothing
  // once the application is closed; the overlay and its dialogs stay.
  void showTree(bool open) {
    auto texts = std::shared_ptr<const TavrixText>(std::shared_ptr<void>(), &appTextEN());
    ev::ViewPtr place = open ? std::make_shared<const ApplicationPlace>() : ev::Empty();
    owner.setRootView(std::make_shared<TavrixTextScope>(texts, ev::OverlayHost({.child = std::move(place)})),
                      backend.host());
    owner.drawFrame();
  }
  ApplicationPlaceState& place() {
    ApplicationPlaceState* found = nullptr;
    std::function<void(ev::Element&)> walk = [&](ev::Element& e) {
      if (auto* s = dynamic_cast<ApplicationPlaceState*>(e.stateBase())) found = s;
      e.visitChildren(walk);
    };
    walk(*owner.rootElement());
    if (!found) throw std::logic_error("no application place");
    return *found;
  }
  ev::Overlay& overlay() { return ev::Overlay::of(place().context()); }
  static std::size_t dialogsOf(const ev::Overlay& o) {
    std::size_t n = 0;
    for (const auto& layer : o.layers()) n += std::holds_alternative<std::shared_ptr<ev::Overlay::Dialog>>(layer) ? 1 : 0;
    return n;
  }
  // The application's week commands over its runner and the place's guard.
  std::shared_ptr<ZQCampaignWeekCommands> commandsOver(ApplicationPlaceState& state,
                                                       std::shared_ptr<ZQCampaignModel> model = nullptr) {
    return ZQCampaignWeekButton::commandsFor(
        state.lifetimeGuard().bind([&state]() -> ev::BuildContext* { return &state.context(); }), runner,
        state.lifetimeGuard(), model ? std::move(model) : campaign);
  }
  // The runner's question hook (without one: "no").
  std::function<ea::Future<std::string>(const ZQCommandQuestion&)> asking;
  ea::LifetimeGuard runnerGuard;
  ZQCommandRunner runner{{.client = &client,
                          .bus = std::shared_ptr<EventBus>(std::shared_ptr<void>(), &bus),
                          .user = UserModelFixture::model,
                          .ask = [this](const ZQCommandQuestion& q) {
                            return asking ? asking(q) : ea::Future<std::string>::value("no");
                          }},
                         runnerGuard};
  // Once set, the distribution refresh waits until the test completes it.
  bool holdDistribution = false;
  ea::Completer<void> distributing;
  ev::RecordingBackend backend;
  ev::BuildOwner owner{backend};
};

TEST_F(CampaignOwnerGoneTest, TheProductionListsReminderIsNotShownInAClosedApplication) {
  holdDistribution = true;
  ApplicationPlaceState& state = place();
  ev::Overlay& windowOverlay = overlay();
  // The application's commands, as its view makes them over its runner and guard.
  auto commands = commandsOver(state);
  auto run = commands->run(ZQCampaignCommandKind::uploadProductionList, appTextEN(), {.syncAvailable = true});
  ASSERT_EQ(dialogsOf(windowOverlay), 1u) << "the list's dialog";
  const auto dialog = std::get<std::shared_ptr<ev::Overlay::Dialog>>(windowOverlay.layers().front());
  // The list is imported and its dialog closed; the distribution refresh waits.
  windowOverlay.closeDialog(dialog->id, typeid(bool), std::any(true));
  windowOverlay.remove(dialog->id);
  deliver();
  ASSERT_FALSE(run.isCompleted()) << "waiting on the distribution";

  showTree(false);
  distributing.complete();
  deliver();
  rest();
  EXPECT_TRUE(endedForGoneOwner(run));
  EXPECT_EQ(dialogsOf(windowOverlay), 0u) << "no reminder over the closed application";
}

TEST_F(CampaignOwnerGoneTest, TheWeekExportOpensNoDialogInAClosedApplication) {
  for (const auto kind : {ZQCampaignWeekExportKind::productionPackage, ZQCampaignWeekExportKind::managerProductionReport}) {
    SCOPED_TRACE(kind == ZQCampaignWeekExportKind::productionPackage ? "production package" : "manager report");
    std::optional<fake::Reply> held;
    const char* method = kind == ZQCampaignWeekExportKind::productionPackage ? "getProductionArchiveId" : "getSheetsZipId";
    service.handleAsync("tavrixCampaign", method, [&held](const fake::CallRequest&, fake::Reply reply) { held = reply; });
    showTree(true);
    ApplicationPlaceState& state = place();
    ev::Overlay& windowOverlay = overlay();
    auto commands = commandsOver(state);
    auto run = commands->run(campaign_commands::exportCommandOf(kind), appTextEN());
    pump([&] { return held.has_value(); });
    ASSERT_FALSE(run.isCompleted()) << "waiting on the look-up of an earlier archive";

    // The application closes; then the service says there is no archive yet.
    showTree(false);
    held->result(nullptr);
    rest();
    EXPECT_TRUE(endedForGoneOwner(run));
    EXPECT_EQ(dialogsOf(windowOverlay), 0u) << "no export dialog over the closed application";
  }
}

// The export may run with the service and the shops' folder; without the
// folder it says so in the user's language and asks the service nothing.
TEST_F(CampaignOwnerGoneTest, TheWeekExportRunsOnlyWithTheServiceAndTheShopsFolder) {
  EXPECT_EQ(campaign_commands::exportGateOf(*campaign), ZQCampaignExportGate::open);
  auto offline = services();
  offline.client = nullptr;
  EXPECT_EQ(campaign_commands::exportGateOf(ZQCampaignModel(std::move(offline))), ZQCampaignExportGate::noService);
  auto unfiled = services();
  unfiled.folders = nullptr;  // no folder store: the shops' folder is not found
  auto withoutShops = std::make_shared<ZQCampaignModel>(std::move(unfiled));
  ASSERT_FALSE(withoutShops->dnaFolder());
  EXPECT_EQ(campaign_commands::exportGateOf(*withoutShops), ZQCampaignExportGate::noDnaFolder);

  std::vector<std::string> errors;
  auto listening = bus.on<SimpleErrorEvent>().listen(
      [&errors](const std::shared_ptr<const SimpleErrorEvent>& e) { errors.push_back(e->message); });
  std::vector<std::string> lookUps;
  for (const char* method : {"getProductionArchiveId", "getSheetsZipId"}) {
    service.handle("tavrixCampaign", method, [&lookUps, method](const fake::CallRequest&) -> fake::Json {
      lookUps.push_back(method);
      return nullptr;
    });
  }
  ApplicationPlaceState& state = place();
  auto commands = commandsOver(state, withoutShops);
  for (const auto kind : {ZQCampaignCommandKind::exportProductionPackage, ZQCampaignCommandKind::exportPackageDistribution}) {
    auto run = commands->run(kind, appTextNL());
    rest();
    EXPECT_TRUE(run.isCompleted() && !run.hasError());
  }
  EXPECT_EQ(errors, (std::vector<std::string>{"Geen DNA map aanwezig", "Geen DNA map aanwezig"}));
  EXPECT_TRUE(lookUps.empty());
  EXPECT_EQ(dialogsOf(overlay()), 0u);
}

// An archive built before is offered through the runner's question hook:
// after "no" only the export dialog opens, after "yes" the archive is
// fetched for the downloads folder; once the application is closed while
// the question waits, its answer starts nothing.
TEST_F(CampaignOwnerGoneTest, TheWeekExportAsksAboutAnEarlierArchiveThroughTheRunner) {
  ASSERT_TRUE(campaign->dataFolder());
  const std::int64_t archive = item(*campaign->dataFolder()->id, "production-package.zip");
  service.handle("tavrixCampaign", "getProductionArchiveId",
                 [archive](const fake::CallRequest&) -> fake::Json { return archive; });
  int described = 0;
  service.handle("tavrixStorage", "getDownloadDescription", [&described](const fake::CallRequest&) -> fake::Json {
    ++described;
    return nullptr;
  });
  std::vector<ZQCommandQuestion> asked;
  std::optional<ea::Completer<std::string>> answer;
  asking = [&](const ZQCommandQuestion& q) {
    asked.push_back(q);
    answer.emplace();
    return answer->future();
  };
  const auto exportPackage = campaign_commands::exportCommandOf(ZQCampaignWeekExportKind::productionPackage);

  {
    SCOPED_TRACE("no");
    showTree(true);
    auto commands = commandsOver(place());
    auto run = commands->run(exportPackage, appTextEN());
    rest();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].tone, ZQQuestionTone::danger);
    EXPECT_EQ(asked[0].text, std::string(ZQCampaignUploadsTexts(appTextEN()).existingProductionExport()));
    EXPECT_EQ(dialogsOf(overlay()), 0u) << "no question dialog of its own";
    answer->complete("no");
    rest();
    EXPECT_EQ(described, 0);
    EXPECT_EQ(dialogsOf(overlay()), 1u) << "the export dialog";
    overlay().closeAll();
    rest();
  }
  {
    SCOPED_TRACE("yes");
    showTree(true);
    auto commands = commandsOver(place());
    auto run = commands->run(exportPackage, appTextEN());
    rest();
    ASSERT_EQ(asked.size(), 2u);
    answer->complete("yes");
    rest();
    EXPECT_EQ(described, 1) << "the archive's download is asked for";
    overlay().closeAll();
    rest();
  }
  {
    SCOPED_TRACE("closed while asked");
    showTree(true);
    ev::Overlay& windowOverlay = overlay();
    auto commands = commandsOver(place());
    auto run = commands->run(exportPackage, appTextEN());
    rest();
    ASSERT_EQ(asked.size(), 3u);
    showTree(false);
    answer->complete("yes");
    rest();
    EXPECT_TRUE(endedForGoneOwner(run));
    EXPECT_EQ(described, 1) << "no download after the application closed";
    EXPECT_EQ(dialogsOf(windowOverlay), 0u) << "no export dialog over the closed application";
  }
}

// A tap on an amount opens its dialog once the shop's record (for its brands)
// is fetched; the cell tapped may be gone by then while the editors' state
// lives on. The dialog opens in the window's overlay all the same, and the
// gone cell's place is not touched.
TEST_F(CampaignOwnerGoneTest, TheAmountDialogOpensAfterItsCellWentWhileTheShopWasFetched) {
  ASSERT_TRUE(campaign->weekFolder());
  const std::int64_t weekId = *campaign->weekFolder()->id;
  const std::int64_t card = item(weekId, "card");
  const std::int64_t shop = item(weekId, "shop");
  ASSERT_TRUE(settle(files->fetchById(Value(card))));
  ASSERT_FALSE(files->findById(shop));
  user = {.signedIn = true, .customerId = kCustomer, .campaign = true, .validDnaUser = true, .dnaLinkRecordId = shop};
  auto amount = std::make_shared<TavrixMetadataDefinition>(BlankTag{});
  amount->name = "campaignItemAmount";
  auto editors = std::make_shared<ZQCampaignItemEditorsState>();
  ev::Overlay& windowOverlay = overlay();
  auto editing = campaign_item_editors::editAmount(place().context(), campaign, editors, card, amount, false);
  ASSERT_FALSE(editing.isCompleted()) << "waiting on the shop's record";

  showTree(false);  // the cell is gone; the editors' state is not
  rest();
  EXPECT_EQ(dialogsOf(windowOverlay), 1u) << "the amount dialog";
  EXPECT_FALSE(editing.isCompleted());
  windowOverlay.closeAll();
  editors->guard.dispose();
  rest();
  EXPECT_TRUE(editing.isCompleted());
}

}  // namespace
}  // namespace tavrix::testing
