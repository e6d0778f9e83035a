// The DNA key tabs: which keys the label document gives a record, where
// each field goes, the media folder kept for a saved record below "DNA", and
// the colours of the section captions.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "core/json/json_object_v2.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "metadata/zq_dna_tab_plan.h"
#include "metadata/zq_metadata_renderer.h"
#include "metadata/zq_metadata_tab_section.h"
#include "metadata/zq_metadata_tabs.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "tests/metadata/metadata_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;
using Kind = ZQDnaTabPagePlan::Kind;

// Feeds small label documents and field lists to ZQDnaTabPlan as plain data and reads back the
// kept keys and the pages built from them, then draws the tabs through MetadataFixture against a
// scripted service. Key selection comes before page building, so a key that is not kept gets no
// page. Record id 0 stands for a record that is not saved yet, which has neither a media tab nor a
// media folder. The drawn tests settle the calls, advance the delay and take a frame, in that
// order, before they look at the texts.
JsonObjectPtr labels(const std::string& text) { return JsonObjectV2::fromJsonString(text); }

// Keys 01 (with 02 and 03 below it, and 02 with two sections), 04 without
// second-level keys, the common and the media tab.
const char* kDocument = R"({
  "xx": {"_text": "Algemeen", "_sortKey": "#1"},
  "ff": {"_text": "Media", "_sortKey": "#2"},
  "01": {"_text": "Winkel", "_sortKey": "a",
         "02": {"_text": "Adres", "_sortKey": "1",
                "05": {"_text": "Straat", "_sortKey": "1", "_footnote": "as on the sign"},
                "06": {"_sortKey": "2"}},
         "03": {"_text": "Open", "_sortKey": "2"},
         "_extra": {"_text": "no key"},
         "0?": {"_text": "no key"}},
  "04": {"_text": "Kassa", "_sortKey": "b"},
  "09": {"_text": "Unused", "_sortKey": "c"}
})";

ZQDnaTabPlanInput input(const JsonObjectV2& document, std::vector<std::string> fields, std::int64_t id = 1234) {
  // The input keeps only the address of the document, which must therefore outlive it.
  // Initialisers run in order, so definitionNames copies the list before fieldNames takes it over
  // by move.
  return {.labels = &document,
          .recordId = id,
          .rootName = "dna",
          .definitionNames = fields,
          .fieldNames = std::move(fields)};
}

TEST(DnaTabPlanTest, ARegionKeepsItsOwnKeysAndItsFieldsAreNamedByTheRegion) {
  auto document = labels(R"({"01": {"_sortKey": "1"}, "01noord": {"_sortKey": "2"}, "01zuid": {"_sortKey": "3"}})");
  ZQDnaTabPlanInput in{.labels = document.get(),
                       .recordId = 0,
                       .rootName = "dna",
                       .region = "noord",
                       .definitionNames = {"noord_01_x"}};
  // The one definition, noord_01_x, keeps the plain key 01 and the key ending in the region's
  // name. 01zuid carries the same code 01 but belongs to another region, so it goes.
  EXPECT_THAT(ZQDnaTabPlan::keptFirstLevelKeys(in), ElementsAre("01", "01noord"));
  // A region behind the two-digit code takes the place of the root name: dna_01noord_ becomes
  // noord_01_. A prefix without a region comes back unchanged.
  EXPECT_EQ(ZQDnaTabPlan::regionalPrefix("dna_01noord_"), "noord_01_");
  EXPECT_EQ(ZQDnaTabPlan::regionalPrefix("dna_01_02_"), "dna_01_02_");
  EXPECT_EQ(ZQDnaTabPlan::validationKey("dna", "01noord"), "noord_01_");
  EXPECT_EQ(ZQDnaTabPlan::validationKey("dna", "01", "02", "05"), "dna_01_02_05_");
  // The prefix is turned into noord_01_ before the names are compared, so dna_01_b is left out
  // although it has the same code.
  EXPECT_THAT(ZQDnaTabPlan::fieldsFor({"noord_01_a", "dna_01_b", "zuid_01_c"}, "dna_01noord_"), ElementsAre("noord_01_a"));
}

