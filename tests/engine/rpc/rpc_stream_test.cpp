// Method streams against the fake service over loopback.

#include "engine/loading/first_frame_hold.h"
#include "engine/rpc/authentication_key_manager.h"
#include "engine/rpc/rpc_client.h"
#include "engine/rpc/rpc_errors.h"
#include "tests/engine/rpc/rpc_test_support.h"
#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::rpc {
namespace {

using tavrix::fake::FakeService;
using tavrix::fake::Json;
using tavrix::fake::runLoopUntil;
using tavrix::fake::ServerStream;

// What a listener of a stream received.
struct Collected {
  // Each value is the envelope as received, such as {"className":"TavrixFile","data":{"id":1}},
  // not the bare data, so the tests index ["data"] to reach the fields.
  std::vector<Json> values;
  // Null as long as no error was heard. A second error would replace the first, and an error alone
  // does not set `done`: a stream may report one and still go on.
  std::exception_ptr error;
  bool done = false;
  async::StreamSubscription subscription;

  // The three callbacks keep `this`, so a Collected must stay at its address once it listens.
  // Copying or moving it would leave the callbacks writing to the old object.
  void listen(const async::Stream<Json>& stream) {
    subscription = stream.listen([this](const Json& v) { values.push_back(v); },
                                 [this](std::exception_ptr e) { error = e; }, [this] { done = true; });
  }
  // Rethrows the kept error so that the catch clause matches by type, classes derived from E
  // included. Without an error, or with one of another type, the answer is false.
  template <class E>
  bool failedWith() const {
    try {
      if (error) std::rethrow_exception(error);
    } catch (const E&) {
      return true;
    } catch (...) {
    }
    return false;
  }
};

// The members' order matters: the client is built from the service's address and a pointer to the
// serialization, so both come before it. Destruction runs the other way round, and the client goes
// first.
class RpcStreamTest : public ::testing::Test {
 protected:
  FakeService service_;
  testing::TestSerialization serialization_;
  // The last argument is the hook for failed calls, left out here; the test that counts its runs
  // builds a client of its own.
  RpcClient client_{service_.address(), &serialization_, nullptr};
};

TEST_F(RpcStreamTest, TwoStreamsOpenedAtOnceShareOneSocketAndDeliverTheirValues) {
  // Filled by the handler through a reference, so it is declared outside and read only after the
  // loop has run the stream to its end.
  Json filesArguments;
  service_.handleStream("tavrixFilePersister", "findByParentId", [&](const std::shared_ptr<ServerStream>& stream) {
    filesArguments = stream->arguments();
    stream->send("TavrixFile", {{"id", 1}});
    stream->send("TavrixFile", {{"id", 2}});
    stream->close();
  });
  service_.handleStream("tavrixCustomerPersister", "find", [](const std::shared_ptr<ServerStream>& stream) {
    stream->send("TavrixCustomer", {{"id", 9}});
    stream->close();
  });
  Json arguments;
  arguments["customerId"] = 3;
  arguments["parentId"] = 5;
  Collected files;
  Collected customers;
  // Both streams are listened to before the loop runs again, so the second one is asked for while
  // the socket of the first is still being opened. It has to join that socket instead of opening
  // another.
  files.listen(client_.streamServerEndpoint("tavrixFilePersister", "findByParentId", arguments));
  customers.listen(client_.streamServerEndpoint("tavrixCustomerPersister", "find", Json::object()));

  ASSERT_TRUE(runLoopUntil([&] { return files.done && customers.done; }));
  EXPECT_EQ(service_.webSocketsOpened(), 1u);
  // Comparing the text and not the tree also checks that the arguments arrive in the order in
  // which they were set.
  EXPECT_EQ(filesArguments.dump(), R"({"customerId":3,"parentId":5})");
  ASSERT_EQ(files.values.size(), 2u);
  EXPECT_EQ(files.values[0].dump(), R"({"className":"TavrixFile","data":{"id":1}})");
  EXPECT_EQ(files.values[1]["data"]["id"], 2);
  ASSERT_EQ(customers.values.size(), 1u);
  EXPECT_FALSE(files.error);

  std::vector<std::string> cids;
  // Looks through the raw texts that the service received for the two opening messages ("omsc").
  // On a shared socket only the "cid" tells the streams apart, so the two must differ.
  for (const auto& text : service_.streamMessages()) {
    auto message = Json::parse(text);
    if (message["type"] == "omsc") cids.push_back(message["data"]["cid"]);
  }
  ASSERT_EQ(cids.size(), 2u);
  EXPECT_NE(cids[0], cids[1]);
  // With the last stream ended, the client closes the socket.
  EXPECT_TRUE(runLoopUntil([&] { return service_.openWebSockets() == 0; }));
  // The service's count of sockets and the client's own state are checked separately, since each
  // side learns of the close by itself.
  EXPECT_EQ(client_.streamConnection().state(), StreamConnection::State::closed);
}

// The opening messages of the streams that one turn opens go out together;
// more of them than one write takes go out in several, and the service reads
// them all, in order: each stream hears its own values.
TEST_F(RpcStreamTest, ManyStreamsOpenedInOneTurnEachHearTheirOwnValues) {
  service_.handleStream("tavrixFilePersister", "findByParentId", [](const std::shared_ptr<ServerStream>& stream) {
    const auto parent = stream->arguments()["parentId"].get<int>();
    // The ids carry their parent: parentId 7 gives 70 and 71, parentId 8 gives 80 and 81. No two
    // streams share an id, so a value delivered to the wrong listener shows at once.
    stream->send("TavrixFile", {{"id", parent * 10}});
    stream->send("TavrixFile", {{"id", parent * 10 + 1}});
    stream->close();
  });
  // A stream that keeps the connection open, so that the others are opened
  // on an open one.
  Collected notifications;
  notifications.listen(client_.streamServerEndpoint("tavrixEntityNotifier", "notifications", Json::object()));
  // Without this wait the streams below would be opened on a connection that is still being made,
  // which is another path than the one under test.
  ASSERT_TRUE(runLoopUntil([&] { return service_.openStreams("tavrixEntityNotifier").size() == 1; }));

  constexpr int kStreams = 600;  // some 150 KB of opening messages
  // Given its full size at once, because each element's callbacks hold its address. Growing the
  // vector during the loop below would move elements that are already listening.
  std::vector<Collected> streams(kStreams);
  // The loop does not run between these calls, so all 600 openings belong to a single turn.
  for (int i = 0; i < kStreams; ++i) {
    streams[i].listen(client_.streamServerEndpoint("tavrixFilePersister", "findByParentId",
                                                   Json{{"customerId", 3}, {"parentId", i}}));
  }
  // Ends at the first stream that is not done and looks again later; the wait is over once every
  // stream has ended.
  ASSERT_TRUE(runLoopUntil([&] {
    for (const auto& stream : streams) {
      if (!stream.done) return false;
    }
    return true;
  }));
  for (int i = 0; i < kStreams; ++i) {
    ASSERT_EQ(streams[i].values.size(), 2u) << i;
    EXPECT_EQ(streams[i].values[0]["data"]["id"], i * 10) << i;
    EXPECT_EQ(streams[i].values[1]["data"]["id"], i * 10 + 1) << i;
    EXPECT_FALSE(streams[i].error) << i;
  }
  std::vector<int> opened;
  // Reads the order of the openings from the service's side. The notifier's own opening is also an
  // "omsc", so the method name is needed to leave it out.
  for (const auto& text : service_.streamMessages()) {
    auto message = Json::parse(text);
    if (message["type"] != "omsc" || message["data"]["m"] != "findByParentId") continue;
    // The arguments travel as JSON text inside the JSON message, so they are parsed a second time
    // before parentId can be read.
    opened.push_back(Json::parse(message["data"]["args"].get<std::string>())["parentId"].get<int>());
  }
  ASSERT_EQ(opened.size(), static_cast<std::size_t>(kStreams));
  // Opening i must carry parentId i. Arrival in full but in another order would pass the checks on
  // the values and fail here.
  for (int i = 0; i < kStreams; ++i) EXPECT_EQ(opened[i], i);
  EXPECT_EQ(service_.webSocketsOpened(), 1u);
}

TEST_F(RpcStreamTest, PushNotificationsArriveAndCancellingClosesTheStreamAndTheSocket) {
  Collected notifications;
  notifications.listen(client_.streamServerEndpoint("tavrixEntityNotifier", "notifications", Json::object()));
  // The notification goes to the streams that are open when it is pushed, so the push has to wait
  // until the service has seen the opening.
  ASSERT_TRUE(runLoopUntil([&] { return service_.openStreams("tavrixEntityNotifier").size() == 1; }));

  // Two class names meet here: "__className__" names the notification's own class and becomes the
  // envelope's className, while "className" is a plain field that says which entity was created.
  // Both stay in the data.
  Json created = {{"__className__", "TavrixEntityCreated"}, {"id", 4}, {"customerId", 1}, {"className", "TavrixFile"}};
  service_.pushNotification("tavrixEntityNotifier", created);
  ASSERT_TRUE(runLoopUntil([&] { return notifications.values.size() == 1; }));
  EXPECT_EQ(notifications.values[0]["className"], "TavrixEntityCreated");
  EXPECT_EQ(notifications.values[0]["data"], created);

  // This is the only stream on the connection, so cancelling it has two results: a closing message
  // for the stream, then the end of the socket.
  notifications.subscription.cancel();
  ASSERT_TRUE(runLoopUntil([&] { return service_.openWebSockets() == 0; }));
  EXPECT_TRUE(service_.openStreams().empty());
  // The closing message must be the last thing the client sent. It is a "cmsc" with the reason
  // "done", so the service hears of the cancelling before the socket goes.
  auto last = Json::parse(service_.streamMessages().back());
  EXPECT_EQ(last["type"], "cmsc");
  EXPECT_EQ(last["data"]["cr"], "done");

  // The next stream opens a new socket.
  Collected again;
  again.listen(client_.streamServerEndpoint("tavrixServerTime", "notifications", Json::object()));
  ASSERT_TRUE(runLoopUntil([&] { return service_.openStreams("tavrixServerTime").size() == 1; }));
  // The count is of sockets opened since the start of the service, not of those open now: one for
  // the cancelled stream and one for this stream.
  EXPECT_EQ(service_.webSocketsOpened(), 2u);
}

TEST_F(RpcStreamTest, ServiceDroppingTheSocketFailsTheStreams) {
  Collected notifications;
  notifications.listen(client_.streamServerEndpoint("tavrixChat", "notifications", Json::object()));
  ASSERT_TRUE(runLoopUntil([&] { return service_.openStreams("tavrixChat").size() == 1; }));
  // Ends the connection from the service's side while the stream is still running, with no closing
  // message for the stream itself.
  service_.closeWebSockets();
  ASSERT_TRUE(runLoopUntil([&] { return notifications.done; }));
  // The stream has to end with an error as well as with done. Otherwise a lost connection would
  // look like a stream that had simply finished.
  EXPECT_TRUE(notifications.failedWith<WebSocketClosedError>());
}

TEST_F(RpcStreamTest, FailuresOfAMethodStreamDoNotRunTheFailedCallHook) {
  // Declared before the client, whose hook holds a reference to it.
  int hookRuns = 0;
  RpcClient client(service_.address(), &serialization_,
                   [&](const CallContext&, std::exception_ptr, const std::string&) { ++hookRuns; });
  // Throws before sending anything. The error type 3 lies within the 0 to 20 that the test
  // serialization accepts, so the client can decode it into a TestServiceException.
  service_.handleStream("tavrixUserGroupPersister", "find", [](const std::shared_ptr<ServerStream>&) {
    throw tavrix::fake::ServiceFailure::exception(3, "no customer");
  });
  // Fails after one value is out, with an error that is no service exception. The listener must
  // keep that value and then hear that the stream was closed with an error.
  service_.handleStream("tavrixImportDefinitionPersister", "find", [](const std::shared_ptr<ServerStream>& stream) {
    stream->send("TavrixImportDefinition", {{"id", 1}});
    throw std::runtime_error("service fault");
  });
  Collected failed;
  Collected closedWithError;
  Collected unknown;
  service_.allowUnscriptedCalls();  // the unknown method is the point
  failed.listen(client.streamServerEndpoint("tavrixUserGroupPersister", "find", Json::object()));
  closedWithError.listen(client.streamServerEndpoint("tavrixImportDefinitionPersister", "find", Json::object()));
  unknown.listen(client.streamServerEndpoint("tavrixNowhere", "find", Json::object()));
  ASSERT_TRUE(runLoopUntil([&] { return failed.done && closedWithError.done && unknown.done; }));
  // Three ways to fail, three types: the decoded service exception, a stream closed with an error,
  // and an endpoint or method that the service does not know.
  ASSERT_TRUE(failed.failedWith<testing::TestServiceException>());
  EXPECT_EQ(closedWithError.values.size(), 1u);
  EXPECT_TRUE(closedWithError.failedWith<ConnectionClosedError>());
  EXPECT_TRUE(unknown.failedWith<NotFoundError>());
  EXPECT_EQ(hookRuns, 0);
}

TEST_F(RpcStreamTest, OpeningCarriesTheKeyAndAnUnknownKeyIsRefused) {
  auto& auth = service_.auth();
  auth.addUser("Ann", "ann@example.org", "pw");
  // Starts without a key, so the sign-in call below is made unsigned; the key is put in by hand
  // after it has succeeded.
  auto keys = std::make_shared<testing::MemoryKeyManager>();
  client_.setAuthenticationKeyManager(keys);
  Json credentials;
  credentials["email"] = "ann@example.org";
  credentials["password"] = "pw";
  Json response = tavrix::fake::awaitFuture(client_.callServerEndpoint("auth.email", "authenticate", credentials));
  ASSERT_TRUE(response["success"].get<bool>());
  // The key is stored as the id, a colon and the secret part: keyId 1 with key "abc" would be
  // stored as "1:abc".
  tavrix::fake::awaitFuture(keys->put(std::to_string(response["keyId"].get<int>()) + ":" + response["key"].get<std::string>()));

  std::optional<std::string> streamUser;
  service_.handleStream("tavrixChat", "whoIsHere", [&](const std::shared_ptr<ServerStream>& stream) {
    // The user is absent when the opening signed no one in; streamUser then stays empty and the
    // comparison below fails.
    if (stream->user()) streamUser = stream->user()->email;
    stream->close();
  }, true);
  Collected signedIn;
  signedIn.listen(client_.streamServerEndpoint("tavrixChat", "whoIsHere", Json::object()));
  ASSERT_TRUE(runLoopUntil([&] { return signedIn.done; }));
  EXPECT_FALSE(signedIn.error);
  // An empty optional equals no text, so this check covers both that a user was present and that
  // it was the right one.
  EXPECT_EQ(streamUser, "ann@example.org");

  // Replaces the key in the manager without a word to the client. The next opening must carry the
  // new one, which shows that the client asks the manager again for each stream.
  tavrix::fake::awaitFuture(keys->put("99:forged"));
  Collected forged;
  forged.listen(client_.streamServerEndpoint("tavrixChat", "whoIsHere", Json::object()));
  ASSERT_TRUE(runLoopUntil([&] { return forged.done; }));
  EXPECT_TRUE(forged.failedWith<UnauthorizedError>());
}

// A key manager whose answers the test gives.
class ScriptedKeys final : public AuthenticationKeyManager {
 public:
  // Has to be set before the client asks for a key, as calling an empty std::function throws.
  std::function<async::Future<std::optional<std::string>>()> answer;
  // Counts the requests, so that a test can tell one fetch for a stream from none or several.
  int asked = 0;

