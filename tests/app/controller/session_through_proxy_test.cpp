// The session's streams and a files store with a hostile proxy between the
// client and the fake service over loopback: the connection cut (a push
// gap), bad frames on their way, and a storm of change notifications. After
// each the session still runs and the store shows what the service holds.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/models/record_stores/files_store.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_file.h"
#include "tests/app/controller/session_parts_fixture.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/support/fake_service/hostile_proxy.h"

namespace tavrix::testing {
namespace {

constexpr std::int64_t kCustomer = 7, kFolder = 500;

class SessionThroughProxyTest : public SessionPartsFixture {
 public:
  fake::HostileProxy proxy{service.port()};
  std::shared_ptr<Client> viaProxy = [this] {
    auto made = std::make_shared<Client>(proxy.address(), [](auto&&...) {},
                                         engine::rpc::ClientOptions{.maxStreamMessageBytes = 256 * 1024});
    made->setAuthenticationKeyManager(keys);
    return made;
  }();
  std::shared_ptr<SessionNotifications> notifications = std::make_shared<SessionNotifications>(*viaProxy, *bus);
  std::shared_ptr<SessionLifecycle> lifecycle = std::make_shared<SessionLifecycle>(SessionLifecycleParts{
      .bus = bus, .accounts = accounts, .user = user, .notifications = notifications, .resetModels = [] {},
      .runSignIn = [] {}});
  engine::async::StreamSubscription lostSub =
      bus->on<LostConnectionEvent>().listen([this](const auto&) { lifecycle->ON_LostConnection(); });
  std::shared_ptr<FilesStore> files = std::make_shared<FilesStore>(*viaProxy, *bus, user);

  SessionThroughProxyTest() {
    accounts->announce = [this] { lifecycle->ON_ChangedSessionStatus(); };
    signIn("Anna", "anna@shop.example");
    user->record = TavrixUser::create({.active = true, .createdAt = DateTime::now(), .customerId = kCustomer,
                                       .name = "Anna", .version = std::int64_t{1}});
    user->record->id = 70;
    lifecycle->ON_ChangedSessionStatus();
    pump([&] { return openNotificationStreams() == SessionNotifications::kStreamCount; });
    bus->fire(UserInfoModelEvent(nullptr));
    scheduler.runUntilIdle();
  }
  ~SessionThroughProxyTest() override {
    files->dispose();
    lostSub.cancel();
    lifecycle->dispose();
  }

