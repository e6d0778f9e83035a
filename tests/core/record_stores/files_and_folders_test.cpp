// What only the files and folders stores do: the fetch by parent in chunks,
// the loaded parents, forced re-announcements, the folder tree look-ups and
// the folders locked by approval.

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <utility>

#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "engine/log/logger.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/core/record_stores/store_fixture.h"

namespace tavrix::testing {
namespace {

using engine::async::Millis;
using ::testing::ElementsAre;

class FilesStoreTest : public StoreFixture {
 public:
  FilesStore store{client, bus, user};
  int viewerCalls = 0;
  std::vector<std::pair<std::int64_t, std::int64_t>> heard;

  FilesStoreTest() {
    store.addListener([this] { ++viewerCalls; });
    store.addChangedListener([this](std::int64_t id, std::int64_t parent) { heard.emplace_back(id, parent); });
    signIn();
    deliver();
  }
  ~FilesStoreTest() override { store.dispose(); }

  std::vector<std::int64_t> idsOf(const std::vector<std::shared_ptr<TavrixFile>>& files) {
    std::vector<std::int64_t> ids;
    for (const auto& f : files) ids.push_back(*f->id);
    return ids;
  }
};

TEST_F(FilesStoreTest, FetchOfAFolderStreamsTheUncachedChildrenInChunksOfFifty) {
  std::vector<std::int64_t> expected;
  for (std::int64_t id = 2001; id <= 2120; ++id) {
    seed(EntityClass::TavrixFile, id, 7, 500, "f" + std::to_string(id));
    expected.push_back(id);
  }
  std::vector<std::pair<int, int>> progress;
  auto files = settle(store.fetch(Value(500), [&](int chunk, int count) { progress.emplace_back(chunk, count); }));

  EXPECT_EQ(idsOf(files), expected);
  EXPECT_EQ(calls("tavrixFilePersister", "findIdsByParentId"), 1u);
  auto streams = streamsOpened("findByIds");
  ASSERT_EQ(streams.size(), 3u);
  std::vector<std::size_t> sizes;
  for (const auto& s : streams) sizes.push_back(s.dump().size());
  EXPECT_THAT(progress, ElementsAre(std::pair{0, 3}, std::pair{1, 3}, std::pair{2, 3}));
  EXPECT_EQ(heard.size(), 120u);
  scheduler.advance(Millis(100));
  EXPECT_EQ(viewerCalls, 0);

  // All cached now: only the id list is asked for, and no progress is told.
  progress.clear();
  auto again = settle(store.fetch(Value(500), [&](int chunk, int count) { progress.emplace_back(chunk, count); }));
  EXPECT_EQ(idsOf(again), expected);
  EXPECT_EQ(calls("tavrixFilePersister", "findIdsByParentId"), 2u);
  EXPECT_EQ(streamsOpened("findByIds").size(), 3u);
  EXPECT_TRUE(progress.empty());
}

TEST_F(FilesStoreTest, FetchStreamsTheChunksWithFiftyFiftyAndTwentyIds) {
  for (std::int64_t id = 2001; id <= 2120; ++id) seed(EntityClass::TavrixFile, id, 7, 500);
  settle(store.fetch(Value(500)));
  std::vector<std::size_t> counts;
  for (const auto& text : service.streamMessages()) {
    auto json = fake::Json::parse(text, nullptr, false);
    if (json.is_discarded() || json.dump().find("findByIds") == std::string::npos) continue;
    // The ids travel as the argument "ids" somewhere inside the opening message.
    std::function<void(const fake::Json&)> find = [&](const fake::Json& j) {
      if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
          if (it.key() == "ids" && it.value().is_array()) counts.push_back(it.value().size());
          find(it.value());
        }
      } else if (j.is_string()) {
        auto inner = fake::Json::parse(j.get<std::string>(), nullptr, false);
        if (!inner.is_discarded() && inner.is_structured()) find(inner);
      }
    };
    find(json);
  }
  EXPECT_THAT(counts, ElementsAre(50u, 50u, 20u));
}

