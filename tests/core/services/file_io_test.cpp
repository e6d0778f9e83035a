/*
 * Checks how files are saved to the download folder: the name chosen, the bytes written and the
 * events announced on the bus. The fixture serves bodies from a fake service, points the FileIo
 * singleton at a temporary folder and mounts a small view tree that supplies the bus and Dutch
 * texts. Tests await the returned future, call settle() so that fired events arrive, and then
 * compare the folder and the collected events. The singleton outlives each test, so the fixture
 * has to undo its settings.
 */
#include <gtest/gtest.h>

#include <glib/gstdio.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/text/text_scope.h"
#include "core/events/app_events.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "core/services/file_io.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/rpc/rpc_client.h"
#include "engine/view/recording_backend.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"

namespace tavrix {
namespace {

namespace fs = std::filesystem;

// The folder is only named here, not created; saving has to create it.
class FileIoTest : public ::testing::Test {
 protected:
  FileIoTest() {
    service.serveBody("/file.pdf", std::string(1000, 'x'));
    // Larger than the 4000 bytes the client below accepts for a download, while the 1000 bytes of
    // the other body fit.
    service.serveBody("/huge.pdf", std::string(5000, 'x'));
    dir = fs::temp_directory_path() / ("fileio-" + std::to_string(g_random_int()));
    FileIo::instance().setDownloadsDirectory(dir.string());
    sub = bus->all().listen([this](const EventPtr& e) { events.push_back(e); });
    // Saving takes no build context as an argument, so the bus and the texts are provided above
    // the view that holds the navigator key.
    auto root = ZQProvider<EventBus>::make(
        {.create = [this](BuildContext&) { return bus; },
         .child = textCatalogues("nl_NL",
                                 engine::view::SizedBox({.key = navigatorKey(), .width = 1.0, .height = 1.0}))});
    owner.setRootView(root, backend.host());
    // The tree has to be built once before the key can lead to a mounted view.
    owner.drawFrame();
  }
  ~FileIoTest() override {
    sub.cancel();
    // Replacing the tree and drawing again unmounts the keyed view, so the next test can mount the
    // shared navigator key in its own tree.
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
    FileIo::instance().setDownloadsDirectory(std::nullopt);
    fs::remove_all(dir);
  }
  void settle() {
    // The condition is never true, so the loop runs for the full 50 milliseconds. Use it after
    // awaiting a save, since the events may arrive later than the result.
    fake::runLoopUntil([] { return false; }, std::chrono::milliseconds(50));
  }
  template <class E>
  std::vector<std::shared_ptr<const E>> of() const {
    std::vector<std::shared_ptr<const E>> out;
    for (auto& e : events) {
      // Events of other types are passed over, and the order of firing is kept, so front() and
      // back() are the first and last of the type.
      if (auto typed = std::dynamic_pointer_cast<const E>(e)) out.push_back(typed);
    }
    return out;
  }
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    // A save that failed early may leave no folder at all, and iterating over a missing one would
    // throw.
    if (!fs::exists(dir)) return out;
    for (auto& entry : fs::directory_iterator(dir)) out.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order. Every entry is listed, so a temporary file left
    // behind would make a comparison fail.
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::string read(const std::string& path) {
    // A file that cannot be opened reads as empty text.
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::shared_ptr<TavrixStorageDescriptionResult> description(const std::string& name, const std::string& url,
                                                              std::int64_t size) {
    // The address is pasted into the JSON text as it is, so it must not contain quotes or
    // backslashes.
    return TavrixStorageDescriptionResult::create({.name = name,
                                                   .customerId = 1,
                                                   .folderId = 2,
                                                   .storageId = TavrixFileStorageEnum::volatile_,
                                                   .pathFragment = "tmp/x",
                                                   .fileSize = size,
                                                   .uploadDescriptionData = R"({"url":")" + url + R"("})"});
  }

  fake::FakeService service;
  engine::rpc::RpcClient client{service.address(), nullptr, nullptr,
                                engine::rpc::ClientOptions{.downloads = {.download = 4000}}};
  fs::path dir;
  engine::view::RecordingBackend backend;
  // Holds on to the backend, which must therefore be declared before it.
  engine::view::BuildOwner owner{backend};
  std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
  std::vector<EventPtr> events;
  engine::async::StreamSubscription sub;
};

// Only the part after the last slash or backslash counts, and control characters such as a line
// break are dropped. When nothing usable is left, as with ".." or "dir/", the name becomes
// "download".
TEST(FileIoNames, NamesFromOutsideStayInsideTheFolder) {
  EXPECT_EQ(FileIo::safeFileName("../../etc/passwd"), "passwd");
  EXPECT_EQ(FileIo::safeFileName("a\\b\\report.pdf"), "report.pdf");
  EXPECT_EQ(FileIo::safeFileName(".."), "download");
  EXPECT_EQ(FileIo::safeFileName("dir/"), "download");
  EXPECT_EQ(FileIo::safeFileName("x\ny.txt"), "xy.txt");
}

TEST_F(FileIoTest, TextsAreSavedUnderAFreeNameAndAnnounced) {
  // The leading "../" is removed, so both saves ask for users.json and the second has to take a
  // number, placed before the extension.
  auto first = fake::awaitFuture(FileIo::instance().writeStringToDownloadFolder("one", "../users.json"));
  auto second = fake::awaitFuture(FileIo::instance().writeStringToDownloadFolder("two", "users.json"));
  EXPECT_EQ(first, (dir / "users.json").string());
  EXPECT_EQ(second, (dir / "users (1).json").string());
  EXPECT_EQ(read(first), "one") << "an existing file is not overwritten";
  EXPECT_EQ(read(second), "two");

  fake::awaitFuture(FileIo::instance().writeBinaryToDownloadFolderWithNotification({1, 2, 3}, "slip.pdf"));
  settle();
  auto notes = of<PopupNotificationEvent>();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]->title, "Bestand is opgeslagen");
  EXPECT_EQ(notes[0]->detail, "file:/" + (dir / "slip.pdf").string());
  EXPECT_TRUE(notes[0]->detail.starts_with("file://"));
  EXPECT_EQ(notes[0]->severity, ErrorSeverity::info);
}

TEST_F(FileIoTest, DownloadShowsProgressAndSavesTheFile) {
  auto d = description("../History.pdf", service.address() + "file.pdf", 1000);
  auto saved =
      fake::awaitFuture(FileIo::instance().writeUploadToDownloadFolder(client.http(), "A1", TavrixTextNl(), *d));
  settle();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(*saved, (dir / "History.pdf").string());
  EXPECT_EQ(read(*saved).size(), 1000u);
  EXPECT_EQ(files(), std::vector<std::string>{"History.pdf"}) << "no temporary file is left";
  auto status = of<StatusMessageEvent>();
  // Needed before the index size() - 2 below, which would wrap around with fewer than two events.
  ASSERT_GE(status.size(), 2u);
  EXPECT_EQ(status.front()->name, "download-progress");
  // The last progress line comes just before the clearing one. It reaches 100% because the
  // description announces 1000 bytes, exactly what the service sends.
  EXPECT_EQ(status[status.size() - 2]->message, "Download: 1.0 KB, 100%");
  EXPECT_EQ(status.back()->message, "") << "the line is cleared at the end";
  EXPECT_EQ(of<PopupNotificationEvent>().back()->title, "Bestand is opgeslagen");
}

// Downloads and written files of one name, started in one turn, each take
// a name of their own; none replaces another.
TEST_F(FileIoTest, FilesOfOneNameStartedInOneTurnAllLandUnderFreeNames) {
  auto d = description("Report.pdf", service.address() + "file.pdf", 1000);
  // None of the four is awaited before the next starts, so no finished file exists yet to show
  // that the name is taken. Looking at the folder alone would give them all the same name; a name
  // has to be claimed when it is chosen.
  auto download1 = FileIo::instance().writeUploadToDownloadFolder(client.http(), "A1", TavrixTextEn(), *d);
  auto download2 = FileIo::instance().writeUploadToDownloadFolder(client.http(), "A1", TavrixTextEn(), *d);
  auto write1 = FileIo::instance().writeStringToDownloadFolder("one", "Report.pdf");
  auto write2 = FileIo::instance().writeStringToDownloadFolder("two", "Report.pdf");
  const std::vector<std::string> paths = {*fake::awaitFuture(download1), *fake::awaitFuture(download2),
                                          fake::awaitFuture(write1), fake::awaitFuture(write2)};
  // A space sorts before a dot, so the numbered names come first. Which save got which number is
  // left open; the contents are checked through the returned paths.
  EXPECT_EQ(files(), (std::vector<std::string>{"Report (1).pdf", "Report (2).pdf", "Report (3).pdf", "Report.pdf"}));
  EXPECT_EQ(read(paths[0]).size(), 1000u);
  EXPECT_EQ(read(paths[1]).size(), 1000u);
  EXPECT_EQ(read(paths[2]), "one");
  EXPECT_EQ(read(paths[3]), "two");

}

TEST_F(FileIoTest, FailedTransferSavesNothing) {
  // No such file, no address, and a body over the limit of downloads.
  for (auto url : {service.address() + "gone.pdf", std::string(), service.address() + "huge.pdf"}) {
    // Cleared for each address, so exactly one notification is counted per failure.
    events.clear();
    auto d = description("Gone.pdf", url, 10);
    auto saved =
        fake::awaitFuture(FileIo::instance().writeUploadToDownloadFolder(client.http(), "A1", TavrixTextEn(), *d));
    settle();
    EXPECT_FALSE(saved.has_value()) << url;
    EXPECT_TRUE(files().empty()) << "nothing of a failed transfer stays behind";
    auto notes = of<PopupNotificationEvent>();
    ASSERT_EQ(notes.size(), 1u);
    // The title is English although the view tree is Dutch: a download uses the texts passed to
    // it.
    EXPECT_EQ(notes[0]->title, "Could not save file as Gone.pdf");
    EXPECT_EQ(notes[0]->severity, ErrorSeverity::error);
  }
}

// Names up to the file system's limit and beyond are saved, shortened to
// 255 bytes with their extension and numbering kept; a save that fails
// says so.
TEST_F(FileIoTest, LongNamesAreShortenedToTheLimitAndEveryFailedSaveIsAnnounced) {
  // 251 letters and the four bytes of ".pdf" make exactly 255, so nothing is shortened.
  const std::string longest(251, 'a');
  auto d = description(longest + ".pdf", service.address() + "file.pdf", 1000);
  auto saved =
      fake::awaitFuture(FileIo::instance().writeUploadToDownloadFolder(client.http(), "A1", TavrixTextEn(), *d));
  ASSERT_TRUE(saved.has_value()) << "a name of 255 bytes is downloaded";
  EXPECT_EQ(*saved, (dir / (longest + ".pdf")).string());

  const std::string over = std::string(300, 'b') + ".json";
  const auto first = fake::awaitFuture(FileIo::instance().writeStringToDownloadFolder("one", over));
  const auto second = fake::awaitFuture(FileIo::instance().writeStringToDownloadFolder("two", over));
  // 250 letters and the five bytes of ".json" fill the 255 bytes. The number " (1)" costs four
  // more, so the second name keeps only 246 letters.
  EXPECT_EQ(first, (dir / (std::string(250, 'b') + ".json")).string());
  EXPECT_EQ(second, (dir / (std::string(246, 'b') + " (1).json")).string());
  // A character is never cut through.
  std::string wide;
  // Each round adds one character of two bytes, 260 in all.
  for (int i = 0; i < 130; ++i) wide += "\xC3\xA9";
  // Saved once only to occupy the unnumbered name, so that the next save must add a number.
  fake::awaitFuture(FileIo::instance().writeStringToDownloadFolder("wide", wide + ".txt"));
  const std::string fitted = fs::path(fake::awaitFuture(FileIo::instance().writeStringToDownloadFolder("wide", wide + ".txt")))
                                 .filename()
                                 .string();
  // The number and extension take eight bytes and leave 247, an odd count. Only 123 whole
  // characters fit, 246 bytes, so the name ends up at 254 and not at the full 255.
  EXPECT_LE(fitted.size(), 255u);
  EXPECT_TRUE(g_utf8_validate(fitted.c_str(), static_cast<gssize>(fitted.size()), nullptr));
  EXPECT_TRUE(fitted.ends_with("\xC3\xA9 (1).txt")) << fitted;

  // A folder that cannot be made: the save fails, and says so.
  std::ofstream(dir / "taken") << "x";
  // "taken" is a regular file, so no folder can be created beneath it.
  FileIo::instance().setDownloadsDirectory((dir / "taken" / "inside").string());
  events.clear();
  fake::awaitFuture(FileIo::instance().writeStringToDownloadFolderWithNotification("three", "export.json"));
  settle();
  auto notes = of<PopupNotificationEvent>();
  ASSERT_EQ(notes.size(), 1u);
  // This save is given no texts, so the title comes from the Dutch catalogue of the view tree.
  EXPECT_EQ(notes[0]->title, "Kan bestand niet opslaan als export.json");
  EXPECT_EQ(notes[0]->severity, ErrorSeverity::error);
  FileIo::instance().setDownloadsDirectory(dir.string());
}

}  // namespace
}  // namespace tavrix
