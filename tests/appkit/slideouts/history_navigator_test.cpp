// The history navigator against the fake service, and the legend's counts
// and tooltips.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "appkit/slideouts/zq_history_navigator_model.h"
#include "appkit/slideouts/zq_history_report.h"
#include "appkit/slideouts/zq_record_editor_round.h"
#include "protocol/records/tavrix_history.h"
#include "editions/scaffold/zq_edition.h"
#include "core/values/record_ids.h"
#include "tests/appkit/slideouts/slideouts_fixture.h"
#include "tests/support/fake_store/fake_demo_extras.h"

namespace tavrix::testing {
namespace {

using Json = nlohmann::ordered_json;
using ZQHistoryReport::Group;

// Fixture of the navigator's and the legend's tests. Definitions 1 and 2 give "price" and "colour"
// a known definition. They are fetched through the signed-in session, so that the definitions
// store can answer for them when a tooltip looks up a label.
class HistoryTest : public SlideoutsFixture {
 public:
  void SetUp() override {
    addDefinition(1, "price", "IntegerInput");
    addDefinition(2, "colour", "TextInput");
    seedFolder(40, std::nullopt, "Shops");
    startSession();
    settle(definitions->fetchById(Value(1)));
    settle(definitions->fetchById(Value(2)));
  }
  // The suffix tells a label apart from the bare field name: "price label" in a tooltip shows that
  // the callback was asked, where "price" alone would not.
  std::string label(const TavrixMetadataDefinition& d) { return d.name + " label"; }
  // A file saved three times, with price 8, 10 and 12: the service keeps
  // versions 1 and 2 as its history records.
  std::shared_ptr<TavrixFile> fileWithHistory() {
    auto f = file(700, {1}, 40);
    // Switched on before the file is seeded, so that the two changes below leave history records
    // behind. A file seeded without it has none, as RecordWithoutHistoryStaysHidden shows.
    f->withHistory = true;
    f->setField("price", Value(std::int64_t{8}));
    seedFile(f);
    // Two changes take the file from version 1 to version 3. The price also picks the day of the
    // update: 10 / 2 - 3 gives 2024-03-02 and 12 / 2 - 3 gives 2024-03-03, so each version has its
    // own time.
    for (std::int64_t price : {10, 12}) {
      records.change("TavrixFile", 700, [&](Json& json) {
        for (auto& row : json["metadata"]) {
          // The rows of the stored record hold values as text, hence to_string; the reports
          // expected further down give the price as a number again.
          if (row["key"] == "price") row["value"] = std::to_string(price);
        }
        json["updatedAt"] = "2024-03-0" + std::to_string(price / 2 - 3) + "T10:00:00.000Z";
      });
    }
    settleCalls();
    // Fetched only after both changes, so that the object returned is the store's version 3 with
    // price 12 and not the object that was seeded with price 8.
    settle(files->fetchById(Value(700)));
    return files->findById(700);
  }
  // The ids of the file's history records, newest first.
  std::vector<std::int64_t> historyIds() {
    std::vector<std::int64_t> ids;
    // Inserting at the front turns the order of the service's list around: records kept as first,
    // second come out as second, first. This relies on the fake listing the oldest record first.
    for (const auto& h : records.records("TavrixHistory")) ids.insert(ids.begin(), h["id"].get<std::int64_t>());
    return ids;
  }
};

// The development service's extras: a plan with two earlier versions that
// the navigator steps through, two flyers of batch-editable fields, a field
// that links the demo user, and a customer whose name is no edition's.
TEST_F(HistoryTest, TheDevelopmentServiceShowsVersionsBatchFieldsAUserLinkAndACustomerOfNoEdition) {
  const auto extras = fake::seedDemoExtras(records, storage, kCustomer, kUser);
  settle(files->fetchById(Value(extras.historyFileId)));
  // The last argument is the callback that tells the host about a move. Tests that only look at
  // the navigator's own state pass null.
  ZQHistoryNavigatorModel navigator(client, bus, files, files->findById(extras.historyFileId), nullptr);
  settle(navigator.start());
  EXPECT_TRUE(navigator.visible());
  // The file's own id counts as well, so two earlier versions make three ids.
  EXPECT_EQ(navigator.historyIds().size(), 3u);
  // Asserted rather than expected, as the loop below would pass without checking anything if the
  // list were empty.
  ASSERT_EQ(extras.batchDefinitionIds.size(), 2u);
  for (std::int64_t id : extras.batchDefinitionIds) {
    const auto definition = records.find("TavrixMetadataDefinition", id);
    ASSERT_TRUE(definition);
    EXPECT_TRUE((*definition)["batchEditable"].get<bool>());
    EXPECT_FALSE((*definition)["settings"].empty());
  }
  ASSERT_EQ(extras.flyerIds.size(), 2u);
  settle(files->fetchById(Value(extras.flyerIds[0])));
  const auto flyer = files->findById(extras.flyerIds[0]);
  ASSERT_TRUE(flyer);
  // The field holds the link as text. It has to be recognised as a user link, and the id read back
  // from it has to be the demo user's.
  EXPECT_TRUE(isUserLink(flyer->getField("behandelaar").toString()));
  EXPECT_EQ(recordIdFromUserLink(flyer->getField("behandelaar").toString()), kUser);
  const auto customer = records.find("TavrixCustomer", extras.noEditionCustomerId);
  ASSERT_TRUE(customer);
  EXPECT_FALSE(ZQEditions::forCustomer((*customer)["name"].get<std::string>()));
}

TEST_F(HistoryTest, RecordWithoutHistoryStaysHidden) {
  auto f = file(701, {}, 40);
  seedFile(f);
  ZQHistoryNavigatorModel navigator(client, bus, files, f, nullptr);
  settle(navigator.start());
  EXPECT_FALSE(navigator.visible());
  // The list is not empty without history: the record's own id is in it, and being the only entry
  // is what goes with a hidden navigator.
  EXPECT_EQ(navigator.historyIds(), std::vector<std::int64_t>{701});
}

TEST_F(HistoryTest, StartsAtTheCurrentVersionWithTheIdsNewestFirst) {
  std::vector<std::string> told;
  ZQHistoryNavigatorModel navigator(client, bus, files, fileWithHistory(),
                                    [&](std::shared_ptr<TavrixFile> r, std::shared_ptr<const Json> report) {
                                      told.push_back("v" + std::to_string(r->version) + " " + report->dump());
                                    });
  settle(navigator.start());
  ASSERT_TRUE(navigator.visible());
  auto ids = historyIds();
  // Has to hold before ids[0] and ids[1] are read below.
  ASSERT_EQ(ids.size(), 2u);
  // Position 0 is the current version under the file's own id; the history records follow under
  // ids of their own. A history index therefore counts steps back from the present.
  EXPECT_EQ(navigator.historyIds(), (std::vector<std::int64_t>{700, ids[0], ids[1]}));
  // Pages count in the order of time, against the index: the newest version, at index 0, is the
  // last page, and the oldest one is the first.
  EXPECT_TRUE(navigator.isAtLastPage());
  EXPECT_FALSE(navigator.isAtFirstPage());
  EXPECT_EQ(navigator.timeText(en), "Current");
  EXPECT_EQ(navigator.timeText(nl), "Huidig");
  EXPECT_EQ(navigator.versionText(), ":  v3, ");

  // The current version is addressed by its bare id. An older version gets a JSON object with its
  // version number instead, as TheContentOfTheOnlyOlderVersionIsThatVersions shows.
  EXPECT_EQ(navigator.contentPayload(), "700");
}

// Each move loads the version at the new position and tells the host the
// version and its differences with the one shown before, read from the
// older to the newer; a replace carries the older value as "previous"
// (the system fields that changed with it, such as the version, are
// operations of their own).
TEST_F(HistoryTest, MovesLoadTheVersionsAndReportTheirDifferences) {
  std::vector<std::string> told;
  ZQHistoryNavigatorModel navigator(client, bus, files, fileWithHistory(),
                                    [&](std::shared_ptr<TavrixFile> r, std::shared_ptr<const Json> report) {
                                      told.push_back("v" + std::to_string(r->version) + " " + report->dump());
                                    });
  settle(navigator.start());
  // Counts the older versions only: 2 here, while historyIds() holds 3 entries for the same file.
  ASSERT_EQ(navigator.historyCount(), 2);
  // The rows run on one navigator and build on each other: the index goes 0, 1, 2, 0, 2, 1.
  // "newest" jumps from version 1 to 3, so its report spans prices 8 to 12. "oldest" goes the same
  // way back and expects the same report, as the direction of the move does not turn value and
  // previous around.
  struct Step {
    const char* move;
    int index;
    std::int64_t version;
    const char* report;
  } steps[] = {
      {"older", 1, 2, R"([{"op":"replace","path":"/price","value":12,"previous":10}])"},
      {"older", 2, 1, R"([{"op":"replace","path":"/price","value":10,"previous":8}])"},
      {"newest", 0, 3, R"([{"op":"replace","path":"/price","value":12,"previous":8}])"},
      {"oldest", 2, 1, R"([{"op":"replace","path":"/price","value":12,"previous":8}])"},
      {"newer", 1, 2, R"([{"op":"replace","path":"/price","value":10,"previous":8}])"},
  };
  for (const auto& step : steps) {
    const std::string move = step.move;
    // Emptied for each move, so that the count checked at the end of the loop is that of this move
    // alone.
    told.clear();
    if (move == "older") settle(navigator.older());
    if (move == "newer") settle(navigator.newer());
    if (move == "oldest") settle(navigator.oldest());
    if (move == "newest") settle(navigator.newest());
    EXPECT_EQ(navigator.historyIndex(), step.index) << move;
    EXPECT_EQ(navigator.entity()->version, step.version) << move;
    ASSERT_NE(navigator.report(), nullptr);
    // Starts as an explicit array, so that a report without a price operation dumps as [] and not
    // as null, which makes a failure easier to read.
    Json price = Json::array();
    for (const auto& op : *navigator.report()) {
      if (op["path"] == "/price") price.push_back(op);
    }
    EXPECT_EQ(price.dump(), step.report) << move << " to v" << step.version;
    EXPECT_EQ(told.size(), 1u) << move;
  }
  // The last row ends on version 2, so the text has to be a time of that version and neither empty
  // nor the word for the current one.
  EXPECT_EQ(navigator.timeText(en).empty(), false);
  EXPECT_NE(navigator.timeText(en), "Current");
}

// The content of an older version is that version's, also when the
// record has only one history record.
TEST_F(HistoryTest, TheContentOfTheOnlyOlderVersionIsThatVersions) {
  auto f = file(702, {1}, 40);
  f->withHistory = true;
  f->setField("price", Value(std::int64_t{8}));
  seedFile(f);
  // One change is enough: version 1 with price 8 becomes the only history record and the current
  // file is version 2.
  records.change("TavrixFile", 702, [](Json& json) {
    for (auto& row : json["metadata"]) {
      if (row["key"] == "price") row["value"] = "9";
    }
  });
  settleCalls();
  settle(files->fetchById(Value(702)));
  ZQHistoryNavigatorModel navigator(client, bus, files, files->findById(702), nullptr);
  settle(navigator.start());
  ASSERT_EQ(navigator.historyCount(), 1);
  EXPECT_EQ(navigator.contentPayload(), "702") << "the current version";
  settle(navigator.older());
  ASSERT_EQ(navigator.entity()->version, 1);
  // Both sides are parsed, so spacing does not matter. The id is the file's own, 702, and not that
  // of the history record; the version number alone picks the older content.
  EXPECT_EQ(Json::parse(navigator.contentPayload()),
            Json::parse(R"({"__className__":"TavrixDummyRecord","id":702,"version":1})"));
}

TEST_F(HistoryTest, MissingPhysicalFileIsReported) {
  auto f = fileWithHistory();
  ZQHistoryNavigatorModel navigator(client, bus, files, f, nullptr);
  // The check runs on the current version without start() having been called, so the message names
  // version 3. The refusal is both the returned false and an error on the bus.
  EXPECT_FALSE(settle(navigator.checkContent(en)));
  EXPECT_EQ(takeEvents(), std::vector<std::string>{"error Version 3 of physical file 'file 700' does not exist"});
  // Once the fake lists the file as stored, the same navigator answers true: the check asks again
  // and does not keep its first answer.
  editing.stored.insert({0, 700});
  EXPECT_TRUE(settle(navigator.checkContent(en)));
}

TEST_F(HistoryTest, LegendCountsAndTooltips) {
  // One operation for each group, except that move and copy share one: five operations give 1
  // replace, 1 add, 1 remove and 2 other.
  const Json report = Json::parse(R"([
      {"op": "replace", "path": "/price", "value": 12, "previous": 10},
      {"op": "add", "path": "/colour", "value": null},
      {"op": "move", "from": "/a", "path": "/b"},
      {"op": "copy", "from": "/a", "path": "/c"},
      {"op": "remove", "path": "/unknown"}])");
  auto labelOf = [this](const TavrixMetadataDefinition& d) { return label(d); };
  EXPECT_EQ(ZQHistoryReport::operations(report, Group::replace).size(), 1u);
  EXPECT_EQ(ZQHistoryReport::operations(report, Group::add).size(), 1u);
  EXPECT_EQ(ZQHistoryReport::operations(report, Group::other).size(), 2u) << "move and copy count only in blue";
  EXPECT_EQ(ZQHistoryReport::operations(report, Group::remove).size(), 1u);
  // The heading counts the group's operations. After blank lines each known field gets a line with
  // its label, and a replace adds the change from "previous" to "value", here 10 -> 12.
  EXPECT_EQ(ZQHistoryReport::tooltip(report, Group::replace, *definitions, en, labelOf),
            "1 Field changed\n\n\nprice label (10 -> 12)");
  // An added field shows its label alone; its null value is not written out.
  EXPECT_EQ(ZQHistoryReport::tooltip(report, Group::add, *definitions, en, labelOf),
            "1 Field added\n\n\ncolour label");
  EXPECT_EQ(ZQHistoryReport::tooltip(report, Group::remove, *definitions, nl, labelOf), "1 Veld verwijderd")
      << "a field without definition counts but adds no line";
  // This group gets a heading only, without lines for fields, and its noun follows the count: two
  // operations give "changes".
  EXPECT_EQ(ZQHistoryReport::tooltip(report, Group::other, *definitions, en, labelOf), "2 Record changes");
  EXPECT_EQ(ZQHistoryReport::colour(Group::replace), 0xFFFFC107u);
}

}  // namespace
}  // namespace tavrix::testing