  async::Future<std::optional<std::string>> get() override {
    ++asked;
    return answer();
  }
  // Storing and removing succeed at once and change nothing: what get() returns depends on
  // `answer` alone.
  async::Future<void> put(std::string) override { return async::Future<void>::value(); }
  async::Future<void> remove() override { return async::Future<void>::value(); }
};

// A key at hand opens the stream in the same turn as the listening; one
// that comes later opens it once it is there; a failed fetch (at once or
// later), or arguments that cannot be written, fail the stream without
// opening it.
TEST_F(RpcStreamTest, TheKeyAtHandOpensAtOnceAndAFailedFetchFailsTheStream) {
  auto& auth = service_.auth();
  auth.addUser("Ann", "ann@example.org", "pw");
  Json credentials;
  credentials["email"] = "ann@example.org";
  credentials["password"] = "pw";
  Json response = tavrix::fake::awaitFuture(client_.callServerEndpoint("auth.email", "authenticate", credentials));
  ASSERT_TRUE(response["success"].get<bool>());
  // The real key from a real sign-in, in the "id:key" form. The cases that succeed must show Ann
  // as the stream's user, which an invented key could not do.
  const std::string key = std::to_string(response["keyId"].get<int>()) + ":" + response["key"].get<std::string>();
  std::optional<std::string> streamUser;
  service_.handleStream("tavrixChat", "whoIsHere", [&](const std::shared_ptr<ServerStream>& stream) {
    if (stream->user()) streamUser = stream->user()->email;
    stream->close();
  }, true);

  enum class Key { atHand, later, failsAtOnce, failsLater };
  struct Case {
    const char* name;
    Key key;
    Json arguments;
    // True if the connection already counts the stream when listen() returns, before the loop has
    // had a turn.
    bool opensAtOnce;
    // A part of the error's text is enough; null means that the stream must end without an error
    // and with the user known.
    const char* failure;  // the stream's error text, or none
  };
  // In the last case the text ends in 0xC3, the first byte of a two-byte character whose second
  // byte is absent. Writing the arguments as JSON fails on it, although the key is at hand.
  const Case cases[] = {
      {"at hand", Key::atHand, Json::object(), true, nullptr},
      {"later", Key::later, Json::object(), false, nullptr},
      {"fails at once", Key::failsAtOnce, Json::object(), false, "no key store"},
      {"fails later", Key::failsLater, Json::object(), false, "no key store"},
      {"at hand, arguments no UTF-8", Key::atHand, Json{{"name", "caf\xC3"}}, false, "UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case; otherwise the user seen by an earlier case could make a later one
    // pass.
    streamUser.reset();
    auto keys = std::make_shared<ScriptedKeys>();
    async::Completer<std::optional<std::string>> coming;
    // The function refers to variables of this pass through the loop, so it may be asked only
    // during this pass. The next pass installs a manager of its own.
    keys->answer = [&]() -> async::Future<std::optional<std::string>> {
      switch (c.key) {
        case Key::atHand: return async::Future<std::optional<std::string>>::value(key);
        case Key::failsAtOnce:
          return async::Future<std::optional<std::string>>::error(std::make_exception_ptr(std::runtime_error("no key store")));
        case Key::later:
        case Key::failsLater: return coming.future();
      }
      return coming.future();
    };
    client_.setAuthenticationKeyManager(keys);

    Collected received;
    received.listen(client_.streamServerEndpoint("tavrixChat", "whoIsHere", c.arguments));
    // Checked before the loop runs: the key is asked for during listen() itself, not in a later
    // turn.
    EXPECT_EQ(keys->asked, 1);
    EXPECT_EQ(client_.streamConnection().streamCount(), c.opensAtOnce ? 1u : 0u);
    // Even a fetch that has failed already is not reported from inside listen(); the listener
    // hears of it only once the loop runs.
    EXPECT_FALSE(received.done);
    if (c.key == Key::later || c.key == Key::failsLater) {
      // Lets a turn go by with the key still outstanding. The stream must neither open without it
      // nor give up.
      tavrix::fake::runUntilLaterTurn();
      EXPECT_EQ(client_.streamConnection().streamCount(), 0u);
      EXPECT_FALSE(received.done);
      if (c.key == Key::later) {
        coming.complete(key);
      } else {
        coming.completeError(std::make_exception_ptr(std::runtime_error("no key store")));
      }
    }
    ASSERT_TRUE(runLoopUntil([&] { return received.done; }));
    // Still one: the wait for the key, its arrival and its failure all belong to the same single
    // fetch.
    EXPECT_EQ(keys->asked, 1);
    if (c.failure) {
      EXPECT_NE(testing::failureText([&] { std::rethrow_exception(received.error); }).find(c.failure), std::string::npos);
      // The handler records a user whenever an opening arrives signed, so an empty value agrees
      // with a stream that was never opened.
      EXPECT_FALSE(streamUser);
    } else {
      EXPECT_FALSE(received.error);
      EXPECT_EQ(streamUser, "ann@example.org");
    }
  }
}

TEST_F(RpcStreamTest, StreamToAnAddressWhereNobodyListensFailsToConnect) {
  // Takes a port that is free but has nobody behind it: a service is started to be given one and
  // is destroyed at the end of the block, and only its number is kept.
  unsigned port = 0;
  {
    FakeService gone;
    port = gone.port();
  }
  // Neither a serialization nor a hook is needed, since no connection is made and so no answer
  // arrives to be decoded.
  RpcClient client("http://127.0.0.1:" + std::to_string(port), nullptr, nullptr);
  Collected collected;
  collected.listen(client.streamServerEndpoint("tavrixChat", "notifications", Json::object()));
  ASSERT_TRUE(runLoopUntil([&] { return collected.done; }));
  ASSERT_TRUE(collected.failedWith<ConnectError>());
  try {
    std::rethrow_exception(collected.error);
  } catch (const ConnectError& error) {
    // 111 is the number Linux gives a refused connection (ECONNREFUSED). The system's own code has
    // to reach the caller and not only the type of the error.
    EXPECT_EQ(error.osErrorCode(), 111);
  }
}

// An "msm" for the stream `cid` of tavrixChat's notifications, nested
// `depth` levels deep in all (its value's data is arrays inside arrays).
std::string pushedAtDepth(const std::string& cid, int depth) {
  // Three levels are already taken by the message, its "data" and its "o", so depth 512 leaves 509
  // arrays. The depth must be at least 3, or the subtraction turns into a huge unsigned count.
  const auto arrays = static_cast<std::size_t>(depth - 3);
  return R"({"type":"msm","data":{"en":"tavrixChat","m":"notifications","cid":")" + cid +
         R"(","o":{"className":"int","data":)" + std::string(arrays, '[') + std::string(arrays, ']') + "}}}";
}

