#pragma once

// An in-process stand-in for the Tavrix service on loopback that speaks the
// service's wire protocol. Calls are HTTP POST routed by endpoint path and
// "method", answered by the service itself (other requests by a
// SoupServer); method streams and push notifications travel over the
// WebSocket at "/v1/websocket"; the authentication module signs users in and
// out. Behaviour is registered per endpoint and method by the tests (and by
// the in-memory service that later grows on top of this).
//
// It runs on the same GLib main loop as the client under test, so every
// client call must be asynchronous.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrix::fake {

using Json = nlohmann::ordered_json;

class FakeAuth;

// The user behind a valid authorization key.
struct SignedInUser {
  std::int64_t userId = 0;
  std::int64_t keyId = 0;
  std::string userName;
  std::string email;
};

struct CallRequest {
  std::string endpoint;
  std::string method;
  Json arguments;  // the named parameters in order, without "method"
  std::optional<SignedInUser> user;
  std::optional<std::string> authorization;  // the header as received

  // The signed-in user; throws ServiceFailure (401) when the call carries no valid key.
  const SignedInUser& requireUser() const;
  // A named parameter; throws ServiceFailure (400) when it is not a whole number or a text.
  std::int64_t intArgument(const char* name) const;
  std::string textArgument(const char* name) const;
};

// The text member key of data, or an empty text when it has none.
std::string textMember(const Json& data, const char* key);

// Thrown by a handler (or passed to Reply::fail): the call is answered with
// this status and body.
struct ServiceFailure {
  unsigned status = 500;
  std::string body;

  // The service exception: status 500 and the envelope
  // {"className": "TavrixException", "data": {...}}.
  static ServiceFailure exception(int errorType, std::optional<std::string> message = std::nullopt,
                                  unsigned status = 500);
  // The envelope of a service exception, as a stream failure carries it.
  static Json exceptionEnvelope(int errorType, std::optional<std::string> message = std::nullopt);
};

// Answers a call later (an asynchronous handler); unanswered calls stay open.
class Reply {
 public:
  struct State;
  explicit Reply(std::shared_ptr<State> state) : state_(std::move(state)) {}
  void result(const Json& value) const;
  void fail(const ServiceFailure& failure) const;

 private:
  std::shared_ptr<State> state_;
};

// A request to a plain address (uploads of file bodies and the like).
struct RawRequest {
  std::string path;
  std::string method;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // in the order received

  std::optional<std::string> header(std::string_view name) const;
};

using Handler = std::function<Json(const CallRequest&)>;
// Answers a plain request with a status.
using RawHandler = std::function<unsigned(const RawRequest&)>;
using AsyncHandler = std::function<void(const CallRequest&, Reply)>;
// Answers a call with the answer's JSON text, written by the handler.
using TextHandler = std::function<std::string(const CallRequest&)>;

// One method stream that a client opened.
class ServerStream {
 public:
  struct Peer;
  ServerStream(std::weak_ptr<Peer> peer, std::string_view endpoint, std::string_view method,
               std::string_view connectionId, Json arguments, std::optional<SignedInUser> user);
  ServerStream(const ServerStream&) = delete;
  ServerStream& operator=(const ServerStream&) = delete;

  std::string_view endpoint() const { return endpoint_; }
  std::string_view method() const { return method_; }
  std::string_view connectionId() const { return connectionId_; }
  const Json& arguments() const { return arguments_; }
  const std::optional<SignedInUser>& user() const { return user_; }
  bool isOpen() const { return open_; }

  // One element: "msm" with the envelope {"className", "data"}.
  void send(std::string_view className, const Json& data);
  // The same, with the data given as its JSON text.
  void sendEncoded(std::string_view className, std::string_view dataText);
  // The method failed: "msse" with the exception's envelope; the stream ends.
  void fail(const Json& exceptionEnvelope);
  // The service ends the stream: "cmsc" with reason "done" or "error".
  void close(bool error = false);

  // Runs when the client cancels the stream or its socket goes away.
  std::function<void()> onClosed;

 private:
  friend class FakeService;
  void sendMessage(std::string_view type, Json data);
  // The answer "omsr" that tells the client the stream is open.
  void sendOpened();
  void markClosed();

