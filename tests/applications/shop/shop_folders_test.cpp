// The shop's folder tree loaded from the service: the shown entries and
// blocks of the demo shop, every shown folder's folders and files cached
// once the blocks are ready, and a customer without a shop folder, or whose
// tree the service fails to give, whose drawer never becomes ready and who
// is told why.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "applications/shop/zq_shop_folder_tree.h"
#include "core/events/app_events.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"
#include "protocol/records/tavrix_exception_enum.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "tests/applications/shop/shop_test_support.h"
#include "tests/core/record_stores/store_fixture.h"
#include "tests/support/fake_service/fake_shop.h"

namespace tavrix {
namespace {

// The model is not built with the fixture: a test first seeds its records and then calls open(),
// so that loading finds them. The tests of the fake service's tree use only the shop and the
// records and never open a model.
class ShopFoldersModelTest : public testing::StoreFixture {
 protected:
  // No folder is seeded here, because some tests need a customer without a shop folder.
  ShopFoldersModelTest() {
    service.allowUnscriptedCalls();
    signIn();
    deliver();
  }
  ~ShopFoldersModelTest() override {
    // The model may be null, when a test never opened one or has already reset it. It is disposed
    // before the stores it was given.
    if (model) model->dispose();
    files.dispose();
    folders.dispose();
    definitions.dispose();
  }
  void open() {
    // The client belongs to the fixture, so the shared pointer gets a deleter that does nothing;
    // an ordinary one would delete a member.
    model = std::make_unique<ZQShopFoldersModel>(std::shared_ptr<Client>(&client, [](Client*) {}), user,
                                                 std::make_shared<ZQCustomerConfiguration>(), files, folders);
    model->addListener([this] { ++notified; });
  }

