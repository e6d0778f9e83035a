// Single-result calls against the fake service over loopback.

#include "engine/loading/first_frame_hold.h"
#include "engine/rpc/rpc_client.h"
#include "engine/rpc/rpc_errors.h"
#include "tests/engine/rpc/rpc_test_support.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine::rpc {
namespace {

using tavrix::fake::FakeService;
using tavrix::fake::Json;
using tavrix::fake::awaitFuture;

// One run of the client's failed-call hook. The exception is kept as a pointer so that a test can
// rethrow it later and check its type; the hook's string argument is not recorded.
struct HookCall {
  CallContext context;
  std::exception_ptr error;
};

// Each test gets its own fake service and client. The tests use client_ unless they need other
// options or another address, and in that case they build a local RpcClient, mostly with the same
// recording hook.
class RpcCallTest : public ::testing::Test {
 protected:
  RpcCallTest()
      : client_(service_.address(), &serialization_, [this](const CallContext& context, std::exception_ptr error,
                                                            const std::string&) { hooks_.push_back({context, error}); }) {}

  // Waits for the future and returns a copy of its failure as an E, so the caller names the type
  // it expects. A failure of another type is not caught here: it leaves the helper and fails the
  // test. A call that succeeds ends in the runtime_error below.
  template <class E>
  static E caught(const async::Future<Json>& future) {
    try {
      awaitFuture(future);
    } catch (const E& error) {
      return error;
    }
    throw std::runtime_error("the call did not fail as expected");
  }

