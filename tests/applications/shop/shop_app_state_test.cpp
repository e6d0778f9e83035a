// The web shop's state against the fake service with the demo shop: it
// starts in the customer's shop folder; a pushed file moves it to the file's
// folder with the file chosen, a pushed folder or another application's
// push changes nothing; drawer navigation lists a cached folder; a file
// whose physical file is missing opens nothing and says so, one that exists
// opens its content viewer beside the shop (the file its thumbnail link
// names, when it has one); a second after a folder without cached files is
// shown, the drawer opens, unless its folders are inactive.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "applications/shop/zq_shop_app_state.h"
#include "core/events/app_events.h"
#include "core/labels/label_translations.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/translations/tavrix_text.h"
#include "protocol/client/service_protocol.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "tests/applications/shop/shop_test_support.h"
#include "tests/core/record_stores/store_fixture.h"
#include "tests/support/fake_service/fake_shop.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix {
namespace {

using engine::async::Millis;
using shop_testing::borrowed;

class ShopAppStateTest : public testing::StoreFixture {
 protected:
  ShopAppStateTest() {
    service.allowUnscriptedCalls();
    signIn();
    deliver();
    shopId = records.seedFolder(7, "Shop")["id"].get<std::int64_t>();
    fake::seedShopDemo(records, 7);
    service.handle("tavrixFolderPersister", "findByPathFragment", [this](const fake::CallRequest&) -> fake::Json {
      return startFolder ? startFolder : shopId;
    });
    service.handle("tavrixFilePersister", "existsByName", [this](const fake::CallRequest& r) -> fake::Json {
      return r.arguments.value("name", "") == "Poster A3.pdf";
    });
    errors = bus.on<SimpleErrorEvent>().listen(
        [this](const std::shared_ptr<const SimpleErrorEvent>& e) { said.push_back(e->message); });
    state = std::make_unique<ZQShopAppState>(
        ZQApplicationInfo::make({.componentId = "shop-1", .componentTag = "zq-shop-app"}),
        ZQShopAppServices{.client = borrowed(client),
                          .bus = borrowed(bus),
                          .user = user,
                          .customerName = "Example",
                          .customerConfiguration = std::make_shared<ZQCustomerConfiguration>(),
                          .files = borrowed(files),
                          .folders = borrowed(folders),
                          .definitions = borrowed(definitions),
                          .newUuid = [] { return std::string("viewer-1"); },
                          .launch = [this](ZQApplicationInfoPtr info) { launched.push_back(info); },
                          .openDrawer = [this] { ++drawerOpened; }});
    state->start();
    pump([&] { return state->currentFolderId() == shopId && !state->busy(); });
    for (const auto& f : records.records("TavrixFile")) names[f.value("name", "")] = f["id"].get<std::int64_t>();
    for (const auto& f : records.records("TavrixFolder")) folderIds[f.value("name", "")] = f["id"].get<std::int64_t>();
  }
  ~ShopAppStateTest() override {
    errors.cancel();
    state->dispose();
    files.dispose();
    folders.dispose();
    definitions.dispose();
  }
  void push(const std::string& target, const std::string& value) {
    bus.fire(ZQApplicationPushEvent(target, value));
    deliver();
    scheduler.advance(Millis(1100));
    for (int i = 0; i < 4; ++i) deliverAndSettle();
  }
  // A record as it is pushed: the client's text of it.
  std::string pushed(const char* className, std::int64_t id) {
    if (std::string(className) == "TavrixFolder") {
      settle(folders.fetchById(Value(id)));
      return ServiceProtocol::serializeWithClassName(Value(ModelPtr(folders.findById(id))));
    }
    settle(files.fetchById(Value(id)));
    return ServiceProtocol::serializeWithClassName(Value(ModelPtr(files.findById(id))));
  }

