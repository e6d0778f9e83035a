// The history navigator against the fake service, and the legend's counts
// and tooltips.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "applications/slideouts/zq_history_navigator_model.h"
#include "applications/slideouts/zq_history_report.h"
#include "applications/slideouts/zq_record_editor_round.h"
#include "protocol/records/tavrix_history.h"
#include "tests/applications/slideouts/slideouts_fixture.h"

namespace tavrix::testing {
namespace {

using Json = nlohmann::ordered_json;
using ZQHistoryReport::Group;

class HistoryTest : public SlideoutsFixture {
 public:
  // The definitions and the folder are seeded before the session starts. Both definitions are then
  // fetched by id, because the tooltips look them up in the store without waiting; one that is not
  // there gets no line.
  void SetUp() override {
    addDefinition(1, "price", "IntegerInput");
    addDefinition(2, "colour", "TextInput");
    seedFolder(40, std::nullopt, "Shops");
    startSession();
    settle(definitions->fetchById(Value(1)));
    settle(definitions->fetchById(Value(2)));
  }
  // Differs from the definition's name, so a tooltip shows that it took its text from this
  // callback.
  std::string label(const TavrixMetadataDefinition& d) { return d.name + " label"; }
  // A file at version 3 with price 12, and its versions 1 (price 8) and 2 (price 10).
  std::shared_ptr<TavrixFile> fileWithHistory() {
    auto f = file(700, {1}, 40);
    f->version = 3;
    f->withHistory = true;
    f->setField("price", Value(std::int64_t{12}));
    seedFile(f);
    for (std::int64_t v : {1, 2}) {
      // Changes go to a copy, so the file keeps version 3 and price 12.
      auto old = f->copyWith();
      old->version = v;
      old->setField("price", Value(std::int64_t{v == 1 ? 8 : 10}));
      // The history record has an id and version of its own: 801 holds the file's version 1 and
      // 802 its version 2, while both records are at version 1. The old file lies whole in
      // "value", and "parentId" ties it to file 700.
      records.seed("TavrixHistory", Json{{"id", 800 + v},
                                         {"customerId", kCustomer},
                                         {"parentId", 700},
                                         {"version", 1},
                                         {"createdAt", "2024-03-0" + std::to_string(v) + "T10:00:00.000Z"},
                                         {"value", Json::parse(old->toString())}});
    }
    // The tests get the store's record, so it must be fetched before findById can return it.
    settle(files->fetchById(Value(700)));
    return files->findById(700);
  }
};

TEST_F(HistoryTest, RecordWithoutHistoryStaysHidden) {
  auto f = file(701, {}, 40);
  seedFile(f);
  ZQHistoryNavigatorModel navigator(client, bus, files, f, nullptr);
  settle(navigator.start());
  EXPECT_FALSE(navigator.visible());
  // Even without a history the list holds the record's own id.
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
  // The current file's own id comes first, then the history records from the newest to the oldest.
  EXPECT_EQ(navigator.historyIds(), (std::vector<std::int64_t>{700, 802, 801}));
  // The pages run from old to new, against the order of the ids: the current version is the last
  // page though its id is first.
  EXPECT_TRUE(navigator.isAtLastPage());
  EXPECT_FALSE(navigator.isAtFirstPage());
  EXPECT_EQ(navigator.timeText(en), "Current");
  EXPECT_EQ(navigator.timeText(nl), "Huidig");
  EXPECT_EQ(navigator.versionText(), ":  v3, ");

  EXPECT_EQ(navigator.contentPayload(), "700");
}

TEST_F(HistoryTest, MissingPhysicalFileIsReported) {
  auto f = fileWithHistory();
  ZQHistoryNavigatorModel navigator(client, bus, files, f, nullptr);
  // The check needs no start() before it; it reports the version of the record the navigator was
  // given.
  EXPECT_FALSE(settle(navigator.checkContent(en)));
  EXPECT_EQ(takeEvents(), std::vector<std::string>{"error Version 3 of physical file 'file 700' does not exist"});
  editing.stored.insert({0, 700});
  EXPECT_TRUE(settle(navigator.checkContent(en)));
}

TEST_F(HistoryTest, LegendCountsAndTooltips) {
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
  // A headline with the count, then a line for each field with its old and new value. An added
  // field shows its label alone.
  EXPECT_EQ(ZQHistoryReport::tooltip(report, Group::replace, *definitions, en, labelOf),
            "1 Field changed\n\n\nprice label (10 -> 12)");
  EXPECT_EQ(ZQHistoryReport::tooltip(report, Group::add, *definitions, en, labelOf),
            "1 Field added\n\n\ncolour label");
  // "/unknown" matches no definition, so the headline stands without the blank lines that would
  // lead to a list.
  EXPECT_EQ(ZQHistoryReport::tooltip(report, Group::remove, *definitions, nl, labelOf), "1 Veld verwijderd")
      << "a field without definition counts but adds no line";
  EXPECT_EQ(ZQHistoryReport::tooltip(report, Group::other, *definitions, en, labelOf), "2 Record changes");
  EXPECT_EQ(ZQHistoryReport::colour(Group::replace), 0xFFFFC107u);
}

}  // namespace
}  // namespace tavrix::testing