  fake::FakeShop shop{service, records};
  MetadataDefinitionsStore definitions{client, bus, user};
  FoldersStore folders{client, bus, nullptr, user, definitions};
  FilesStore files{client, bus, user};
  std::unique_ptr<ZQShopFoldersModel> model;
  // Counts the model's notifications. A positive count tells a test that loading has finished, and
  // 0 that the model never announced anything.
  int notified = 0;
};

TEST_F(ShopFoldersModelTest, TheDemoShopShowsItsFoldersWithItemsAndCachesThemAll) {
  const std::int64_t shopId = records.seedFolder(7, "Shop")["id"].get<std::int64_t>();
  // Seeded before the demo, whose poster then refers to this definition by its id, as the checks
  // at the end show.
  const std::int64_t price =
      records.seed("TavrixMetadataDefinition", {{"customerId", 7}, {"name", "prijs"}, {"active", true}})["id"]
          .get<std::int64_t>();
  fake::seedShopDemo(records, 7);
  open();
  // Loading needs answers from the service, so nothing can be ready straight after open().
  EXPECT_TRUE(model->isNotReady());
  pump([&] { return notified > 0; });
  std::vector<std::string> shown;
  for (const auto& item : model->items()) shown.push_back(std::to_string(item.level) + " " + item.name);
  // Displays has folders below it and so starts a block of its own at level 0. The nine entries
  // fall into two blocks, five from Shop to Store kits and four from Displays to Seasonal.
  EXPECT_EQ(shown, (std::vector<std::string>{"0 Shop", "1 Posters", "1 Seasonal posters", "1 Flyers", "1 Store kits", "0 Displays",
                                             "1 Window", "1 Counter", "2 Seasonal"}))
      << "the empty folder is left out";
  EXPECT_EQ(model->blocks().size(), 2u);
  EXPECT_TRUE(model->isNotEmpty());
  // The test itself fetches nothing, so a folder or file found by name here was put into the
  // stores by the model's loading.
  const auto posters = folders.findByName("Posters", shopId);
  ASSERT_TRUE(posters);
  const auto poster = files.findByName("Poster A3.pdf", Value(*posters->id));
  ASSERT_TRUE(poster) << "the files of a shown folder are cached";
  ASSERT_TRUE(poster->metadataDefinitionIds);
  EXPECT_EQ(*poster->metadataDefinitionIds, std::vector<std::int64_t>{price});
  EXPECT_EQ(poster->getString("prijs"), "12.5") << "shop items carry their price";
}

// The tree that the service answers with: the customer's active folders
// below the folder, each with the number of the customer's active files it
// holds itself; an inactive folder is left out with everything below it.
TEST_F(ShopFoldersModelTest, TheServicesTreeHoldsTheActiveFoldersAndCountsTheirActiveFiles) {
  const auto id = [](const fake::Json& record) { return record["id"].get<std::int64_t>(); };
  const std::int64_t root = id(records.seedFolder(7, "Shop"));
  const std::int64_t a = id(records.seedFolder(7, "A", root));
  const std::int64_t a1 = id(records.seedFolder(7, "A1", a));
  // B is inactive while its child B1 is active; B1 must still be missing, since the walk does not
  // go below an inactive folder.
  const std::int64_t b = id(records.seed("TavrixFolder", {{"customerId", 7}, {"name", "B"}, {"active", false},
                                                          {"parentId", root}}));
  records.seedFolder(7, "B1", b);
  // Belongs to customer 8 although its parent is customer 7's folder, so the customer has to be
  // checked at each folder and not just at the root.
  records.seedFolder(8, "C", root);
  // Has no "active" member at all, which counts as active.
  const std::int64_t d = id(records.seed("TavrixFolder", {{"customerId", 7}, {"name", "D"}, {"parentId", root}}));
  const auto file = [&](std::int64_t customer, std::int64_t parent, fake::Json more) {
    more["customerId"] = customer;
    more["parentId"] = parent;
    records.seed("TavrixFile", std::move(more));
  };
  file(7, a, {{"name", "active"}, {"active", true}});
  file(7, a, {{"name", "inactive"}, {"active", false}});
  file(8, a, {{"name", "another customer's"}, {"active", true}});
  // The false flag sits in a nested row. It must not be taken for the file's own flag, so this
  // file counts.
  file(7, a, {{"name", "active, with an inactive row"}, {"active", true}, {"rows", {{{"active", false}}}}});
  file(7, d, {{"name", "without the member"}});
  const auto node = [](std::int64_t rid, const char* name, int count, fake::Json children) {
    return fake::Json{{"@rid", rid}, {"name", name}, {"count", count}, {"children", std::move(children)}};
  };
  // Of A's four files the inactive one and the other customer's drop out, which leaves 2. Shop
  // itself shows 0, as a count does not include the files of the folders below. Comparing the
  // dumped text also fixes the order of the children.
  EXPECT_EQ(shop.folderTree(7, root).dump(),
            node(root, "Shop", 0,
                 {node(a, "A", 2, {node(a1, "A1", 0, fake::Json::array())}), node(d, "D", 1, fake::Json::array())})
                .dump());
  EXPECT_EQ(shop.folderTree(7, a1).dump(), node(a1, "A1", 0, fake::Json::array()).dump());
  // An inactive folder asked for directly gives null, just as an id without a record does.
  for (const std::int64_t none : {b, root + 1000}) EXPECT_TRUE(shop.folderTree(7, none).is_null()) << none;
  EXPECT_TRUE(shop.folderTree(8, root).is_null()) << "another customer's folder";
}

// The answer's text is the tree as the JSON library writes it, byte for
// byte: names that need escapes or go beyond ASCII, a name that is no text or
// missing, several levels, the counts, an empty folder, an inactive one.
TEST_F(ShopFoldersModelTest, TheTreesAnswerIsWrittenAsTheJsonLibraryWritesTheTree) {
  const auto id = [](const fake::Json& record) { return record["id"].get<std::int64_t>(); };
  const auto folder = [&](fake::Json record, std::int64_t parent) {
    record["customerId"] = 7;
    record["parentId"] = parent;
    return id(records.seed("TavrixFolder", std::move(record)));
  };
  // Seeds a number of like files in one folder; the flag lets a test add inactive ones that must
  // not be counted.
  const auto files = [&](std::int64_t parent, int count, bool active = true) {
    for (int i = 0; i < count; ++i) {
      records.seed("TavrixFile", {{"customerId", 7}, {"name", "f"}, {"active", active}, {"parentId", parent}});
    }
  };
  const std::int64_t root = id(records.seedFolder(7, "Shop"));
  // The quotes, the backslash, the line break and the control character each need an escape of
  // their own in JSON text.
  const std::int64_t quoted = folder({{"name", "Say \"cheese\"\\ now\n\u0001"}, {"active", true}}, root);
  const std::int64_t cafe = folder({{"name", "Caf\u00e9 \u2615"}, {"active", true}}, quoted);
  // The text "no" is not the boolean false, so the folder stays in the tree. The name inside
  // "rows" must not replace the folder's own.
  const std::int64_t deep = folder({{"name", "Deep"}, {"active", "no"}, {"rows", {{{"name", "nested"}}}}}, cafe);
  const std::int64_t empty = folder({{"name", "Empty"}, {"active", true}}, root);
  // A name that is a number is written as empty text, the same as the missing name of the next
  // folder.
  const std::int64_t numbered = folder({{"name", 12}, {"active", true}}, root);
  const std::int64_t unnamed = folder({{"active", true}}, root);
  const std::int64_t gone = folder({{"name", "Gone"}, {"active", false}}, root);
  folder({{"name", "Below gone"}}, gone);
  files(root, 3);
  // One active and two inactive files, so the expected count is 1.
  files(quoted, 1);
  files(quoted, 2, false);
  files(deep, 4);
  // This file must not show up in any count, since its folder is left out.
  files(gone, 1);
  const auto node = [](std::int64_t rid, fake::Json name, int count, fake::Json children) {
    return fake::Json{{"@rid", rid}, {"name", std::move(name)}, {"count", count}, {"children", std::move(children)}};
  };
  const fake::Json none = fake::Json::array();
  // The expected nodes are built from the deepest one upwards, because each holds its finished
  // children.
  const fake::Json deepNode = node(deep, "Deep", 4, none);
  const fake::Json cafeNode = node(cafe, "Caf\u00e9 \u2615", 0, {deepNode});
  const fake::Json quotedNode = node(quoted, "Say \"cheese\"\\ now\n\u0001", 1, {cafeNode});
  const fake::Json whole = node(root, "Shop", 3,
                                {quotedNode, node(empty, "Empty", 0, none), node(numbered, "", 0, none),
                                 node(unnamed, "", 0, none)});
  const struct {
    const char* label;
    std::int64_t customer;
    std::int64_t folder;
    std::string text;
  } cases[] = {
      {"the whole shop", 7, root, whole.dump()},
      {"below an escaped name", 7, quoted, quotedNode.dump()},
      {"a leaf", 7, deep, deepNode.dump()},
      {"an empty folder", 7, empty, node(empty, "Empty", 0, none).dump()},
      {"an inactive folder", 7, gone, ""},
      {"another customer's folder", 8, root, ""},
      {"no such folder", 7, root + 1000, ""},
  };
  // Where folderTree gives a JSON null, the text form gives an empty string and not the word
  // "null".
  for (const auto& c : cases) EXPECT_EQ(shop.folderTreeText(c.customer, c.folder), c.text) << c.label;

  // Over loopback: the list with the one tree, its names read back.
  const auto roots = settle(client.tavrixFolderPersister.getFolderTree(7, 1, quoted));
  // Stops the test here if the list has another size, as the next lines read its first element.
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->getString("name"), "Say \"cheese\"\\ now\n\u0001");
  EXPECT_EQ(roots[0]->getInteger("count"), 1);
  // Over the service a folder without a tree comes back as an empty list and not as an error.
  EXPECT_TRUE(settle(client.tavrixFolderPersister.getFolderTree(7, 1, gone)).empty());
}

TEST_F(ShopFoldersModelTest, WithoutAShopFolderTheTreeNeverBecomesReady) {
  open();
  // There is no event to wait for when nothing should happen, so the test runs a fixed number of
  // rounds and then looks.
  for (int i = 0; i < 5; ++i) deliverAndSettle();
  EXPECT_TRUE(model->isNotReady());
  EXPECT_EQ(notified, 0);
}

// The errors go to the root event bus, as the desktop's error handler hears
// them.
class ShopFoldersFailureTest : public ShopFoldersModelTest {
 protected:
  // Puts the bus in a provider above the view that carries navigatorKey(), so that a look-up from
  // that key's place in the tree can find it. The frame has to be drawn first, since that builds
  // the view.
  ShopFoldersFailureTest() {
    auto eventBus = shop_testing::borrowed(bus);
    owner.setRootView(ZQProvider<EventBus>::make({.create = [eventBus](engine::view::BuildContext&) { return eventBus; },
                                                  .child = engine::view::SizedBox(
                                                      {.key = navigatorKey(), .width = 1.0, .height = 1.0})}),
                      backend.host());
    owner.drawFrame();
  }
  // Runs before the base destructor, while the bus is still alive. The listener is cancelled first
  // because it writes to a member, and drawing an empty root then takes the provider down.
  ~ShopFoldersFailureTest() override {
    reports.cancel();
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
  }

