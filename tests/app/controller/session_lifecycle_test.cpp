#include <gtest/gtest.h>

#include <algorithm>

#include "tests/app/controller/session_parts_fixture.h"
#include "tests/core/reactive/reactive_test_support.h"

namespace tavrix::testing {
namespace {

class SessionLifecycleTest : public SessionPartsFixture {
 public:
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
  engine::async::StreamSubscription lostSub =
      bus->on<LostConnectionEvent>().listen([this](const auto&) { lifecycle->ON_LostConnection(); });

  SessionLifecycleTest() {
    accounts->announce = [this] { lifecycle->ON_ChangedSessionStatus(); };
  }
  ~SessionLifecycleTest() override {
    lostSub.cancel();
    lifecycle->dispose();
  }

  void startSession() {
    if (!accounts->current) signIn("Anna", "anna@shop.example");
    const int runs = signInRuns;
    lifecycle->ON_ChangedSessionStatus();
    pump([&] { return openNotificationStreams() == SessionNotifications::kStreamCount && signInRuns == runs + 1; });
  }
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
  EXPECT_EQ(notifications->subscriptionCount(), SessionNotifications::kStreamCount);
  EXPECT_EQ(signInRuns, 0) << "the sign-in waits for a later turn";
  scheduler.runUntilIdle();
  EXPECT_EQ(signInRuns, 1);

  // A second announcement while the session runs starts nothing.
  lifecycle->ON_ChangedSessionStatus();
  pump([&] { return openNotificationStreams() == SessionNotifications::kStreamCount; });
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

  accounts->current = SessionAccount{.authId = 1, .userName = "Anna", .email = "anna@shop.example"};
  startSession();
  service.pushNotification("tavrixChat", chatMessage(1));
  pump([&] { return webSocketInfo.size() == 9; });
  EXPECT_EQ(webSocketInfo.back(), (std::pair<std::int64_t, std::int64_t>(1, 0)));
}

TEST_F(SessionLifecycleTest, OnlyTheLockAndNotifierStreamsCountAsNotifications) {
  startSession();
  std::int64_t expectedMessages = 0, expectedNotifications = 0;
  for (auto endpoint : SessionNotifications::subscribeOrder()) {
    const bool notification = endpoint == "tavrixEntityLocks" || endpoint == "tavrixEntityNotifier";
    EXPECT_EQ(SessionNotifications::carriesNotifications(endpoint), notification) << endpoint;
    service.pushNotification(endpoint, chatMessage(1));
    (notification ? expectedNotifications : expectedMessages) += 1;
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

TEST_F(SessionLifecycleTest, StatusChangesDuringAnEndAreSkipped) {
  LogCapture logs;
  startSession();
  accounts->holdSignOut = std::make_shared<engine::async::Completer<bool>>();
  accounts->current.reset();
  auto ending = lifecycle->ON_ChangedSessionStatus();
  pump([&] { return accounts->signOuts == 1; });
  EXPECT_TRUE(lifecycle->changing());
  EXPECT_TRUE(lifecycle->ending());

  lifecycle->ON_ChangedSessionStatus();
  lifecycle->ON_ChangedSessionStatus();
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
  pump([&] { return ending.isCompleted(); });
  EXPECT_TRUE(ending.hasError());
  EXPECT_FALSE(lifecycle->changing());
  EXPECT_FALSE(lifecycle->ending());
  EXPECT_EQ(notifications->subscriptionCount(), 0u);
}

}  // namespace
}  // namespace tavrix::testing