TEST_F(RpcStreamTest, MessagesNestedUpToTheLimitArriveAndDeeperOnesAreRefused) {
  // The limit itself, one level more, and a depth far beyond it.
  struct Case {
    int depth;
    bool arrives;
  } cases[] = {{512, true}, {513, false}, {100'000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    RpcClient client(service_.address(), &serialization_, nullptr);
    Collected notifications;
    notifications.listen(client.streamServerEndpoint("tavrixChat", "notifications", Json::object()));
    ASSERT_TRUE(runLoopUntil([&] { return service_.openStreams("tavrixChat").size() == 1; }));
    // Taken before sending, so that the message at this index is the first one the client writes
    // afterwards, whatever came earlier.
    const std::size_t received = service_.streamMessages().size();
    // The message must name the connection id of the open stream. With another id it would not be
    // a message for this listener, and its depth would not be what decides.
    service_.sendRaw(pushedAtDepth(std::string(service_.openStreams("tavrixChat")[0]->connectionId()), c.depth));
    if (c.arrives) {
      ASSERT_TRUE(runLoopUntil([&] { return notifications.values.size() == 1; }));
      // 509 is the 512 allowed levels less the three objects around the arrays; the value has to
      // come through whole, not cut at some depth.
      EXPECT_EQ(notifications.values[0]["data"].dump(), std::string(509, '[') + std::string(509, ']'));
    } else {
      ASSERT_TRUE(runLoopUntil([&] { return service_.streamMessages().size() > received; }));
      EXPECT_EQ(Json::parse(service_.streamMessages()[received])["type"], "brm");
      // An ordinary value after the refused one shows that the stream survived. It must be the
      // first value the listener gets, as the deep one was never delivered.
      service_.pushNotification("tavrixChat", "int", 5);
      ASSERT_TRUE(runLoopUntil([&] { return notifications.values.size() == 1; }));
      EXPECT_EQ(notifications.values[0]["data"], 5);
    }
    EXPECT_FALSE(notifications.done);
    notifications.subscription.cancel();
    // The cases share one service, and each waits for exactly one open stream. The old connection
    // must be gone before the next case looks for its own.
    ASSERT_TRUE(runLoopUntil([&] { return service_.openWebSockets() == 0; }));
  }
}

TEST_F(RpcStreamTest, ServicePingsAreAnswered) {
  Collected notifications;
  notifications.listen(client_.streamServerEndpoint("tavrixChat", "notifications", Json::object()));
  ASSERT_TRUE(runLoopUntil([&] { return service_.openStreams("tavrixChat").size() == 1; }));
  const std::size_t received = service_.streamMessages().size();
  service_.sendPing();
  ASSERT_TRUE(runLoopUntil([&] { return service_.streamMessages().size() > received; }));
  // Compared as text, since the answer has a fixed form, and at the index taken before the ping,
  // so that it is the very next message.
  EXPECT_EQ(service_.streamMessages()[received], R"({"type":"pong"})");
  EXPECT_FALSE(notifications.done);
}

// What the service sends that the client cannot read is answered with "brm"
// and passed over: the stream goes on; so is a message over the limit (256
// KiB here) that names no stream. What the WebSocket layer itself refuses
// (text that is no UTF-8) is answered too, and then the socket closes
// itself, with the code that says why, which fails the streams. A frame that
// stalls ends the connection on the idle time-out.
TEST_F(RpcStreamTest, UnreadableMessagesAreAnsweredAndOnlyThoseTheSocketRefusesEndTheConnection) {
  // Checks the type and a part of the text together. It rethrows the kept error, so it may be
  // called only for a stream that has one.
  auto failedWithListenError = [](const Collected& c, const std::string& text) {
    try {
      std::rethrow_exception(c.error);
    } catch (const ListenError& e) {
      return std::string(e.what()).find(text) != std::string::npos;
    } catch (...) {
    }
    return false;
  };
  struct Case {
    const char* name;
    std::function<void(FakeService&)> send;
    // Read only for the cases that end the connection. Where the connection survives, the "brm" is
    // waited for in any case.
    bool answeredWithBadRequest;
    // When the connection ends: how the streams fail, and the close code.
    std::function<bool(const Collected&)> failedAsExpected;
    // The code the service receives when the client closes: 1007 for data that does not fit its
    // type, 1000 for a normal close. It is 0 and unread where the connection stays.
    int closeCode;
  } cases[] = {
      {"binary", [](FakeService& s) { s.sendBinary(R"({"type":"ping"})"); }, true, nullptr, 0},
      {"no JSON", [](FakeService& s) { s.sendRaw("{\"type\":"); }, true, nullptr, 0},
      {"no UTF-8", [](FakeService& s) { s.sendRaw("\xF0"); }, true,
       [&](const Collected& c) { return failedWithListenError(c, "no UTF-8"); }, 1007},
      {"too large",
       [](FakeService& s) { s.sendRaw(R"({"type":"pong","data":")" + std::string(300'000, 'x') + "\"}"); }, true,
       nullptr, 0},
      {"stalled", [](FakeService& s) { s.sendStalledFrame(); }, false,
       [](const Collected& c) { return c.failedWith<IdleTimeoutError>(); }, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The short idle time lets the stalled frame run out after 300 ms. The limit is 262,144 bytes,
    // which the 300,000 characters of the "too large" case exceed.
    RpcClient client(service_.address(), &serialization_, nullptr,
                     {.streams = {.idle = async::Millis(300)}, .maxStreamMessageBytes = 256 * 1024});
    Collected notifications;
    notifications.listen(client.streamServerEndpoint("tavrixChat", "notifications", Json::object()));
    ASSERT_TRUE(runLoopUntil([&] { return service_.openStreams("tavrixChat").size() == 1; }));
    const std::size_t received = service_.streamMessages().size();
    const std::size_t closed = service_.closeCodes().size();
    c.send(service_);
    // The size is checked first, because the message at that index exists only once the client has
    // written something new.
    auto answered = [&] {
      return service_.streamMessages().size() > received &&
             Json::parse(service_.streamMessages()[received])["type"] == "brm";
    };
    // An empty function marks a case that the connection survives: the client must answer, deliver
    // the next value and end only when cancelled.
    if (!c.failedAsExpected) {
      ASSERT_TRUE(runLoopUntil(answered));
      service_.pushNotification("tavrixChat", "int", 5);
      ASSERT_TRUE(runLoopUntil([&] { return notifications.values.size() == 1; }));
      EXPECT_FALSE(notifications.done);
      notifications.subscription.cancel();
      ASSERT_TRUE(runLoopUntil([&] { return service_.openWebSockets() == 0; }));
      continue;
    }
    // Both are waited for, because the listener hears of the failure on the client's side and the
    // code is kept on the service's; either may come first.
    ASSERT_TRUE(runLoopUntil([&] { return notifications.done && service_.closeCodes().size() > closed; }));
    EXPECT_TRUE(c.failedAsExpected(notifications));
    EXPECT_TRUE(notifications.values.empty());
    // The stalled frame is the case without an answer: it never becomes a whole message that could
    // be refused.
    EXPECT_EQ(answered(), c.answeredWithBadRequest);
    EXPECT_EQ(service_.closeCodes()[closed], c.closeCode);
  }
}

// One element over the limit (a record whose name holds 300 KB, with a
// limit of 256 KiB) is left out of its stream, which hears why and goes on to
// its end with the elements after it; the connection stays, and the
// notification stream on it goes on receiving.
TEST_F(RpcStreamTest, AnElementOverTheLimitIsLeftOutAndEveryStreamGoesOn) {
  service_.handleStream("tavrixFilePersister", "findByParentId", [](const std::shared_ptr<ServerStream>& stream) {
    stream->send("TavrixFile", {{"id", 1}, {"name", "a.pdf"}});
    // The name alone is larger than the limit of 262,144 bytes, whatever the envelope adds, and it
    // stands between two small elements so that the one after it is tested too.
    stream->send("TavrixFile", {{"id", 2}, {"name", std::string(300'000, 'n')}});
    stream->send("TavrixFile", {{"id", 3}, {"name", "c.pdf"}});
    stream->close();
  });
  RpcClient client(service_.address(), &serialization_, nullptr, {.maxStreamMessageBytes = 256 * 1024});
  // A second stream on the same connection, there to show that the oversized element of the other
  // stream does not touch it.
  Collected notifications;
  notifications.listen(client.streamServerEndpoint("tavrixChat", "notifications", Json::object()));
  ASSERT_TRUE(runLoopUntil([&] { return service_.openStreams("tavrixChat").size() == 1; }));
  Collected files;
  files.listen(client.streamServerEndpoint("tavrixFilePersister", "findByParentId", Json::object()));
  ASSERT_TRUE(runLoopUntil([&] { return files.done; }));
  ASSERT_EQ(files.values.size(), 2u);
  EXPECT_EQ(files.values[0]["data"]["id"], 1);
  EXPECT_EQ(files.values[1]["data"]["id"], 3);
  // The error and the later values belong to the same stream: it is told of the element left out,
  // then receives id 3, then ends.
  ASSERT_TRUE(files.failedWith<UnreadableElementError>());
  try {
    std::rethrow_exception(files.error);
  } catch (const UnreadableElementError& e) {
    const std::string text = e.what();
    // Asks whether the text starts this way. The size is 300,000 and a little more for the
    // envelope, so only its first digits are compared.
    EXPECT_EQ(text.rfind("Unreadable stream element: The service sent a message of 300", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with(" bytes, larger than the limit of 262144 bytes")) << text;
  }
  service_.pushNotification("tavrixChat", "int", 5);
  ASSERT_TRUE(runLoopUntil([&] { return notifications.values.size() == 1; }));
  EXPECT_FALSE(notifications.done);
  EXPECT_FALSE(notifications.error);
  EXPECT_EQ(service_.webSocketsOpened(), 1u) << "one connection all along";
  // No close code means that the connection was never closed, not even after the stream with the
  // large element had ended.
  EXPECT_TRUE(service_.closeCodes().empty());
}

TEST_F(RpcStreamTest, TypedStreamDecodesEachValue) {
  service_.handleStream("tavrixDnaUtilities", "findUserIdsLinkedToDnaRecord",
                        [](const std::shared_ptr<ServerStream>& stream) {
                          stream->send("int", 7);
                          stream->send("int", 8);
                          stream->close();
                        });
  std::vector<int> ids;
  bool done = false;
  // The function at the end is given the whole envelope, such as {"className":"int","data":7}, and
  // turns it into the value that the listener sees, here 7.
  auto stream = client_.stream<int>("tavrixDnaUtilities", "findUserIdsLinkedToDnaRecord", Json::object(),
                                    [](const Json& envelope) { return envelope.at("data").get<int>(); });
  auto subscription = stream.listen([&](int id) { ids.push_back(id); }, {}, [&] { done = true; });
  ASSERT_TRUE(runLoopUntil([&] { return done; }));
  EXPECT_EQ(ids, (std::vector<int>{7, 8}));
}

// A program's streams opened once its first frame is chosen and before that
// frame is painted open after the painting; one opened while the frame is
// still being chosen opens at once (the choice may wait for it), and one
// cancelled meanwhile never opens.
TEST_F(RpcStreamTest, StreamsOpenedBetweenTheFirstFramesChoiceAndItsPaintingOpenAfterThePainting) {
  // Counts the openings that reach the service, which is what the hold must delay; the listener's
  // own values would show it only later.
  int opened = 0;
  service_.handleStream("tavrixCustomerPersister", "find", [&opened](const std::shared_ptr<ServerStream>& stream) {
    ++opened;
    stream->send("TavrixCustomer", {{"id", 9}});
    stream->close();
  });
  // The three loading calls have to come in this order: hold, decide, painted. They are free
  // functions and not tied to client_, so they act beyond this one client.
  loading::holdFirstFrameContent();
  Collected choosing;
  choosing.listen(client_.streamServerEndpoint("tavrixCustomerPersister", "find", Json::object()));
  ASSERT_TRUE(runLoopUntil([&] { return choosing.done; })) << "a stream the choice may wait for was held";

  loading::decideFirstFrameContent();
  Collected later;
  Collected cancelled;
  later.listen(client_.streamServerEndpoint("tavrixCustomerPersister", "find", Json::object()));
  cancelled.listen(client_.streamServerEndpoint("tavrixCustomerPersister", "find", Json::object()));
  // Cancelled while it is still held back, so there is nothing to close on the service and the
  // opening must simply not take place later.
  cancelled.subscription.cancel();
  // The condition is never true, so the loop runs for the full 300 ms and the result means
  // nothing. It gives a stream that wrongly opens the time to show itself.
  runLoopUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(opened, 1) << "a stream opened before the first painting";
  EXPECT_TRUE(later.values.empty());

  loading::markFirstFramePainted();
  ASSERT_TRUE(runLoopUntil([&] { return later.done; }));
  ASSERT_EQ(later.values.size(), 1u);
  EXPECT_EQ(later.values[0]["data"]["id"], 9);
  // Runs on after the painting, since the cancelled stream could still open a moment after the
  // other one.
  runLoopUntil([] { return false; }, std::chrono::milliseconds(100));
  // Two in all: the stream opened during the choice and the one released by the painting.
  EXPECT_EQ(opened, 2) << "the cancelled stream opened";
  // A cancelled listener hears nothing more, not even the end.
  EXPECT_FALSE(cancelled.done);
}

}  // namespace
}  // namespace engine::rpc
