/*
 * Checks how a link to a file becomes a readable path, and how the sub-folder indicator gets its
 * number. Both are tried first with empty stores and then with filled ones, and handlers that
 * count their calls tell whether an answer came from the service or from memory. Seeding a record
 * changes the service alone; a fetch brings it into the stores, so the order of seeding, fetching
 * and asking decides which source a test exercises.
 */
#include <gtest/gtest.h>

#include "core/models/shared/app_helpers.h"
#include "protocol/records/tavrix_folder.h"
#include "tests/core/user/user_fixture.h"
#include "ui/components/common/zq_component_texts.h"
#include "ui/components/folders/zq_file_symlink_resolver.h"
#include "ui/components/folders/zq_folder_child_items_model.h"

namespace tavrix {
namespace {

constexpr std::int64_t kFolderCustomer = 5;

// Builds the record without seeding it, so the same kind of record can go into the service, into a
// hand-made stack or into a handler's answer.
std::shared_ptr<TavrixFolder> folderRecord(std::int64_t id, std::optional<std::int64_t> parent, const std::string& name,
                                           bool active = true) {
  auto folder = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
  folder->id = id;
  folder->customerId = kFolderCustomer;
  folder->parentId = parent;
  folder->name = name;
  folder->active = active;
  folder->version = 1;
  return folder;
}

class FolderLogicTest : public testing::UserModelFixture {
 protected:
  void SetUp() override {
    seedCustomer(kFolderCustomer, "Bakery");
    make();
    const auto authId = signIn("anna", "anna@bakery.test");
    start(userRecord(70, kFolderCustomer, authId));
  }
  // The indicator is disposed of before the base takes down what it was given, such as the client
  // and the folders store. It is null in tests that never ask for one.
  void TearDown() override {
    if (indicator) indicator->dispose();
    UserModelFixture::TearDown();
  }
  void seedFolder(const std::shared_ptr<TavrixFolder>& f) { records.seed("TavrixFolder", json(*f)); }
  // Replaces the current indicator. A reference from an earlier call must not be used after the
  // next call, which disposes of that model and drops the fixture's hold on it.
  ZQFolderChildItemsModel& childItems(std::int64_t folderId) {
    if (indicator) indicator->dispose();
    // The client belongs to the fixture, so the shared pointer gets a deleter that does nothing;
    // the default one would delete it.
    indicator = std::make_shared<ZQFolderChildItemsModel>(ZQFolderChildItemsModel::Params{
        .client = std::shared_ptr<Client>(&client, [](Client*) {}),
        .user = model,
        .folders = folders,
        .cache = cache,
        .folderId = folderId});
    return *indicator;
  }
  // "filiaalnaam" names the file field whose value follows the file name in the label.
  std::optional<std::string> resolve(const std::string& value) {
    return settle(ZQFileSymlinkResolver::resolve(value, std::shared_ptr<Client>(&client, [](Client*) {}),
                                                 kFolderCustomer, files, folders, "filiaalnaam"));
  }