// However late the service ends a chunk's stream, the next chunk is asked
// for only then: the chunks never overlap at the service, and the records
// come out in the order of the ids.
TEST_F(FilesStoreTest, EachChunkIsAskedForOnlyOnceTheServiceHasEndedTheOneBefore) {
  std::map<std::int64_t, fake::Json> byId;
  std::vector<std::int64_t> expected;
  for (std::int64_t id = 2001; id <= 2120; ++id) {
    byId[id] = seed(EntityClass::TavrixFile, id, 7, 500, "f" + std::to_string(id));
    expected.push_back(id);
  }
  std::shared_ptr<fake::ServerStream> unended;
  int opened = 0;
  int overlapping = 0;
  service.handleStream("tavrixFilePersister", "findByIds", [&](const std::shared_ptr<fake::ServerStream>& stream) {
    ++opened;
    if (unended) ++overlapping;
    for (const auto& id : stream->arguments().at("ids")) stream->send("TavrixFile", byId.at(id.get<std::int64_t>()));
    unended = stream;  // ended below, once its records are in
  });
  std::vector<std::pair<int, int>> progress;
  auto fetching = store.fetch(Value(500), [&](int chunk, int count) { progress.emplace_back(chunk, count); });
  for (int chunk = 0; chunk < 3; ++chunk) {
    const std::int64_t last = std::min<std::int64_t>(2001 + 50 * chunk + 49, 2120);
    pump([&] { return unended && store.findById(last) != nullptr; });
    EXPECT_EQ(opened, chunk + 1);
    std::exchange(unended, nullptr)->close();
  }
  auto files = settle(fetching);
  EXPECT_EQ(overlapping, 0);
  EXPECT_EQ(idsOf(files), expected);
  EXPECT_THAT(progress, ElementsAre(std::pair{0, 3}, std::pair{1, 3}, std::pair{2, 3}));
  std::vector<std::int64_t> stored;
  for (const auto& [id, parent] : heard) stored.push_back(id);
  EXPECT_EQ(stored, expected);
}

TEST_F(FilesStoreTest, ParentIdsThatAreNoRecordIdsFetchNothing) {
  for (const Value& parent : {Value(0), Value(-3), Value("abc"), Value()}) {
    EXPECT_TRUE(settle(store.fetch(parent)).empty());
    EXPECT_FALSE(settle(store.fetchById(parent)));
  }
  EXPECT_EQ(calls("tavrixFilePersister", "findIdsByParentId"), 0u);
  EXPECT_EQ(calls("tavrixFilePersister", "findById"), 0u);
}

TEST_F(FilesStoreTest, ChangeNotificationsOfACachedFileFollowVersionAndForce) {
  seed(EntityClass::TavrixFile, 11, 7, 500, "a", 5);
  settle(store.fetch(Value(500)));
  heard.clear();
  const auto before = calls("tavrixFilePersister", "findById");

  changed("TavrixFile", 11, 7, 5, 500, false);  // same version: nothing
  changed("TavrixFile", 11, 7, 0, 500, false);  // version 0: nothing
  deliverAndSettle();
  scheduler.advance(Millis(100));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(viewerCalls, 0);
  EXPECT_EQ(store.findById(11)->version, 5);

  changed("TavrixFile", 11, 7, 5, 500, true);  // forced: re-announced, no call
  deliverAndSettle();
  EXPECT_THAT(heard, ElementsAre(std::pair<std::int64_t, std::int64_t>{11, 500}));
  scheduler.advance(Millis(30));
  EXPECT_EQ(viewerCalls, 1);
  EXPECT_EQ(calls("tavrixFilePersister", "findById"), before);
}

// A storm of notifications for the files of an open folder: every record is
// fetched once per batch, in few findByIds calls, however often it was
// named, and ends current; the viewers hear of it in one debounce.
TEST_F(FilesStoreTest, AStormOfChangeNotificationsIsFetchedInBatchesOfDistinctRecords) {
  constexpr int kFiles = 600, kRounds = 40;
  for (int i = 1; i <= kFiles; ++i) seed(EntityClass::TavrixFile, 1000 + i, 7, 500, "f" + std::to_string(i), 1);
  settle(store.fetch(Value(500)));
  const auto byIdBefore = calls("tavrixFilePersister", "findById");
  const auto byIdsBefore = streamsOpened("findByIds").size();
  for (int i = 1; i <= kFiles; ++i) seed(EntityClass::TavrixFile, 1000 + i, 7, 500, "g" + std::to_string(i), 2);
  viewerCalls = 0;
  for (int round = 0; round < kRounds; ++round) {
    for (int i = 1; i <= kFiles; ++i) changed("TavrixFile", 1000 + i, 7, 2, 500);
  }
  pump([&] {
    for (int i = 1; i <= kFiles; ++i) {
      if (store.findById(1000 + i)->version != 2) return false;
    }
    return true;
  });
  EXPECT_EQ(store.findById(1600)->name, "g600");
  EXPECT_EQ(calls("tavrixFilePersister", "findById"), byIdBefore) << "no call per record";
  const auto batches = streamsOpened("findByIds").size() - byIdsBefore;
  EXPECT_GE(batches, 2u);
  EXPECT_LE(batches, 3u) << "600 records in batches of 500";
  scheduler.advance(Millis(100));
  EXPECT_LE(viewerCalls, 2);
}

