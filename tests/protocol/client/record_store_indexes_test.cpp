// The record store finds a folder's children and a list of ids through its
// indexes: after a record moves, is renamed, loses its parent, is stored
// again under its id or is deleted, the finders over loopback answer as a
// look at every record would.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/json/json_text.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/support/fake_store/fake_record_table.h"

namespace tavrix {
namespace {

using Json = nlohmann::ordered_json;

// Builds a record of customer 1 without an id. With a null parentId the key is left out
// altogether, so the record has no parent member rather than one holding null.
Json indexedFile(Json parentId, const std::string& name) {
  Json file{{"customerId", 1}, {"name", name}, {"active", true}, {"version", 1},
            {"createdAt", "2024-01-02T03:04:05.000Z"}};
  if (!parentId.is_null()) file["parentId"] = std::move(parentId);
  return file;
}

// The member order matters: the store is built on the service and the client on the service's
// address, so the service comes first and is destroyed last. Each test gets its own fixture, so
// moves and deletes in one test don't reach the next.
class RecordStoreIndexes : public ::testing::Test {
 protected:
  fake::FakeService service;
  fake::FakeRecordStore store{service};
  Client client{service.address(), [](auto&&...) {}};
  std::int64_t a = 0, b = 0;
  // Ids in seeding order: files[0] is seeded as 1.pdf, files[1] as 2.pdf and files[2] as 3.pdf. An
  // index keeps meaning the same record after that record is renamed or moved.
  std::vector<std::int64_t> files;

  void SetUp() override {
    a = store.seedFolder(1, "A")["id"].get<std::int64_t>();
    b = store.seedFolder(1, "B")["id"].get<std::int64_t>();
    for (const char* name : {"1.pdf", "2.pdf", "3.pdf"}) {
      files.push_back(store.seed("TavrixFile", indexedFile(a, name))["id"].get<std::int64_t>());
    }
    // Another customer's file in the same folder is never found for customer 1.
    Json foreign = indexedFile(a, "foreign.pdf");
    foreign["customerId"] = 2;
    store.seed("TavrixFile", foreign);
  }

  // The names of the files of a folder, through the stream and through the ids.
  std::vector<std::string> namesIn(std::int64_t folder) {
    // The callbacks write into these locals by reference, so the loop has to run until the done
    // callback before the function returns. The error callback discards the error; what the test
    // checks is that done arrives.
    std::vector<std::string> names;
    bool done = false;
    auto subscription = client.tavrixFilePersister.findByParentId(1, folder).listen(
        [&](const std::shared_ptr<TavrixFile>& f) { names.push_back(f->name); }, [](std::exception_ptr) {}, [&] { done = true; });
    EXPECT_TRUE(fake::runLoopUntil([&] { return done; }));
    // The ids are asked for separately, and only their number is compared with the stream, not
    // which ids they are.
    const auto ids = fake::awaitFuture(client.tavrixFilePersister.findIdsByParentId(1, folder));
    EXPECT_EQ(ids.size(), names.size()) << "the id list and the stream of folder " << folder << " agree";
    return names;
  }

  // Returns the names in the order the stream delivers them, which lets callers check both what
  // was found and in which order.
  std::vector<std::string> namesOf(const std::vector<std::int64_t>& ids) {
    std::vector<std::string> names;
    bool done = false;
    auto subscription = client.tavrixFilePersister.findByIds(1, ids).listen(
        [&](const std::shared_ptr<TavrixFile>& f) { names.push_back(f->name); }, [](std::exception_ptr) {}, [&] { done = true; });
    EXPECT_TRUE(fake::runLoopUntil([&] { return done; }));
    return names;
  }

