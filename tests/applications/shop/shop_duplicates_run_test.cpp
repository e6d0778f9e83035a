// A run of the shop duplicates report against the fake service with the
// demo shop: a shared name whose files lead to media of different hashes
// gives a warning and a line per file with its folder path and hash; a
// shop whose shared names all lead to one media file looks fine; a file
// leads through its one file link (a trunk order item is its own media), a
// file with two links is named and leaves its name unchecked, and files
// without hashes link to nothing; every run ends with "Ready..." and may run
// again.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "applications/shop/zq_shop_duplicates_report.h"
#include "applications/shop/zq_shop_duplicates_report_run.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/zq_log_info.h"
#include "core/reactive/zq_log_viewer_store.h"
#include "tests/applications/shop/shop_test_support.h"
#include "tests/core/record_stores/store_fixture.h"
#include "tests/support/fake_service/fake_shop.h"

namespace tavrix {
namespace {

using shop_testing::borrowed;

// The base fixture supplies the signed-in client, bus, user and record table. The tests change the
// records, run the report and read the shared log. Members are built in the order they are
// declared, so the stores exist before the report that takes them.
class ShopDuplicatesRunTest : public testing::StoreFixture {
 protected:
  // Signing in comes before the fetches, and the demo is seeded before them too, so the first
  // folder and definition fetches already bring its records. Definitions seeded later need another
  // fetch.
  ShopDuplicatesRunTest() {
    service.allowUnscriptedCalls();
    signIn();
    deliver();
    records.seedFolder(7, "Shop");
    fake::seedShopDemo(records, 7);
    settle(folders.fetch());
    settle(definitions.fetch());
    // A file with its folders from the top down.
    service.handle("tavrixFilePersister", "getFileStack", [this](const fake::CallRequest& r) -> fake::Json {
      auto file = records.find("TavrixFile", r.intArgument("fileId"));
      // An id without a record is answered with null and no result object.
      if (!file) return nullptr;
      fake::Json folders = fake::Json::array();
      // Climbs from the file to the root. For a file in Posters the list grows from [Posters] to
      // [Shop, Posters], which the report shows as "Shop/Posters". The walk ends at a parentId
      // that is no integer, such as the null of a top folder, or at a folder that has no record.
      for (fake::Json parent = file->value("parentId", fake::Json(nullptr)); parent.is_number_integer();) {
        auto folder = records.find("TavrixFolder", parent.get<std::int64_t>());
        if (!folder) break;
        folders.insert(folders.begin(), *folder);
        parent = folder->value("parentId", fake::Json(nullptr));
      }
      return fake::Json{{"__className__", "TavrixFileStackResult"}, {"file", *file}, {"folders", folders}};
    });
  }
  // The report goes first because it works with the three stores. The folders store was built on
  // the definitions store, so the definitions go last.
  ~ShopDuplicatesRunTest() override {
    report.dispose();
    files.dispose();
    folders.dispose();
    definitions.dispose();
  }
  // Gives the messages without their severity; a test that needs the severity reads the log
  // itself.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& line : log->fetchAll()) out.push_back(line.message());
    return out;
  }
  void runAndSettle() {
    report.run();
    // The empty check must come before back(), which has no meaning on an empty vector. Two runs
    // end with the same "Ready...", so that text alone cannot tell them apart and processing() is
    // asked as well.
    pump([&] { return !report.processing() && !lines().empty() && lines().back() == "Ready..."; });
  }

