// A run of the shop duplicates report against the fake service with the
// demo shop: a shared name whose files lead to media of different hashes
// gives a warning and a line per file with its folder path and hash; a
// shop whose shared names all lead to one media file looks fine; every run
// ends with "Ready..." and may run again.

#include <gtest/gtest.h>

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

class ShopDuplicatesRunTest : public testing::StoreFixture {
 protected:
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
      if (!file) return nullptr;
      fake::Json folders = fake::Json::array();
      for (fake::Json parent = file->value("parentId", fake::Json(nullptr)); parent.is_number_integer();) {
        auto folder = records.find("TavrixFolder", parent.get<std::int64_t>());
        if (!folder) break;
        folders.insert(folders.begin(), *folder);
        parent = folder->value("parentId", fake::Json(nullptr));
      }
      return fake::Json{{"__className__", "TavrixFileStackResult"}, {"file", *file}, {"folders", folders}};
    });
  }
  ~ShopDuplicatesRunTest() override {
    report.dispose();
    files.dispose();
    folders.dispose();
    definitions.dispose();
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& line : log->fetchAll()) out.push_back(line.message());
    return out;
  }
  void runAndSettle() {
    report.run();
    pump([&] { return !report.processing() && !lines().empty() && lines().back() == "Ready..."; });
  }

  fake::FakeShop shop{service, records};
  MetadataDefinitionsStore definitions{client, bus, user};
  FoldersStore folders{client, bus, nullptr, user, definitions};
  FilesStore files{client, bus, user};
  std::shared_ptr<ZQLogViewerStore> log = std::make_shared<ZQLogViewerStore>();
  int reported = 0;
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
  const std::string bullet = "\u2022", en = "\u2002", em = "\u2003";
  EXPECT_EQ(lines(), (std::vector<std::string>{bullet + en + "Poster A3.pdf: Not all files link to the same media.",
                                               em + bullet + en + "Shop/Posters -> a1f00d",
                                               em + bullet + en + "Shop/Seasonal posters -> b7e1c2", "Ready..."}));
  EXPECT_EQ(log->fetchAll().front().severity(), ErrorSeverity::warning);
  EXPECT_EQ(log->fetchAll()[1].severity(), ErrorSeverity::info);
  EXPECT_EQ(reported, 0);
  EXPECT_EQ(ZQShopDuplicatesReport::exportText(log->fetchAll()),
            "* Poster A3.pdf: Not all files link to the same media.\n  * Shop/Posters -> a1f00d\n"
            "  * Shop/Seasonal posters -> b7e1c2\nReady...");
}

TEST_F(ShopDuplicatesRunTest, OneMediaEverywhereLooksFineAndARunStartsAfresh) {
  runAndSettle();
  // The twin now carries the same content.
  for (auto file : records.records("TavrixFile")) {
    if (file.value("hash", "") == "b7e1c2") {
      file["hash"] = "a1f00d";
      records.seed("TavrixFile", file);
    }
  }
  runAndSettle();
  EXPECT_EQ(lines(), (std::vector<std::string>{"Everything looks fine...", "Ready..."})) << "the log starts afresh";
  EXPECT_EQ(ZQShopDuplicatesReportRun::statusOf("Poster A3.pdf", 2, 7), "Poster A3.pdf \u2022 2 / 7");
}

}  // namespace
}  // namespace tavrix
