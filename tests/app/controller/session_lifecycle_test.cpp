/*
 * Checks how a session starts, ends and recovers when SessionLifecycle works with
 * SessionNotifications over a fake service's web socket. A test sets or clears the current account
 * and reports the change to the lifecycle, which then subscribes the streams and schedules the
 * sign-in, or tears the session down. Messages pushed by the service travel through the
 * notifications to the event bus, where the tests read events and running counts. Time is a
 * virtual clock: a test first waits until a pause is pending and then advances the clock by hand,
 * since an advance made earlier would not count towards that pause.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "protocol/records/tavrix_customer.h"
#include "tests/app/controller/session_parts_fixture.h"
#include "tests/core/reactive/reactive_test_support.h"

namespace tavrix::testing {
namespace {

// The model reset and the sign-in are plain counters here, so a test can tell whether the
// lifecycle asked for them once, twice or not at all.
class SessionLifecycleTest : public SessionPartsFixture {
 public:
  // Declared before the lifecycle, which takes this pointer in its parts: members are initialised
  // in the order of their declaration.
  std::shared_ptr<SessionNotifications> notifications = std::make_shared<SessionNotifications>(*client, *bus);
  int signInRuns = 0;
  int resets = 0;
  std::shared_ptr<SessionLifecycle> lifecycle = std::make_shared<SessionLifecycle>(SessionLifecycleParts{
      .bus = bus,
      .accounts = accounts,
      .user = user,
      .notifications = notifications,
      .resetModels = [this] { ++resets; },
      .runSignIn = [this] { ++signInRuns; },
  });
  // Joins the bus to the lifecycle: a lost connection reported as an event ends the session
  // through this subscription, without the test clearing the account itself.
  engine::async::StreamSubscription lostSub =
      bus->on<LostConnectionEvent>().listen([this](const auto&) { lifecycle->ON_LostConnection(); });

  SessionLifecycleTest() {
    // Lets the accounts call back into the lifecycle, also from within an end that is still
    // running, so the tests cover that re-entry too.
    accounts->announce = [this] { lifecycle->ON_ChangedSessionStatus(); };
  }
  // The subscription goes first, so that no lost-connection event can reach a lifecycle already
  // disposed.
  ~SessionLifecycleTest() override {
    lostSub.cancel();
    lifecycle->dispose();
  }

  // Uses the account a test has put in place and signs Anna in only when there is none. The run
  // count is taken just before the status call, so the wait also works for a second session in the
  // same test: one more sign-in and every stream open at the service.
  void startSession() {
    if (!accounts->current) signIn("Anna", "anna@shop.example");
    const int runs = signInRuns;
    lifecycle->ON_ChangedSessionStatus();
    pump([&] { return openNotificationStreams() == SessionNotifications::kStreamCount && signInRuns == runs + 1; });
  }
  // Clearing the account first is what turns the status change into an end. Settling the returned
  // future means the whole end, with its sign-out and refresh, is over when this returns.
  void endSession() {
    accounts->current.reset();
    auto ended = lifecycle->ON_ChangedSessionStatus();
    settle(ended);
  }
};

TEST_F(SessionLifecycleTest, AStartSubscribesEveryStreamOnceAndSchedulesTheSignInOnTheNextTurn) {
  signIn("Anna", "anna@shop.example");
  lifecycle->ON_ChangedSessionStatus();
  EXPECT_TRUE(user->connected);
  // The subscriptions are counted on the client at once, before the scheduler has run; whether the
  // service has them open is checked further down.
  EXPECT_EQ(notifications->subscriptionCount(), SessionNotifications::kStreamCount);
  EXPECT_EQ(signInRuns, 0) << "the sign-in waits for a later turn";
  scheduler.runUntilIdle();
  EXPECT_EQ(signInRuns, 1);

  // A second announcement while the session runs starts nothing.
  lifecycle->ON_ChangedSessionStatus();
  pump([&] { return openNotificationStreams() == SessionNotifications::kStreamCount; });
  // The condition above may already hold with the first set of streams. The round trips give a
  // repeated subscription time to reach the service, so the counts below would show it.
  roundTrips();
  EXPECT_EQ(openNotificationStreams(), SessionNotifications::kStreamCount);
  EXPECT_EQ(signInRuns, 1);
  for (auto endpoint : SessionNotifications::subscribeOrder()) {
    EXPECT_EQ(service.openStreams(endpoint, "notifications").size(), 1u) << endpoint;
  }
}

TEST_F(SessionLifecycleTest, MessagesGoOnTheBusWithTheRunningCountsWhichAnEndResets) {
  startSession();
  for (int i = 0; i < 5; ++i) service.pushNotification("tavrixChat", chatMessage(i));
  for (int i = 0; i < 3; ++i) service.pushNotification("tavrixEntityNotifier", chatMessage(10 + i));
  pump([&] { return webSocketInfo.size() == 8; });
  // The pair is messages, then notifications: five chat pushes and three notifier pushes give (5,
  // 3), whichever of the eight arrives last.
  EXPECT_EQ(webSocketInfo.back(), (std::pair<std::int64_t, std::int64_t>(5, 3)));
  EXPECT_EQ(count("message"), 8u);
  // Each message is followed by its counts.
  EXPECT_EQ(events[0], "message");
  EXPECT_EQ(events[1], "WebSocketInfoEvent");

  endSession();
  EXPECT_EQ(notifications->messageCount(), 0);
  EXPECT_EQ(notifications->notificationCount(), 0);
  EXPECT_EQ(notifications->subscriptionCount(), 0u);
  pump([&] { return openNotificationStreams() == 0; });

  // The end cleared the account. With one set here, startSession skips its own sign-in and goes
  // straight to the status change.
  accounts->current = SessionAccount{.authId = 1, .userName = "Anna", .email = "anna@shop.example"};
  startSession();
  service.pushNotification("tavrixChat", chatMessage(1));
  pump([&] { return webSocketInfo.size() == 9; });
  // The ninth event carries (1, 0) and not (6, 3), because the counts began again with the new
  // session.
  EXPECT_EQ(webSocketInfo.back(), (std::pair<std::int64_t, std::int64_t>(1, 0)));
}

TEST_F(SessionLifecycleTest, OnlyTheLockAndNotifierStreamsCountAsNotifications) {
  startSession();
  std::int64_t expectedMessages = 0, expectedNotifications = 0;
  for (auto endpoint : SessionNotifications::subscribeOrder()) {
    // Written out by name rather than taken from carriesNotifications, so that the function and
    // the counting are both held against an independent list.
    const bool notification = endpoint == "tavrixEntityLocks" || endpoint == "tavrixEntityNotifier";
    EXPECT_EQ(SessionNotifications::carriesNotifications(endpoint), notification) << endpoint;
    service.pushNotification(endpoint, chatMessage(1));
    (notification ? expectedNotifications : expectedMessages) += 1;
    // One push at a time: the last event then belongs to this endpoint, and the totals compared
    // with it have grown by exactly one.
    pump([&] { return webSocketInfo.size() == static_cast<std::size_t>(expectedMessages + expectedNotifications); });
    EXPECT_EQ(webSocketInfo.back(), (std::pair<std::int64_t, std::int64_t>(expectedMessages, expectedNotifications)))
        << endpoint;
  }
}

TEST_F(SessionLifecycleTest, AnEndFiresSignedOutResetsEverythingSignsTheDeviceOutAndRefreshes) {
  startSession();
  endSession();
  EXPECT_EQ(count("SignedOutEvent"), 1u);
  EXPECT_FALSE(user->connected);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(accounts->signOuts, 1);
  EXPECT_EQ(accounts->refreshes, 1);
  EXPECT_FALSE(lifecycle->changing());
  EXPECT_FALSE(lifecycle->ending());
}

TEST_F(SessionLifecycleTest, ADroppedWebSocketEndsTheSession) {
  accounts->current = SessionAccount{.authId = 1, .userName = "Anna", .email = "anna@shop.example"};
  startSession();
  service.pushNotification("tavrixChat", chatMessage(1));
  pump([&] { return webSocketInfo.size() == 1; });

  service.closeWebSockets();
  // The end runs over several turns, so the wait includes the ending flag; the event alone would
  // not show that the sign-out and refresh are done.
  pump([&] { return count("SignedOutEvent") == 1 && !lifecycle->ending(); });
  EXPECT_GE(count("LostConnectionEvent"), 1u);
  EXPECT_FALSE(user->connected);
  EXPECT_EQ(notifications->subscriptionCount(), 0u);
  EXPECT_EQ(notifications->messageCount(), 0);
  // The sign-out and refresh announced changes: they reached the end again,
  // which returned at once.
  EXPECT_EQ(accounts->signOuts, 1);
  EXPECT_EQ(count("SignedOutEvent"), 1u);
  EXPECT_FALSE(accounts->isSignedIn());
}

// Whatever the service's connection sends, the session follows changes
// again afterwards: a store shows a customer renamed on the service. What
// the client cannot read (a message over the limit among it) is answered and
// the connection goes on; what ends the connection (text that is no UTF-8, a
// frame that stalls until the idle time-out) is followed by a new
// subscription of every stream once the pause has passed.
TEST_F(SessionLifecycleTest, AfterEachKindOfBadFrameTheSessionFollowsChangesAgain) {
  LogCapture logs;
  auto customers = std::make_shared<CustomersStore>(*client, *bus, user);
  startSession();
  const fake::Json shop = {{"name", "Shop"}, {"active", true}, {"version", 1}, {"createdAt", "2026-01-01T00:00:00.000Z"},
                           {"emailDomain", "shop.example"}, {"customerId", 0}};
  const auto id = records.seed("TavrixCustomer", shop)["id"].get<std::int64_t>();
  // The store has to hold the customer before the bad frames start, as each round checks that this
  // held record follows a rename.
  ASSERT_TRUE(settle(customers->fetchById(Value(id))));

  struct Case {
    const char* name;
    std::function<void()> send;
    bool endsTheConnection;
  } cases[] = {
      {"binary", [&] { service.sendBinary(R"({"type":"ping"})"); }, false},
      {"no JSON", [&] { service.sendRaw("{\"type\":"); }, false},
      {"unknown kind", [&] { service.sendRaw(R"({"type":"hello","data":{}})"); }, false},
      {"nested too deep", [&] { service.sendRaw(std::string(600, '[') + std::string(600, ']')); }, false},
      {"no UTF-8", [&] { service.sendRaw("{\"type\":\"\xF0\"}"); }, true},
      {"too large", [&] { service.sendRaw(std::string(300'000, ' ')); }, false},
      {"stalled", [&] { service.sendStalledFrame(); }, true},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto sockets = service.webSocketsOpened();
    const auto received = service.streamMessages().size();
    // Read before the frame is sent, because a failure moves the next pause on; the log line and
    // the advance below need the one in force now.
    const auto pause = notifications->nextPause();
    c.send();
    // Looks for the client's answer, a message of type brm, among those received since this round
    // began, so that answers to earlier cases do not count.
    auto answered = [&] {
      for (auto i = received; i < service.streamMessages().size(); ++i) {
        if (fake::Json::parse(service.streamMessages()[i])["type"] == "brm") return true;
      }
      return false;
    };
    if (c.endsTheConnection) {
      if (std::string_view(c.name) == "stalled") {
        // A stalled frame gets no answer to wait for. Only time ends this connection, and 40
        // seconds take the clock past the idle time-out.
        scheduler.advance(engine::async::Millis(40000));
      } else {
        // The assertion inside pump only leaves pump itself; the wrapper makes its failure stop
        // the test as well.
        ASSERT_NO_FATAL_FAILURE(pump(answered));
      }
      ASSERT_NO_FATAL_FAILURE(pump([&] { return notifications->isWaitingToSubscribe(); }));
      EXPECT_TRUE(logs.contains("SessionNotifications", engine::log::Level::WARNING,
                                "subscribing again in " + std::to_string(pause.count()) + " ms"));
      scheduler.advance(pause);
      ASSERT_NO_FATAL_FAILURE(pump([&] {
        // Exactly one new socket, with every stream open on it: the streams share a connection and
        // do not each open their own.
        return service.webSocketsOpened() == sockets + 1 &&
               openNotificationStreams() == SessionNotifications::kStreamCount;
      }));
    } else {
      ASSERT_NO_FATAL_FAILURE(pump(answered));
      EXPECT_EQ(service.webSocketsOpened(), sockets) << "the connection goes on";
      EXPECT_TRUE(logs.contains("StreamConnection", engine::log::Level::WARNING, "the streams go on"));
    }
    EXPECT_EQ(notifications->subscriptionCount(), SessionNotifications::kStreamCount);

    const std::string name = "Shop " + std::to_string(++round);
    // The rename comes after the streams are back and the test fetches nothing itself, so the
    // store has to pick it up on its own. The round number makes each name new, so an earlier
    // rename cannot satisfy the wait.
    records.change("TavrixCustomer", id, [&](fake::Json& record) { record["name"] = name; });
    ASSERT_NO_FATAL_FAILURE(pump([&] { return customers->findById(id) && customers->findById(id)->name == name; }));
  }
  // Unlike closed web sockets, which end the session, these failures are mended below the session:
  // no lost connection is announced and the user stays connected.
  EXPECT_EQ(count("LostConnectionEvent"), 0u);
  EXPECT_TRUE(user->connected);
  customers->dispose();
}

// A change made while the streams were down was never notified: once they
// are up again the stores read what they hold again, and the store shows the
// customer renamed during the gap.
TEST_F(SessionLifecycleTest, AChangeMadeWhileTheStreamsWereDownIsShownOnceTheyAreBack) {
  auto customers = std::make_shared<CustomersStore>(*client, *bus, user);
  startSession();
  const fake::Json shop = {{"name", "Shop"}, {"active", true}, {"version", 1}, {"createdAt", "2026-01-01T00:00:00.000Z"},
                           {"emailDomain", "shop.example"}, {"customerId", 0}};
  const auto id = records.seed("TavrixCustomer", shop)["id"].get<std::int64_t>();
  ASSERT_TRUE(settle(customers->fetchById(Value(id))));
  const auto pause = notifications->nextPause();
  service.sendRaw("{\"type\":\"\xF0\"}");  // no UTF-8: the connection ends
  ASSERT_NO_FATAL_FAILURE(pump([&] { return notifications->isWaitingToSubscribe(); }));
  // Has to fall between the end of the connection and the advance: earlier it could arrive as an
  // ordinary notification, later the streams might already be back.
  records.change("TavrixCustomer", id, [](fake::Json& record) { record["name"] = "Renamed in the gap"; });
  scheduler.advance(pause);
  ASSERT_NO_FATAL_FAILURE(pump([&] { return customers->findById(id)->name == "Renamed in the gap"; }));
  // One event for the whole gap, not one for each stream that came back.
  EXPECT_EQ(count("NotificationsResumedEvent"), 1u);
  customers->dispose();
}

// A connection that fails again and again is tried again after a pause that
// doubles each time, up to a minute; streams that stayed up for a minute
// start again from a second.
TEST_F(SessionLifecycleTest, AConnectionThatKeepsFailingIsTriedAgainAfterAGrowingPause) {
  using engine::async::Millis;
  startSession();
  // Pins the pause to the millisecond. For 4000 the clock moves 3999 and no new socket may appear;
  // the last millisecond then brings exactly one, with all streams.
  auto failAndWait = [&](Millis expected) {
    const auto sockets = service.webSocketsOpened();
    // This byte opens a four-byte UTF-8 sequence and nothing follows it, so the text is invalid
    // and the connection ends.
    service.sendRaw("\xF0");
    ASSERT_NO_FATAL_FAILURE(pump([&] { return notifications->isWaitingToSubscribe(); }));
    scheduler.advance(expected - Millis(1));
    scheduler.runUntilIdle();
    EXPECT_EQ(service.webSocketsOpened(), sockets) << "nothing is subscribed before the pause has passed";
    EXPECT_TRUE(notifications->isWaitingToSubscribe());
    scheduler.advance(Millis(1));
    ASSERT_NO_FATAL_FAILURE(pump([&] {
      return service.webSocketsOpened() == sockets + 1 &&
             openNotificationStreams() == SessionNotifications::kStreamCount;
    }));
  };
  // After 32 seconds doubling would give 64, so the limit of 60 applies, and the repeated 60 shows
  // that it holds. Every round reconnects successfully, yet the pause still grows: a new
  // subscription alone does not reset it.
  for (int seconds : {1, 2, 4, 8, 16, 32, 60, 60}) {
    SCOPED_TRACE(seconds);
    ASSERT_NO_FATAL_FAILURE(failAndWait(Millis(seconds * 1000)));
  }
  // A minute without failure: messages keep the connection alive meanwhile.
  for (int i = 0; i < 6; ++i) {
    // Six steps of 10 seconds make up the minute. Each is shorter than the idle time-out, and each
    // message is awaited before the clock moves on.
    scheduler.advance(Millis(10000));
    const auto before = webSocketInfo.size();
    service.pushNotification("tavrixChat", chatMessage(i));
    ASSERT_NO_FATAL_FAILURE(pump([&] { return webSocketInfo.size() == before + 1; }));
  }
  ASSERT_NO_FATAL_FAILURE(failAndWait(Millis(1000)));
  EXPECT_EQ(count("LostConnectionEvent"), 0u);
}

TEST_F(SessionLifecycleTest, StatusChangesDuringAnEndAreSkipped) {
  LogCapture logs;
  startSession();
  // Keeps the sign-out unanswered, which stops the end halfway with both flags set until the test
  // completes it.
  accounts->holdSignOut = std::make_shared<engine::async::Completer<bool>>();
  accounts->current.reset();
  auto ending = lifecycle->ON_ChangedSessionStatus();
  pump([&] { return accounts->signOuts == 1; });
  EXPECT_TRUE(lifecycle->changing());
  EXPECT_TRUE(lifecycle->ending());

  lifecycle->ON_ChangedSessionStatus();
  lifecycle->ON_ChangedSessionStatus();
  // Read while the sign-out is still held, so the two skips counted are those of the two calls
  // above; later announcements from the end itself could add more.
  const auto traces = logs.messages("SessionControllerState", engine::log::Level::INFO);
  EXPECT_EQ(std::count_if(traces.begin(), traces.end(),
                          [](const std::string& m) { return m.find("already changing session, skipping") != std::string::npos; }),
            2);

  accounts->holdSignOut->complete(true);
  settle(ending);
  EXPECT_FALSE(lifecycle->changing());
  EXPECT_FALSE(lifecycle->ending());
  EXPECT_EQ(accounts->refreshes, 1);
  EXPECT_EQ(count("SignedOutEvent"), 1u);
}

TEST_F(SessionLifecycleTest, AFailedEndClearsBothFlagsAndReachesTheCaller) {
  startSession();
  accounts->failSignOut = true;
  accounts->current.reset();
  auto ending = lifecycle->ON_ChangedSessionStatus();
  // Waits for completion without taking the result, so the error is still there to be checked.
  pump([&] { return ending.isCompleted(); });
  EXPECT_TRUE(ending.hasError());
  // A flag left set would make later status changes be skipped as in the test above, and no
  // session could start or end again.
  EXPECT_FALSE(lifecycle->changing());
  EXPECT_FALSE(lifecycle->ending());
  // The streams are dropped even though the sign-out failed.
  EXPECT_EQ(notifications->subscriptionCount(), 0u);
}

}  // namespace
}  // namespace tavrix::testing