  // Reads the record through the client, edits that object and sends it back, so the change takes
  // the same way as a user's edit. The ASSERT leaves only this helper: a missing record is
  // reported, but the calling test goes on.
  void update(std::int64_t id, const std::function<void(TavrixFile&)>& edit) {
    auto file = fake::awaitFuture(client.tavrixFilePersister.findById(1, id));
    ASSERT_NE(file, nullptr);
    edit(*file);
    EXPECT_TRUE(fake::awaitFuture(client.tavrixFilePersister.update(file, false)));
  }
};

using Names = std::vector<std::string>;

TEST_F(RecordStoreIndexes, ChildrenFollowMovesRenamesAndDeletes) {
  // The parentheses keep the commas inside the braces from splitting the macro's arguments.
  // Names{} has no comma and needs none.
  EXPECT_EQ(namesIn(a), (Names{"1.pdf", "2.pdf", "3.pdf"}));
  EXPECT_EQ(namesIn(b), Names{});

  // The steps build on each other: each starts from what the one before left, and inA and inB are
  // the full contents of both folders afterwards. Inserting or reordering a step changes the
  // expectations of those after it.
  struct Step {
    const char* what;
    std::function<void()> act;
    Names inA, inB;
  };
  const Step steps[] = {
      {"an update moves 2.pdf to B", [&] { update(files[1], [&](TavrixFile& f) { f.parentId = b; }); },
       {"1.pdf", "3.pdf"}, {"2.pdf"}},
      {"a change by another user moves 1.pdf to B",
       [&] { store.change("TavrixFile", files[0], [&](Json& f) { f["parentId"] = b; }); }, {"3.pdf"},
       {"1.pdf", "2.pdf"}},
      {"a rename leaves 2.pdf in B", [&] { update(files[1], [](TavrixFile& f) { f.name = "two.pdf"; }); },
       {"3.pdf"}, {"1.pdf", "two.pdf"}},
      {"an update moves two.pdf back to A, before 3.pdf by id",
       [&] { update(files[1], [&](TavrixFile& f) { f.parentId = a; }); }, {"two.pdf", "3.pdf"}, {"1.pdf"}},
      {"storing 3.pdf again under its id, in B", [&] {
         // indexedFile gives no id, so it is set here to make the seed replace the stored 3.pdf
         // instead of adding a record. The old entry under A has to go as well, or A would still
         // list 3.pdf beside two.pdf.
         Json again = indexedFile(b, "3.pdf");
         again["id"] = files[2];
         store.seed("TavrixFile", again);
       },
       {"two.pdf"}, {"1.pdf", "3.pdf"}},
      {"a change takes 1.pdf out of every folder",
       [&] { store.change("TavrixFile", files[0], [](Json& f) { f.erase("parentId"); }); }, {"two.pdf"},
       {"3.pdf"}},
      {"a delete through the service", [&] { fake::awaitFuture(client.tavrixFilePersister.deleteById(1, files[1])); },
       {}, {"3.pdf"}},
      {"a remove in the store", [&] { store.remove("TavrixFile", files[2]); }, {}, {}},
  };
  // Both folders are looked at after every step, because an entry left behind in the old folder
  // and one lacking in the new folder are separate failures.
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(namesIn(a), step.inA) << step.what;
    EXPECT_EQ(namesIn(b), step.inB) << step.what;
  }
  // What is left is found by id, and the deleted ones are not.
  EXPECT_EQ(namesOf({files[2], files[1], files[0], files[0]}), Names{"1.pdf"});
}

TEST_F(RecordStoreIndexes, NamesAreFoundUnderTheirParentAfterARenameAndAMove) {
  update(files[0], [](TavrixFile& f) { f.name = "first.pdf"; });
  update(files[2], [&](TavrixFile& f) { f.parentId = b; });
  // The cases ask for the new name, the old name in the same folder, the moved file under its old
  // and its new parent, and a name that exists in the folder only for customer 2.
  const struct {
    std::int64_t folder;
    const char* name;
    std::int64_t found;  // 0: none
  } cases[] = {{a, "first.pdf", files[0]}, {a, "1.pdf", 0}, {a, "3.pdf", 0}, {b, "3.pdf", files[2]},
               {a, "foreign.pdf", 0}};
  for (const auto& c : cases) {
    auto file = fake::awaitFuture(client.tavrixFilePersister.findByName(1, c.folder, c.name));
    // A null answer is turned into 0 so that found and not found compare in one line.
    EXPECT_EQ(file ? file->id : 0, c.found) << c.name << " in " << c.folder;
  }
}

TEST_F(RecordStoreIndexes, IdsComeOnceEachInTheOrderOfTheStore) {
  // 424242 belongs to no record and is passed over without an error. files[2] is asked for first
  // and twice, yet 3.pdf comes once and after 1.pdf.
  EXPECT_EQ(namesOf({files[2], 424242, files[0], files[2]}), (Names{"1.pdf", "3.pdf"}));
  // An empty list must still end the stream, since namesOf waits for done.
  EXPECT_EQ(namesOf({}), Names{});
}

// The table alone, for parents the client never sends: none, and values
// that are not whole numbers.
TEST(RecordTable, ParentsThatAreNoWholeNumberAreFoundAsALookAtEveryRecordWould) {
  fake::FakeRecordTable table;
  // A null parent leaves the key out, so records 1 and 6 have no parentId at all. Record 7 is put
  // directly because it is the one that holds an explicit null.
  auto put = [&](std::int64_t id, Json parent) {
    Json record{{"id", id}};
    if (!parent.is_null()) record["parentId"] = std::move(parent);
    table.put(id, std::move(record));
  };
  put(1, nullptr);
  put(2, 7);
  // JSON numbers compare by value, so 7, 7.0 and 7u are one parent and records 2, 3 and 5 belong
  // together. The text "7" equals none of them.
  put(3, 7.0);
  put(4, "7");
  put(5, 7u);
  put(6, Json(nullptr));
  table.put(7, Json{{"id", 7}, {"parentId", nullptr}});
  auto idsUnder = [&](const Json& parent) {
    std::vector<std::int64_t> ids;
    for (const auto* record : table.children(parent)) ids.push_back(record->json()["id"].get<std::int64_t>());
    return ids;
  };
  // Absent and null parents count as the same, hence 1, 6 and 7 together. A parent that no record
  // has, such as 8 at this point, gives an empty list.
  const struct {
    Json parent;
    std::vector<std::int64_t> ids;
  } cases[] = {{nullptr, {1, 6, 7}}, {7, {2, 3, 5}}, {7.0, {2, 3, 5}}, {"7", {4}}, {8, {}}};
  for (const auto& c : cases) EXPECT_EQ(idsUnder(c.parent), c.ids) << c.parent.dump();

  // Moved, given no parent, and erased: the lists follow.
  put(3, 8);
  // Storing id 4 again without a parent must take it out of the list of "7" and add it to the list
  // of records without one, in its place by id: 1, 4, 6, 7.
  table.put(4, Json{{"id", 4}});
  table.erase(5);
  // Erasing an id that is already gone must change nothing.
  table.erase(5);
  EXPECT_EQ(idsUnder(7), (std::vector<std::int64_t>{2}));
  EXPECT_EQ(idsUnder(8), (std::vector<std::int64_t>{3}));
  EXPECT_EQ(idsUnder(nullptr), (std::vector<std::int64_t>{1, 4, 6, 7}));
  EXPECT_EQ(idsUnder("7"), std::vector<std::int64_t>{});
  // Seven ids were put; storing 3 and 4 again replaced them, and 5 counts as erased once, which
  // leaves six.
  EXPECT_EQ(table.size(), 6u);
}

// A record is kept as its text: it reads back as the tree that was stored,
// member for member in its order and of the same kinds, and the store's
// finders and writers answer with it.
TEST(RecordTable, ARecordReadsBackAsTheTreeThatWasStored) {
  // The numbers include 9007199254740993, which is 2^53 + 1 and would be rounded if it passed
  // through a double, and the largest unsigned 64-bit value, which does not fit a signed one.
  const struct {
    const char* kind;
    Json record;
  } cases[] = {
      {"escaped texts", {{"name", "quote \" backslash \\ slash / tab \t newline \n bell \x07"}, {"empty", ""}}},
      {"texts beyond ASCII", {{"name", "Caf\u00e9 \u00d8resund \u6771\u4eac \U0001F600"}}},
      {"numbers", {{"int", 42}, {"negative", -7}, {"large", 9007199254740993LL}, {"unsigned", 18446744073709551615ULL},
                   {"real", 2.5}, {"whole real", 7.0}, {"tiny", 1e-300}, {"zero", 0}}},
      {"truth values and null", {{"yes", true}, {"no", false}, {"none", nullptr}}},
      {"dates", {{"createdAt", "2026-12-29T00:39:16.123Z"}, {"updatedAt", nullptr}}},
      {"metadata rows",
       {{"metadata", Json::array({{{"customerId", 7}, {"key", "city"}, {"value", "UTRECHT"}, {"type", "String"}},
                                  {{"customerId", 7}, {"key", "count"}, {"value", 3}, {"type", "int"}},
                                  {{"key", "nested"}, {"value", {{"list", Json::array({1, "two", Json::object()})}}}}})}}},
      {"empty lists and objects", {{"metadata", Json::array()}, {"value", Json::object()}, {"ids", Json::array()}}},
      {"keys out of name order", {{"zeta", 1}, {"alpha", 2}, {"id", 5}, {"__className__", "TavrixFile"}}},
  };
  fake::FakeRecordTable table;
  std::int64_t id = 0;
  for (const auto& c : cases) {
    Json record = c.record;
    record["customerId"] = 7;
    table.put(++id, record);
    const auto* stored = table.find(id);
    ASSERT_NE(stored, nullptr) << c.kind;
    // The dumps are compared rather than the trees, because tree equality takes 7 and 7.0 as the
    // same while their texts differ. The ordered JSON type also makes the member order part of the
    // text.
    EXPECT_EQ(stored->json().dump(), record.dump()) << c.kind;
    EXPECT_EQ(stored->text, record.dump()) << c.kind;
    EXPECT_EQ(stored->customerId, 7) << c.kind;
  }

  // The store's own readers and writers, with the same records.
  fake::FakeService service;
  fake::FakeRecordStore store{service};
  for (const auto& c : cases) {
    Json record = c.record;
    // One case carries an id of its own. Without it the store assigns the ids, so the seeded and
    // the inserted record are two different ones.
    record.erase("id");
    const Json seeded = store.seed("TavrixFile", record);
    const std::int64_t seededId = seeded["id"].get<std::int64_t>();
    EXPECT_EQ(store.find("TavrixFile", seededId)->dump(), seeded.dump()) << c.kind;
    const Json inserted = store.insert("TavrixFile", record);
    EXPECT_EQ(store.find("TavrixFile", inserted["id"].get<std::int64_t>())->dump(), inserted.dump()) << c.kind;
    // The added member is a list with a text beyond ASCII and a real number, so the changed record
    // has to be written out anew, and what change returns must equal what find reads.
    const auto changed = store.change("TavrixFile", seededId, [](Json& r) { r["extra"] = Json::array({"\u00e9", 1.5}); });
    ASSERT_TRUE(changed) << c.kind;
    EXPECT_EQ(store.find("TavrixFile", seededId)->dump(), changed->dump()) << c.kind;
    // remove answers with the record as it last was, including the added member.
    EXPECT_EQ(store.remove("TavrixFile", seededId)->dump(), changed->dump()) << c.kind;
  }
  std::vector<std::string> visited;
  store.visit("TavrixFile", [&](const Json& r) { visited.push_back(r.dump()); });
  std::vector<std::string> listed;
  for (const Json& r : store.records("TavrixFile")) listed.push_back(r.dump());
  // Each case stored two records and removed the seeded one, so one inserted record per case
  // remains.
  EXPECT_EQ(visited.size(), std::size(cases));
  EXPECT_EQ(visited, listed);
}

}  // namespace
}  // namespace tavrix