  void seedFile(std::int64_t id, const std::string& name) {
    auto record = IDatabaseObject::forClass(EntityClass::TavrixFile);
    record->id = id;
    record->customerId = kCustomer;
    record->parentId = kFolder;
    record->name = name;
    record->version = 1;
    records.seed("TavrixFile", fake::Json::parse(record->toString()));
  }
  void rename(std::int64_t id, const std::string& name) {
    records.change("TavrixFile", id, [&](fake::Json& record) { record["name"] = name; });
  }
  // Moves the time to the end of the streams' pause, and no further: the
  // attempt of the streams then has its whole time to connect.
  void waitOutThePause() {
    while (notifications->isWaitingToSubscribe()) scheduler.advance(engine::async::Millis(50));
  }
  // The calls of one method of one endpoint that reached the service so far.
  std::size_t calls(const std::string& endpoint, const std::string& method) const {
    std::size_t n = 0;
    for (const auto& c : service.calls()) {
      if (c.path.find(endpoint) != std::string::npos && c.body.find("\"method\":\"" + method + "\"") != std::string::npos) ++n;
    }
    return n;
  }
  std::string nameOf(std::int64_t id) const {
    auto file = files->findById(id);
    return file ? file->name : std::string("(none)");
  }
  // The session runs on, following changes: a file renamed now is shown so.
  void expectTheSessionFollowsChanges(const std::string& name, std::int64_t id = 11) {
    EXPECT_EQ(count("LostConnectionEvent"), 0u);
    EXPECT_EQ(count("SignedOutEvent"), 0u);
    EXPECT_TRUE(user->connected);
    EXPECT_TRUE(accounts->isSignedIn());
    rename(id, name);
    ASSERT_NO_FATAL_FAILURE(pump([&] { return nameOf(id) == name; }));
  }
};

// The connection cut on its way (no close from the service): the streams
// connect again after their pause, and what changed in the gap is shown,
// a file renamed and a file added to the open folder, as a fresh
// subscription would find them. The session is not ended for it.
TEST_F(SessionThroughProxyTest, APushGapWithARenameEndsWithTheRenamedFileShownAndTheSessionGoingOn) {
  seedFile(11, "before.pdf");
  seedFile(12, "kept.pdf");
  ASSERT_EQ(settle(files->fetch(Value(kFolder))).size(), 2u);
  const auto sockets = service.webSocketsOpened();
  const auto pause = notifications->nextPause();

  proxy.dropAll();
  ASSERT_NO_FATAL_FAILURE(pump([&] { return notifications->isWaitingToSubscribe(); }));
  rename(11, "renamed in the gap.pdf");
  seedFile(13, "added in the gap.pdf");
  scheduler.advance(pause);
  ASSERT_NO_FATAL_FAILURE(pump([&] {
    return nameOf(11) == "renamed in the gap.pdf" && files->findById(13) != nullptr &&
           openNotificationStreams() == SessionNotifications::kStreamCount;
  }));
  EXPECT_EQ(service.webSocketsOpened(), sockets + 1);
  EXPECT_EQ(nameOf(12), "kept.pdf");
  EXPECT_EQ(count("NotificationsResumedEvent"), 1u);
  expectTheSessionFollowsChanges("after the gap.pdf");
}

// A gap that lasts several tries: the connections of the first tries are
// cut before the service says anything, so nothing resumes and no record is
// read again for them; the try that gets through resumes once, and what
// changed in the gap is shown.
TEST_F(SessionThroughProxyTest, AGapOfSeveralTriesResumesOnceWhenATryGetsThrough) {
  seedFile(11, "before.pdf");
  ASSERT_EQ(settle(files->fetch(Value(kFolder))).size(), 1u);
  proxy.cutAfter(0);
  proxy.dropAll();
  for (int attempt = 0; attempt < 3; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_NO_FATAL_FAILURE(pump([&] { return notifications->isWaitingToSubscribe(); }));
    const auto fetches = calls("tavrixFilePersister", "findById");
    waitOutThePause();
    ASSERT_NO_FATAL_FAILURE(pump([&] { return notifications->isWaitingToSubscribe(); }));
    EXPECT_EQ(count("NotificationsResumedEvent"), 0u) << "a try that did not get through resumes nothing";
    EXPECT_EQ(calls("tavrixFilePersister", "findById"), fetches) << "nor reads the records again";
  }
  rename(11, "renamed in the gap.pdf");
  proxy.cutAfter(std::nullopt);
  waitOutThePause();
  ASSERT_NO_FATAL_FAILURE(pump([&] {
    return nameOf(11) == "renamed in the gap.pdf" && openNotificationStreams() == SessionNotifications::kStreamCount;
  }));
  EXPECT_EQ(count("NotificationsResumedEvent"), 1u);
  expectTheSessionFollowsChanges("after the gap.pdf");
}

// Bad frames through the proxy, as the service's side would send them: what
// can be answered is, and the connection goes on; what ends the connection
// is followed by a new subscription. Either way the session goes on.
TEST_F(SessionThroughProxyTest, AfterEachKindOfBadFrameThroughTheProxyTheSessionFollowsChanges) {
  seedFile(11, "report.pdf");
  ASSERT_EQ(settle(files->fetch(Value(kFolder))).size(), 1u);
  const struct {
    const char* name;
    std::function<void()> send;
    bool endsTheConnection;
  } cases[] = {
      {"binary", [&] { service.sendBinary(R"({"type":"ping"})"); }, false},
      {"nested too deep", [&] { service.sendRaw(std::string(600, '[') + std::string(600, ']')); }, false},
      {"no UTF-8", [&] { service.sendRaw("{\"type\":\"\xF0\"}"); }, true},
      {"too large", [&] { service.sendRaw(std::string(300'000, ' ')); }, false},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto sockets = service.webSocketsOpened();
    const auto pause = notifications->nextPause();
    c.send();
    if (c.endsTheConnection) {
      ASSERT_NO_FATAL_FAILURE(pump([&] { return notifications->isWaitingToSubscribe(); }));
      scheduler.advance(pause);
      ASSERT_NO_FATAL_FAILURE(pump([&] {
        return service.webSocketsOpened() == sockets + 1 &&
               openNotificationStreams() == SessionNotifications::kStreamCount;
      }));
    } else {
      roundTrips();
      EXPECT_EQ(service.webSocketsOpened(), sockets) << "the connection goes on";
    }
    ASSERT_NO_FATAL_FAILURE(expectTheSessionFollowsChanges("report " + std::to_string(++round) + ".pdf"));
  }
}

// A file whose name holds more than the client takes of one stream message
// (300 KB here, over 256 KiB) is left out of its folder, which counts it as
// too large to be read; the other files arrive, the connection and the
// notification streams go on, and over the next 40 s nothing is fetched
// again nor subscribed anew: the folder is asked for once.
TEST_F(SessionThroughProxyTest, AFileTooLargeToBeReadIsLeftOutOfItsFolderAndTheStreamsGoOn) {
  seedFile(11, "first.pdf");
  seedFile(12, std::string(300'000, 'n'));
  seedFile(13, "third.pdf");
  // The folder's ids asked for, and the streams of its records opened.
  auto folderFetches = [&] { return calls("tavrixFilePersister", "findIdsByParentId"); };
  auto recordStreams = [&] {
    std::size_t n = 0;
    for (const auto& text : service.streamMessages()) {
      n += text.find(R"("type":"omsc")") != std::string::npos && text.find(R"("findByIds")") != std::string::npos;
    }
    return n;
  };
  const auto sockets = service.webSocketsOpened();
  const auto fetched = settle(files->fetch(Value(kFolder)));
  ASSERT_EQ(fetched.size(), 2u);
  EXPECT_EQ(nameOf(11), "first.pdf");
  EXPECT_EQ(nameOf(13), "third.pdf");
  EXPECT_EQ(files->findById(12), nullptr);
  EXPECT_EQ(files->tooLargeCount(Value(kFolder)), 1u);
  EXPECT_EQ(files->unreadableCount(Value(kFolder)), 0u);
  for (int second = 0; second < 40; ++second) {
    scheduler.advance(engine::async::Millis(1000));
    roundTrips();
  }
  EXPECT_EQ(folderFetches(), 1u) << "the folder is not asked for again";
  EXPECT_EQ(recordStreams(), 1u) << "nor its records";
  EXPECT_EQ(service.webSocketsOpened(), sockets) << "the connection went on";
  EXPECT_FALSE(notifications->isWaitingToSubscribe());
  EXPECT_EQ(openNotificationStreams(), SessionNotifications::kStreamCount);
  EXPECT_EQ(count("NotificationsResumedEvent"), 0u);
  expectTheSessionFollowsChanges("renamed.pdf");
}

// 100,000 change notifications for the open folder's files through the
// proxy: no call per notification, the files fetched again in a few
// batches, each shown at its last version, and the session going on.
TEST_F(SessionThroughProxyTest, AHundredThousandNotificationsThroughTheProxyAreFetchedInAFewBatches) {
  constexpr int kFiles = 500, kRounds = 200;
  for (int i = 0; i < kFiles; ++i) seedFile(1000 + i, "f" + std::to_string(i));
  ASSERT_EQ(settle(files->fetch(Value(kFolder))).size(), static_cast<std::size_t>(kFiles));
  auto callsOf = [&](const std::string& method) {
    std::size_t n = 0;
    for (const auto& call : service.calls()) n += call.body.find("\"method\":\"" + method + "\"") != std::string::npos;
    return n;
  };
  auto streamsOf = [&](const std::string& method) {
    std::size_t n = 0;
    for (const auto& text : service.streamMessages()) n += text.find("\"" + method + "\"") != std::string::npos;
    return n;
  };
  const auto byIdBefore = callsOf("findById");
  const auto byIdsBefore = streamsOf("findByIds");
  const auto notificationsBefore = notifications->notificationCount();
  // Each file renamed once (one notification each), then told again and
  // again of the same version.
  for (int i = 0; i < kFiles; ++i) rename(1000 + i, "g" + std::to_string(i));
  for (int round = 1; round < kRounds; ++round) {
    for (int i = 0; i < kFiles; ++i) {
      service.pushNotification("tavrixEntityNotifier", "TavrixEntityChanged",
                               {{"id", 1000 + i}, {"customerId", kCustomer}, {"version", 2}, {"parentId", kFolder},
                                {"className", "TavrixFile"}, {"force", false}});
    }
  }
  ASSERT_TRUE(fake::runLoopUntil([&] {
    scheduler.runUntilIdle();
    if (notifications->notificationCount() - notificationsBefore < kFiles * kRounds) return false;
    for (int i = 0; i < kFiles; ++i) {
      auto file = files->findById(1000 + i);
      if (!file || file->name != "g" + std::to_string(i)) return false;
    }
    return true;
  }, std::chrono::seconds(120)));
  EXPECT_EQ(notifications->notificationCount() - notificationsBefore, kFiles * kRounds);
  EXPECT_LE(callsOf("findById") - byIdBefore, 5u) << "no call per notification";
  EXPECT_LE(streamsOf("findByIds") - byIdsBefore, 20u);
  EXPECT_EQ(files->findById(1000)->version, 2);
  expectTheSessionFollowsChanges("after the storm.pdf", 1000);
}

}  // namespace
}  // namespace tavrix::testing
