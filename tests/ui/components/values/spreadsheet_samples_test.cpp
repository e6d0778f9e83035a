// The spreadsheet sample grid's rows: the header rows marked by "@", the
// table the rows make, and the loading of the samples from the fake service
// (a temporary copy of the file, then its rows; a failed copy gives none).

#include <gtest/gtest.h>

#include "protocol/client/client.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "ui/components/viewers/zq_spreadsheet_data_grid.h"

namespace tavrix {
namespace {

// The rows as texts, as the grid shows them.
std::vector<std::vector<std::string>> texts(const DataGridRows& rows) {
  std::vector<std::vector<std::string>> out(rows.rowCount());
  for (std::size_t r = 0; r < rows.rowCount(); ++r) {
    for (std::size_t c = 0; c < rows.columnCount(); ++c) out[r].emplace_back(rows.cell(r, c));
  }
  return out;
}

TEST(ZQSpreadsheetSamplesTest, HeaderRowsRunToTheLastRowMarkedWithAnAt) {
  struct Case {
    std::vector<std::vector<std::string>> rows;
    std::size_t headers;
  } cases[] = {
      {{{"@name", "x"}, {"@kind"}, {"a"}, {"b"}}, 2},
      {{{"name"}, {"a"}, {"b"}}, 1},
      {{{"name"}, {}, {"x@y"}, {"b"}}, 3},
      {{{}, {"a"}}, 1},
      {{}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(spreadsheetHeaderRows(DataGridRows::fromRows(c.rows)), c.headers);
}

class SampleLoaderTest : public ::testing::Test {
 protected:
  fake::FakeService service;
  std::shared_ptr<Client> client = std::make_shared<Client>(service.address(), [](auto&&...) {});
};

TEST_F(SampleLoaderTest, CopiesTheFileAndAsksForItsRows) {
  fake::Json copyArguments, sampleArguments;
  service.handle("tavrixTempFile", "createFromFileId", [&](const fake::CallRequest& request) {
    copyArguments = request.arguments;
    return fake::Json{{"__className__", "TavrixStorageDescriptionResult"},
                      {"name", "orders.xlsx"}, {"customerId", 1}, {"folderId", 0}, {"storageId", 1},
                      {"pathFragment", "tmp/orders.xlsx"}, {"fileSize", 9}, {"uploadDescriptionData", "{}"}};
  });
  service.handle("tavrixSpreadsheetProcessor", "getRowSamples", [&](const fake::CallRequest& request) {
    sampleArguments = request.arguments;
    return fake::Json::array({fake::Json::array({"@name", "price"}), fake::Json::array({"Poster", "12"})});
  });
  const auto rows = fake::awaitFuture(ZQSpreadsheetSampleLoader::load(client, 1, 2, 42, 4096));
  EXPECT_EQ(texts(*rows), (std::vector<std::vector<std::string>>{{"@name", "price"}, {"Poster", "12"}}));
  EXPECT_EQ(copyArguments.dump(), R"({"customerId":1,"userId":2,"fileId":42})");
  EXPECT_EQ(sampleArguments["rows"], 4096);
  EXPECT_EQ(sampleArguments["uploadResult"]["pathFragment"], "tmp/orders.xlsx");
}

TEST_F(SampleLoaderTest, AFailedCopyGivesNoRowsAndAsksForNone) {
  service.handle("tavrixTempFile", "createFromFileId", [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure::exception(3, "file not found");
  });
  EXPECT_EQ(fake::awaitFuture(ZQSpreadsheetSampleLoader::load(client, 1, 2, 42, 10))->rowCount(), 0u);
}

// The fake service's own answers: the copy of the stored file and its
// first rows, as far as asked.
TEST(SampleLoaderStorageTest, TheStoredSpreadsheetsRowsUpToTheLimit) {
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  fake::FakeStorage storage{service, records};
  auto client = std::make_shared<Client>(service.address(), [](auto&&...) {});
  records.seed("TavrixFolder", {{"id", 30}, {"customerId", 1}, {"name", "Orders"}, {"active", true}});
  records.seed("TavrixFile", {{"id", 42}, {"customerId", 1}, {"parentId", 30}, {"name", "orders.xlsx"}, {"active", true}});
  records.seed("TavrixFile", {{"id", 43}, {"customerId", 1}, {"parentId", 30}, {"name", "gone.xlsx"}, {"active", true}});
  storage.files[storage.filePath(1, 42)] = "@name;price\nPoster;12\nFlyer;3;extra\n";

  // The first row's length is the number of columns: a longer row is cut.
  EXPECT_EQ(texts(*fake::awaitFuture(ZQSpreadsheetSampleLoader::load(client, 1, 2, 42, 4096))),
            (std::vector<std::vector<std::string>>{{"@name", "price"}, {"Poster", "12"}, {"Flyer", "3"}}));
  EXPECT_EQ(texts(*fake::awaitFuture(ZQSpreadsheetSampleLoader::load(client, 1, 2, 42, 2))),
            (std::vector<std::vector<std::string>>{{"@name", "price"}, {"Poster", "12"}}));
  EXPECT_EQ(fake::awaitFuture(ZQSpreadsheetSampleLoader::load(client, 1, 2, 43, 10))->rowCount(), 0u)
      << "nothing stored";
}

}  // namespace
}  // namespace tavrix