TEST(DnaTabPlanTest, AFirstLevelKeyStaysOnlyWhenADefinitionCarriesItsCode) {
  auto document = labels(kDocument);
  struct Case {
    std::vector<std::string> definitions;
    std::vector<std::string> kept;
  };
  // The code counts behind the root name or at the very start, and needs an underscore after it:
  // dna_04 ends with its code and keeps nothing. noord_04_till keeps nothing either, because this
  // input names no region. The common and media keys need no definition.
  const Case cases[] = {
      {{}, {"xx", "ff"}},
      {{"dna_01_02_05_street"}, {"xx", "ff", "01"}},
      {{"01_anything"}, {"xx", "ff", "01"}},
      {{"noord_04_till"}, {"xx", "ff"}},
      {{"dna_04"}, {"xx", "ff"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQDnaTabPlan::keptFirstLevelKeys(input(*document, c.definitions)), c.kept) << c.definitions.size();
  }
  // A definition named after the key keeps a second-level key.
  EXPECT_THAT(ZQDnaTabPlan::keptSecondLevelKeys(input(*document, {"dna_01_02"}), "01"), ElementsAre("02"));
  // A new record has the common tab alone, and no media tab.
  auto fresh = input(*document, {"dna_01_02_05_street"}, 0);
  EXPECT_THAT(ZQDnaTabPlan::keptFirstLevelKeys(fresh), ElementsAre("xx", "01"));
  for (const auto& page : ZQDnaTabPlan::make(fresh)) EXPECT_NE(page.kind, Kind::media);
}

TEST(DnaTabPlanTest, EveryFieldStandsInOnePlace) {
  auto document = labels(kDocument);
  // The names are mixed on purpose: dna_01_02_zip has no third-level code, dna_01_x has no
  // second-level one, 04_drawer lacks the root name, and $ext_0 stands before two names that must
  // end up ahead of it.
  const std::vector<std::string> fields = {"name", "dna_01_02_05_street", "dna_01_02_05_number", "dna_01_02_06_city",
                                           "dna_01_02_zip", "dna_01_03_hours", "dna_04_till", "04_drawer",
                                           "$ext_0", "dna_01_x", "$sfx_0"};
  auto pages = ZQDnaTabPlan::make(input(*document, fields));
  // Common, media, 01 and 04. Key 09 has a label but no field with its code, so it gets no page.
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0].id, "xx");
  EXPECT_EQ(pages[0].kind, Kind::common);
  EXPECT_EQ(pages[1].kind, Kind::media);
  EXPECT_EQ(pages[1].caption, "MEDIA");
  const auto& shop = pages[2];
  EXPECT_EQ(shop.id, "01");
  EXPECT_EQ(shop.caption, "WINKEL");
  EXPECT_EQ(shop.validationKey, "dna_01_");
  // Only 02 and 03 become subpages; _extra and 0? are not two-digit codes and are passed over.
  ASSERT_EQ(shop.subpages.size(), 2u);
  const auto& address = shop.subpages[0];
  EXPECT_EQ(address.validationKey, "dna_01_02_");
  ASSERT_EQ(address.sections.size(), 3u);
  EXPECT_EQ(address.sections[0].caption, "STRAAT");
  EXPECT_EQ(address.sections[0].footnote, "as on the sign");
  EXPECT_EQ(address.sections[0].validationKey, "dna_01_02_05_");
  EXPECT_THAT(address.sections[0].fields, ElementsAre("dna_01_02_05_street", "dna_01_02_05_number"));
  // Missing labels read "???".
  EXPECT_EQ(address.sections[1].caption, "???");
  EXPECT_THAT(address.sections[1].fields, ElementsAre("dna_01_02_06_city"));
  // The closing section holds only what the captioned ones left.
  EXPECT_FALSE(address.sections[2].caption);
  // The closing section has no third-level key of its own and repeats the second-level one, hence
  // 02 twice.
  EXPECT_EQ(address.sections[2].validationKey, "dna_01_02_02_");
  EXPECT_THAT(address.sections[2].fields, ElementsAre("dna_01_02_zip"));
  EXPECT_THAT(shop.subpages[1].sections.front().fields, ElementsAre("dna_01_03_hours"));
  const auto& till = pages[3];
  EXPECT_EQ(till.kind, Kind::fields);
  // Without second-level keys the fields stand directly on the page, and a name that starts with
  // the code is taken as well as one that starts with the root name.
  EXPECT_THAT(till.sections.front().fields, ElementsAre("dna_04_till", "04_drawer"));
  // The common tab: what no page took, its "$ext_" entries last.
  EXPECT_THAT(pages[0].sections.front().fields, ElementsAre("name", "dna_01_x", "$sfx_0", "$ext_0"));
}

TEST(DnaTabPlanTest, ADocumentWithoutKeptKeysGivesNoPagesAtAll) {
  auto document = labels(R"({"07": {"_text": "x"}})");
  auto in = input(*document, {"name"});
  // With id 0 and neither a common key nor a definition for 07, no key is left, so even the field
  // called name gets no page.
  in.recordId = 0;
  EXPECT_TRUE(ZQDnaTabPlan::make(in).empty());
  // The root name is the top folder's name in lower case, but only for a saved record with a known
  // folder. A null name or id 0 gives temp.
  EXPECT_EQ(ZQDnaTabPlan::rootNameOf(nullptr, 0), "temp");
  const std::string dna = "DNA";
  EXPECT_EQ(ZQDnaTabPlan::rootNameOf(&dna, 4), "dna");
  EXPECT_EQ(ZQDnaTabPlan::rootNameOf(&dna, 0), "temp");
}