// After a gap in the notification streams the store reads its files again
// and the files that came into a fetched folder meanwhile.
TEST_F(FilesStoreTest, AfterAGapInTheStreamsTheCachedFilesAndTheirFoldersAreReadAgain) {
  seed(EntityClass::TavrixFile, 11, 7, 500, "before", 1);
  seed(EntityClass::TavrixFile, 12, 7, 500, "kept", 1);
  settle(store.fetch(Value(500)));
  seed(EntityClass::TavrixFile, 11, 7, 500, "renamed", 2);
  seed(EntityClass::TavrixFile, 13, 7, 500, "new", 1);
  viewerCalls = 0;
  bus.fireEvent(NotificationsResumedEvent::instance());
  pump([&] { return store.findById(11)->name == "renamed" && store.findById(13) != nullptr; });
  EXPECT_EQ(store.findById(12)->name, "kept");
  scheduler.advance(Millis(100));
  EXPECT_GE(viewerCalls, 1);
}

// A file whose record carries a field of the wrong kind is still listed,
// with that field at its default.
TEST_F(FilesStoreTest, AFileWithAMistypedFieldIsListedAllTheSame) {
  seed(EntityClass::TavrixFile, 11, 7, 500, "fine", 1);
  seed(EntityClass::TavrixFile, 12, 7, 500, "odd", 1);
  records.change("TavrixFile", 12, [](fake::Json& record) {
    record["name"] = 42;
    record["createdAt"] = "not a date";
  });
  const auto files = settle(store.fetch(Value(500)));
  ASSERT_EQ(idsOf(files).size(), 2u);
  EXPECT_EQ(store.findById(12)->name, "");
  EXPECT_EQ(store.findById(11)->name, "fine");
}

// A record that cannot be read at all (it names another class) is left out
// and counted under its folder, by either way of fetching a folder, and is
// logged at WARNING; the next fetch counts afresh. The others are stored,
// and a later record of the same stream too.
TEST_F(FilesStoreTest, ARecordThatCannotBeReadAtAllIsCountedUnderItsFolderAndTheRestIsListed) {
  std::vector<std::string> warnings;
  const auto handler = engine::log::addHandler([&](const engine::log::LogRecord& r) {
    if (r.level == engine::log::Level::WARNING && r.message.find("could not be read") != std::string::npos) {
      warnings.push_back(r.message);
    }
  });
  for (const bool byIds : {true, false}) {
    SCOPED_TRACE(byIds ? "by ids" : "by parent");
    const std::int64_t folder = byIds ? 500 : 600, first = folder + 1;
    auto fetchFolder = [&] {
      if (byIds) {
        settle(store.fetch(Value(folder)));
      } else {
        settle(store.fetchChildrenOf({folder}));
      }
    };
    for (std::int64_t id = first; id < first + 4; ++id) seed(EntityClass::TavrixFile, id, 7, folder);
    for (const std::int64_t id : {first + 1, first + 2}) {
      records.change("TavrixFile", id, [](fake::Json& record) { record["__className__"] = "TavrixFolder"; });
    }
    warnings.clear();
    fetchFolder();
    EXPECT_NE(store.findById(first), nullptr);
    EXPECT_NE(store.findById(first + 3), nullptr) << "the stream goes on past the unreadable records";
    EXPECT_EQ(store.findById(first + 1), nullptr);
    EXPECT_EQ(store.unreadableCount(Value(folder)), 2u);
    EXPECT_EQ(store.unreadableCount(Value(folder + 50)), 0u);
    EXPECT_EQ(warnings.size(), 2u);
    records.change("TavrixFile", first + 1, [](fake::Json& record) { record.erase("__className__"); });
    fetchFolder();
    EXPECT_NE(store.findById(first + 1), nullptr);
    EXPECT_EQ(store.unreadableCount(Value(folder)), 1u) << "counted afresh";
  }
  engine::log::removeHandler(handler);
}

