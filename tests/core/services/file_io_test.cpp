#include <gtest/gtest.h>

#include <glib/gstdio.h>
#include <libsoup/soup.h>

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
#include "engine/view/recording_backend.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "tests/support/fake_service/loop_runner.h"

namespace tavrix {
namespace {

namespace fs = std::filesystem;

// A plain HTTP server on loopback that serves fixed bodies.
class FileServer {
 public:
  FileServer() {
    server_ = soup_server_new(nullptr, nullptr);
    soup_server_add_handler(
        server_, nullptr,
        [](SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer) {
          std::string p(path);
          if (p == "/file.pdf") {
            std::string body(1000, 'x');
            soup_server_message_set_status(msg, 200, nullptr);
            soup_server_message_set_response(msg, "application/pdf", SOUP_MEMORY_COPY, body.data(), body.size());
          } else {
            std::string body = "missing";
            soup_server_message_set_status(msg, 404, nullptr);
            soup_server_message_set_response(msg, "text/plain", SOUP_MEMORY_COPY, body.data(), body.size());
          }
        },
        nullptr, nullptr);
    soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, nullptr);
    GSList* uris = soup_server_get_uris(server_);
    char* text = g_uri_to_string(static_cast<GUri*>(uris->data));
    address_ = text;
    g_free(text);
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    if (!address_.empty() && address_.back() == '/') address_.pop_back();
  }
  ~FileServer() {
    soup_server_disconnect(server_);
    g_object_unref(server_);
  }
  const std::string& address() const { return address_; }

 private:
  SoupServer* server_;
  std::string address_;
};

class FileIoTest : public ::testing::Test {
 protected:
  FileIoTest() {
    dir = fs::temp_directory_path() / ("fileio-" + std::to_string(g_random_int()));
    FileIo::instance().setDownloadsDirectory(dir.string());
    sub = bus->all().listen([this](const EventPtr& e) { events.push_back(e); });
    auto root = ZQProvider<EventBus>::make(
        {.create = [this](BuildContext&) { return bus; },
         .child = textCatalogues("nl_NL",
                                 engine::view::SizedBox({.key = navigatorKey(), .width = 1.0, .height = 1.0}))});
    owner.setRootView(root, backend.host());
    owner.drawFrame();
  }
  ~FileIoTest() override {
    sub.cancel();
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
    FileIo::instance().setDownloadsDirectory(std::nullopt);
    fs::remove_all(dir);
  }
  void settle() {
    fake::runLoopUntil([] { return false; }, std::chrono::milliseconds(50));
  }
  template <class E>
  std::vector<std::shared_ptr<const E>> of() const {
    std::vector<std::shared_ptr<const E>> out;
    for (auto& e : events) {
      if (auto typed = std::dynamic_pointer_cast<const E>(e)) out.push_back(typed);
    }
    return out;
  }
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    if (!fs::exists(dir)) return out;
    for (auto& entry : fs::directory_iterator(dir)) out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::shared_ptr<TavrixStorageDescriptionResult> description(const std::string& name, const std::string& url,
                                                              std::int64_t size) {
    return TavrixStorageDescriptionResult::create({.name = name,
                                                   .customerId = 1,
                                                   .folderId = 2,
                                                   .storageId = TavrixFileStorageEnum::volatile_,
                                                   .pathFragment = "tmp/x",
                                                   .fileSize = size,
                                                   .uploadDescriptionData = R"({"url":")" + url + R"("})"});
  }

  fs::path dir;
  engine::view::RecordingBackend backend;
  engine::view::BuildOwner owner{backend};
  std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
  std::vector<EventPtr> events;
  engine::async::StreamSubscription sub;
};

TEST(FileIoNames, NamesFromOutsideStayInsideTheFolder) {
  EXPECT_EQ(FileIo::safeFileName("../../etc/passwd"), "passwd");
  EXPECT_EQ(FileIo::safeFileName("a\\b\\report.pdf"), "report.pdf");
  EXPECT_EQ(FileIo::safeFileName(".."), "download");
  EXPECT_EQ(FileIo::safeFileName("dir/"), "download");
  EXPECT_EQ(FileIo::safeFileName("x\ny.txt"), "xy.txt");
}

TEST_F(FileIoTest, TextsAreSavedUnderAFreeNameAndAnnounced) {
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
  FileServer server;
  auto d = description("../History.pdf", server.address() + "/file.pdf", 1000);
  auto saved = fake::awaitFuture(FileIo::instance().writeUploadToDownloadFolder("A1", TavrixTextNl(), *d));
  settle();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(*saved, (dir / "History.pdf").string());
  EXPECT_EQ(read(*saved).size(), 1000u);
  EXPECT_EQ(files(), std::vector<std::string>{"History.pdf"}) << "no temporary file is left";
  auto status = of<StatusMessageEvent>();
  ASSERT_GE(status.size(), 2u);
  EXPECT_EQ(status.front()->name, "download-progress");
  EXPECT_EQ(status[status.size() - 2]->message, "Download: 1.0 KB, 100%");
  EXPECT_EQ(status.back()->message, "") << "the line is cleared at the end";
  EXPECT_EQ(of<PopupNotificationEvent>().back()->title, "Bestand is opgeslagen");
}

TEST_F(FileIoTest, FailedTransferSavesNothing) {
  FileServer server;
  for (auto url : {server.address() + "/gone.pdf", std::string()}) {
    events.clear();
    auto d = description("Gone.pdf", url, 10);
    auto saved = fake::awaitFuture(FileIo::instance().writeUploadToDownloadFolder("A1", TavrixTextEn(), *d));
    settle();
    EXPECT_FALSE(saved.has_value()) << url;
    EXPECT_TRUE(files().empty()) << "nothing of a failed transfer stays behind";
    auto notes = of<PopupNotificationEvent>();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->title, "Could not save file as Gone.pdf");
    EXPECT_EQ(notes[0]->severity, ErrorSeverity::error);
  }
}

}  // namespace
}  // namespace tavrix