  engine::view::RecordingBackend backend;
  engine::view::BuildOwner owner{backend};
  std::vector<std::string> said;
  // Keeps the two error events with a prefix for their kind, so a test can tell a fatal error from
  // a simple one; other events are ignored. It is declared after the list it fills.
  engine::async::StreamSubscription reports = bus.all().listen([this](const std::shared_ptr<const Event>& e) {
    if (auto simple = std::dynamic_pointer_cast<const SimpleErrorEvent>(e)) said.push_back("simple: " + simple->message);
    if (auto fatal = std::dynamic_pointer_cast<const FatalErrorEvent>(e)) said.push_back("fatal: " + fatal->message);
  });
};

TEST_F(ShopFoldersFailureTest, AFailedLoadingIsReportedAndTheTreeNeverBecomesReady) {
  const auto failing = [](const fake::CallRequest&) -> fake::Json {
    // The expected message "Folder does not exist" goes with the exception's code; the text "no
    // tree" given here does not reach the user.
    throw fake::ServiceFailure::exception(static_cast<int>(TavrixExceptionEnum::folderNotFound), "no tree");
  };
  // A null failingMethod means that no call is made to fail. The cases share one record table, so
  // the one without a shop folder has to come first.
  struct Case {
    const char* what;
    bool shopFolder;
    const char* failingMethod;
    const char* said;
  } cases[] = {{"no shop folder", false, nullptr, "fatal: Shop folder not found"},
               {"the tree fails", true, "getFolderTree", "simple: Folder does not exist"},
               {"the shop folder's look-up fails", true, "findByName", "simple: Folder does not exist"}};
  // Keeps the third case from seeding a second shop folder and a second demo.
  bool seeded = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.shopFolder && !seeded) {
      records.seedFolder(7, "Shop");
      fake::seedShopDemo(records, 7);
      seeded = true;
    }
    // The loop takes no handler back, so getFolderTree still fails in the last case. The single
    // message expected there shows that loading stops at the failed look-up.
    if (c.failingMethod) service.handle("tavrixFolderPersister", c.failingMethod, failing);
    said.clear();
    notified = 0;
    open();
    for (int i = 0; i < 5; ++i) deliverAndSettle();
    // Moves the test's clock on by 10 ms and delivers once more, so that an event waiting for a
    // short timer is heard too.
    scheduler.advance(engine::async::Millis(10));
    deliver();
    EXPECT_TRUE(model->isNotReady());
    EXPECT_EQ(notified, 0);
    // Compares the whole list, so a second report of the same failure would fail the test as well.
    EXPECT_EQ(said, std::vector<std::string>{c.said});
    model->dispose();
    model.reset();
  }
}

}  // namespace
}  // namespace tavrix