// A refresh batch that meets an unreadable record still refreshes the rest.
TEST_F(FilesStoreTest, ARefreshBatchWithAnUnreadableRecordRefreshesTheOthers) {
  for (std::int64_t id = 11; id <= 13; ++id) seed(EntityClass::TavrixFile, id, 7, 500, "old", 1);
  settle(store.fetch(Value(500)));
  for (std::int64_t id = 11; id <= 13; ++id) seed(EntityClass::TavrixFile, id, 7, 500, "new", 2);
  records.change("TavrixFile", 12, [](fake::Json& record) { record["__className__"] = "TavrixFolder"; });
  for (std::int64_t id = 11; id <= 13; ++id) changed("TavrixFile", id, 7, 2, 500);
  pump([&] { return store.findById(11)->name == "new" && store.findById(13)->name == "new"; });
  EXPECT_EQ(store.findById(12)->name, "old");
}

// A folder's files come by their names, filtered or not, and the order
// follows every change: a renamed file (a new version), a new one, a
// removed one, and a record changed in place under the same pointer.
TEST_F(FilesStoreTest, AFoldersIdsComeInNameOrderThroughEveryChange) {
  seed(EntityClass::TavrixFile, 11, 7, 500, "delta", 1);
  seed(EntityClass::TavrixFile, 12, 7, 500, "Alpha", 1);
  seed(EntityClass::TavrixFile, 13, 7, 500, "charlie", 1);
  seed(EntityClass::TavrixFile, 14, 7, 600, "bravo", 1);
  settle(store.fetch(Value(500)));
  settle(store.fetch(Value(600)));
  const FindIdsArgs folder{.parentId = Value(500)};
  const auto notCharlie = [](const ModelPtr& r) { return dynamic_cast<const TavrixFile&>(*r).name != "charlie"; };
  const FindIdsArgs filtered{.parentId = Value(500), .filter = notCharlie};
  EXPECT_THAT(store.findIds(folder), ElementsAre(12, 13, 11));
  EXPECT_THAT(store.findIds(filtered), ElementsAre(12, 11));
  EXPECT_EQ(store.countByParentId(Value(500)), 3u);
  EXPECT_EQ(store.countByParentId(Value(600)), 1u);
  EXPECT_EQ(store.countByParentId(Value(700)), 0u);

  seed(EntityClass::TavrixFile, 12, 7, 500, "echo", 2);
  changed("TavrixFile", 12, 7, 2, 500);
  pump([&] { return store.findById(12)->version == 2; });
  EXPECT_THAT(store.findIds(folder), ElementsAre(13, 11, 12));
  EXPECT_THAT(store.findIds(filtered), ElementsAre(11, 12));

  seed(EntityClass::TavrixFile, 15, 7, 500, "bravo", 1);
  created("TavrixFile", 15, 7, 500);
  pump([&] { return store.findById(15) != nullptr; });
  EXPECT_THAT(store.findIds(folder), ElementsAre(15, 13, 11, 12));

  deleted("TavrixFile", 13, 7, 500);
  deliver();
  EXPECT_THAT(store.findIds(folder), ElementsAre(15, 11, 12));
  EXPECT_EQ(store.countByParentId(Value(500)), 3u);

  auto cached = store.findById(11);
  cached->name = "zulu";
  cached->version = 9;
  EXPECT_THAT(store.findIds(folder), ElementsAre(15, 12, 11));
}