  MetadataDefinitionsStore definitions{client, bus, user};
  FoldersStore folders{client, bus, nullptr, user, definitions};
  FilesStore files{client, bus, user};
  std::unique_ptr<ZQShopAppState> state;
  engine::async::StreamSubscription errors;
  std::vector<std::string> said;
  std::vector<ZQApplicationInfoPtr> launched;
  std::map<std::string, std::int64_t> names, folderIds;
  std::int64_t shopId = 0;
  // The folder the service finds as the shop folder, when not the shop's own.
  std::int64_t startFolder = 0;
  int drawerOpened = 0;
};

TEST_F(ShopAppStateTest, APushedFileChoosesItInItsFolderAndOtherPushesChangeNothing) {
  EXPECT_EQ(state->cookieSettingsName(), "zq-shop-app-Example");
  push("another-app", pushed("TavrixFile", names.at("Flyer A5.pdf")));
  EXPECT_EQ(state->currentFolderId(), shopId) << "another application's push";
  push("shop-1", pushed("TavrixFolder", folderIds.at("Flyers")));
  EXPECT_EQ(state->currentFolderId(), shopId) << "a folder is no file";
  push("shop-1", pushed("TavrixFile", names.at("Flyer A5.pdf")));
  EXPECT_EQ(state->currentFolderId(), folderIds.at("Flyers"));
  EXPECT_EQ(state->selectedRecordIds(), std::vector<std::int64_t>{names.at("Flyer A5.pdf")});

  // Two pushes within the second: each is applied a second after it came.
  const std::string poster = pushed("TavrixFile", names.at("Poster A2.pdf"));
  const std::string folder = pushed("TavrixFolder", folderIds.at("Flyers"));
  bus.fire(ZQApplicationPushEvent("shop-1", poster));
  deliver();
  scheduler.advance(Millis(500));
  push("shop-1", folder);
  EXPECT_EQ(state->currentFolderId(), folderIds.at("Posters")) << "the file pushed first";
  EXPECT_EQ(state->selectedRecordIds(), std::vector<std::int64_t>{names.at("Poster A2.pdf")});
}

TEST_F(ShopAppStateTest, NavigationListsACachedFolderAndAFileOpensOnlyWithItsPhysicalFile) {
  settle(folders.fetch(shopId));
  settle(state->ON_NavigateTo(folderIds.at("Posters")));
  EXPECT_EQ(state->currentFolderId(), folderIds.at("Posters"));
  EXPECT_FALSE(files.findByParentId(Value(folderIds.at("Posters"))).empty()) << "its files are fetched";
  settle(state->ON_NavigateTo(999999));
  EXPECT_EQ(state->currentFolderId(), folderIds.at("Posters")) << "an absent folder is dropped";

  settle(state->ON_FileItemContent(names.at("Poster A2.pdf"), "Poster A2.pdf", "pdf", appTextEN()));
  deliver();
  EXPECT_EQ(said, std::vector<std::string>{"Physical file 'Poster A2.pdf' does not exist"});
  EXPECT_TRUE(launched.empty());
  settle(state->ON_FileItemContent(names.at("Poster A3.pdf"), "Poster A3.pdf", "pdf", appTextEN()));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched.front()->componentTag, "zq-file-content-viewer-pdf-slideout");
  EXPECT_EQ(launched.front()->payload, std::to_string(names.at("Poster A3.pdf")));
  EXPECT_EQ(launched.front()->parentId, std::optional<std::string>("shop-1"));
}

// The content action keeps the list's name and viewer type, which are gone
// by the time the service has answered the existence check.
TEST_F(ShopAppStateTest, AContentActionOpensTheViewerAfterTheListsTextsAreGone) {
  settle(folders.fetch(shopId));
  settle(state->ON_NavigateTo(folderIds.at("Posters")));
  auto name = std::make_unique<std::string>("Poster A3.pdf");
  auto type = std::make_unique<std::string>("pdf");
  auto opening = state->ON_FileItemContent(names.at("Poster A3.pdf"), *name, *type, appTextEN());
  name.reset();
  type.reset();
  settle(opening);
  ASSERT_EQ(launched.size(), 1u) << ::testing::PrintToString(said);
  EXPECT_EQ(launched.front()->componentTag, "zq-file-content-viewer-pdf-slideout");
  EXPECT_EQ(launched.front()->payload, std::to_string(names.at("Poster A3.pdf")));
}