  std::weak_ptr<Peer> peer_;
  // The stream's texts, in one block: the text of an element's message up
  // to its class name, {"type":"msm","data":{"en":…,"m":…,"cid":…,"o":{"className":,
  // then its key among the streams of its peer, cid ":" en ":" m.
  std::string texts_;
  // Views of texts_: the element's text up to its class name; the members
  // that name the stream ("en":…,"m":… up to cidAt_, then ,"cid":…); the key.
  std::string_view elementPrefix_;
  std::string_view names_;
  std::size_t cidAt_ = 0;
  std::string_view key_;
  // The names: views of texts_ where their JSON text holds them as they
  // are, else of a block of their own (escapedNames_).
  std::string_view endpoint_;
  std::string_view method_;
  std::string_view connectionId_;
  std::string escapedNames_;
  // The last class name sent and its JSON text (a stream's elements are
  // mostly of one class).
  std::string lastClassName_;
  std::string lastClassText_;
  Json arguments_;
  std::optional<SignedInUser> user_;
  bool open_ = true;
};

// Runs once the stream is open. A ServiceFailure thrown here fails the stream
// with the exception it carries; any other exception closes it with "error".
using StreamHandler = std::function<void(const std::shared_ptr<ServerStream>& stream)>;

struct RecordedCall {
  std::string path;
  std::string body;
  std::string contentType;
  std::optional<std::string> contentLength;
  std::optional<std::string> authorization;
};

class FakeService {
 public:
  // Listens on 127.0.0.1 on the given port (0: a free one).
  explicit FakeService(unsigned port = 0);
  ~FakeService();
  FakeService(const FakeService&) = delete;
  FakeService& operator=(const FakeService&) = delete;

  // "http://127.0.0.1:<port>/"
  std::string address() const;
  unsigned port() const { return port_; }

  void handle(std::string_view endpoint, std::string_view method, Handler handler);
  // The handler that answers a method now, or none (also for one answered
  // later through handleAsync): a test wraps it to see when it answers.
  Handler handler(std::string_view endpoint, std::string_view method) const;
  void handleAsync(std::string_view endpoint, std::string_view method, AsyncHandler handler);
  // The same as handle, for a handler that writes its answer's text itself
  // (handler() gives it as one that reads that text).
  void handleText(std::string_view endpoint, std::string_view method, TextHandler handler);
  // Answers requests to a path (such as "/upload/1") that is not an endpoint.
  void handleRaw(std::string_view path, RawHandler handler);
  // Answers any request to the path with status 200 and the bytes (a file
  // that a link of the service names); chunked: without announcing the
  // length.
  void serveBody(std::string_view path, std::string body, bool chunked = false);
  // Takes requests to the path and never answers them (until the service
  // ends): a link whose server has gone silent.
  void holdBody(std::string_view path);
  // Answers any request to the path with status 200 and a JSON body that
  // announces `announced` bytes but carries only these, written straight to
  // the connection, which then closes ("Connection: close"): an answer cut
  // short on its way.
  void serveCutBody(std::string_view path, std::string body, std::size_t announced);
  // requireSignIn: a stream opened without a valid key is refused with
  // "authenticationFailed".
  void handleStream(std::string_view endpoint, std::string_view method, StreamHandler handler,
                    bool requireSignIn = false);

  // Offers the "notifications" stream of an endpoint (the 18 endpoints of the
  // service offer it from the start).
  void addNotificationEndpoint(std::string_view endpoint);
  // Sends a push message (a JSON object whose "__className__" names its class)
  // to every open "notifications" stream of the endpoint.
  void pushNotification(std::string_view endpoint, const Json& message);
  // The same with the class named only by the envelope (the data may lack
  // "__className__").
  void pushNotification(std::string_view endpoint, std::string_view className, const Json& data);

  // What was received.
  const std::vector<RecordedCall>& calls() const { return calls_; }
  // The requests of served bodies, in order.
  const std::vector<RecordedCall>& bodyRequests() const { return bodyRequests_; }
  // Every WebSocket message received, in order, as text.
  const std::vector<std::string>& streamMessages() const { return streamMessages_; }
  std::size_t webSocketsOpened() const { return webSocketsOpened_; }
  // The close code of each WebSocket that the client closed, in order (0
  // when it went without a close frame).
  const std::vector<int>& closeCodes() const { return closeCodes_; }
  std::size_t openWebSockets() const;
  // The open streams of an endpoint and method.
  std::vector<std::shared_ptr<ServerStream>> openStreams(std::string_view endpoint = {},
                                                         std::string_view method = {}) const;