// Names that differ only in case keep the order they were stored in, in a
// folder of ASCII names and in one of other names too; the latter come in
// UTF-16 order, where a character above U+FFFF ("😀") goes before one of
// U+E000..U+FFFF ("ﬀ", U+FB00) although its bytes are greater.
TEST_F(FilesStoreTest, NamesComeInUtf16OrderWithTiesInTheOrderTheyWereStored) {
  struct Folder {
    std::int64_t parent;
    std::vector<std::pair<std::int64_t, std::string>> files;
    std::vector<std::int64_t> listed;
    // Without the file a record filter leaves out.
    std::int64_t hidden;
    std::vector<std::int64_t> filtered;
  };
  const std::vector<Folder> folders{
      {500, {{11, "Same"}, {12, "beta"}, {13, "same"}, {14, "Alpha"}}, {14, 12, 11, 13}, 11, {14, 12, 13}},
      {600,
       {{21, "\xEF\xAC\x80"}, {22, "\xF0\x9F\x98\x80"}, {23, "Zeta"}, {24, "\xC3\x89mile"}, {25, "alpha"},
        {26, "\xC3\xA9mile"}},
       {25, 23, 24, 26, 22, 21},
       24,
       {25, 23, 26, 22, 21}},
  };
  for (const auto& f : folders) {
    for (const auto& [id, name] : f.files) seed(EntityClass::TavrixFile, id, 7, f.parent, name, 1);
    settle(store.fetch(Value(f.parent)));
  }
  for (const auto& f : folders) {
    SCOPED_TRACE(f.parent);
    const auto shown = [&f](const ModelPtr& r) { return dynamic_cast<const TavrixFile&>(*r).id != f.hidden; };
    EXPECT_EQ(store.findIds({.parentId = Value(f.parent)}), f.listed);
    EXPECT_EQ(store.findIds({.parentId = Value(f.parent), .filter = shown}), f.filtered);
  }
}

TEST_F(FilesStoreTest, NotificationsUnderAParentNeverFetchedAreIgnoredButDeletionsAreNot) {
  seed(EntityClass::TavrixFile, 21, 7, 600);
  // Cached by id: its parent counts as loaded; parent 700 was never fetched.
  seed(EntityClass::TavrixFile, 31, 7, 700);
  settle(store.fetchById(Value(21)));
  const auto before = calls("tavrixFilePersister", "findById");
  created("TavrixFile", 32, 7, 700);
  changed("TavrixFile", 33, 7, 2, 700);
  deliverAndSettle();
  EXPECT_EQ(calls("tavrixFilePersister", "findById"), before);

  // An uncached sibling of a cached file is fetched; one without cached siblings is not.
  seed(EntityClass::TavrixFile, 22, 7, 600);
  changed("TavrixFile", 22, 7, 1, 600);
  pump([&] { return store.findById(22) != nullptr; });

  // A deletion removes a cached file whatever its parent.
  deleted("TavrixFile", 21, 7, 999);
  deliver();
  EXPECT_FALSE(store.findById(21));
}

TEST_F(FilesStoreTest, AStoreWithAFixedCustomerKeepsIt) {
  FilesStore fixed{client, bus, user, 42};
  seed(EntityClass::TavrixFile, 51, 42, 800);
  signIn();
  deliver();
  EXPECT_EQ(fixed.effectiveCustomerId(), 42);
  EXPECT_TRUE(settle(fixed.fetchById(Value(51))));
  EXPECT_FALSE(settle(store.fetchById(Value(51))));  // customer 7 has no such file
  fixed.dispose();
}

TEST_F(FilesStoreTest, ImpersonatingAUserKeepsTheCacheAnotherCustomerClearsIt) {
  seed(EntityClass::TavrixFile, 61, 7, 800);
  settle(store.fetchById(Value(61)));
  user->impersonating = true;
  user->customer = 9;
  bus.fire(UserIsImpersonatingEvent(nullptr));
  deliver();
  EXPECT_TRUE(store.findById(61));
  user->impersonating = false;
  bus.fire(UserIsImpersonatingEvent(nullptr));
  deliver();
  EXPECT_TRUE(store.isEmpty());
  EXPECT_EQ(store.currentCustomerId(), 0);
}

