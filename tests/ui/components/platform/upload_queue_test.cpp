/*
 * Checks the upload queue in two parts: its static path helpers as plain calls, and its run
 * against a fake service with real files in a scratch folder. The fixture hands the queue a step
 * whose callbacks write into one log, so a test can compare names, numbers, results and their
 * order in a single vector. A test queues paths, calls run, and then pumps the loop and the
 * virtual clock until the returned future completes. The queue asks for the step through a
 * callback, so limits set on the fixture before a run take effect.
 */
#include <gtest/gtest.h>

#include <glib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/translations/tavrix_text.h"
#include "engine/async/virtual_scheduler.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_file_storage_enum.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/support/scratch_files.h"
#include "ui/components/platform/zq_file_upload_queue.h"

namespace tavrix {
namespace {

using engine::async::Future;
using engine::async::Millis;
using fake::Json;

// The customer that owns the seeded folder and the uploads, and so the first part of the storage
// keys, as in 7/Shop/a.pdf.
constexpr std::int64_t kQueueCustomer = 7;

TEST(UploadQueuePaths, SelectorAnswersAndAllowedExtensions) {
  struct Case {
    std::string path;
    std::vector<std::string> allowed;
    bool refused;
  };
  // Case is ignored on both sides, since PDF passes for pdf and pdf for PDF. The text after the
  // last dot decides, so archive.tar.gz is taken as gz.
  const std::vector<Case> cases = {
      {"/a/Poster.PDF", {"pdf"}, false},
      {"/a/poster.pdf", {"PDF"}, false},
      {"/a/notes.txt", {"pdf", "png"}, true},
      {"/a/README", {"pdf"}, true},
      {"/a.b/README", {"b/readme"}, false},  // no dot in the name: the text after the last dot counts
      {"/a/archive.tar.gz", {"gz"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQFileUploadQueue::notAllowedExtension(c.path, c.allowed), c.refused) << c.path;
  }
  EXPECT_EQ(ZQFileUploadQueue::acceptedPaths({"/x/a.pdf", "/x/b.txt", "/x/c.PDF"}, {"pdf"}),
            (std::vector<std::string>{"/x/a.pdf", "/x/c.PDF"}));
  EXPECT_EQ(ZQFileUploadQueue::acceptedPaths({"/x/a", "/x/b.txt"}, {}), (std::vector<std::string>{"/x/a", "/x/b.txt"}))
      << "an empty list allows every file";

  // A file left out is never left out without a word: its name and the
  // types that are taken.
  const std::vector<std::string> sheets{"xlsx", "xlsm", "ods", "csv", "tsv"};
  // Extensions compare as a whole, so xls does not pass for xlsx. The notice gives names without
  // their folder, in the order they came in.
  EXPECT_EQ(ZQFileUploadQueue::leftOutNotice({"/x/a.xlsx", "/x/Old list.xls", "/y/b.XLS", "/x/c.csv"}, sheets,
                                             TavrixText::in(TextLanguage::en)),
            "Left out, not of a type that is taken here (xlsx, xlsm, ods, csv, tsv): Old list.xls, b.XLS");
  EXPECT_EQ(ZQFileUploadQueue::leftOutNotice({"/x/a.xls"}, {"csv"}, TavrixText::in(TextLanguage::nl)),
            "Overgeslagen, geen bestandstype dat hier wordt aangenomen (csv): a.xls");
  EXPECT_EQ(ZQFileUploadQueue::leftOutNotice({"/x/a.xlsx", "/x/c.csv"}, sheets, TavrixText::in(TextLanguage::en)), "");
  EXPECT_EQ(ZQFileUploadQueue::leftOutNotice({"/x/a.xls"}, {}, TavrixText::in(TextLanguage::en)), "");

  // %20 becomes a space once the file scheme is taken off. In the next case home stands where a
  // URL has its host, and it is kept as the first folder.
  EXPECT_EQ(ZQFileUploadQueue::plainPath("file:///home/me/My%20Poster.pdf"), "/home/me/My Poster.pdf");
  EXPECT_EQ(ZQFileUploadQueue::plainPath("file://home/x.pdf"), "/home/x.pdf");
  EXPECT_EQ(ZQFileUploadQueue::plainPath("/plain/100%.pdf"), "/plain/100%.pdf") << "a lone percent sign stays";
}

// The queue against the fake service's storage, on virtual time for the
// pauses, with real files in a folder of the test's own.
class UploadQueueTest : public ::testing::Test {
 protected:
  UploadQueueTest() {
    auto folder = IDatabaseObject::forClass(EntityClass::TavrixFolder);
    folder->customerId = kQueueCustomer;
    folder->name = "Shop";
    folder->active = true;
    // The folder is seeded without an id, and the one that seed returns becomes the parent of the
    // uploads.
    Json json = Json::parse(folder->toString());
    json.erase("id");
    json["version"] = 1;
    shop = records.seed("TavrixFolder", json)["id"].get<std::int64_t>();
  }
  // Runs before the members are destroyed, so the queue stops while the client, the scheduler and
  // the log its callbacks use still exist.
  ~UploadQueueTest() override { queue.dispose(); }

  std::string file(const std::string& name, const std::string& content) { return scratch.file(name, content); }
  bool pumpUntil(const std::function<bool()>& done) { return testing::pumpLoopAndClockUntil(scheduler, done); }

  // Counts requests by their text. The body has to be JSON without a space after the colon, and
  // the closing quote keeps a longer method name from matching.
  std::size_t callsTo(const std::string& method) const {
    std::size_t n = 0;
    for (const auto& call : service.calls()) {
      if (call.body.find("\"method\":\"" + method + "\"") != std::string::npos) ++n;
    }
    return n;
  }

  // Copies the maximum at the moment of the call, while the callbacks read the fixture when they
  // run. They hold this, so a step may not be used after the fixture is gone.
  ZQFileUploadStep step() {
    return {.client = client,
            .customerId = kQueueCustomer,
            .parentId = shop,
            .storage = TavrixFileStorageEnum::persistent,
            .maximumContentLength = maximum,
            .onFilename = [this](const std::string& name) { log.push_back("name " + name); },
            .onProgress = [this](int i, int n) { log.push_back(std::to_string(i) + "/" + std::to_string(n)); },
            .onUpload =
                [this](const UploadResponse& r) {
                  ++inFlightReports;
                  responses.push_back(r);
                  log.push_back(std::string(r.success ? "uploaded " : "rejected ") + std::to_string(r.size));
                  return Future<void>::value();
                },
            .onBrowseReady = [this] { log.push_back("ready"); },
            .isCancelled = [this] { return cancelAfter >= 0 && static_cast<int>(responses.size()) >= cancelAfter; }};
  }

  // Order matters here: the scheduler and its scope stand first so that what follows is built with
  // virtual time in place, and the queue stands last so that it is destroyed first.
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  fake::FakeStorage storage{service, records};
  std::shared_ptr<Client> client = std::make_shared<Client>(service.address(), engine::rpc::FailedCallHook{});
  std::int64_t shop = 0;
  std::int64_t maximum = 1 << 20;
  // Negative means no cancelling. Otherwise the step counts as cancelled once this many responses
  // are in, rejected ones included.
  int cancelAfter = -1;
  int inFlightReports = 0;
  testing::ScratchFiles scratch{"upload-queue"};
  std::vector<std::string> log;
  std::vector<UploadResponse> responses;
  ZQFileUploadQueue queue{{.source = ZQFileUploadSource::drop, .current = [this] { return step(); }}};
};

TEST_F(UploadQueueTest, ThreeDroppedFilesGoUpOneAfterAnotherWithTheirNumbers) {
  queue.replace({file("a.pdf", "%PDF-a"), file("b.txt", "bb"), file("c.png", "ccc")});
  auto running = queue.run();
  // One millisecond short of the pause, not even the name callback may have run.
  scheduler.advance(Millis(ZQFileUploadQueue::kDropPauseMillis - 1));
  EXPECT_TRUE(log.empty()) << "the first file waits for the pause";

  ASSERT_TRUE(pumpUntil([&] { return running.isCompleted(); }));
  EXPECT_EQ(log, (std::vector<std::string>{"name a.pdf", "1/3", "uploaded 6", "name b.txt", "2/3", "uploaded 2",
                                           "name c.png", "3/3", "uploaded 3", "ready"}));
  EXPECT_EQ(storage.files["7/Shop/a.pdf"], "%PDF-a");
  EXPECT_EQ(storage.files["7/Shop/b.txt"], "bb");
  EXPECT_EQ(storage.files["7/Shop/c.png"], "ccc");
  for (const auto& r : responses) EXPECT_GT(r.id, 0) << r.name;
  EXPECT_FALSE(queue.isRunning());
}

TEST_F(UploadQueueTest, AFileAboveTheMaximumIsRefusedWithoutBeingRead) {
  maximum = 1 << 20;
  // Five gigabytes on the disk's books, none of it written: reading it would
  // take minutes and more memory than the test may use.
  const auto huge = (scratch.dir() / "huge.iso").string();
  { std::ofstream(huge, std::ios::binary).put('x'); }
  // 5 << 30 is 5368709120 bytes, more than 32 bits can hold, so the size must stay 64 bits wide up
  // to the response.
  std::filesystem::resize_file(huge, std::uintmax_t{5} << 30);
  const auto missing = (scratch.dir() / "gone.pdf").string();
  queue.replace({huge, missing, file("small.pdf", "%PDF")});
  auto running = queue.run();
  ASSERT_TRUE(pumpUntil([&] { return running.isCompleted(); }));

  ASSERT_EQ(responses.size(), 3u);
  EXPECT_FALSE(responses[0].success);
  EXPECT_EQ(responses[0].name, huge) << "a rejected response names the local path";
  EXPECT_EQ(responses[0].size, std::int64_t{5} << 30);
  EXPECT_EQ(responses[0].id, 0);
  EXPECT_FALSE(responses[0].description);
  EXPECT_FALSE(responses[1].success) << "a file that is not there";
  EXPECT_EQ(responses[1].size, 0);
  EXPECT_TRUE(responses[2].success) << "one refusal does not stop the others";
  EXPECT_EQ(callsTo("getUploadDescription"), 1u) << "only the small file is uploaded";
  EXPECT_EQ(log.back(), "ready");
}

TEST_F(UploadQueueTest, TheBrowseButtonPassesEmptyFilesOverAndTheDropZoneUploadsThem) {
  const auto empty = file("empty.txt", "");
  ZQFileUploadQueue browse{{.source = ZQFileUploadSource::browse, .current = [this] { return step(); }}};
  browse.append({empty});
  auto browsing = browse.run();
  ASSERT_TRUE(pumpUntil([&] { return browsing.isCompleted(); }));
  EXPECT_EQ(log, (std::vector<std::string>{"name " + empty, "1/1", "ready"}))
      << "the full path, counted, but no response";
  EXPECT_EQ(callsTo("getUploadDescription"), 0u);

  log.clear();
  queue.replace({empty});
  auto dropping = queue.run();
  ASSERT_TRUE(pumpUntil([&] { return dropping.isCompleted(); }));
  EXPECT_EQ(log, (std::vector<std::string>{"name empty.txt", "1/1", "uploaded 0", "ready"}));
  // count is used because operator[] would add a missing key with empty content, which looks just
  // like this empty upload.
  EXPECT_EQ(storage.files.count("7/Shop/empty.txt"), 1u);
}

TEST_F(UploadQueueTest, CancellingStopsBetweenFiles) {
  cancelAfter = 1;
  queue.replace({file("a.txt", "a"), file("b.txt", "b"), file("c.txt", "c")});
  auto running = queue.run();
  ASSERT_TRUE(pumpUntil([&] { return running.isCompleted(); }));
  // The cancel is seen before the next name is reported, so b.txt leaves no trace, yet the closing
  // ready call still comes.
  EXPECT_EQ(log, (std::vector<std::string>{"name a.txt", "1/3", "uploaded 1", "ready"}));
  EXPECT_TRUE(queue.queue().empty());
}

TEST_F(UploadQueueTest, ADropWhileUploadingReplacesTheRestAndNeverRunsTwoFilesAtOnce) {
  const auto a = file("a.txt", "a");
  const auto b = file("b.txt", "b");
  const auto c = file("c.txt", "c");
  const auto d = file("d.txt", "d");
  queue.replace({a, b});
  auto first = queue.run();
  // Stops right after a.txt is reported, with b.txt still to come, so the second drop lands in the
  // middle of a run.
  ASSERT_TRUE(pumpUntil([&] { return responses.size() == 1; }));
  queue.replace({c, d});
  auto second = queue.run();
  ASSERT_TRUE(pumpUntil([&] { return first.isCompleted() && second.isCompleted(); }));
  // The numbering starts again at 1/2 for the new pair, and ready comes once although run was
  // called twice.
  EXPECT_EQ(log, (std::vector<std::string>{"name a.txt", "1/2", "uploaded 1", "name c.txt", "1/2", "uploaded 1",
                                           "name d.txt", "2/2", "uploaded 1", "ready"}));
  EXPECT_EQ(storage.files.count("7/Shop/b.txt"), 0u) << "the rest of the first drop is dropped";

  // A browse adds to what is still queued and counts the whole queue again.
  ZQFileUploadQueue browse{{.source = ZQFileUploadSource::browse, .current = [this] { return step(); }}};
  browse.append({a});
  browse.append({b, c});
  EXPECT_EQ(browse.total(), 3);
  EXPECT_EQ(browse.index(), 0);
}

}  // namespace
}  // namespace tavrix
