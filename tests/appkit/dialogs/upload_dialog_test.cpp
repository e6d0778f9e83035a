// The upload dialog's run without a screen: the drop zone's and the browse
// button's queue reports to the dialog's handlers, against the fake
// service's storage, the pauses on virtual time.

#include <gtest/gtest.h>

#include <glib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "appkit/dialogs/zq_file_upload_dialog_run.h"
#include "core/events/app_events.h"
#include "core/labels/label_translations.h"
#include "core/types/alert_event.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/records/tavrix_folder.h"
#include "tests/metadata/metadata_fixture.h"
#include "tests/support/fake_service/hostile_proxy.h"
#include "tests/support/scratch_files.h"
#include "ui/components/platform/zq_file_upload_queue.h"

namespace tavrix::testing {
namespace {

using engine::async::Future;
using engine::async::Millis;
using Lines = std::vector<std::string>;

constexpr std::int64_t kShop = 301;

// Joins the dialog's run to a real upload queue without widgets. A test opens the run on a folder
// and drops files; the queue uploads them and reports through the run's callbacks, and the run
// turns the responses into log lines, progress and bus messages, which the helpers here read back.
class UploadDialogRunTest : public MetadataFixture {
 protected:
  UploadDialogRunTest() {
    seedFolder(kShop, std::nullopt, "Shop");
    startSession();
    // The folders are fetched before a dialog opens because the run takes its target from the
    // store's cache and does not fetch a missing one.
    settle(folders->fetch());
    subscriptions.push_back(bus.on<SimpleOkEvent>().listen(
        [this](const std::shared_ptr<const SimpleOkEvent>& e) { messages.push_back("ok " + e->message); }));
    subscriptions.push_back(bus.on<AlertEvent>().listen(
        [this](const std::shared_ptr<const AlertEvent>& e) { messages.push_back("alert " + e->message()); }));
  }
  void TearDown() override {
    // The queue goes first, since its step reads the run and the callbacks. The run's own dispose
    // is then waited for while the client and the bus still exist. Some tests have disposed the
    // run already, so dispose() is called a second time here.
    queue.dispose();
    if (run) settle(run->dispose());
    MetadataFixture::TearDown();
  }
  std::string file(const std::string& name, const std::string& content) { return scratch.file(name, content); }

  // The dialog opened on a folder, its start done.
  ZQFileUploadDialogRun& open(std::int64_t target = kShop) {
    run = std::make_shared<ZQFileUploadDialogRun>(ZQFileUploadDialogRunParams{
        .services = {.client = std::shared_ptr<Client>(via, [](Client*) {}),
                     .bus = std::shared_ptr<EventBus>(&bus, [](EventBus*) {}),
                     .folders = folders,
                     .user = model},
        .targetFolderId = target,
        .onUpload = [this](const UploadResponse& r) {
          // The name is recorded before the test's hook is called, so inside the hook
          // uploaded.size() is the number of the current file, counted from 1. Without a hook a
          // completed future is returned and the queue goes straight on.
          uploaded.push_back(r.name);
          return onUpload ? onUpload(r) : Future<void>::value();
        }});
    // The start is awaited so that the maximum size and the target are settled before a test drops
    // anything.
    settle(run->start());
    return *run;
  }

  bool pumpUntil(const std::function<bool()>& done) { return pumpLoopAndClockUntil(scheduler, done); }

  // A drop of the paths, as the drop zone makes it, run to its end.
  void drop(std::vector<std::string> paths, const std::vector<std::string>& allowed = {}) {
    // The callbacks are taken anew for each drop, because open() may have replaced the run since.
    // They must be in place before queue.run(), whose steps read this member, and onBrowseStart()
    // has to come before the first file, as it opens a new run in the dialog.
    callbacks = run->callbacks();
    queue.replace(ZQFileUploadQueue::acceptedPaths(std::move(paths), allowed));
    callbacks.onBrowseStart();
    auto running = queue.run();
    ASSERT_TRUE(pumpUntil([&] { return running.isCompleted(); }));
    // The closing message may still be waiting on the bus when the queue is done, so it is
    // delivered before the test compares messages.
    deliver();
  }

