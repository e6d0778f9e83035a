/*
 * Checks the labels that come along with a customer's desktop configuration: which documents are
 * read for the customer's folders and regions, how they are merged over the built-in labels, and
 * what is logged on the way. Folders and the region definition live in a fake record store behind
 * a fake service, while the label documents come from memory. A load goes through the model with a
 * set of shared collaborators, and the merged result is then read back from the application
 * object. The second test covers a load without a signed-in user and one in which the folder
 * listing fails.
 */
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/models/config/asset_bundle.h"
#include "core/models/config/zq_desktop_configuration_model.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/services/font_loading.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/support/memory_assets.h"

namespace tavrix {
namespace {

using engine::async::Future;
using fake::Json;

// The user, the seeded records and the definitions store have to agree on this id, or the folders
// and regions would belong to another customer than the one signed in.
constexpr std::int64_t kLabelsCustomer = 7;

using tavrix::testing::MemoryAssets;

// Supplies the cookie calls as futures that are complete at once and keep nothing; labels() and
// labelNames(), which the tests read, come from the base class.
class Application : public IApplication {
 public:
  Future<std::string> getCookie(const std::string&) override { return Future<std::string>::value(""); }
  Future<void> setCookie(const std::string&, const std::string&) override { return Future<void>::value(); }
};

// A plain user of the labels customer. Only signedIn is meant to vary: the second test turns it
// off to load in a public context, then on again.
struct LabelsUser : IStoreUserInfo {
  bool signedIn = true;
  bool isSignedIn() const override { return signedIn; }
  bool hasConnection() const override { return true; }
  std::optional<std::int64_t> customerId() const override { return kLabelsCustomer; }
  bool impersonatesUser() const override { return false; }
  std::optional<std::int64_t> userId() const override { return 70; }
  std::optional<std::string> userName() const override { return "labels@example.org"; }
  bool isRootUser() const override { return false; }
  bool isAdministrator() const override { return false; }
  bool isManager() const override { return false; }
};

class DesktopLabelsTest : public ::testing::Test {
 protected:
  // The names pair up in lower case: folder "DNA" and region "noord" lead to
  // dna_noord_labels.json. Region zuid has no document and the west one holds text that is not
  // JSON, so of the three regions just noord can give labels. The key shop_name contains the "_"
  // that the model complains about.
  DesktopLabelsTest() {
    for (const char* name : {"Shop", "DNA"}) seed(EntityClass::TavrixFolder, name, nullptr);
    seed(EntityClass::TavrixMetadataDefinition, "regio",
         JsonBlob::fromString(R"({"objects":[{"value":"noord"},{"value":"zuid"},{"value":"west"}]})"));
    const std::string labels = "assets/configuration/labels/wistar_co/";
    assets->documents = {
        {"assets/configuration/desktop/default_config.json", R"({"private":{"desktop":["zq-spacer"]}})"},
        {"assets/configuration/desktop/wistar_co.json", R"({"private":{"desktop":["zq-about"]}})"},
        {labels + "shop_labels.json", R"({"a":{"_text":"A","b":{"_text":"B"}},"shop_name":{"_text":"x"}})"},
        {labels + "dna_labels.json", R"({"xx":{"_text":"Mine","_sortKey":"#0"}})"},
        {labels + "dna_noord_labels.json", R"({"rs":{"n1":{"_text":"Noord 1"}}})"},
        {labels + "dna_west_labels.json", "unreadable"},
    };
  }
  // Fills a real record object and sends it through its own text form, so the fake store gets the
  // field names that the protocol writes. The id is erased before seeding, and settings stay unset
  // for the folders, which pass null.
  void seed(EntityClass klass, const std::string& name, JsonBlobPtr settings) {
    auto record = IDatabaseObject::forClass(klass);
    record->customerId = kLabelsCustomer;
    record->name = name;
    record->active = true;
    if (settings) record->setField("settings", Value(settings));
    Json json = Json::parse(record->toString());
    json.erase("id");
    records.seed(entityClassName(klass), json);
  }
  // Builds a new bundle for each load around the same shared objects, so labels from a load end up
  // in the application that the test inspects.
  std::shared_ptr<DesktopDefaults> defaults() {
    return std::make_shared<DesktopDefaults>(DesktopDefaults{.client = client,
                                                             .eventBus = bus,
                                                             .application = application,
                                                             .user = user,
                                                             .fonts = fonts,
                                                             .metadataDefinitions = definitions});
  }
  // Waits for the load to end. A failed load throws from here or from awaitFuture, so a test that
  // expects a failure has to wrap the call.
  bool load(ZQDesktopConfigurationModel& model, const std::string& name) {
    return fake::awaitFuture(model.loadConfiguration({.customerName = name, .defaults = defaults()}));
  }
  // Needs a load for a signed-in user first: labels() is null without one, and it is dereferenced
  // here.
  Json labelsJson() const { return toOrderedJson(application->labels()->data()); }

  testing::LogCapture logs;
  // The order of these members matters: the record store is built on the service, the client on
  // its address, and the definitions store on the client, the bus and the user. Destruction runs
  // the other way round, so the definitions store lets go before the client does.
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  std::shared_ptr<Client> client = std::make_shared<Client>(service.address(), engine::rpc::FailedCallHook{});
  std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
  std::shared_ptr<LabelsUser> user = std::make_shared<LabelsUser>();
  std::shared_ptr<Application> application = std::make_shared<Application>();
  std::shared_ptr<ZQFontAvailabilityModel> fonts = std::make_shared<ZQFontAvailabilityModel>();
  std::shared_ptr<MetadataDefinitionsStore> definitions =
      std::make_shared<MetadataDefinitionsStore>(*client, *bus, user, kLabelsCustomer);
  std::shared_ptr<MemoryAssets> assets = std::make_shared<MemoryAssets>();
};

TEST_F(DesktopLabelsTest, FolderAndRegionLabelsOfTheSignedInCustomer) {
  ZQDesktopConfigurationModel model(assets);
  EXPECT_TRUE(load(model, "Wistar & Co"));
  EXPECT_EQ(model.tags("private", "desktop"), std::vector<std::string>{"zq-about"});

  const Json labels = labelsJson();
  ASSERT_TRUE(labels.contains("a")) << labels.dump();
  EXPECT_EQ(labels["a"]["b"]["_text"], "B");
  EXPECT_EQ(labels["xx"], Json({{"_text", "Mine"}, {"_sortKey", "#0"}})) << "a later document replaces the default";
  // Neither seeded document mentions "ff", so this entry shows that built-in labels survive the
  // merge.
  EXPECT_EQ(labels["ff"], Json({{"_text", "Media"}, {"_sortKey", "#2"}}));
  ASSERT_TRUE(labels.contains("rsnoord")) << labels.dump();
  // Keys of a region document get the region's name appended: "rs" from dna_noord_labels.json
  // becomes "rsnoord", with its content unchanged. Regions can therefore use the same key without
  // overwriting one another.
  EXPECT_EQ(labels["rsnoord"], Json({{"n1", {{"_text", "Noord 1"}}}}));
  EXPECT_FALSE(labels.contains("rszuid")) << "a region without a document";
  // Names are listed in the order of loading, folders before regions, and just for documents that
  // gave labels: zuid and west are absent.
  EXPECT_EQ(application->labelNames(), (std::vector<std::string>{"shop", "dna", "noord"}));

  std::vector<std::string> severe;
  for (const auto& m : logs.messages("ZQDesktopConfigurationModel", engine::log::Level::SEVERE)) severe.push_back(m);
  // The whole label object is checked after each folder document.
  ASSERT_EQ(severe.size(), 2u);
  for (const char* document : {"shop", "dna"}) {
    const std::string expected = std::string("Label-key \"shop_name\" from assets/configuration/labels/wistar_co/") +
                                 document + "_labels.json should not contain split-char \"_\"";
    // Shop's faulty key is still in the merged object when dna is checked, so it is reported again
    // under dna's path. The name is compared as std::string because comparing two char pointers
    // would compare addresses.
    EXPECT_NE(severe[document == std::string("shop") ? 0 : 1].find(expected), std::string::npos) << expected;
  }
  bool unreadableLogged = false;
  for (const auto& m : logs.messages("ZQDesktopConfigurationModel", engine::log::Level::WARNING)) {
    // The west document is present in memory, yet the warning has the wording of an absent asset.
    // Other warnings may stand beside it, so one match is enough.
    unreadableLogged |= m.find("[ASSET] not found: assets/configuration/labels/wistar_co/dna_west_labels.json") !=
                        std::string::npos;
  }
  EXPECT_TRUE(unreadableLogged);
  bool fontsAsked = false;
  for (const auto& call : service.calls()) fontsAsked |= call.body.find("\"Fonts\"") != std::string::npos;
  EXPECT_TRUE(fontsAsked) << "the customer's fonts are loaded with the labels";
}

TEST_F(DesktopLabelsTest, PublicContextsAndFailingListsReadTheDocumentAll) {
  ZQDesktopConfigurationModel model(assets);
  // Without a signed-in user the desktop document is still loaded, hence the true, but neither
  // labels nor a single service call may follow.
  user->signedIn = false;
  EXPECT_TRUE(load(model, "Wistar & Co"));
  EXPECT_EQ(application->labels(), nullptr) << "no labels without a signed-in user";
  EXPECT_TRUE(service.calls().empty());

  // A failing root-folder listing: the document is still read, then the
  // failure reaches the caller.
  user->signedIn = true;
  service.handleStream("tavrixFolderPersister", "findByParentId", [](const std::shared_ptr<fake::ServerStream>&) {
    throw fake::ServiceFailure::exception(0, std::string("no folders"));
  });
  // The new tag tells the two loads apart: finding zq-user-info instead of zq-about proves that
  // the document was read again before the failure came through.
  assets->documents["assets/configuration/desktop/wistar_co.json"] = R"({"private":{"desktop":["zq-user-info"]}})";
  EXPECT_ANY_THROW(fake::awaitFuture(
      model.loadConfiguration({.customerName = "Wistar & Co", .force = true, .defaults = defaults()})));
  EXPECT_EQ(model.tags("private", "desktop"), std::vector<std::string>{"zq-user-info"});
}

}  // namespace
}  // namespace tavrix