  // The order of these members matters. client_ is built from service_.address() and a pointer to
  // serialization_, so both must exist before it; being last, it is also destroyed first, while
  // the hooks_ that its hook appends to are still there.
  FakeService service_;
  testing::TestSerialization serialization_;
  std::vector<HookCall> hooks_;
  RpcClient client_;
};

TEST_F(RpcCallTest, SendsNamedArgumentsInOrderWithMethodLastAndYieldsTheResult) {
  Json received;
  service_.handle("tavrixStorage", "getStorageUsed", [&](const tavrix::fake::CallRequest& request) {
    received = request.arguments;
    return Json(123456);
  });
  // The keys are set in an order that is not alphabetical, so a client that sorted them would put
  // customerId first and fail the comparison of the body below.
  Json arguments;
  arguments["storageId"] = 0;
  arguments["customerId"] = 7;
  arguments["folderId"] = nullptr;

  Json result = awaitFuture(client_.callServerEndpoint("tavrixStorage", "getStorageUsed", arguments));

  EXPECT_EQ(result, Json(123456));
  ASSERT_EQ(service_.calls().size(), 1u);
  const auto& call = service_.calls().front();
  EXPECT_EQ(call.path, "/tavrixStorage");
  // A null argument is sent as null and not left out, and the method name travels in the same
  // object, after the arguments.
  EXPECT_EQ(call.body, R"({"storageId":0,"customerId":7,"folderId":null,"method":"getStorageUsed"})");
  // rfind with position 0 tests for a prefix, so parameters such as a charset may follow the media
  // type.
  EXPECT_EQ(call.contentType.rfind("application/json", 0), 0u) << call.contentType;
  EXPECT_EQ(call.contentLength, std::to_string(call.body.size()));
  EXPECT_FALSE(call.authorization.has_value());
  // The handler sees the arguments without the method entry that was in the body.
  EXPECT_EQ(received.dump(), R"({"storageId":0,"customerId":7,"folderId":null})");
  // The hook is for failed calls: a call that succeeds must not run it.
  EXPECT_TRUE(hooks_.empty());
}

TEST_F(RpcCallTest, ContentLengthCountsUtf8Bytes) {
  service_.handle("tavrixChat", "say", [](const tavrix::fake::CallRequest& request) { return request.arguments["message"]; });
  Json arguments;
  // This text has 6 characters but 9 bytes in UTF-8 (3 for "caf", 2 for the accented letter, 1 for
  // the space, 3 for the euro sign). A length counted in characters would come out 3 too small.
  arguments["message"] = "caf\u00e9 \u20ac";
  EXPECT_EQ(awaitFuture(client_.callServerEndpoint("tavrixChat", "say", arguments)), Json("caf\u00e9 \u20ac"));
  const auto& call = service_.calls().back();
  EXPECT_EQ(call.contentLength, std::to_string(call.body.size()));
}

TEST_F(RpcCallTest, AddressWithAndWithoutTrailingSlashGiveTheSameCallAddress) {
  std::string withSlash = service_.address();
  // Relies on the service's address ending in a slash, which is the character cut off here.
  std::string withoutSlash = withSlash.substr(0, withSlash.size() - 1);
  for (const auto& host : {withSlash, withoutSlash}) {
    RpcClient client(host, nullptr, nullptr);
    // The client adds the slash when it is missing, so both spellings give one host, to which
    // endpoint names can be appended directly.
    EXPECT_EQ(client.host(), withSlash);
    EXPECT_EQ(client.webSocketUrl(), "ws://127.0.0.1:" + std::to_string(service_.port()) + "/v1/websocket");
  }
  RpcClient secure("https://example.org:8443/api", nullptr, nullptr);
  // https turns into wss and the port is kept, but the host's own path is replaced: /api does not
  // appear in the socket's address.
  EXPECT_EQ(secure.webSocketUrl(), "wss://example.org:8443/v1/websocket");
}

TEST_F(RpcCallTest, TypedCallDecodesAndVoidCallSkipsTheBody) {
  service_.handle("tavrixPublicApi", "generatePassword", [](const tavrix::fake::CallRequest& request) {
    return Json(std::string(request.arguments["length"].get<std::size_t>(), 'x'));
  });
  // Answers null, which the void call below must accept as success.
  service_.handle("tavrixAdmin", "restart", [](const tavrix::fake::CallRequest&) { return Json(); });
  Json arguments;
  arguments["length"] = 6;
  // The decoder gets the parsed value here, and its result type need not be that of the answer: a
  // string of 6 characters becomes the number 6.
  auto length = client_.call<std::size_t>("tavrixPublicApi", "generatePassword", arguments,
                                          [](const Json& value) { return value.get<std::string>().size(); });
  EXPECT_EQ(awaitFuture(length), 6u);
  // The same answer handed over as its text, for a decoder that reads it itself.
  auto text = client_.callReading<std::string>("tavrixPublicApi", "generatePassword", arguments,
                                               [](std::string_view answer) { return std::string(answer); });
  // The quotes belong to the expected value, because this decoder is given the raw JSON text and
  // not the string inside it.
  EXPECT_EQ(awaitFuture(text), R"("xxxxxx")");
  auto restart = client_.callVoid("tavrixAdmin", "restart", Json::object());
  awaitFuture(restart);
  // With no arguments the method is the only entry in the body.
  EXPECT_EQ(service_.calls().back().body, R"({"method":"restart"})");
}

// A status and body for the service to fail with, and the exact text the resulting ClientError
// must carry.
struct StatusCase {
  unsigned status;
  std::string body;
  std::string message;
};

TEST_F(RpcCallTest, FailsByStatusAndRunsTheHookFirst) {
  // The message is chosen by status. For 400 the body is appended if there is one; for 403 and 500
  // the body is left out; a status without a text of its own, such as 418 or 409, quotes the body
  // after "Unknown error, data: ".
  const std::vector<StatusCase> cases = {
      {400, "missing name", "Bad request: missing name"},
      {400, "", "Bad request"},
      {401, "", "Unauthorized"},
      {403, "nope", "Forbidden"},
      {404, "", "Not found"},
      {500, "trace", "Internal server error"},
      {418, "teapot", "Unknown error, data: teapot"},
      // An envelope that does not decode to the service exception falls through to the status.
      {500, R"({"className":"TavrixException","data":{"errorType":21}})", "Internal server error"},
      {409, R"({"className":"TavrixFile","data":{}})", R"(Unknown error, data: {"className":"TavrixFile","data":{}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    service_.handle("tavrixFolderPersister", "findById",
                    [&](const tavrix::fake::CallRequest&) -> Json { throw tavrix::fake::ServiceFailure{c.status, c.body}; });
    // The cases share one client and one hook list, so the list is emptied for the count of 1
    // below to hold for this case alone.
    hooks_.clear();
    bool hookRanBeforeCaller = false;
    auto future = client_.callServerEndpoint("tavrixFolderPersister", "findById", Json::object());
    // The check runs inside the caller's own error handler, because only there does the size of
    // hooks_ show whether the hook came first. The Json returned completes the future that
    // catchError gives back; the original future still fails and is awaited next.
    future.catchError([&](std::exception_ptr) {
      hookRanBeforeCaller = hooks_.size() == 1;
      return Json();
    });
    auto error = caught<ClientError>(future);
    EXPECT_EQ(error.what(), c.message);
    EXPECT_EQ(error.status(), static_cast<int>(c.status));
    EXPECT_TRUE(hookRanBeforeCaller);
    ASSERT_EQ(hooks_.size(), 1u);
    EXPECT_EQ(hooks_[0].context.endpoint, "tavrixFolderPersister");
    EXPECT_EQ(hooks_[0].context.method, "findById");
  }
}

TEST_F(RpcCallTest, ServiceExceptionInTheBodyWinsOverTheStatus) {
  service_.handle("tavrixFilePersister", "findById", [](const tavrix::fake::CallRequest&) -> Json {
    // By its status alone a 403 would become a ClientError saying "Forbidden". The body decodes to
    // a service exception, so that is what the caller must get.
    throw tavrix::fake::ServiceFailure::exception(9, "no such file", 403);
  });
  auto future = client_.callServerEndpoint("tavrixFilePersister", "findById", Json::object());
  auto error = caught<testing::TestServiceException>(future);
  EXPECT_EQ(error.errorType(), 9);
  ASSERT_EQ(hooks_.size(), 1u);
  // The hook must be handed the service exception too. A failure of another type passes the inner
  // catch and makes EXPECT_NO_THROW fail.
  EXPECT_NO_THROW(try { std::rethrow_exception(hooks_[0].error); } catch (const testing::TestServiceException&) {});
}

TEST_F(RpcCallTest, RefusedConnectionIsRecognisedByItsErrorCode) {
  unsigned port = 0;
  {
    // Started only to be given a port. Once the block ends the service is gone and nothing listens
    // there, so connecting is refused.
    FakeService closed;
    port = closed.port();
  }
  RpcClient client("http://127.0.0.1:" + std::to_string(port), nullptr,
                   [this](const CallContext& context, std::exception_ptr error, const std::string&) {
                     hooks_.push_back({context, error});
                   });
  auto future = client.callServerEndpoint("tavrixPublicApi", "isEmpty", Json::object());
  auto error = caught<ClientError>(future);
  // No HTTP answer came, so there is no status to report and -1 stands in its place.
  EXPECT_EQ(error.status(), -1);
  // 111 is ECONNREFUSED on Linux.
  EXPECT_EQ(error.osErrorCode(), 111);
  EXPECT_TRUE(error.isConnectionRefused());
  ASSERT_EQ(hooks_.size(), 1u);
  // The address was given without a trailing slash, yet the context holds the full call address
  // with the slash in place.
  EXPECT_EQ(hooks_[0].context.url, "http://127.0.0.1:" + std::to_string(port) + "/tavrixPublicApi");
}

TEST_F(RpcCallTest, NoAnswerInTimeIsATimeOut) {
  RpcClient client(service_.address(), nullptr,
                   [this](const CallContext& context, std::exception_ptr error, const std::string&) {
                     hooks_.push_back({context, error});
                   },
                   ClientOptions{.callTimeout = async::Millis(150)});
  // The handler takes the request and never uses the reply, so the call can end only through the
  // client's limit of 150 ms.
  service_.handleAsync("tavrixAdmin", "getMaintenanceMode", [](const tavrix::fake::CallRequest&, tavrix::fake::Reply) {});
  auto future = client.callServerEndpoint("tavrixAdmin", "getMaintenanceMode", Json::object());
  // The returned copy is not needed: the call to caught already fails the test if the failure has
  // another type.
  caught<TimeoutError>(future);
  EXPECT_EQ(hooks_.size(), 1u);
}

TEST_F(RpcCallTest, OverlappingCallsAreIndependentExchanges) {
  // Replies are kept here unanswered, so all four requests must be open at the same time. A client
  // that waited for one answer before sending the next request would never get held to 4.
  std::vector<tavrix::fake::Reply> held;
  service_.handleAsync("tavrixPdfInfo", "getPageCount",
                       [&](const tavrix::fake::CallRequest&, tavrix::fake::Reply reply) { held.push_back(reply); });
  std::vector<async::Future<Json>> calls;
  for (int i = 0; i < 4; ++i) {
    Json arguments;
    arguments["fileId"] = i;
    calls.push_back(client_.callServerEndpoint("tavrixPdfInfo", "getPageCount", arguments));
  }
  ASSERT_TRUE(tavrix::fake::runLoopUntil([&] { return held.size() == 4; }, std::chrono::milliseconds(5000))) << "all four reach the service at once";
  // Answers the last request to arrive first: with four held, i = 0 answers held[3] and i = 3
  // answers held[0]. No call may depend on an earlier one having finished.
  for (std::size_t i = 0; i < held.size(); ++i) held[held.size() - 1 - i].result(Json(i));
  for (auto& call : calls) EXPECT_NO_THROW(awaitFuture(call));
}

// A program's calls made once its first frame is chosen and before that
// frame is painted go out after the painting; one made while the frame is
// still being chosen goes out at once (the choice may wait for it).
TEST_F(RpcCallTest, CallsMadeBetweenTheFirstFramesChoiceAndItsPaintingGoOutAfterThePainting) {
  int asked = 0;
  service_.handle("tavrixPublicApi", "isEmpty", [&asked](const tavrix::fake::CallRequest&) {
    ++asked;
    return Json(false);
  });
  // The three loading steps must run in this order: hold, decide, painted. Calls pass during the
  // first, wait after the second and are released by the third.
  loading::holdFirstFrameContent();
  auto choosing = client_.callServerEndpoint("tavrixPublicApi", "isEmpty", Json::object());
  EXPECT_EQ(awaitFuture(choosing), Json(false)) << "a call the choice may wait for was held";

  loading::decideFirstFrameContent();
  auto later = client_.callServerEndpoint("tavrixPublicApi", "isEmpty", Json::object());
  // The condition is never true, so the loop runs for the full 300 ms. That gives a call sent too
  // early time to reach the service and raise asked to 2.
  tavrix::fake::runLoopUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(asked, 1) << "a call went out before the first painting";
  EXPECT_FALSE(later.isCompleted());

  loading::markFirstFramePainted();
  EXPECT_EQ(awaitFuture(later), Json(false));
  EXPECT_EQ(asked, 2);
}

TEST_F(RpcCallTest, AnswerThatDoesNotDecodeFailsTheCallAndRunsTheHook) {
  // A valid JSON answer of the wrong type: parsing succeeds and only the decoder's get<bool>
  // throws.
  service_.handle("tavrixStorage", "existsById", [](const tavrix::fake::CallRequest&) { return Json("not a boolean"); });
  auto future = client_.call<bool>("tavrixStorage", "existsById", Json::object(),
                                   [](const Json& value) { return value.get<bool>(); });
  // The decoder's exception reaches the caller with its own type, not wrapped in a ClientError.
  EXPECT_THROW(awaitFuture(future), nlohmann::json::type_error);
  EXPECT_EQ(hooks_.size(), 1u);
}

TEST_F(RpcCallTest, AnswersNestedBeyondTheLimitFailTheCallAndRunTheHook) {
  // 512 levels are the deepest that may be read and 513 the first refused; 100,000 shows that
  // depth far past the limit still ends in an ordinary failure.
  struct Case {
    int depth;
    bool reads;
  } cases[] = {{512, true}, {513, false}, {100'000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    hooks_.clear();
    const std::string nested = std::string(static_cast<std::size_t>(c.depth), '[') +
                               std::string(static_cast<std::size_t>(c.depth), ']');
    service_.serveBody("/tavrixStorage", nested);
    auto future = client_.callServerEndpoint("tavrixStorage", "getStorageUsed", Json::object());
    if (c.reads) {
      // The brackets hold no whitespace, so writing the parsed value out again must give the very
      // text that was served.
      EXPECT_EQ(awaitFuture(future).dump(), nested);
      EXPECT_TRUE(hooks_.empty());
    } else {
      caught<Json::parse_error>(future);
      EXPECT_EQ(hooks_.size(), 1u);
    }
  }
}

// An answer is taken whole or not at all: one cut short on its way (its
// connection closed before the announced length) and one over the size
// limit, announced or not, fail the call with a failure that says so, and
// the failed-call hook runs.
TEST_F(RpcCallTest, AnswersCutShortOrOverTheLimitFailTheCall) {
  RpcClient client(service_.address(), nullptr,
                   [this](const CallContext& context, std::exception_ptr error, const std::string&) {
                     hooks_.push_back({context, error});
                   },
                   ClientOptions{.maxAnswerBytes = 1000});
  // Each case sets up its own answer through serve. The limit is exact and counts the quotes: 998
  // characters and 2 quotes make 1000 bytes and pass, 999 make 1001 and are refused. The cut
  // answer announces 5 bytes and sends 2.
  struct Case {
    const char* name;
    std::function<void()> serve;
    std::string text;  // in the failure; empty: the call succeeds
    // Picks which of the two failure types is expected; it has no effect on a case that succeeds.
    bool truncated;
  } cases[] = {
      {"whole", [&] { service_.serveBody("/tavrixStorage", "12345"); }, "", false},
      {"cut short", [&] { service_.serveCutBody("/tavrixStorage", "12", 5); },
       "Refused the answer of tavrixStorage.getStorageUsed: 2 bytes came where 5 were announced", true},
      {"at the limit", [&] { service_.serveBody("/tavrixStorage", "\"" + std::string(998, 'x') + "\""); }, "", false},
      {"over the limit",
       [&] { service_.serveBody("/tavrixStorage", "\"" + std::string(999, 'x') + "\""); },
       "Refused the answer of tavrixStorage.getStorageUsed: larger than the limit of 1000 bytes", false},
      {"over the limit, length unannounced",
       [&] { service_.serveBody("/tavrixStorage", "\"" + std::string(200'000, 'x') + "\"", true); },
       "Refused the answer of tavrixStorage.getStorageUsed: larger than the limit of 1000 bytes", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hooks_.clear();
    c.serve();
    auto future = client.callServerEndpoint("tavrixStorage", "getStorageUsed", Json::object());
    if (c.text.empty()) {
      EXPECT_NO_THROW(awaitFuture(future));
      EXPECT_TRUE(hooks_.empty());
      continue;
    }
    // The same future is awaited twice, here for its text and below for its type, so a completed
    // future must keep its failure.
    const std::string text = testing::failureText([&] { awaitFuture(future); });
    EXPECT_EQ(text, c.text);
    if (c.truncated) {
      caught<TruncatedBodyError>(future);
    } else {
      caught<BodyTooLargeError>(future);
    }
    EXPECT_EQ(hooks_.size(), 1u);
  }
}

TEST_F(RpcCallTest, AuthorizationHeaderComesFromTheKeyManager) {
  service_.handle("tavrixApplication", "runMode", [](const tavrix::fake::CallRequest&) { return Json("production"); });
  auto keys = std::make_shared<testing::MemoryKeyManager>();
  client_.setAuthenticationKeyManager(keys);

  // The key manager is still empty, and the call goes out without the header instead of failing.
  awaitFuture(client_.callServerEndpoint("tavrixApplication", "runMode", Json::object()));
  EXPECT_FALSE(service_.calls().back().authorization.has_value());

  // Storing the key is asynchronous, so it is awaited before the next call. The client is not told
  // of the change: it picks up the new key by itself.
  awaitFuture(keys->put("12:s3cr\u00e9t"));
  awaitFuture(client_.callServerEndpoint("tavrixApplication", "runMode", Json::object()));
  // The key is encoded as UTF-8 before base64. Its accented letter takes 2 bytes, which makes 10
  // bytes and hence 16 characters with two padding signs; as a single byte it would give 9 bytes
  // and no padding.
  EXPECT_EQ(service_.calls().back().authorization, "Basic MTI6czNjcsOpdA==");
  EXPECT_EQ(keys->toHeaderValue(std::nullopt), std::nullopt);
}

// A plain HTTP/1.1 server on loopback in a thread of its own that answers
// every request "1" and counts the connections it accepted. A server that
// keeps a connection no longer ends it without saying so: right after its
// answer (closeAfterAnswer), or only once the next request came over it,
// which it leaves unanswered (closeOnNextRequest: the request and the end
// cross each other, always).
class CountingServer {
 public:
  enum class Ending { keep, closeAfterAnswer, closeOnNextRequest };
  explicit CountingServer(Ending ending) : ending_(ending) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is left at 0, so the system picks a free one, and getsockname writes it back into
    // address. The calls must run in this order, and || stops at the first that fails.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("no listening socket");
    }
    port_ = ntohs(address.sin_port);
    // Started last, since serve() accepts on listener_ at once.
    thread_ = std::thread([this] { serve(); });
  }
  ~CountingServer() {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    // Shutting the listener down makes accept fail, which ends the loop in serve(). serve() joins
    // the answering threads before it returns, so after this join no thread uses the members any
    // longer.
    thread_.join();
  }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int connections() const { return connections_.load(); }

 private:
  void serve() {
    // Each connection gets a thread of its own, so one that is kept open does not stop others from
    // being accepted.
    for (int connection; (connection = ::accept(listener_, nullptr, nullptr)) >= 0;) {
      ++connections_;
      std::lock_guard lock(mutex_);
      open_.push_back(connection);
      answering_.emplace_back([this, connection] { answer(connection); });
    }
    // Holding the mutex while joining cannot deadlock, because answer() never takes it.
    std::lock_guard lock(mutex_);
    // The order is shut down, join, close. The shutdown wakes threads blocked in read, which would
    // otherwise never finish and keep the joins waiting.
    for (int connection : open_) ::shutdown(connection, SHUT_RDWR);
    for (auto& thread : answering_) thread.join();
    // Descriptors are closed only here, when their threads have ended. answer() merely shuts its
    // connection down, so a number in open_ cannot be reused for a new connection while it is
    // listed.
    for (int connection : open_) ::close(connection);
  }
  // Collects bytes until a whole request is there, since a read may return part of one, then
  // answers it and goes on with the same connection.
  void answer(int connection) {
    std::string pending;
    char buffer[4096];
    bool answered = false;
    for (ssize_t n; (n = ::read(connection, buffer, sizeof buffer)) > 0;) {
      pending.append(buffer, static_cast<std::size_t>(n));
      const auto head = pending.find("\r\n\r\n");
      if (head == std::string::npos) continue;
      const auto field = pending.find("Content-Length: ");
      // 16 is the length of "Content-Length: ", so stoul starts at the digits. A request without
      // the field counts as having no body.
      const std::size_t body = field == std::string::npos ? 0 : std::stoul(pending.substr(field + 16));
      // The request ends after the head, the 4 bytes of the blank line and the body. With the
      // blank line found at 100 and a body of 27 bytes, that is 131 bytes.
      if (pending.size() < head + 4 + body) continue;
      // Removes just this request; bytes of a following one stay in pending.
      pending.erase(0, head + 4 + body);
      // The first request over a connection is answered, and the second only ends it.
      if (answered && ending_ == Ending::closeOnNextRequest) break;
      const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1\r\n\r\n1";
      // The write comes first in the condition, so with closeAfterAnswer the answer is sent before
      // the loop ends.
      if (::write(connection, answer.data(), answer.size()) < 0 || ending_ == Ending::closeAfterAnswer) break;
      answered = true;
    }
    ::shutdown(connection, SHUT_RDWR);
  }

  Ending ending_;
  int listener_ = -1;
  int port_ = 0;
  // Atomic because the accepting thread counts while the test's thread reads.
  std::atomic<int> connections_{0};
  std::mutex mutex_;
  std::vector<int> open_;
  std::vector<std::thread> answering_;
  std::thread thread_;
};

// Calls one after the other go over the connection the first one opened; one
// that finds the connection closed by the server before its answer came
// still gets its answer, over a new one.
TEST(RpcCallConnections, CallsGoOverTheConnectionLeftOpenAndANewOneWhenTheServerClosedIt) {
  using Ending = CountingServer::Ending;
  // The connections expected after three calls. With closeOnNextRequest, call 1 is answered over
  // the first connection, call 2 finds it ending and is answered over a second, and call 3 finds
  // that one ending and is answered over a third.
  struct Case {
    const char* name;
    Ending ending;
    int connections;
  };
  for (const Case& c : {Case{"kept open", Ending::keep, 1}, Case{"closed after each answer", Ending::closeAfterAnswer, 3},
                        Case{"closed as the next request came", Ending::closeOnNextRequest, 3}}) {
    SCOPED_TRACE(c.name);
    CountingServer server(c.ending);
    RpcClient client(server.address(), nullptr, nullptr);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(awaitFuture(client.callServerEndpoint("tavrixStorage", "getStorageUsed", Json::object()),
                            std::chrono::seconds(10)),
                Json(1));
      // Time for a closed connection to be seen closed, or not.
      if (c.ending == Ending::closeAfterAnswer && i == 1) {
        // The pause comes only before the third call. The second follows its predecessor at once
        // and may still meet the closing connection, so both situations are tried, and either must
        // end in one new connection.
        tavrix::fake::runLoopUntil([] { return false; }, std::chrono::milliseconds(20));
      }
    }
    EXPECT_EQ(server.connections(), c.connections);
  }
}

}  // namespace
}  // namespace engine::rpc