  Lines lines() const {
    Lines out;
    for (const auto& r : run->model()->fileInfo()) out.push_back(run->line(r).text);
    return out;
  }
  std::vector<ZQUploadLineKind> kinds() const {
    std::vector<ZQUploadLineKind> out;
    for (const auto& r : run->model()->fileInfo()) out.push_back(run->line(r).kind);
    return out;
  }
  // Counts the file records at the service, not the stored bytes, so a duplicate record shows even
  // when the content was simply overwritten.
  std::size_t filesNamed(const std::string& name) {
    std::size_t n = 0;
    for (const auto& r : records.records("TavrixFile")) n += r.value("name", "") == name ? 1 : 0;
    return n;
  }

  ScratchFiles scratch{"upload-dialog"};
  // The client the dialog and its uploads call through.
  Client* via = &client;
  std::shared_ptr<ZQFileUploadDialogRun> run;
  ZQFileUploadCallbacks callbacks;
  std::function<Future<void>(const UploadResponse&)> onUpload;
  std::vector<std::string> uploaded;
  Lines messages;
  // The step is built when the queue asks for it and not when the fixture is made: run is still
  // null at that moment, and values such as skipExisting change between two drops.
  ZQFileUploadQueue queue{{.source = ZQFileUploadSource::drop, .current = [this] {
                             return ZQFileUploadStep{.client = std::shared_ptr<Client>(via, [](Client*) {}),
                                                     .customerId = kCustomer,
                                                     .parentId = run->targetFolderId(),
                                                     .storage = TavrixFileStorageEnum::persistent,
                                                     .skipExisting = run->model()->skipExisting(),
                                                     .maximumContentLength = run->model()->maximumContentLength(),
                                                     .onFilename = callbacks.onFilename,
                                                     .onProgress = callbacks.onProgress,
                                                     .onUpload = callbacks.onUpload,
                                                     .onBrowseReady = callbacks.onBrowseReady,
                                                     .isCancelled = callbacks.isCancelled};
                           }}};
};

const std::string kBullet = "\u2022\u2002";

TEST_F(UploadDialogRunTest, EveryFileEndsInOneLineAndTheRunInReady) {
  // Set before open(), since the run asks for the maximum while starting. At 10 bytes the "%PDF-1"
  // files of 6 bytes pass, and "%PDF-far-too-long" with its 17 bytes does not.
  storage.maximumUploadContentLength = 10;
  open();
  EXPECT_EQ(run->sizeText(), "Maximum upload size is 10 B per file");
  ASSERT_EQ(run->model()->target()->id, kShop) << "the target from the folders store's cache";

  // A first run puts "old.pdf" there; the second, skipping existing names,
  // meets it again.
  drop({file("old.pdf", "%PDF-1")});
  run->ON_SkipExistingClick();
  // One file for each outcome: a new name, a name already stored, a file over the maximum, and a
  // path at which no file was ever created.
  drop({file("new.pdf", "%PDF-2"), file("old.pdf", "%PDF-1"), file("huge.pdf", "%PDF-far-too-long"),
        (scratch.dir() / "gone.pdf").string()});

  EXPECT_EQ(lines(), (Lines{kBullet + "new.pdf", kBullet + "old.pdf: File upload skipped",
                            kBullet + "huge.pdf: File too large (17 B). Maximum size is 10 B",
                            kBullet + "gone.pdf: File upload rejected"}));
  EXPECT_EQ(kinds(), (std::vector{ZQUploadLineKind::uploaded, ZQUploadLineKind::skipped, ZQUploadLineKind::tooLarge,
                                  ZQUploadLineKind::rejected}));
  EXPECT_EQ(messages, (Lines{"ok Ready", "ok Ready"})) << "refusals raise no error; each run ends with Ready";
  EXPECT_EQ(run->progressText(), "4 / 4");
  EXPECT_FALSE(run->model()->isProcessing());
  EXPECT_EQ(run->loggingLabel(), "Files");
  // The list is not cleared between the drops, so it holds one response from the first run and
  // four from the second.
  EXPECT_EQ(uploaded.size(), 5u) << "the caller hears of every file, refused ones too";
  EXPECT_EQ(filesNamed("old.pdf"), 1u);
  EXPECT_EQ(storage.files.count("7/Shop/new.pdf"), 1u);
}

TEST_F(UploadDialogRunTest, WithoutSkipExistingANameThatExistsIsUpdatedNotDuplicated) {
  open();
  drop({file("poster.pdf", "%PDF-first")});
  drop({file("poster.pdf", "%PDF-second")});
  EXPECT_EQ(lines(), (Lines{kBullet + "poster.pdf"})) << "a new run empties the log";
  EXPECT_EQ(run->loggingLabel(), "File");
  // The record count and the stored bytes are checked together: one record alone could also mean
  // that the second upload was skipped.
  EXPECT_EQ(filesNamed("poster.pdf"), 1u);
  EXPECT_EQ(storage.files["7/Shop/poster.pdf"], "%PDF-second");
}

TEST_F(UploadDialogRunTest, ACancelTakesEffectBeforeTheNextFileAndEndsWithUploadCancelled) {
  struct Case {
    std::string name;
    // Compared with uploaded.size(), which already includes the current file when the hook runs.
    int cancelAtFile;  // cancel while this file (from 1) is uploading
    int files;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"during the first of three", 1, 3, {kBullet + "a0.pdf"}},
      {"during the last", 2, 2, {kBullet + "b0.pdf", kBullet + "b1.pdf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    open();
    // The caller's answer for a file comes after the cancel.
    onUpload = [this, c](const UploadResponse&) {
      // The cancel comes while the queue waits for this answer, so the current file is already
      // uploaded. With three files and a cancel at the first, "a0.pdf" is logged and the other two
      // are never begun. A cancel at the last file leaves nothing to stop, yet the run still ends
      // as cancelled.
      if (static_cast<int>(uploaded.size()) == c.cancelAtFile) {
        run->ON_CancelClick();
        EXPECT_TRUE(run->model()->cancel());
      }
      return Future<void>::value();
    };
    std::vector<std::string> paths;
    // Different names for each case keep the second one from meeting files that the first has
    // stored.
    const std::string prefix = c.files == 3 ? "a" : "b";
    for (int i = 0; i < c.files; ++i) paths.push_back(file(prefix + std::to_string(i) + ".pdf", "%PDF"));
    // The hook counts files from 1 within a case, so names left from the case before would shift
    // the moment of the cancel.
    uploaded.clear();
    drop(paths);
    EXPECT_EQ(lines(), c.expected) << "the file in flight is finished and logged";
    EXPECT_EQ(messages, (Lines{"alert Upload cancelled"}));
    EXPECT_FALSE(run->model()->cancel()) << "the next run starts afresh";
    EXPECT_FALSE(run->model()->isProcessing());
    onUpload = nullptr;
    settle(run->dispose());
  }
}

TEST_F(UploadDialogRunTest, ADropWhollyFilteredOutEndsAtOnceWithReadyAndAnEmptyLog) {
  open();
  run->setTexts(appTextNL());
  // acceptedPaths() removes both names because neither has the allowed extension, so the queue
  // runs with no files at all. The run must still close with its message, here in Dutch.
  drop({file("notes.txt", "x"), file("photo.PNG", "y")}, {"pdf"});
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(messages, (Lines{"ok Klaar"}));
  EXPECT_EQ(run->progressText(), "0 / 0");
  // With a total of zero the fraction is given as 0, and the label uses the plural.
  EXPECT_EQ(run->progressFraction(), 0);
  EXPECT_EQ(run->loggingLabel(), "Bestanden");
}

TEST_F(UploadDialogRunTest, TheMaximumAndTheTargetWhenTheServiceOrTheCacheHasNone) {
  service.handle("tavrixStorage", "maximumUploadContentLength",
                 [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure{500, "storage offline"}; });
  auto& dialog = open(9999);
  EXPECT_EQ(dialog.model()->maximumContentLength(), 10485760);
  // The sizes are shown in decimal units: 10485760 divided by 1000000 is 10.48576, rounded to 10.5
  // MB.
  EXPECT_EQ(dialog.sizeText(), "Maximum upload size is 10.5 MB per file");
  EXPECT_EQ(dialog.model()->target()->id.value_or(0), 0) << "a folder that is not cached is not fetched";
  EXPECT_TRUE(dialog.uploadingOffered());

  // A target id of 0 means that no folder is chosen, unlike 9999 above, which is not cached but
  // still allows uploading. The reference dialog must not be used from here on, as open() replaces
  // the run.
  auto& none = open(0);
  EXPECT_FALSE(none.uploadingOffered());
  EXPECT_TRUE(none.browseDisabled());
  EXPECT_TRUE(none.dropZoneHidden());
}

TEST_F(UploadDialogRunTest, LinesOfEachOutcomeInBothLanguages) {
  auto description = TavrixStorageDescriptionResult::create({.name = "x", .customerId = 7, .folderId = 1,
                                                             .storageId = TavrixFileStorageEnum::persistent,
                                                             .pathFragment = "7/Shop/Stored name.pdf",
                                                             .fileSize = 4,
                                                             .uploadDescriptionData = ""});
  struct Case {
    UploadResponse response;
    std::int64_t maximum;
    bool dutch;
    ZQUploadLineKind kind;
    std::string text;
  };
  // The size is judged first, so even a successful response of 1500 bytes is too large for a
  // maximum of 1000. After that, success with a description means uploaded, success without one
  // means skipped, and the rest is rejected, with a reason when the response carries one. An
  // uploaded file is shown under the last part of its stored path, the others under their own name
  // without folders. The last row has size 0, which does not exceed a maximum of 0, so it is
  // rejected and not too large.
  const std::vector<Case> cases = {
      {{.success = true, .name = "a.pdf", .id = 5, .size = 4, .description = description}, 10, false,
       ZQUploadLineKind::uploaded, "Stored name.pdf"},
      {{.success = true, .name = "/home/me/a.pdf", .id = 5, .size = 4}, 10, true, ZQUploadLineKind::skipped,
       "a.pdf: Bestand upload overgeslagen"},
      {{.success = false, .name = "/home/me/a.pdf", .size = 4}, 10, true, ZQUploadLineKind::rejected,
       "a.pdf: Bestand upload is geweigerd"},
      // Bytes sent that the service does not hold, or that no record holds,
      // are no stored file, and the line says why.
      {{.success = false, .name = "a.pdf", .size = 4, .description = description, .failure = UploadFailure::notConfirmed},
       10, false, ZQUploadLineKind::rejected,
       "a.pdf: File upload rejected (the service did not confirm the file, please try again)"},
      {{.success = false, .name = "a.pdf", .size = 4, .description = description, .failure = UploadFailure::noRecord},
       10, true, ZQUploadLineKind::rejected,
       "a.pdf: Bestand upload is geweigerd (er is geen bestandsrecord opgeslagen, probeer het opnieuw)"},
      {{.success = false, .name = "a.pdf", .size = 4, .failure = UploadFailure::failed, .failureDetail = "Connection reset"},
       10, false, ZQUploadLineKind::rejected, "a.pdf: File upload rejected (Connection reset)"},
      // Before the maximum arrives every non-empty file counts as too large.
      {{.success = false, .name = "a.pdf", .size = 1500}, 0, false, ZQUploadLineKind::tooLarge,
       "a.pdf: File too large (1.5 KB). Maximum size is 0 B"},
      {{.success = true, .name = "a.pdf", .size = 1500, .description = description}, 1000, true,
       ZQUploadLineKind::tooLarge, "a.pdf: Bestand is te groot (1.5 KB). Maximale grootte is 1.0 KB"},
      {{.success = false, .name = "gone.pdf", .size = 0}, 0, false, ZQUploadLineKind::rejected,
       "gone.pdf: File upload rejected"},
  };
  for (const auto& c : cases) {
    // This form of line() takes the maximum and the texts as arguments, so the rows need no open
    // dialog and can switch languages freely.
    const auto line = ZQFileUploadDialogRun::line(c.response, c.maximum, c.dutch ? appTextNL() : appTextEN());
    EXPECT_EQ(line.kind, c.kind) << c.text;
    EXPECT_EQ(line.text, kBullet + c.text);
  }
}

// An upload whose bytes the service does not hold (the transfer was cut
// short on its way) is listed as refused with the reason, never as stored.
TEST_F(UploadDialogRunTest, AnUploadTheServiceDoesNotHoldIsListedAsRefusedWithItsReason) {
  open();
  // The service takes the upload but does not keep the bytes, so the transfer itself looks
  // successful and the refusal has to come from the confirmation afterwards.
  storage.keepUploads = false;
  drop({file("cut.pdf", "%PDF-cut")});
  EXPECT_EQ(lines(), (Lines{kBullet + "cut.pdf: File upload rejected (the service did not confirm the file, please try again)"}));
  EXPECT_EQ(kinds(), (std::vector{ZQUploadLineKind::rejected}));
}

// An upload reset halfway on its way (the service stays up): listed as
// refused with the reason, no record, and the run ends with a warning, not
// with Ready. Sent again whole, the same file is stored.
TEST_F(UploadDialogRunTest, AnUploadCutHalfwayIsListedAsRefusedWithItsReasonAndCanBeSentAgain) {
  fake::HostileProxy proxy{service.port()};
  Client viaProxy{proxy.address(), [](auto&&...) {}};
  // Both addresses must point at the proxy before open(), because the run receives its client
  // there. The description calls and the bytes then take the same way.
  via = &viaProxy;
  storage.uploadAddress = proxy.address();
  open();
  proxy.cutSendingAfter(64 * 1024);
  proxy.dropAll();
  // The content is 409605 bytes, more than six times the 65536 after which the proxy cuts, so the
  // connection breaks well inside the file and not at its end.
  const std::string content = "%PDF-" + std::string(400 * 1024, 'x');
  drop({file("cut.pdf", content)});
  ASSERT_EQ(lines().size(), 1u);
  // Only the start of the line is compared, since the reason in brackets depends on how the broken
  // connection is reported.
  EXPECT_EQ(lines()[0].rfind(kBullet + "cut.pdf: File upload rejected (", 0), 0u) << lines()[0];
  EXPECT_EQ(kinds(), (std::vector{ZQUploadLineKind::rejected}));
  EXPECT_EQ(filesNamed("cut.pdf"), 0u);
  EXPECT_EQ(messages, (Lines{"alert 1 file could not be uploaded"}));

  messages.clear();
  // Without a limit the proxy passes everything on, and the same run is used again to show that a
  // failed upload leaves it usable.
  proxy.cutSendingAfter(std::nullopt);
  proxy.dropAll();
  drop({file("cut.pdf", content)});
  EXPECT_EQ(lines(), (Lines{kBullet + "cut.pdf"}));
  EXPECT_EQ(filesNamed("cut.pdf"), 1u);
  // The length is compared with the whole content, so a part left from the broken upload would not
  // pass as the file.
  EXPECT_EQ(storage.files["7/Shop/cut.pdf"].size(), content.size());
  EXPECT_EQ(messages, (Lines{"ok Ready"}));
  // The proxy and its client are locals of this test and end before TearDown runs. The run is
  // therefore disposed and released here, and via is set back to the fixture's client.
  settle(run->dispose());
  run.reset();
  via = &client;
}

TEST_F(UploadDialogRunTest, TheNextFileWaitsForTheCallersAnswer) {
  open();
  engine::async::Completer<void> answer;
  // The future stays open until the test completes it, which holds the queue at the first file for
  // as long as the test needs.
  onUpload = [&answer](const UploadResponse&) { return answer.future(); };
  callbacks = run->callbacks();
  queue.replace({file("one.pdf", "1"), file("two.pdf", "2")});
  callbacks.onBrowseStart();
  auto running = queue.run();
  ASSERT_TRUE(pumpUntil([&] { return uploaded.size() == 1; }));
  // Two seconds of virtual time and fifty turns of the main loop give a second upload every chance
  // to begin, so the unchanged count below means something.
  scheduler.advance(Millis(2000));
  for (int i = 0; i < 50; ++i) g_main_context_iteration(nullptr, FALSE);
  EXPECT_EQ(uploaded.size(), 1u) << "one file at a time, the caller's answer included";
  EXPECT_TRUE(run->model()->isProcessing());
  // The hook is removed before the answer is given, so the second file gets a completed future at
  // once and the run can end.
  onUpload = nullptr;
  answer.complete();
  ASSERT_TRUE(pumpUntil([&] { return running.isCompleted(); }));
  EXPECT_EQ(uploaded.size(), 2u);
}

TEST_F(UploadDialogRunTest, ADisposedRunHearsNothingMoreAndStopsTheComponent) {
  open();
  callbacks = run->callbacks();
  queue.replace({file("one.pdf", "1"), file("two.pdf", "2")});
  callbacks.onBrowseStart();
  auto running = queue.run();
  ASSERT_TRUE(pumpUntil([&] { return uploaded.size() == 1; }));
  // The run is disposed between two files and its future is kept for later. The queue is still
  // going at this point and must learn of the end through the callbacks it already holds.
  auto fonts = run->dispose();
  EXPECT_FALSE(run->model()->cancel()) << "the model is disposed, not changed";
  ASSERT_TRUE(pumpUntil([&] { return running.isCompleted(); }));
  EXPECT_EQ(uploaded.size(), 1u) << "a closed dialog cancels the rest of the run";
  settle(fonts);
  // Neither the closing message nor the one for a cancelled upload is sent once the dialog is
  // gone.
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace tavrix::testing
