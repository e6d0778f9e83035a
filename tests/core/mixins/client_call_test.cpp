/*
 * Follows failures from a service call to the trace log, the caller and the user. The first group
 * runs ZQClientCallMixin on virtual time, with futures and streams that fail on purpose, and reads
 * the captured log to see what was traced; one test repeats this against a fake service over
 * loopback. The second group mounts a small view tree with an event bus and text catalogues, since
 * reported errors reach the bus through the root navigator. The last tests feed service messages
 * through that bus to the maintenance, server time and mail queue models. On virtual time, work
 * that was queued happens when a test drives the scheduler, so checks come after that step.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <span>

#include "engine/async/error_text.h"
#include "app/text/text_scope.h"
#include "core/events/app_events.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/service/zq_service_state_models.h"
#include "core/translations/tavrix_text.h"
#include "protocol/messages/tavrix_mail_queue.h"
#include "protocol/messages/tavrix_maintenance_mode.h"
#include "protocol/messages/tavrix_server_time.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "engine/async/stream.h"
#include "engine/rpc/rpc_client.h"
#include "engine/rpc/rpc_errors.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/recording_backend.h"
#include "protocol/client/tavrix_service_exception.h"
#include "protocol/messages/tavrix_exception.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"

namespace tavrix {
namespace {

using engine::async::Future;
using engine::async::Millis;
using engine::log::Level;

// The message is optional because an exception without one must still be reportable; the error
// report then carries no detail.
std::exception_ptr serviceException(TavrixExceptionEnum type, std::optional<std::string> message) {
  auto model = TavrixException::create({.message = std::move(message), .errorType = type});
  return std::make_exception_ptr(TavrixServiceException(model));
}

// The texts inside the parentheses of the wrapper's trace lines.
std::vector<std::string> traced(const testing::LogCapture& logs) {
  // Cuts from the first "(" up to the last character, which is taken to be the closing ")". For
  // "f(ab)" open is 1 and the size 5, so 2 characters are kept: "ab". A line without "(" is kept
  // whole.
  std::vector<std::string> out;
  for (const auto& m : logs.messages("ZQClientCallMixin", Level::INFO)) {
    auto open = m.find('(');
    out.push_back(open == std::string::npos ? m : m.substr(open + 1, m.size() - open - 2));
  }
  return out;
}

class ClientCallTest : public ::testing::Test {
 protected:
  testing::VirtualTime time;
  testing::LogCapture logs;

  template <class T>
  T run(const Future<T>& future) {
    // Futures here make progress only while the scheduler runs, so it is drained before the result
    // is read.
    time.scheduler.runUntilIdle();
    // An EXPECT rather than an ASSERT, because gtest's fatal assertions need a function that
    // returns void. On a failed call get() rethrows, which the tests on callback failures rely on.
    EXPECT_TRUE(future.isCompleted());
    return future.get();
  }
};

ClientCallOptions<int> withMarker(std::string description, std::vector<std::exception_ptr>* seen) {
  // Answers with -1, a value none of the calls under test yields, so a result from the callback
  // can be told from an empty one. The vector is held by raw pointer and must outlive the call.
  return {.description = std::move(description), .onError = [seen](std::exception_ptr e, const std::string&) {
            seen->push_back(e);
            return Future<std::optional<int>>::value(-1);
          }};
}

TEST_F(ClientCallTest, ServiceExceptionGivesTheCallbacksMarkerAndTracesTypeAndMessage) {
  std::vector<std::exception_ptr> seen;
  auto failure = serviceException(TavrixExceptionEnum::folderNotFound, "Folder 12 is gone");
  auto result = ZQClientCallMixin::doClientCall<int>([&] { return Future<int>::error(failure); },
                                                     withMarker("findById", &seen));
  EXPECT_EQ(run(result), -1);
  ASSERT_EQ(seen.size(), 1u);
  // Two exception_ptr values are equal only when they refer to the same exception object, so this
  // shows the failure was passed on and not rebuilt.
  EXPECT_EQ(seen[0], failure);
  auto lines = traced(logs);
  // A service exception leaves three lines, the last with its type; the transport failures below
  // leave four, with the bare error text twice.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].starts_with("[RpcError] findById → ")) << lines[0];
  EXPECT_EQ(lines[1], "[UserMessage] Folder 12 is gone");
  EXPECT_EQ(lines[2], "[TavrixException] folderNotFound → Folder 12 is gone");
}

TEST_F(ClientCallTest, TransportFailuresAreTracedWithTheirUserTextAndNeverRetried) {
  struct Case {
    std::exception_ptr failure;
    const char* userText;
  } cases[] = {
      {std::make_exception_ptr(engine::rpc::InternalServerError()),
       "The server encountered an internal error. Please try again later."},
      {std::make_exception_ptr(engine::rpc::NotFoundError()), "The requested resource could not be found."},
      {std::make_exception_ptr(engine::rpc::ForbiddenError()), "You do not have permission to perform this action."},
      {std::make_exception_ptr(engine::rpc::UnauthorizedError()), "You are not authorized. Please sign in again."},
      {std::make_exception_ptr(engine::rpc::BadRequestError("x")),
       "The request was invalid. Please check your input and try again."},
      {std::make_exception_ptr(engine::rpc::ClientError("Connection refused", -1, 111)), "A network error occurred."},
  };
  for (const auto& c : cases) {
    // One capture serves the whole loop, so it is emptied first; otherwise the exact comparison
    // below would also see the lines of earlier cases.
    logs.records.clear();
    int calls = 0;
    std::vector<std::exception_ptr> seen;
    auto result = ZQClientCallMixin::doClientCall<int>(
        [&] {
          ++calls;
          return Future<int>::error(c.failure);
        },
        withMarker("findIdsByParentId", &seen));
    EXPECT_EQ(run(result), -1);
    // The count is read after the scheduler has gone idle, so a second attempt queued for later
    // would have shown up here.
    EXPECT_EQ(calls, 1);
    const std::string text = engine::async::errorText(c.failure);
    // The order is part of the check: the described error, its bare text, the sentence for the
    // user, and the bare text again. The sentence is fixed per kind of failure and does not repeat
    // the runtime's words.
    EXPECT_EQ(traced(logs), (std::vector<std::string>{"[RpcError] findIdsByParentId → " + text, text,
                                                      std::string("[UserMessage] ") + c.userText, text}));
  }
}

TEST_F(ClientCallTest, TimeOutsAndOtherFailures) {
  std::vector<std::exception_ptr> seen;
  auto timeout = std::make_exception_ptr(engine::rpc::TimeoutError("timed out"));
  EXPECT_EQ(run(ZQClientCallMixin::doClientCall<int>([&] { return Future<int>::error(timeout); }, withMarker("", &seen))),
            -1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], timeout) << "the callback receives the time-out itself";
  // The empty description leaves two spaces before the arrow. A time-out is traced in two lines,
  // without the bare error text that other transport failures add.
  EXPECT_EQ(traced(logs), (std::vector<std::string>{"[RpcError]  → timed out",
                                                    "[UserMessage] An unexpected http exception occurred."}));
  logs.records.clear();
  // Without a callback a failure gives nothing; a failure thrown while
  // starting the call is caught too.
  auto nothing = ZQClientCallMixin::doClientCall<int>([]() -> Future<int> { throw std::runtime_error("boom"); },
                                                      {.description = "insert"});
  // The empty optional is how a caller without a callback learns of the failure; the exception
  // itself does not come through.
  EXPECT_EQ(run(nothing), std::nullopt);
  EXPECT_EQ(traced(logs).back(), "[UserMessage] An unexpected error occurred.");
  EXPECT_EQ(run(ZQClientCallMixin::doClientCall<int>([] { return Future<int>::value(7); })), 7);
}

TEST_F(ClientCallTest, FailureOfTheCallbackReachesTheCaller) {
  auto result = ZQClientCallMixin::doClientCall<int>(
      [] { return Future<int>::error(std::runtime_error("x")); },
      {.onError = [](std::exception_ptr, const std::string&) -> Future<std::optional<int>> {
        throw std::logic_error("callback");
      }});
  // The wrapper guards the call but not the callback: what the callback throws becomes the failure
  // of the returned future, and get() inside run() rethrows it.
  EXPECT_THROW(run(result), std::logic_error);
}

TEST_F(ClientCallTest, AFailureHandedOnReachesItsReceiverOrElseTheCaller) {
  auto failure = std::make_exception_ptr(std::runtime_error("gone"));
  std::vector<std::exception_ptr> received;
  // Shared by the calls below, so the size of received is a running count: 1 after the first,
  // still 1 after the call without a receiver, 2 after the void call.
  auto receiver = [&](std::exception_ptr e) { received.push_back(e); };
  auto failing = [&] { return Future<int>::error(failure); };

  EXPECT_EQ(run(ZQClientCallMixin::doClientCall<int>(failing, handingFailureOn<int>("find", receiver))), std::nullopt);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], failure);
  EXPECT_EQ(traced(logs).front(), "[RpcError] find → gone") << "traced under the description before it is handed on";

  auto passed = ZQClientCallMixin::doClientCall<int>(failing, handingFailureOn<int>("find"));
  // Drained by hand so that completion is asserted first and the expected throw can come from
  // get() alone.
  time.scheduler.runUntilIdle();
  ASSERT_TRUE(passed.isCompleted());
  EXPECT_THROW(passed.get(), std::runtime_error) << "without a receiver the caller's future fails";

  auto done = ZQClientCallMixin::doClientCall<void>([&] { return Future<void>::error(failure); },
                                                    handingFailureOn<void>("delete", receiver));
  // A void call has no result to compare, so completion and the receiver's count stand in for it.
  time.scheduler.runUntilIdle();
  EXPECT_TRUE(done.isCompleted());
  EXPECT_EQ(received.size(), 2u);
  EXPECT_EQ(run(ZQClientCallMixin::doClientCall<int>([] { return Future<int>::value(3); }, handingFailureOn<int>("find", receiver))), 3);
  EXPECT_EQ(received.size(), 2u) << "a call that succeeds hands nothing on";
}

TEST_F(ClientCallTest, StreamsHandOverItemsAndSwallowTheirFailure) {
  engine::async::StreamController<int> controller;
  std::vector<int> items;
  auto done = ZQClientCallMixin::doClientStream<int>(
      [&] { return Future<engine::async::Stream<int>>::value(controller.stream()); }, "findByIds",
      [&](const int& item) {
        items.push_back(item);
        return Future<void>::value();
      });
  controller.add(1);
  controller.add(2);
  controller.add(3);
  // The error alone completes the wait. The controller is still open at that point and is closed
  // only at the end of the test.
  controller.addError(std::make_exception_ptr(engine::rpc::WebSocketClosedError()));
  time.scheduler.runUntilIdle();
  EXPECT_TRUE(done.isCompleted());
  EXPECT_EQ(items, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(traced(logs).front(), "[RpcError] findByIds → WebSocket closed");
  // Taken as a baseline after the first error, so the check below does not depend on how many
  // lines that error left.
  const auto linesAfterFirst = traced(logs).size();
  controller.add(4);
  controller.addError(std::make_exception_ptr(std::runtime_error("second")));
  time.scheduler.runUntilIdle();
  EXPECT_EQ(items, (std::vector<int>{1, 2, 3, 4})) << "later items still reach the handler";
  EXPECT_EQ(traced(logs).size(), linesAfterFirst) << "a second error changes nothing";
  controller.close();
  time.scheduler.runUntilIdle();

  engine::async::StreamController<int> empty;
  int calls = 0;
  auto emptyDone = ZQClientCallMixin::doClientStream<int>(
      [&] { return Future<engine::async::Stream<int>>::value(empty.stream()); }, "findByIds", [&](const int&) {
        ++calls;
        return Future<void>::value();
      });
  // An end without items completes the wait as well, and the handler is never called.
  empty.close();
  time.scheduler.runUntilIdle();
  EXPECT_TRUE(emptyDone.isCompleted());
  EXPECT_EQ(calls, 0);
}

// A handler that is done when it returns gets the items in order, with no
// future each; its failure is dropped and the items after it still come.
TEST_F(ClientCallTest, StreamsHandOverItemsToAHandlerWithoutResult) {
  engine::async::StreamController<int> controller;
  std::vector<int> items;
  auto done = ZQClientCallMixin::doClientStream<int>(
      [&] { return Future<engine::async::Stream<int>>::value(controller.stream()); }, "findByIds",
      [&](const int& item) {
        // Stored before the throw, so item 2 is in the list even though its handling fails.
        items.push_back(item);
        if (item == 2) throw std::runtime_error("handler");
      });
  // All items and the end are queued before the loop runs, so the failure on 2 happens with 3
  // still to come.
  controller.addAll({1, 2, 3});
  controller.close();
  time.scheduler.runUntilIdle();
  EXPECT_TRUE(done.isCompleted());
  EXPECT_EQ(items, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(traced(logs).empty()) << "a failure of the handler is not the stream's";
}

// A handler in batches gets the items that arrived together in one call,
// in order; its failure is dropped and later batches still come.
TEST_F(ClientCallTest, StreamsHandOverTheItemsOfOneDeliveryToABatchHandlerAtOnce) {
  engine::async::StreamController<int> controller;
  std::vector<std::vector<int>> batches;
  auto done = ZQClientCallMixin::doClientStream<int>(
      [&] { return Future<engine::async::Stream<int>>::value(controller.stream()); }, "findByIds",
      inBatches([&](std::span<const int> items) {
        // A span only views the items and does not own them, so they are copied out before the
        // handler returns.
        batches.emplace_back(items.begin(), items.end());
        // Only the first batch fails, after being recorded; the arrival of {4} shows that the
        // stream went on.
        if (batches.size() == 1) throw std::runtime_error("handler");
      }));
  // What counts as one delivery is one call on the controller: addAll gives a batch of three and
  // add(4) its own batch, although both are queued before the loop runs.
  controller.addAll({1, 2, 3});
  controller.add(4);
  controller.close();
  time.scheduler.runUntilIdle();
  EXPECT_TRUE(done.isCompleted());
  EXPECT_EQ(batches, (std::vector<std::vector<int>>{{1, 2, 3}, {4}}));
  EXPECT_TRUE(traced(logs).empty()) << "a failure of the handler is not the stream's";
}

// A stream that goes away without an end (its connection closed with the
// client) leaves no coroutine waiting for it: the wait ends with the stream,
// and what the wait held is released.
TEST_F(ClientCallTest, AStreamThatGoesAwayWithoutAnEndLeavesNothingWaiting) {
  auto handler = std::make_shared<int>(0);
  // A weak pointer watches the handler's state without keeping it alive, so it expires when the
  // last copy held by the wait is released.
  const std::weak_ptr<int> handlerAlive = handler;
  // Declared outside the block so that it outlives the controller and can be examined after the
  // stream is gone.
  Future<void> done;
  {
    engine::async::StreamController<int> controller;
    done = ZQClientCallMixin::doClientStream<int>(
        [&controller] { return Future<engine::async::Stream<int>>::value(controller.stream()); }, "findByIds",
        [handler](const int&) {
          ++*handler;
          return Future<void>::value();
        });
    // Drops the test's own reference. From here the copy captured by the handler is what keeps the
    // counter alive.
    handler.reset();
    controller.add(1);
    time.scheduler.runUntilIdle();
    EXPECT_FALSE(handlerAlive.expired()) << "listening";
  }
  time.scheduler.runUntilIdle();
  EXPECT_TRUE(handlerAlive.expired()) << "the stream is gone, and so is the coroutine that waited for it";
  // A stream that vanishes is not a stream that ended: the wait is released, but its future stays
  // open, so code chained to it does not run.
  EXPECT_FALSE(done.isCompleted());
}

// Over loopback: the service answers 404 and then its own exception.
TEST(ClientCallLoopbackTest, FailedCallsOfTheService) {
  // Virtual time is not used here, because the calls go over a real connection; fake::awaitFuture
  // waits for each result instead.
  testing::LogCapture logs;
  fake::FakeService service;
  service.handle("tavrixFilePersister", "findById",
                 [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure{404, ""}; });
  service.handle("tavrixFolderPersister", "findById", [](const fake::CallRequest&) -> fake::Json {
    // The type travels as a number: 10 is sent here and is traced as folderNotFound at the end of
    // the test.
    throw fake::ServiceFailure::exception(10, "Folder 3 does not exist");
  });
  engine::rpc::RpcClient client(service.address(), &TavrixSerialization::instance(), {});
  int callbacks = 0;
  // Serves both calls, so callbacks reaches 2 only if each failure passes through it once.
  auto onError = [&](std::exception_ptr, const std::string&) {
    ++callbacks;
    return Future<std::optional<nlohmann::ordered_json>>::value(nlohmann::ordered_json("marker"));
  };
  auto notFound = fake::awaitFuture(ZQClientCallMixin::doClientCall<nlohmann::ordered_json>(
      [&] { return client.callServerEndpoint("tavrixFilePersister", "findById", {{"customerId", 1}, {"id", 2}}); },
      {.description = "findById", .onError = onError}));
  EXPECT_EQ(notFound, nlohmann::ordered_json("marker"));
  auto lines = traced(logs);
  // The 404 leaves the four lines of a transport failure, while the service's own exception below
  // leaves the three of a service exception.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0].starts_with("[RpcError] findById → ")) << lines[0];
  EXPECT_EQ(lines[2], "[UserMessage] The requested resource could not be found.");

  logs.records.clear();
  auto exception = fake::awaitFuture(ZQClientCallMixin::doClientCall<nlohmann::ordered_json>(
      [&] { return client.callServerEndpoint("tavrixFolderPersister", "findById", {{"customerId", 1}, {"id", 3}}); },
      {.description = "findById", .onError = onError}));
  EXPECT_EQ(exception, nlohmann::ordered_json("marker"));
  EXPECT_EQ(callbacks, 2);
  lines = traced(logs);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "[UserMessage] Folder 3 does not exist");
  EXPECT_EQ(lines[2], "[TavrixException] folderNotFound → Folder 3 does not exist");
}

// ---- Error reporting, with the root navigator mounted under the providers ----

class ErrorReportTest : public ::testing::Test {
 protected:
  ErrorReportTest() {
    // Listens to the whole bus from the start, so a test can also show that no event came.
    sub = bus->all().listen([this](const EventPtr& e) { events.push_back(e); });
  }
  ~ErrorReportTest() override {
    // Stops listening first, then draws an empty root so the mounted tree is taken down while the
    // bus, owner and backend still exist; members are destroyed only after this body.
    sub.cancel();
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
  }
  void mount(const std::string& locale) {
    // Draws an empty tree first, so the previous one is gone before another view with the same
    // navigatorKey() is mounted. Tests can therefore call mount again to change the locale.
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
    // The provider hands out the fixture's own bus, so what is reported through the tree ends up
    // in events. The keyed box sits below both the provider and the catalogues, and so can reach
    // either.
    auto root = ZQProvider<EventBus>::make(
        {.create = [this](BuildContext&) { return bus; },
         .child = textCatalogues(locale,
                                 engine::view::SizedBox({.key = navigatorKey(), .width = 1.0, .height = 1.0}))});
    owner.setRootView(root, backend.host());
    owner.drawFrame();
  }
  template <class E>
  std::vector<std::shared_ptr<const E>> of() const {
    // Filters by dynamic type and keeps the order of arrival, which the index checks in the tests
    // depend on.
    std::vector<std::shared_ptr<const E>> out;
    for (auto& e : events) {
      if (auto typed = std::dynamic_pointer_cast<const E>(e)) out.push_back(typed);
    }
    return out;
  }

  testing::VirtualTime time;
  engine::view::RecordingBackend backend;
  // Built from backend, so it must be declared after it; members are constructed in order of
  // declaration and destroyed in reverse.
  engine::view::BuildOwner owner{backend};
  std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
  std::vector<EventPtr> events;
  engine::async::StreamSubscription sub;
};

TEST_F(ErrorReportTest, ServiceExceptionsInTheInterfaceLanguage) {
  mount("nl_NL");
  ZQErrorHandlingMixin::doReportErrorResult(serviceException(TavrixExceptionEnum::folderNotFound, "Folder 12"));
  ZQErrorHandlingMixin::doReportErrorResult(serviceException(TavrixExceptionEnum::folderNotFound, std::nullopt));
  // Runs the microtasks alone. The report waits for a later turn, so events is still empty until
  // the scheduler is drained.
  time.scheduler.flushMicrotasks();
  EXPECT_TRUE(events.empty()) << "reported on a later turn";
  time.scheduler.runUntilIdle();
  auto errors = of<SimpleErrorEvent>();
  ASSERT_EQ(errors.size(), 2u);
  // The message is chosen by error type from the catalogue of the mounted locale; the service's
  // own text becomes the detail and is not translated.
  EXPECT_EQ(errors[0]->message, "Map bestaat niet");
  EXPECT_EQ(errors[0]->detail, "Folder 12");
  EXPECT_EQ(errors[1]->detail, std::nullopt);

  mount("en_US");
  ZQErrorHandlingMixin::doReportErrorResult(serviceException(TavrixExceptionEnum::folderNotFound, "Folder 12"));
  time.scheduler.runUntilIdle();
  // The Dutch events are still in the list, so the newest one is checked with back().
  EXPECT_EQ(of<SimpleErrorEvent>().back()->message, "Folder does not exist");
}

// A call over its time-out says so, in the user's language, with the
// runtime's own words as the detail.
TEST_F(ErrorReportTest, ATimeOutIsToldOtherFailuresAreFatal) {
  mount("nl_NL");
  ZQErrorHandlingMixin::doReportErrorResult(std::make_exception_ptr(engine::rpc::TimeoutError("slow")));
  time.scheduler.runUntilIdle();
  ASSERT_EQ(of<SimpleErrorEvent>().size(), 1u);
  EXPECT_EQ(of<SimpleErrorEvent>()[0]->message, "De dienst gaf niet op tijd antwoord");
  mount("en_US");
  ZQErrorHandlingMixin::doReportErrorResult(std::make_exception_ptr(engine::rpc::TimeoutError("slow")));
  // A null exception is accepted and reports nothing: the four reports in this stretch add one
  // simple and two fatal events.
  ZQErrorHandlingMixin::doReportErrorResult(nullptr);
  ZQErrorHandlingMixin::doReportErrorResult(std::make_exception_ptr(engine::rpc::NotFoundError()), "#0 here");
  ZQErrorHandlingMixin::doReportErrorText("Week folder not found for approval");
  time.scheduler.runUntilIdle();
  const auto told = of<SimpleErrorEvent>();
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1]->message, "The service did not answer in time");
  EXPECT_EQ(told[1]->detail, "slow");
  auto fatal = of<FatalErrorEvent>();
  ASSERT_EQ(fatal.size(), 2u);
  EXPECT_EQ(fatal[0]->message, "Not found");
  // The trace passed along with the error becomes the detail of the fatal event.
  EXPECT_EQ(fatal[0]->detail, "#0 here");
  EXPECT_EQ(fatal[1]->message, "Week folder not found for approval");
  ASSERT_TRUE(fatal[1]->detail.has_value());
  // No trace is passed with a plain text, so the detail comes from the place of the call, which
  // here names the test's own class.
  EXPECT_NE(fatal[1]->detail->find("ErrorReportTest"), std::string::npos) << *fatal[1]->detail;
}

// A refusal of the service and a failure on its side are told in the
// user's language, the runtime's words as the detail, never as a fatal
// error with a place in the code.
TEST_F(ErrorReportTest, ARefusalAndAServiceFailureAreToldInTheUsersLanguage) {
  for (const auto& [locale, refused, failed] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"en_US", "Access denied", "The service could not carry this out"},
           {"nl_NL", "Toegang geweigerd", "De dienst kon dit niet uitvoeren"}}) {
    // Emptied for each locale, because the checks index from 0 and expect exactly two events.
    events.clear();
    mount(locale);
    ZQErrorHandlingMixin::doReportErrorResult(std::make_exception_ptr(engine::rpc::ForbiddenError()));
    ZQErrorHandlingMixin::doReportErrorResult(std::make_exception_ptr(engine::rpc::InternalServerError()));
    time.scheduler.runUntilIdle();
    const auto told = of<SimpleErrorEvent>();
    ASSERT_EQ(told.size(), 2u) << locale;
    EXPECT_EQ(told[0]->message, refused);
    // The detail keeps the runtime's English words in both locales; only the message follows the
    // language.
    EXPECT_EQ(told[0]->detail, "Forbidden");
    EXPECT_EQ(told[1]->message, failed);
    EXPECT_EQ(told[1]->detail, "Internal server error");
    EXPECT_TRUE(of<FatalErrorEvent>().empty()) << locale;
  }
}

TEST_F(ErrorReportTest, AsTheErrorHandlerOfAFuture) {
  mount("en_US");
  std::vector<std::string> order;
  auto handled = ZQErrorHandlingMixin::reportOnError(Future<int>::error(std::runtime_error("lost")));
  // Runs although the original future failed, so the returned future completes normally once the
  // error has been taken over.
  handled.then([&] { order.push_back("continued"); });
  auto watch = bus->on<FatalErrorEvent>().listen([&](const auto&) { order.push_back("event"); });
  time.scheduler.runUntilIdle();
  // The report goes out on a later turn, so code chained to the handled future runs before the
  // event arrives.
  EXPECT_EQ(order, (std::vector<std::string>{"continued", "event"}));
  // The listener refers to the local order vector and must be gone before that goes out of scope.
  watch.cancel();
}

TEST_F(ErrorReportTest, NothingWithoutTheRootNavigator) {
  // mount is not called, so there is no navigator to reach the bus through. The report is dropped
  // without throwing.
  ZQErrorHandlingMixin::doReportErrorText("no interface yet");
  time.scheduler.runUntilIdle();
  EXPECT_TRUE(events.empty());
}

// ---- Maintenance, server time and mail queue ----

TEST_F(ErrorReportTest, MaintenanceModeAnnouncesOnlyChanges) {
  mount("nl_NL");
  ZQMaintenanceModel model(*bus);
  int notified = 0;
  model.addListener([&] { ++notified; });
  // The model starts out of maintenance, so this is no change: no listener is called and no event
  // is fired.
  model.setMaintenance(false);
  time.scheduler.runUntilIdle();
  EXPECT_EQ(notified, 0);
  EXPECT_TRUE(events.empty());
  // A message on the bus has the same effect as calling setMaintenance, and the change is
  // announced as a warning.
  bus->fire(ServiceMessageEvent<TavrixMaintenanceMode>(TavrixMaintenanceMode::create({.maintenance = true})));
  time.scheduler.runUntilIdle();
  EXPECT_TRUE(model.maintenance());
  ASSERT_EQ(of<SimpleWarningEvent>().size(), 1u);
  EXPECT_TRUE(of<SimpleWarningEvent>()[0]->message.starts_with("Het systeem ondergaat momenteel gepland onderhoud"));
  // Already true, so it counts for nothing. Only the step back to false adds a notification, which
  // makes two in total, and it is announced as an ok event.
  model.setMaintenance(true);
  model.setMaintenance(false);
  time.scheduler.runUntilIdle();
  EXPECT_EQ(notified, 2);
  ASSERT_EQ(of<SimpleOkEvent>().size(), 1u);
  EXPECT_EQ(of<SimpleOkEvent>()[0]->message,
            "Het systeem is uit de onderhoudsmodus gehaald. U wordt geadviseerd uit te loggen en uw browsersessie te "
            "vernieuwen.");
  model.dispose();
}

TEST_F(ErrorReportTest, ServerTimeAndMailQueueKeepTheLastMessage) {
  ZQServerTimeModel serverTime(*bus);
  ZQMailQueueModel mailQueue(*bus);
  // Before a first message the models already hold a value, so get() can be read at once: a count
  // of 0 here and the local time for the clock.
  EXPECT_EQ(mailQueue.get()->count, 0);
  EXPECT_GT(serverTime.get()->time.millisecondsSinceEpoch(), 0) << "the local current time";
  int notified = 0;
  serverTime.addListener([&] { ++notified; });
  auto at = DateTime::fromMillisecondsSinceEpoch(1000, true);
  bus->fire(ServiceMessageEvent<TavrixServerTime>(TavrixServerTime::create({.time = at})));
  // The same time is sent twice on purpose: the model notifies per message and does not compare
  // contents, so the count becomes 2.
  bus->fire(ServiceMessageEvent<TavrixServerTime>(TavrixServerTime::create({.time = at})));
  bus->fire(ServiceMessageEvent<TavrixMailQueue>(TavrixMailQueue::create({.count = 4})));
  time.scheduler.runUntilIdle();
  EXPECT_EQ(notified, 2) << "equal contents, new messages";
  EXPECT_EQ(serverTime.get()->time.millisecondsSinceEpoch(), 1000);
  EXPECT_EQ(mailQueue.get()->count, 4);
  serverTime.dispose();
  mailQueue.dispose();
}

// Signed out no server time comes: the local time shown must keep going,
// once a second, until the service's clock takes over.
TEST_F(ErrorReportTest, TheLocalTimeTicksEverySecondUntilTheServersTimeComes) {
  ZQServerTimeModel serverTime(*bus);
  int notified = 0;
  serverTime.addListener([&] { ++notified; });
  // Three seconds of virtual time give ticks at 1000, 2000 and 3000 ms. No server time has arrived
  // yet, so they come from the model's own timer.
  time.scheduler.advance(engine::async::Millis(3000));
  EXPECT_EQ(notified, 3) << "a tick a second";
  bus->fire(ServiceMessageEvent<TavrixServerTime>(
      TavrixServerTime::create({.time = DateTime::fromMillisecondsSinceEpoch(5000, true)})));
  time.scheduler.runUntilIdle();
  EXPECT_EQ(notified, 4);
  // With the local timer still running the count would go to 7 and the time would move on from
  // 5000; both stay put because the first message stops it.
  time.scheduler.advance(engine::async::Millis(3000));
  EXPECT_EQ(notified, 4) << "the service's clock alone, from its first message";
  EXPECT_EQ(serverTime.get()->time.millisecondsSinceEpoch(), 5000);
  serverTime.dispose();
}

}  // namespace
}  // namespace tavrix
