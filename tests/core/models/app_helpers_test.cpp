/*
 * Checks small helpers that share no state: lookups by extension and view type name, repair of
 * brand lists, a dialog payload's JSON form, key selection in a nested tab structure, and a cache
 * emptied by events. Most are called directly with literal input and compared with exact text. The
 * cache test alone needs a scheduler, since its events arrive in micro-tasks.
 */
#include <gtest/gtest.h>

#include "core/events/app_events.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/models/shared/app_helpers.h"
#include "core/reactive/event_bus.h"
#include "engine/async/virtual_scheduler.h"

namespace tavrix {
namespace {

TEST(AppHelpers, PreviewKindsOfExtensions) {
  // A leading dot and capitals do not matter to the lookup, and an extension without a preview
  // gives an empty string, not an error.
  EXPECT_EQ(FilesWithPreview::getMappedType(".PDF"), "pdf");
  EXPECT_EQ(FilesWithPreview::getMappedType("xlsx"), "spreadsheet");
  EXPECT_EQ(FilesWithPreview::getMappedType(".tar.gz"), "");
  EXPECT_EQ(FilesWithPreview::getMappedType(""), "");
  EXPECT_TRUE(FileTypesHelper::hasSlideoutApp("email"));
  EXPECT_FALSE(FileTypesHelper::hasSlideoutApp("imposition"));
  EXPECT_TRUE(FileTypesHelper::hasEditorApp("imposition"));
}

TEST(AppHelpers, ViewTypes) {
  EXPECT_EQ(safeViewTypeFromName("table"), ViewType::table);
  EXPECT_EQ(safeViewTypeFromName("grid"), ViewType::grid);
  // Two names lead to ViewType::grid, whereas an unknown name throws and gets no default.
  EXPECT_EQ(safeViewTypeFromName("datagrid"), ViewType::grid);
  EXPECT_ANY_THROW(safeViewTypeFromName("cards"));
  EXPECT_EQ(viewTypeLabel(ViewType::shop, appTextNL()), "Webshop");
  EXPECT_EQ(viewTypeLabel(ViewType::tile, appTextEN()), "Tiles");
  EXPECT_THROW(viewTypeLabel(ViewType::form, appTextEN()), std::logic_error);
}

TEST(AppHelpers, BrandListsArePaddedToFive) {
  auto empty = JsonBlob::fromString("{}");
  BrandListJsonBlobExtension::repairBrandListData(empty);
  EXPECT_EQ(empty->toString(), R"({"names":["","","","",""],"actives":[false,false,false,false,false]})");
  // Three cases in one blob: "actives" keeps its true and grows to five entries, the nested
  // "values" goes from [1,2] to [1,2,0,0,0], and a "names" that is text and not a list stays as it
  // is.
  auto partial = JsonBlob::fromString(R"({"actives":[true],"items":[{"values":[1,2]}],"names":"x"})");
  BrandListJsonBlobExtension::repairBrandListData(partial);
  EXPECT_EQ(partial->toString(),
            R"({"actives":[true,false,false,false,false],"items":[{"values":[1,2,0,0,0]}],"names":"x"})");
}

TEST(AppHelpers, FormatterDialogPayloadRoundTrip) {
  LettrixFormatterDialogPayload payload("app-1", {1, 2}, true);
  EXPECT_EQ(payload.toString(), R"({"callerId":"app-1","records":[1,2],"withCloseButton":true})");
  // The text "x" among the records is dropped and the numbers keep their order. Missing fields are
  // treated more strictly: the object below without callerId and withCloseButton throws.
  auto back = LettrixFormatterDialogPayload::fromJsonString(R"({"callerId":"a","records":[1,"x",2],"withCloseButton":false})");
  EXPECT_EQ(back.records, (std::vector<std::int64_t>{1, 2}));
  EXPECT_FALSE(back.withCloseButton);
  EXPECT_THROW(LettrixFormatterDialogPayload::fromJsonString(R"({"records":[1]})"), std::invalid_argument);
}

TEST(AppHelpers, DnaTabStructure) {
  auto structure = JsonObjectV2::fromJsonString(R"({
    "ab": {"_text": "algemeen", "_sortKey": "2",
           "x1": {"_sortKey": "b", "_text": "one", "t1": {"_text": "deep", "_footnote": "note"}},
           "x2": {"_sortKey": "a"}, "_hidden": {}, "q?": {}},
    "cdNL": {"_sortKey": "1"}, "cdBE": {}, "e": {}})");
  // For "NL" the plain key "ab" and the key ending in NL qualify, but "cdBE" and the one-letter
  // "e" do not. The _sortKey values then put cdNL (1) before ab (2).
  EXPECT_EQ(ZQDnaMixin::firstLevelKeys(*structure, "NL"), (std::vector<std::string>{"cdNL", "ab"}));
  EXPECT_EQ(ZQDnaMixin::firstLevelKeys(*structure, ""), (std::vector<std::string>{"ab"}));
  // Keys such as "_hidden" and "q?" are left out, and x2 comes first because its sort key "a"
  // precedes "b", whatever the order in the document.
  EXPECT_EQ(ZQDnaMixin::secondLevelKeys(*structure, "ab"), (std::vector<std::string>{"x2", "x1"}));
  EXPECT_EQ(ZQDnaMixin::firstLevelLabel(*structure, "ab"), "ALGEMEEN");
  EXPECT_EQ(ZQDnaMixin::secondLevelLabel(*structure, "ab", "x2"), "???");
  EXPECT_EQ(ZQDnaMixin::thirdLevelFootnote(*structure, "ab", "x1", "t1"), "note");
}

TEST(AppHelpers, SessionCacheEmptiesAtSignOutAndImpersonation) {
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scope(scheduler);
  EventBus bus;
  SimpleCaching cache(bus);
  cache.set("TavrixFolder_1", Value("/a/b"));
  EXPECT_EQ(cache.get("TavrixFolder_1")->asString(), "/a/b");
  bus.fireEvent(SignedOutEvent::instance());
  // The bus delivers in a micro-task, so the cache can only be checked after this flush.
  scheduler.flushMicrotasks();
  EXPECT_FALSE(cache.get("TavrixFolder_1").has_value());
  cache.set("k", Value(1));
  bus.fire(UserIsImpersonatingEvent(nullptr));
  scheduler.flushMicrotasks();
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace tavrix