TEST_F(FilesStoreTest, JokerFileIsTheNearestStarFileUpTheFolderTree) {
  MetadataDefinitionsStore definitions{client, bus, user};
  FoldersStore folders{client, bus, nullptr, user, definitions};
  signIn();
  deliverAndSettle();
  seed(EntityClass::TavrixFolder, 1, 7, std::nullopt, "top");
  seed(EntityClass::TavrixFolder, 2, 7, 1, "mid");
  seed(EntityClass::TavrixFolder, 3, 7, 2, "leaf");
  for (auto id : {1, 2, 3}) settle(folders.fetchById(Value(id)));
  seed(EntityClass::TavrixFile, 71, 7, 1, "*");
  seed(EntityClass::TavrixFile, 72, 7, 2, "*");
  seed(EntityClass::TavrixFile, 73, 7, 3, "*.pdf");
  for (auto parent : {1, 2, 3}) settle(store.fetch(Value(parent)));
  ASSERT_TRUE(store.findJokerFile(folders, 3));
  EXPECT_EQ(*store.findJokerFile(folders, 3)->id, 72);
  ASSERT_TRUE(store.findJokerFile(folders, 1));
  EXPECT_EQ(*store.findJokerFile(folders, 1)->id, 71);
  EXPECT_FALSE(store.findJokerFile(folders, 99));
  EXPECT_FALSE(store.findJokerFile(folders, std::nullopt));
  // A folder id that is no record id matches a star file in any folder.
  EXPECT_TRUE(store.findByName("*", Value(0)));
  folders.dispose();
  definitions.dispose();
}

class FoldersStoreTest : public StoreFixture {
 public:
  MetadataDefinitionsStore definitions{client, bus, user};
  FoldersStore store{client, bus, nullptr, user, definitions};
  FoldersStoreTest() {
    signIn();
    deliverAndSettle();
  }
  ~FoldersStoreTest() override {
    store.dispose();
    definitions.dispose();
  }
};

TEST_F(FoldersStoreTest, FetchOfTheTopFoldersAsksForIdsEveryTimeAndForEachFolderOnce) {
  seed(EntityClass::TavrixFolder, 3, 7, std::nullopt, "Shop");
  seed(EntityClass::TavrixFolder, 1, 7, std::nullopt, "DNA");
  seed(EntityClass::TavrixFolder, 4, 7, 3, "child");
  const auto idCalls = calls("tavrixFolderPersister", "findIdsByParentId");
  auto top = settle(store.fetch());
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(*top[0]->id, 1);  // the service's order
  EXPECT_EQ(calls("tavrixFolderPersister", "findById"), 2u);
  settle(store.fetch());
  EXPECT_EQ(calls("tavrixFolderPersister", "findIdsByParentId"), idCalls + 2);
  EXPECT_EQ(calls("tavrixFolderPersister", "findById"), 2u);
  EXPECT_TRUE(store.findByName("Shop"));
  EXPECT_FALSE(store.findByName("child"));
}

// A fetch whose store goes away while the service is still answering ends
// there: the answer that comes after is taken by nobody, and no folder of it
// is asked for.
TEST_F(FoldersStoreTest, AFetchWhoseStoreGoesAwayWhileItWaitsForTheIdsEndsThere) {
  seed(EntityClass::TavrixFolder, 3, 7, std::nullopt, "Shop");
  std::optional<fake::Reply> held;
  service.handleAsync("tavrixFolderPersister", "findIdsByParentId",
                      [&held](const fake::CallRequest&, fake::Reply reply) { held = std::move(reply); });
  auto gone = std::make_unique<FoldersStore>(client, bus, nullptr, user, definitions);
  auto fetching = gone->fetch();
  pump([&held] { return held.has_value(); });
  gone->dispose();
  gone.reset();

  held->result(fake::Json::array({3}));
  pump([&fetching] { return fetching.isCompleted(); });
  EXPECT_TRUE(fetching.hasError());
  EXPECT_EQ(calls("tavrixFolderPersister", "findById"), 0u);
}

TEST_F(FoldersStoreTest, TreeLookUpsWalkTheCachedFolders) {
  seed(EntityClass::TavrixFolder, 1, 7, std::nullopt, "top");
  seed(EntityClass::TavrixFolder, 2, 7, 1, "*");
  seed(EntityClass::TavrixFolder, 3, 7, 2, "leaf");
  for (auto id : {1, 2, 3}) settle(store.fetchById(Value(id)));
  EXPECT_THAT(store.findParentNames(3), ElementsAre("top", "*", "leaf"));
  ASSERT_TRUE(store.findJokerFolder(3));
  EXPECT_EQ(*store.findJokerFolder(3)->id, 2);
  ASSERT_TRUE(store.findJokerFolder(2));
  EXPECT_EQ(*store.findJokerFolder(2)->id, 2);
  EXPECT_FALSE(store.findJokerFolder(1));
  EXPECT_THAT(store.findParentNames(99), ::testing::IsEmpty());
}