TEST_F(ShopAppStateTest, TheDrawerOpensASecondAfterAFolderWithoutFilesIsShown) {
  EXPECT_EQ(drawerOpened, 0);
  scheduler.advance(Millis(1100));
  EXPECT_EQ(drawerOpened, 1) << "the shop folder holds folders and no files";

  // A folder path click on a folder whose files are not cached, though the
  // service holds some: the drawer opens, a second later.
  state->ON_FolderPathClick(folderIds.at("Flyers"));
  EXPECT_EQ(state->currentFolderId(), folderIds.at("Flyers"));
  scheduler.advance(Millis(900));
  EXPECT_EQ(drawerOpened, 1);
  scheduler.advance(Millis(200));
  EXPECT_EQ(drawerOpened, 2);
  settle(files.fetch(Value(folderIds.at("Posters"))));
  state->ON_FolderPathClick(folderIds.at("Posters"));
  scheduler.advance(Millis(1100));
  EXPECT_EQ(drawerOpened, 2) << "the folder's files are cached";

  // A shop folder whose only folders are inactive keeps the drawer closed.
  startFolder = records.seedFolder(7, "Archive", shopId)["id"].get<std::int64_t>();
  fake::Json old = records.seedFolder(7, "Old", startFolder);
  old["active"] = false;
  records.seed("TavrixFolder", old);
  state->dispose();
  state = std::make_unique<ZQShopAppState>(
      ZQApplicationInfo::make({.componentId = "shop-2", .componentTag = "zq-shop-app"}),
      ZQShopAppServices{.client = borrowed(client),
                        .bus = borrowed(bus),
                        .user = user,
                        .files = borrowed(files),
                        .folders = borrowed(folders),
                        .definitions = borrowed(definitions),
                        .openDrawer = [this] { ++drawerOpened; }});
  state->start();
  pump([&] { return state->currentFolderId() == startFolder && !state->busy(); });
  const auto children = folders.findByParentId(Value(startFolder));
  ASSERT_EQ(children.size(), 1u) << "its folder is fetched";
  EXPECT_FALSE(children.front()->active);
  scheduler.advance(Millis(1100));
  EXPECT_EQ(drawerOpened, 2);
}

TEST_F(ShopAppStateTest, AFileWithAThumbnailLinkOpensTheLinkedFileAfterItsOwnNameIsChecked) {
  // "Poster A2.pdf" names "Flyer A5.pdf" in a file link used as its thumbnail.
  const auto link = records.seed("TavrixMetadataDefinition",
                                 {{"customerId", 7}, {"name", "thumbnail_file"}, {"active", true}, {"sortKey", "T1"},
                                  {"valueType", "int"}, {"inputType", "FileLink"},
                                  {"settings", {{"useAsItemThumbnail", true}}}})["id"]
                        .get<std::int64_t>();
  const std::int64_t clicked = names.at("Poster A2.pdf"), linked = names.at("Flyer A5.pdf");
  fake::Json file = *records.find("TavrixFile", clicked);
  file["metadataDefinitionIds"] = {link};
  file["metadata"] = {{{"customerId", 7}, {"belongsToId", clicked}, {"definitionId", link}, {"key", "thumbnail_file"},
                       {"value", std::to_string(linked)}, {"type", "int"}}};
  records.seed("TavrixFile", file);
  settle(definitions.fetch());
  settle(folders.fetch(shopId));
  settle(state->ON_NavigateTo(folderIds.at("Posters")));
  ASSERT_NE(files.findById(clicked), nullptr);

  std::vector<fake::Json> asked;
  service.handle("tavrixFilePersister", "existsByName", [&](const fake::CallRequest& r) -> fake::Json {
    asked.push_back(r.arguments);
    return true;
  });
  settle(state->ON_FileItemContent(clicked, "Poster A2.pdf", "pdf", appTextEN()));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked.front().value("name", ""), "Poster A2.pdf");
  EXPECT_EQ(asked.front().value("parentId", 0), folderIds.at("Posters"));
  EXPECT_EQ(asked.front().value("withPhysicalFile", false), true);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched.front()->payload, std::to_string(linked));
  EXPECT_EQ(launched.front()->componentId, "viewer-1");
}

}  // namespace
}  // namespace tavrix