  // Drops every WebSocket from the service's side.
  void closeWebSockets();
  // Sends a raw text message (any bytes, UTF-8 or not) on every open WebSocket.
  void sendRaw(const std::string& text);
  // Sends a binary message on every open WebSocket.
  void sendBinary(const std::string& bytes);
  // Starts a text frame on every open WebSocket that announces more bytes
  // than it carries, and sends nothing more of it: the frame stalls.
  void sendStalledFrame();
  // Sends "ping" on every open WebSocket, as the service does to keep it alive.
  void sendPing();
  // Whether calls and stream messages are kept for calls() and
  // streamMessages() (on by default; a long-running service turns it off).
  void setRecording(bool record) { recording_ = record; }
  // Whether "ping" is answered with "pong".
  void setAnswerPings(bool answer) { answerPings_ = answer; }

  // Whether a call outside the authentication module that carries no valid
  // key (none, or one that a sign-out dropped) is refused with 401, as the
  // service refuses it; off by default. Each refused call's
  // "endpoint.method" is noted, in order.
  void setRefuseCallsWithoutKey(bool refuse) { refuseWithoutKey_ = refuse; }
  const std::vector<std::string>& refusedWithoutKey() const { return refusedWithoutKey_; }

  // Calls and streams that no handler scripts are answered as the service
  // answers an unknown method, and noted: when the service ends inside a
  // test, the test fails with the list, unless the test allows them (it
  // means to try what the client makes of an unknown method).
  void allowUnscriptedCalls() { allowUnscripted_ = true; }
  // "endpoint.method" of each unscripted call and stream, in order.
  const std::vector<std::string>& unscriptedCalls() const { return unscripted_; }

  FakeAuth& auth() { return *auth_; }

  struct Impl;

 private:
  struct Route {
    Handler handler;
    AsyncHandler asyncHandler;
    TextHandler textHandler;
  };
  struct StreamRoute {
    // Shared, so that a stream holds on to it cheaply while a handler
    // registers others.
    std::shared_ptr<const StreamHandler> handler;
    bool requireSignIn = false;
  };

  void answerCall(void* message, const std::string& path);
  // A call to an endpoint, answered through `now`, or later through the
  // state that `later` makes.
  void answerPost(const RecordedCall& call, const std::function<void(unsigned, const std::string&)>& now,
                  const std::function<std::shared_ptr<Reply::State>()>& later);
  void onStreamMessage(const std::shared_ptr<ServerStream::Peer>& peer, std::string_view text);
  class ClientMessage;
  void openStream(const std::shared_ptr<ServerStream::Peer>& peer, const ClientMessage& data);

  void* server_ = nullptr;
  // The socket that takes the clients' connections (GSocketService), and the
  // connections whose plain calls the service answers itself.
  void* listener_ = nullptr;
  struct PlainConnection;
  std::vector<std::shared_ptr<PlainConnection>> plainConnections_;
  unsigned port_ = 0;
  std::map<std::string, Route, std::less<>> routes_;
  std::map<std::string, StreamRoute, std::less<>> streamRoutes_;
  std::map<std::string, RawHandler, std::less<>> rawRoutes_;
  struct Body {
    std::string bytes{};
    bool chunked = false;
    bool held = false;
    std::optional<std::size_t> announced{};  // cut short: more bytes announced than sent
  };
  std::map<std::string, Body, std::less<>> bodies_;
  std::vector<std::shared_ptr<ServerStream::Peer>> peers_;
  std::vector<std::shared_ptr<Reply::State>> pendingReplies_;
  std::vector<RecordedCall> calls_;
  std::vector<RecordedCall> bodyRequests_;
  std::vector<std::string> streamMessages_;
  std::size_t webSocketsOpened_ = 0;
  std::vector<int> closeCodes_;
  bool answerPings_ = true;
  bool recording_ = true;
  bool allowUnscripted_ = false;
  bool refuseWithoutKey_ = false;
  std::vector<std::string> refusedWithoutKey_;
  std::vector<std::string> unscripted_;
  std::unique_ptr<FakeAuth> auth_;
};

}  // namespace tavrix::fake
