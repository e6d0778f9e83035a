/*
 * Runs uploads and trim box sorting end to end against an in-process service. The fixture seeds
 * records straight into the fake record store and stored bytes into the fake storage, then calls
 * UploadService through a real client. Results are checked in three places: the response, the
 * records, and the stored files keyed by path. Failure cases either switch a setting of the fake
 * storage or register another handler for a method, which replaces the earlier one for the rest of
 * that test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/services/upload_service.h"
#include "core/translations/tavrix_text.h"
#include "protocol/client/client.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_file_storage_enum.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix {
namespace {

using fake::Json;

constexpr std::int64_t kUploadCustomer = 7;

// Each test gets a fresh service, stores and client, plus one top-level folder named Shop. The
// constructor body may seed because the members are already built by then. The service is declared
// first since the record store, the storage and the client are built from it, and it is destroyed
// last for the same reason.
class UploadTest : public ::testing::Test {
 protected:
  UploadTest() { shop = seed(EntityClass::TavrixFolder, std::nullopt, "Shop"); }

  // Builds the record through the real class so the JSON has the fields the client expects, then
  // drops the id so that the store assigns one. Version 1 is the baseline for later checks: 2
  // means exactly one update, 1 means none. Nothing here passes through the service, so seeding
  // does not show up in its calls.
  std::int64_t seed(EntityClass klass, std::optional<std::int64_t> parentId, const std::string& name) {
    auto record = IDatabaseObject::forClass(klass);
    record->customerId = kUploadCustomer;
    record->parentId = parentId;
    record->name = name;
    record->active = true;
    Json json = Json::parse(record->toString());
    json.erase("id");
    json["version"] = 1;
    return records.seed(entityClassName(klass), json)["id"].get<std::int64_t>();
  }
  // A file record with its stored bytes.
  std::int64_t seedStoredFile(std::int64_t parentId, const std::string& name) {
    const std::int64_t id = seed(EntityClass::TavrixFile, parentId, name);
    storage.files[storage.filePath(kUploadCustomer, id)] = "%PDF";
    return id;
  }
  // Returns a copy of the first match, or nothing. The default for parentId is a Json value and
  // not a plain number because a top-level record may hold null there, which would throw when
  // converted to a number; as Json it simply compares unequal.
  std::optional<Json> fileNamed(const std::string& name, std::int64_t parentId) const {
    for (const auto& r : records.records("TavrixFile")) {
      if (r.value("name", "") == name && r.value("parentId", Json(0)) == parentId) return r;
    }
    return std::nullopt;
  }
  UploadRequest request(const std::string& name, std::string body) {
    std::vector<std::uint8_t> bytes(body.begin(), body.end());
    // The size is read before the bytes are moved into the request; afterwards the vector could be
    // empty and byteCount would be 0.
    const auto size = static_cast<std::int64_t>(bytes.size());
    return {.bytes = std::move(bytes),
            .client = client,
            .byteCount = size,
            .customerId = kUploadCustomer,
            .maximumSize = 1 << 20,
            .name = name,
            .storage = TavrixFileStorageEnum::persistent,
            .parentId = shop};
  }
  // Counts by the raw request text, whichever service the method belongs to: a delete of a record
  // and a delete of a stored file both count for "delete". The closing quote in the pattern keeps
  // longer method names with the same beginning out.
  std::size_t callsTo(const std::string& method) const {
    std::size_t n = 0;
    for (const auto& call : service.calls()) {
      if (call.body.find("\"method\":\"" + method + "\"") != std::string::npos) ++n;
    }
    return n;
  }
  // A callback that agrees to every path and notes what it was asked. It keeps only the pointer,
  // so the vector must outlive every call that uses the callback.
  CategorizeByTrimboxCallback sortInto(std::vector<std::string>* asked) {
    return [asked](const std::string& path) {
      asked->push_back(path);
      return true;
    };
  }

  fake::FakeService service;
  fake::FakeRecordStore records{service};
  fake::FakeStorage storage{service, records};
  std::shared_ptr<Client> client = std::make_shared<Client>(service.address(), engine::rpc::FailedCallHook{});
  std::int64_t shop = 0;
};

TEST_F(UploadTest, APdfIsStoredVerifiedRecordedAndGetsAThumbnail) {
  std::vector<int> progress;
  // The body is far below the 1048576 bytes that request() allows, so only the progress and the
  // stored size depend on its length.
  auto upload = request("Poster.pdf", std::string(300000, 'x'));
  upload.onProgress = [&](int percent) { progress.push_back(percent); };
  UploadResponse response = fake::awaitFuture(UploadService::doUpload(std::move(upload)));

  EXPECT_TRUE(response.success);
  EXPECT_EQ(response.name, "Poster.pdf");
  EXPECT_EQ(response.size, 300000);
  ASSERT_TRUE(response.description);
  // A path is the customer id, the folder names and the file name, here 7, Shop and Poster.pdf.
  EXPECT_EQ(response.description->pathFragment, "7/Shop/Poster.pdf");
  EXPECT_EQ(storage.files["7/Shop/Poster.pdf"].size(), 300000u);
  auto record = fileNamed("Poster.pdf", shop);
  ASSERT_TRUE(record);
  EXPECT_EQ(response.id, (*record)["id"].get<std::int64_t>());
  EXPECT_EQ(storage.thumbnails, std::vector<std::int64_t>{response.id}) << "an empty template definition";
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 100);
  // Equal neighbours pass as well, so a percentage may be reported twice but may never go back.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(UploadTest, AnImpositionTemplateIsKeptOnTheRecordInsteadOfAThumbnail) {
  // A definition that is not empty is what turns the upload into a template; the test above leaves
  // it empty and gets a thumbnail.
  storage.templateDefinition = R"({"sheet":"A3"})";
  storage.filenameComposer = R"({"parts":[]})";
  const std::int64_t existing = seedStoredFile(shop, "Sheet.PDF");
  UploadResponse response = fake::awaitFuture(UploadService::doUpload(request("Sheet.PDF", "%PDF-1.7")));
  EXPECT_TRUE(response.success);
  // The upload finds the record by name and folder and updates it, taking version 1 to 2, instead
  // of adding a second one. The upper-case extension still counts as a PDF.
  EXPECT_EQ(response.id, existing);
  auto record = records.find("TavrixFile", existing);
  EXPECT_EQ((*record)["fileType"], "imposition");
  EXPECT_EQ((*record)["version"], 2);
  // Searches the whole record as text, so the check does not depend on where in the record the
  // definition is kept.
  EXPECT_NE(record->dump().find("_templateDefinition"), std::string::npos);
  EXPECT_TRUE(storage.thumbnails.empty());
}

TEST_F(UploadTest, BytesThatDidNotArriveMakeOrChangeNoRecord) {
  // The fake storage now drops what it receives, so the upload itself runs but the check of the
  // stored bytes afterwards fails.
  storage.keepUploads = false;
  UploadResponse fresh = fake::awaitFuture(UploadService::doUpload(request("New.pdf", "abc")));
  EXPECT_FALSE(fresh.success);
  EXPECT_EQ(fresh.id, 0);
  EXPECT_FALSE(fileNamed("New.pdf", shop)) << "no record for bytes the service does not hold";

  // Seeded without stored bytes: the record exists, but the storage holds no file for it.
  const std::int64_t existing = seed(EntityClass::TavrixFile, shop, "Old.txt");
  UploadResponse again = fake::awaitFuture(UploadService::doUpload(request("Old.txt", "abc")));
  EXPECT_FALSE(again.success);
  EXPECT_EQ(again.id, existing) << "the id is still looked up by name";
  EXPECT_EQ((*records.find("TavrixFile", existing))["version"], 1) << "the record is not updated";
  // Covers both uploads above: neither wrote a record by any of the three methods.
  EXPECT_EQ(callsTo("update") + callsTo("insert") + callsTo("create"), 0u);
}

TEST_F(UploadTest, SizeLimitSkippingRefusalAndTemporaryStorage) {
  // One byte above the maximum fails before anything is asked.
  auto tooLarge = request("Big.pdf", "12345");
  tooLarge.maximumSize = 4;
  // The request holds a pointer to the texts, so they must live until the upload has finished.
  TavrixTextNl dutch;
  tooLarge.texts = &dutch;
  try {
    fake::awaitFuture(UploadService::doUpload(std::move(tooLarge)));
    FAIL() << "a file above the maximum is refused";
  } catch (const std::invalid_argument& e) {
    // Tests only the start of the message, which is enough to show that the request's own texts
    // were used; the sizes follow the bracket.
    EXPECT_EQ(std::string(e.what()).rfind("Bestand is te groot (", 0), 0u) << e.what();
  }
  // Must stay ahead of the other uploads in this test, since the list of calls keeps growing. The
  // limit itself is allowed: 5 bytes against 4 fail here, and 4 against 4 succeed below.
  EXPECT_TRUE(service.calls().empty());
  auto atLimit = request("Limit.txt", "1234");
  atLimit.maximumSize = 4;
  EXPECT_TRUE(fake::awaitFuture(UploadService::doUpload(std::move(atLimit))).success);

  // An existing name with its stored file is skipped.
  const std::int64_t existing = seedStoredFile(shop, "Known.pdf");
  // Earlier uploads in this test may have asked for descriptions already, so the skip is measured
  // against this count and not against 0.
  const auto descriptions = callsTo("getUploadDescription");
  auto skip = request("Known.pdf", "new bytes");
  skip.skipExisting = true;
  UploadResponse skipped = fake::awaitFuture(UploadService::doUpload(std::move(skip)));
  EXPECT_TRUE(skipped.success);
  EXPECT_EQ(skipped.id, existing);
  EXPECT_FALSE(skipped.description);
  EXPECT_EQ(callsTo("getUploadDescription"), descriptions);

  // Temporary storage: no record is looked up or made.
  auto temporary = request("notes.txt", "text");
  temporary.storage = TavrixFileStorageEnum::volatile_;
  UploadResponse stored = fake::awaitFuture(UploadService::doUpload(std::move(temporary)));
  EXPECT_TRUE(stored.success);
  // Id 0 beside success means that no record belongs to the upload, so the id alone does not tell
  // whether it worked.
  EXPECT_EQ(stored.id, 0);
  EXPECT_FALSE(fileNamed("notes.txt", shop));

  // A refused description is an unsuccessful response, not an error.
  service.handle("tavrixStorage", "getUploadDescription", [](const fake::CallRequest&) -> Json { return nullptr; });
  UploadResponse refused = fake::awaitFuture(UploadService::doUpload(request("Refused.pdf", "x")));
  EXPECT_FALSE(refused.success);
  EXPECT_FALSE(refused.description);

  // A failing call fails the upload, traced by the call wrapper.
  service.handle("tavrixStorage", "getUploadDescription", [](const fake::CallRequest&) -> Json {
    throw fake::ServiceFailure{500, "down"};
  });
  // Starts after the refused upload, so the lines counted below come from the failing one alone.
  testing::LogCapture logs;
  EXPECT_ANY_THROW(fake::awaitFuture(UploadService::doUpload(request("Failing.pdf", "x"))));
  auto lines = logs.messages("ZQClientCallMixin", engine::log::Level::INFO);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find("[RpcError] getUploadDescription → "), std::string::npos) << lines[0];
  EXPECT_NE(lines[2].find("[UserMessage] The server encountered an internal error. Please try again later."),
            std::string::npos)
      << lines[2];
}

TEST_F(UploadTest, APdfMovesIntoTheFolderOfItsTrimBox) {
  const std::int64_t poster = seedStoredFile(shop, "Poster.pdf");
  std::vector<std::string> asked;
  EXPECT_TRUE(fake::awaitFuture(UploadService::shouldCategorizeByTrimbox(client, sortInto(&asked), kUploadCustomer,
                                                                         TavrixFileStorageEnum::persistent, shop)));
  EXPECT_FALSE(fake::awaitFuture(UploadService::shouldCategorizeByTrimbox(client, sortInto(&asked), kUploadCustomer,
                                                                          TavrixFileStorageEnum::volatile_, shop)));
  EXPECT_FALSE(fake::awaitFuture(UploadService::shouldCategorizeByTrimbox(client, nullptr, kUploadCustomer,
                                                                          TavrixFileStorageEnum::persistent, shop)));

  fake::awaitFuture(UploadService::doCategorizeByTrimbox(client, sortInto(&asked), kUploadCustomer, poster,
                                                         TavrixFileStorageEnum::persistent));
  // The first path is the folder, asked by the one check that had both persistent storage and a
  // callback; the temporary check added nothing. The second is the file, asked by the sorting
  // itself.
  EXPECT_EQ(asked, (std::vector<std::string>{"7/Shop", "7/Shop/Poster.pdf"}));
  EXPECT_FALSE(records.find("TavrixFile", poster)) << "the old record goes";
  // The newest folder is the last in the list, so back() is the one the sorting has just made.
  auto moved = fileNamed("Poster.pdf", records.records("TavrixFolder").back()["id"].get<std::int64_t>());
  ASSERT_TRUE(moved);
  EXPECT_EQ(records.records("TavrixFolder").back()["name"], "210x297");
  EXPECT_TRUE(storage.files.contains("7/Shop/210x297/Poster.pdf"));
  EXPECT_FALSE(storage.files.contains("7/Shop/Poster.pdf"));

  // The next upload of that name replaces the sorted record's file.
  storage.trimbox = {{"llx", 0.0}, {"lly", 0.0}, {"urx", 595.28}, {"ury", 841.89}};
  const std::int64_t again = seedStoredFile(shop, "Poster.pdf");
  // Different bytes from the first file, so the last check can tell a replaced file from one left
  // as it was.
  storage.files["7/Shop/Poster.pdf"] = "%PDF new";
  fake::awaitFuture(UploadService::doCategorizeByTrimbox(client, sortInto(&asked), kUploadCustomer, again,
                                                         TavrixFileStorageEnum::persistent));
  EXPECT_FALSE(records.find("TavrixFile", again));
  auto replaced = records.find("TavrixFile", (*moved)["id"].get<std::int64_t>());
  ASSERT_TRUE(replaced);
  // Looked up by the id from the first sorting: the sorted record keeps its id and goes from
  // version 1 to 2.
  EXPECT_EQ((*replaced)["version"], 2) << "the existing record is updated";
  EXPECT_EQ(storage.files["7/Shop/210x297/Poster.pdf"], "%PDF new");
}

// The stored bytes follow their record: a file renamed through the persister
// and a folder renamed and moved by another user keep what is stored.
TEST_F(UploadTest, StoredBytesFollowARenamedOrMovedRecord) {
  const std::int64_t poster = seedStoredFile(shop, "Poster.pdf");
  auto file = fake::awaitFuture(client->tavrixFilePersister.findById(kUploadCustomer, poster));
  ASSERT_NE(file, nullptr);
  file->name = "Poster 2027.pdf";
  EXPECT_TRUE(fake::awaitFuture(client->tavrixFilePersister.update(file, true)));
  EXPECT_FALSE(storage.files.contains("7/Shop/Poster.pdf"));
  EXPECT_EQ(storage.files["7/Shop/Poster 2027.pdf"], "%PDF");

  const std::int64_t archive = seed(EntityClass::TavrixFolder, std::nullopt, "Archive");
  // Changes the store directly and not through this client, with the name and the parent in one
  // step. The path is built from the folder chain, so Shop below the customer becomes
  // Archive/Winkel.
  records.change("TavrixFolder", shop, [&](Json& folder) {
    folder["name"] = "Winkel";
    folder["parentId"] = archive;
  });
  EXPECT_EQ(storage.files["7/Archive/Winkel/Poster 2027.pdf"], "%PDF");
  // One entry in all: neither the rename nor the move left a copy under an old path.
  EXPECT_EQ(storage.files.size(), 1u);
}

TEST_F(UploadTest, ARefusedMoveOrDeleteKeepsTheOldRecord) {
  std::vector<std::string> asked;
  // The record's delete is refused after its file moved: a failure, and the
  // record stays.
  service.handle("tavrixFilePersister", "delete", [](const fake::CallRequest&) -> Json { return false; });
  const std::int64_t first = seedStoredFile(shop, "First.pdf");
  EXPECT_ANY_THROW(fake::awaitFuture(UploadService::doCategorizeByTrimbox(client, sortInto(&asked), kUploadCustomer,
                                                                          first, TavrixFileStorageEnum::persistent)));
  EXPECT_TRUE(records.find("TavrixFile", first));

  // The move is refused: the old record is not even asked to be deleted.
  service.handle("tavrixStorage", "rename", [](const fake::CallRequest&) -> Json { return false; });
  const std::int64_t second = seedStoredFile(shop, "Second.pdf");
  const auto deletesBefore = callsTo("delete");
  EXPECT_ANY_THROW(fake::awaitFuture(UploadService::doCategorizeByTrimbox(client, sortInto(&asked), kUploadCustomer,
                                                                          second, TavrixFileStorageEnum::persistent)));
  EXPECT_TRUE(records.find("TavrixFile", second)) << "the old record stays";
  EXPECT_TRUE(storage.files.contains("7/Shop/Second.pdf"));
  // The count covers storage and record deletes alike: one for the target path gives +1, and a
  // delete of the old record would have made it +2.
  EXPECT_EQ(callsTo("delete"), deletesBefore + 1) << "only the target path was cleared";
}

TEST_F(UploadTest, OnlyPdfsThatTheCustomerSortsAreMoved) {
  const std::int64_t text = seedStoredFile(shop, "readme.txt");
  const std::int64_t pdf = seedStoredFile(shop, "Flyer.pdf");
  const auto before = records.count("TavrixFolder");
  std::vector<std::string> asked;
  fake::awaitFuture(UploadService::doCategorizeByTrimbox(client, sortInto(&asked), kUploadCustomer, text,
                                                         TavrixFileStorageEnum::persistent));
  // A name that is not a PDF ends the sorting before the callback is asked. The PDF below does
  // reach the callback, whose refusal leaves folders and record untouched.
  EXPECT_TRUE(asked.empty());
  fake::awaitFuture(UploadService::doCategorizeByTrimbox(
      client, [](const std::string&) { return false; }, kUploadCustomer, pdf, TavrixFileStorageEnum::persistent));
  EXPECT_EQ(records.count("TavrixFolder"), before);
  EXPECT_TRUE(records.find("TavrixFile", pdf));
}

}  // namespace
}  // namespace tavrix