TEST(DnaTabSectionTest, ASectionsCaptionTakesTheColourOfItsFieldsState) {
  using nlohmann::ordered_json;
  const ordered_json diff = ordered_json::parse(
      R"([{"op": "replace", "path": "/dna_01_02_a"}, {"op": "add", "path": "/dna_01_02_b"}, {"op": "remove", "path": "/dna_03_c"}])");
  const ordered_json report = ordered_json::parse(R"({"report": [{"instancePath": "/dna_04_x", "message": "bad"}]})");
  struct Case {
    const char* key;
    std::optional<engine::view::Color> color;
  };
  // A key matches each path that starts with it. Replaced and added fields give the first colour,
  // a removed field or a reported error the second, and a key without matches no colour.
  const Case cases[] = {
      {"dna_01_02_", colorFromArgb32(0xFF198754)},
      {"dna_03_", colorFromArgb32(0xFFDC3545)},
      {"dna_04_", colorFromArgb32(0xFFDC3545)},
      {"dna_05_", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQMetadataTabSection::captionColor(std::string(c.key), &report, &diff), c.color) << c.key;
  }
  ZQMetadataTabSectionParams captioned{.caption = "x", .items = {engine::view::Empty(), engine::view::Empty()}};
  EXPECT_EQ(ZQMetadataTabSection::chunkWeight(ZQMetadataTabSection::make(captioned)), 3);
}

class DnaTabsTest : public MetadataFixture {
 public:
  // Searches the raw request bodies, so the method must be written without spaces around the
  // colon, and the text may stand anywhere in the body.
  std::size_t called(const std::string& method, const std::string& text) const {
    std::size_t n = 0;
    for (const auto& c : service.calls()) {
      if (c.body.find("\"method\":\"" + method + "\"") != std::string::npos && c.body.find(text) != std::string::npos) ++n;
    }
    return n;
  }
  void showTabs(std::shared_ptr<IDatabaseObject> record) {
    auto collection = std::make_shared<ZQMetadataFieldCollection>();
    collection->put("name", engine::view::Text("the name"));
    // Read before the record is moved into the parameters below; a record without an id counts as
    // 0.
    const auto id = record->id.value_or(0);
    show(ZQMetadataTabs::make({.key = engine::view::key("tabs_" + std::to_string(id)),
                               .labels = labels(kDocument),
                               .entity = std::move(record),
                               .fields = collection,
                               .width = 600}));
  }
};

TEST_F(DnaTabsTest, ASavedRecordBelowDnaGetsItsMediaFolderSeenByDevAndAdmin) {
  seedGroup(51, kCustomer, "dev", "Developers");
  seedGroup(52, kCustomer, "admin", "Administrators");
  seedFolder(300, std::nullopt, "DNA");
  startSession(2);
  // Shares no ownership: the pointer is built on an empty owner, so releasing it never deletes the
  // fixture's client. The client has to outlive the call, which settle() waits for.
  auto shared = std::shared_ptr<Client>(std::shared_ptr<void>(), &client);
  auto folder = settle(ZQMetadataTabs::ensureMediaFolder(shared, kCustomer, "DNA", 1234, groups));
  ASSERT_TRUE(folder);
  EXPECT_EQ(called("createByPathFragment", "DNA/#1234;"), 1u);
  EXPECT_EQ(folder->name, "#1234;");
  EXPECT_EQ(folder->parentId, 300);
  EXPECT_THAT(*folder->userGroupIds, ElementsAre(51, 52));
  // The groups are written by one update after the folder is made.
  EXPECT_EQ(called("update", "#1234;"), 1u);
  // The second time finds the folder with both groups: nothing is written.
  auto again = settle(ZQMetadataTabs::ensureMediaFolder(shared, kCustomer, "DNA", 1234, groups));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->id, folder->id);
  EXPECT_EQ(called("update", "#1234;"), 1u);
}

TEST_F(DnaTabsTest, ANewRecordGetsNoMediaFolderAndARecordWithoutTopFolderKeepsWaiting) {
  seedFolder(300, std::nullopt, "DNA");
  startSession();
  // The top folder is loaded first, so the missing create call below is due to the id 0 and not to
  // an unknown folder.
  settle(folders->fetchById(Value(300)));
  auto fresh = file(0, {}, 300);
  fresh->id = 0;
  showTabs(fresh);
  settleCalls();
  advance(ZQMetadataTabs::kDelay);
  frame();
  EXPECT_EQ(called("createByPathFragment", "DNA"), 0u);
  // The common tab alone: no tab bar, and no media tab.
  EXPECT_THAT(texts(), ::testing::Contains("the name"));
  EXPECT_THAT(texts(), ::testing::Not(::testing::Contains("MEDIA")));

  service.allowUnscriptedCalls();
  // Folder 999 is never seeded, so the path up to the top folder cannot be found for this saved
  // record.
  auto lost = file(5, {}, 999);
  showTabs(lost);
  settleCalls();
  advance(ZQMetadataTabs::kDelay);
  frame();
  // The same steps showed the field for the new record; here even the common tab is held back.
  EXPECT_THAT(texts(), ::testing::Not(::testing::Contains("the name")));
}

}  // namespace
}  // namespace tavrix::testing