  // One cache serves all indicators of a test, which lets a new one begin with an earlier one's
  // count. Declared before the indicator, it is also destroyed after it.
  std::shared_ptr<SimpleCaching> cache = std::make_shared<SimpleCaching>(bus);
  std::shared_ptr<ZQFolderChildItemsModel> indicator;
};

TEST(FileSymlinkText, RecordIdsAndComposedLines) {
  EXPECT_EQ(ZQFileSymlinkResolver::recordIdOf("#dna:42;"), 42);
  EXPECT_EQ(ZQFileSymlinkResolver::recordIdOf("42"), 42);
  // An id has to be above zero, in the wrapped form as well as in the bare one.
  EXPECT_EQ(ZQFileSymlinkResolver::recordIdOf("#dna:0;"), std::nullopt);
  EXPECT_EQ(ZQFileSymlinkResolver::recordIdOf("Poster.pdf"), std::nullopt);
  EXPECT_EQ(ZQFileSymlinkResolver::recordIdOf("-3"), std::nullopt);
  // Twenty digits do not fit in 64 bits, so the text counts as no id instead of wrapping to some
  // other record.
  EXPECT_EQ(ZQFileSymlinkResolver::recordIdOf("99999999999999999999"), std::nullopt) << "past any id";

  auto file = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  file->name = "4711";
  ZQFileSymlinkResolver::Stack stack{.file = file,
                                     .folders = {folderRecord(1, {}, "DNA"), folderRecord(2, 1, ""),
                                                 folderRecord(3, 2, "North")}};
  // The folders run from the top down: "DNA", "/", the empty name, "/", "North", "/", "4711". The
  // file has no shop name yet, so "--" stands in for it.
  EXPECT_EQ(ZQFileSymlinkResolver::compose(stack, "filiaalnaam"), "DNA//North/4711, --")
      << "an unnamed folder keeps its separator; no shop name ends in --";
  file->setField("filiaalnaam", Value("Centre"));
  // With no folders the line starts at the file name, without a separator in front.
  EXPECT_EQ(ZQFileSymlinkResolver::compose({.file = file, .folders = {}}, "filiaalnaam"), "4711, Centre");
}

TEST_F(FolderLogicTest, TheLinkLabelUsesTheCachesOrTheServiceAndACycleOfParentsEnds) {
  seedFolder(folderRecord(10, {}, "DNA"));
  auto shop = shopFile(100, kFolderCustomer, 10, "4711");
  shop->setField("filiaalnaam", Value("Centre"));
  seedFile(shop);
  int stackCalls = 0;
  // Gives the same stack whatever id is asked for, which is why file 200 further down also
  // resolves to the label of file 100.
  service.handle("tavrixFilePersister", "getFileStack", [&](const fake::CallRequest&) -> fake::Json {
    ++stackCalls;
    return {{"file", json(*shop)}, {"folders", fake::Json::array({json(*folderRecord(10, {}, "DNA"))})}};
  });
  EXPECT_EQ(resolve("#dna:100;"), "DNA/4711, Centre");
  EXPECT_EQ(stackCalls, 1) << "nothing cached: the service's stack";

  // The file and its folder must both be in the stores before the path can be built without a
  // call.
  settle(files->fetchById(Value(100)));
  settle(folders->fetchById(Value(10)));
  EXPECT_EQ(resolve("100"), "DNA/4711, Centre");
  EXPECT_EQ(stackCalls, 1) << "from the caches";

  // Two cached folders that name each other as parent: the walk stops.
  seedFolder(folderRecord(20, 21, "A"));
  seedFolder(folderRecord(21, 20, "B"));
  // From file 200 the walk goes to folder 20, then 21, then 20 again, and would never reach a top
  // folder.
  seedFile(shopFile(200, kFolderCustomer, 20, "loop"));
  settle(folders->fetchById(Value(20)));
  settle(folders->fetchById(Value(21)));
  settle(files->fetchById(Value(200)));
  EXPECT_FALSE(ZQFileSymlinkResolver::cachedStack(200, *files, *folders));
  EXPECT_EQ(resolve("#dna:200;"), "DNA/4711, Centre") << "the service's answer instead";
  EXPECT_EQ(resolve("Poster.pdf"), std::nullopt);
}

TEST_F(FolderLogicTest, TheSubFolderIndicatorCountsCachedFoldersAndAsksOnlyWithoutThem) {
  seedFolder(folderRecord(10, {}, "Top"));
  seedFolder(folderRecord(11, 10, "a"));
  seedFolder(folderRecord(12, 10, "b"));
  seedFolder(folderRecord(30, {}, "Other", false));
  int countCalls = 0;
  // Answers 1 for every folder, a number that differs from the two sub-folders of folder 10, so
  // the count reveals its source.
  service.handle("tavrixFolderPersister", "getFolderCount", [&](const fake::CallRequest&) -> fake::Json {
    ++countCalls;
    return 1;
  });
  settle(folders->fetchById(Value(30)));
  auto& top = childItems(30);
  settle(top.update());
  EXPECT_EQ(top.count(), 1) << "nothing cached below: the service";
  // Folder 30 was seeded inactive, and the indicator passes that on; folder 10 below is active.
  EXPECT_FALSE(top.active());
  EXPECT_EQ(countCalls, 1);
  EXPECT_EQ(ZQComponentTexts(TextLanguage::en).folderCount(top.count()), "1 Folder");
  EXPECT_EQ(ZQComponentTexts(TextLanguage::nl).folderCount(top.count()), "1 Map");
  EXPECT_EQ(ZQComponentTexts(TextLanguage::nl).folderCount(0), "0 Mappen");

  settle(folders->fetch(10));
  settle(folders->fetchById(Value(10)));
  // Lets calls still under way finish before the counter goes back to 0, so they are not charged
  // to the next indicator.
  settleCalls();
  countCalls = 0;
  auto& cached = childItems(10);
  settle(cached.update());
  EXPECT_EQ(cached.count(), 2);
  EXPECT_TRUE(cached.active());
  EXPECT_EQ(countCalls, 0) << "cached sub-folders: no call";
  // No update() runs on this one, so the 2 has to come from the cache left by the previous
  // indicator.
  EXPECT_EQ(childItems(10).count(), 2) << "a new indicator starts from the shared cache";

  // A folder the service no longer has shows nothing.
  auto& gone = childItems(99);
  settle(gone.update());
  // The handler would say 1 here too, so 0 means that its answer is not shown for a folder that
  // cannot be found.
  EXPECT_EQ(gone.count(), 0);
}

}  // namespace
}  // namespace tavrix