TEST_F(FoldersStoreTest, RootOfAnUncachedFolderComesFromItsStack) {
  service.handle("tavrixFolderPersister", "getFolderStack", [](const fake::CallRequest&) {
    fake::Json stack = fake::Json::array();
    stack.push_back(recordJson(EntityClass::TavrixFolder, 13, 7, 12, "leaf"));
    stack.push_back(recordJson(EntityClass::TavrixFolder, 12, 7, 11, "mid"));
    stack.push_back(recordJson(EntityClass::TavrixFolder, 11, 7, std::nullopt, "top"));
    return stack;
  });
  auto root = settle(store.findRootForId(13));
  ASSERT_TRUE(root);
  EXPECT_EQ(*root->id, 11);
  EXPECT_EQ(calls("tavrixFolderPersister", "getFolderStack"), 1u);
}

TEST_F(FoldersStoreTest, AnApprovalCheckboxLocksTheFolderAndItsCachedDescendants) {
  auto definition = recordJson(EntityClass::TavrixMetadataDefinition, 900, 7, std::nullopt, "approved");
  definition["inputType"] = "LockedByApprovalCheckBox";
  definition["active"] = true;
  records.seed("TavrixMetadataDefinition", definition);
  settle(definitions.fetch());

  seed(EntityClass::TavrixFolder, 1, 7, std::nullopt, "top");
  seed(EntityClass::TavrixFolder, 2, 7, 1, "child");
  settle(store.fetch(1));  // the child first, then the locked root
  auto locked = recordJson(EntityClass::TavrixFolder, 1, 7, std::nullopt, "top", 2);
  locked["metadataDefinitionIds"] = {900};
  auto rootFolder = TavrixFolder::fromJson(jsonDecode(locked.dump()));
  rootFolder->setField("approved", Value(true));
  records.seed("TavrixFolder", fake::Json::parse(rootFolder->toString()));
  settle(store.fetchById(Value(1), {.ifNotPresent = false, .silent = true}));
  EXPECT_TRUE(store.isLockedByApprovalRoot(1));
  EXPECT_TRUE(store.isLockedByApproval(2));
  EXPECT_FALSE(store.isLockedByApprovalRoot(2));

  // A child fetched later is locked; its own child is not.
  seed(EntityClass::TavrixFolder, 3, 7, 1, "later");
  seed(EntityClass::TavrixFolder, 4, 7, 3, "grandchild");
  settle(store.fetchById(Value(3)));
  settle(store.fetchById(Value(4)));
  EXPECT_TRUE(store.isLockedByApproval(3));
  EXPECT_FALSE(store.isLockedByApproval(4));

  rootFolder->setField("approved", Value(false));
  rootFolder->version = 3;
  records.seed("TavrixFolder", fake::Json::parse(rootFolder->toString()));
  settle(store.fetchById(Value(1), {.ifNotPresent = false, .silent = true}));
  EXPECT_FALSE(store.isLockedByApproval(1));
  EXPECT_FALSE(store.isLockedByApproval(2));
}

TEST_F(FoldersStoreTest, AChangeWithVersionZeroOrTheCachedVersionChangesNothing) {
  seed(EntityClass::TavrixFolder, 1, 7, std::nullopt, "top", 4);
  settle(store.fetchById(Value(1)));
  const auto before = calls("tavrixFolderPersister", "findById");
  changed("TavrixFolder", 1, 7, 0, std::nullopt, true);
  changed("TavrixFolder", 1, 7, 4, std::nullopt, true);
  deliverAndSettle();
  EXPECT_EQ(calls("tavrixFolderPersister", "findById"), before);
  // A folder named by many notifications at once is fetched once.
  seed(EntityClass::TavrixFolder, 1, 7, std::nullopt, "top again", 5);
  for (int i = 0; i < 50; ++i) changed("TavrixFolder", 1, 7, 5, std::nullopt);
  pump([&] { return store.findById(1)->version == 5; });
  EXPECT_EQ(calls("tavrixFolderPersister", "findById"), before + 1);
  // A new top folder is fetched because a top folder is cached.
  seed(EntityClass::TavrixFolder, 5, 7, std::nullopt, "new");
  changed("TavrixFolder", 5, 7, 1, std::nullopt);
  pump([&] { return store.findById(5) != nullptr; });
}

}  // namespace
}  // namespace tavrix::testing