  fake::FakeShop shop{service, records};
  MetadataDefinitionsStore definitions{client, bus, user};
  FoldersStore folders{client, bus, nullptr, user, definitions};
  FilesStore files{client, bus, user};
  std::shared_ptr<ZQLogViewerStore> log = std::make_shared<ZQLogViewerStore>();
  // Counts the errors handed to the callback. Duplicates found by a run are log lines and must
  // leave this at 0.
  int reported = 0;
  // Declared last, since its options refer to the stores and the log above, which must be built by
  // then.
  ZQShopDuplicatesReportRun report{{.client = borrowed(client),
                                    .user = user,
                                    .configuration = std::make_shared<ZQCustomerConfiguration>(),
                                    .files = borrowed(files),
                                    .folders = borrowed(folders),
                                    .definitions = borrowed(definitions),
                                    .log = log,
                                    .reportError = [this](std::exception_ptr) { ++reported; }}};
};

TEST_F(ShopDuplicatesRunTest, FilesOfOneNameOnOtherMediaAreReportedWithTheirPathsAndHashes) {
  runAndSettle();
  // A name's line starts with a bullet and an en space, and a file's line puts an em space before
  // these. In the export the em space becomes two spaces, the bullet "*" and the en space one
  // space, which gives "  * ".
  const std::string bullet = "\u2022", en = "\u2002", em = "\u2003";
  EXPECT_EQ(lines(), (std::vector<std::string>{bullet + en + "Poster A3.pdf: Not all files link to the same media.",
                                               em + bullet + en + "Shop/Posters -> a1f00d",
                                               em + bullet + en + "Shop/Seasonal posters -> b7e1c2", "Ready..."}));
  // Only the line that names the shared file is a warning; the folder lines below it are plain
  // information.
  EXPECT_EQ(log->fetchAll().front().severity(), ErrorSeverity::warning);
  EXPECT_EQ(log->fetchAll()[1].severity(), ErrorSeverity::info);
  EXPECT_EQ(reported, 0);
  EXPECT_EQ(ZQShopDuplicatesReport::exportText(log->fetchAll()),
            "* Poster A3.pdf: Not all files link to the same media.\n  * Shop/Posters -> a1f00d\n"
            "  * Shop/Seasonal posters -> b7e1c2\nReady...");
}

TEST_F(ShopDuplicatesRunTest, OneMediaEverywhereLooksFineAndARunStartsAfresh) {
  // The first run fills the log with the warning, so the second can show that nothing of it stays.
  runAndSettle();
  // The twin now carries the same content.
  for (auto file : records.records("TavrixFile")) {
    if (file.value("hash", "") == "b7e1c2") {
      file["hash"] = "a1f00d";
      // The loop variable is a copy, so the new hash counts only once it is seeded again. The copy
      // keeps its id and so takes the place of the old record.
      records.seed("TavrixFile", file);
    }
  }
  runAndSettle();
  EXPECT_EQ(lines(), (std::vector<std::string>{"Everything looks fine...", "Ready..."})) << "the log starts afresh";
  EXPECT_EQ(ZQShopDuplicatesReportRun::statusOf("Poster A3.pdf", 2, 7), "Poster A3.pdf \u2022 2 / 7");
}

TEST_F(ShopDuplicatesRunTest, FilesLeadToTheirLinkedMediaUnlessTheyAreTrunkOrdersAndTwoLinksAreNamed) {
  const auto definition = [&](const std::string& name, const char* inputType) {
    return records
        .seed("TavrixMetadataDefinition",
              {{"customerId", 7}, {"name", name}, {"active", true}, {"createdAt", "2026-01-05T10:00:00.000Z"},
               {"inputType", inputType}, {"valueType", "int"}})["id"]
        .get<std::int64_t>();
  };
  const std::int64_t link = definition("media_link", "FileLink"), other = definition("media_link_2", "FileLink"),
                     trunk = definition("koffer", "ShopTrunkOrderButton");
  // The constructor's fetch came before these three definitions were seeded, so the store has to
  // fetch again to know them.
  settle(definitions.fetch());
  // Maps folder names to ids for the file helper below, whose at() throws on a name that is not in
  // the map.
  std::map<std::string, std::int64_t> folderIds;
  for (const auto& f : records.records("TavrixFolder")) folderIds[f.value("name", "")] = f["id"].get<std::int64_t>();
  // A file with its hash and its fields (definition id to value).
  const auto file = [&](const std::string& folder, const std::string& name, const std::string& hash,
                        std::vector<std::pair<std::int64_t, std::int64_t>> fields) {
    fake::Json record{{"customerId", 7}, {"name", name}, {"active", true}, {"version", 1},
                      {"createdAt", "2026-01-05T10:00:00.000Z"}, {"hash", hash},
                      {"parentId", folderIds.at(folder)}, {"metadata", fake::Json::array()},
                      {"metadataDefinitionIds", fake::Json::array()}};
    // Seeded twice: the first time gives the record its id, which each metadata row needs as
    // belongsToId, and the second stores it with its rows.
    record = records.seed("TavrixFile", record);
    for (const auto& [id, value] : fields) {
      // A row's key has to be the name under which its definition was seeded, so the definition id
      // decides it.
      const char* key = id == link ? "media_link" : id == other ? "media_link_2" : "koffer";
      record["metadata"].push_back({{"customerId", 7}, {"belongsToId", record["id"]}, {"definitionId", id},
                                    {"key", key}, {"value", std::to_string(value)}, {"type", "int"}});
      record["metadataDefinitionIds"].push_back(id);
    }
    return records.seed("TavrixFile", record)["id"].get<std::int64_t>();
  };
  // Added by hand, because the map was filled before this folder existed.
  folderIds["Media"] = records.seedFolder(7, "Media")["id"].get<std::int64_t>();
  const std::int64_t media = file("Media", "Banner media.pdf", "c0ffee", {});
  // Neither Banner.pdf has a hash, but both links lead to c0ffee, so the name gets no line.
  file("Posters", "Banner.pdf", "", {{link, media}});
  file("Flyers", "Banner.pdf", "", {{link, media}});
  // Two links are refused even though both point to the same media. This leaves one Card.pdf to
  // compare, and the name is not judged.
  file("Posters", "Card.pdf", "", {{link, media}, {other, media}});
  file("Flyers", "Card.pdf", "", {{link, media}});
  // The trunk field makes this file its own media despite its link, so k1 stands against the
  // c0ffee of the other Kit.pdf.
  file("Posters", "Kit.pdf", "k1", {{trunk, folderIds.at("Posters")}, {link, media}});
  file("Flyers", "Kit.pdf", "", {{link, media}});
  // With neither hash nor link there is no media to compare, so the name gets an error and its
  // folder lines carry no arrow or hash.
  file("Posters", "Sign.pdf", "", {});
  file("Flyers", "Sign.pdf", "", {});

  runAndSettle();
  // The line of the file with two links comes when its path has arrived.
  std::vector<std::string> shown = lines();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "Ready...");
  // "Ready..." is checked in its place and taken off before sorting, since only the lines before
  // it may come in a varying order.
  shown.pop_back();
  std::sort(shown.begin(), shown.end());
  const std::string bullet = "\u2022", en = "\u2002", em = "\u2003";
  std::vector<std::string> expected{
      bullet + en + "Shop/Posters/Card.pdf: Contains multiple file links (not allowed): media_link, media_link_2.",
      bullet + en + "Kit.pdf: Not all files link to the same media.",
      em + bullet + en + "Shop/Posters -> k1",
      em + bullet + en + "Shop/Flyers -> c0ffee",
      bullet + en + "Poster A3.pdf: Not all files link to the same media.",
      em + bullet + en + "Shop/Posters -> a1f00d",
      em + bullet + en + "Shop/Seasonal posters -> b7e1c2",
      bullet + en + "Sign.pdf: Error: files link to nothing.",
      em + bullet + en + "Shop/Posters",
      em + bullet + en + "Shop/Flyers"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shown, expected) << "one media for Banner.pdf; Card.pdf's other file gets no line";
  EXPECT_EQ(reported, 0);
}

}  // namespace
}  // namespace tavrix
