#include "tests/support/fake_service/fake_service.h"

#include <gtest/gtest.h>

#include "engine/async/scheduler.h"
#include "engine/rpc/json_reading.h"
#include "tests/support/fake_service/fake_auth.h"

#include <libsoup/soup.h>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace tavrix::fake {

namespace {

// The 18 endpoints whose "notifications" stream the service offers.
constexpr std::string_view kNotificationEndpoints[] = {
    "tavrixAdmin",          "tavrixCampaign",        "tavrixChat",
    "tavrixDnaUtilities",   "tavrixEntityLocks",     "tavrixEntityNotifier",
    "tavrixFilePersister",  "tavrixFolderPersister", "tavrixFutureCalls",
    "tavrixJsonImporter",   "tavrixMachineMetrics",  "tavrixMailer",
    "tavrixQueueMetrics",   "tavrixServerTime",      "tavrixSimpleOrderProcessor",
    "tavrixSpreadsheetProcessor", "tavrixTempFile",  "tavrixUserPersister",
};

std::string routeKey(std::string_view endpoint, std::string_view method) {
  std::string key(endpoint);
  key.append("\n").append(method);
  return key;
}

std::optional<std::string> header(SoupMessageHeaders* headers, const char* name) {
  const char* value = soup_message_headers_get_one(headers, name);
  if (!value) return std::nullopt;
  return std::string(value);
}

// The text of the message {"type":T,"data":{K:V,...}} whose data holds texts
// alone, as its tree would write it, without building the tree.
std::string textsMessage(std::string_view type,
                         std::initializer_list<std::pair<std::string_view, std::string_view>> data) {
  std::string text = R"({"type":)";
  engine::rpc::appendJsonString(text, type);
  text += R"(,"data":{)";
  for (const auto& [key, value] : data) {
    if (text.back() != '{') text += ',';
    engine::rpc::appendJsonString(text, key);
    text += ':';
    engine::rpc::appendJsonString(text, value);
  }
  text += "}}";
  return text;
}

void respond(SoupServerMessage* message, unsigned status, const std::string& body) {
  soup_server_message_set_status(message, status, nullptr);
  soup_server_message_set_response(message, "application/json; charset=utf-8", SOUP_MEMORY_COPY, body.data(),
                                   body.size());
}

}  // namespace

// ---------------------------------------------------------------------------
// Failures and replies

const SignedInUser& CallRequest::requireUser() const {
  if (!user) throw ServiceFailure{SOUP_STATUS_UNAUTHORIZED, ""};
  return *user;
}

std::int64_t CallRequest::intArgument(const char* name) const {
  const Json& v = arguments.at(name);
  if (!v.is_number_integer()) throw ServiceFailure{400, std::string("Bad request: ") + name};
  return v.get<std::int64_t>();
}

std::string CallRequest::textArgument(const char* name) const {
  const Json& v = arguments.at(name);
  if (!v.is_string()) throw ServiceFailure{400, std::string("Bad request: ") + name};
  return v.get<std::string>();
}

std::string textMember(const Json& data, const char* key) {
  auto it = data.find(key);
  return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

ServiceFailure ServiceFailure::exception(int errorType, std::optional<std::string> message, unsigned status) {
  return ServiceFailure{status, exceptionEnvelope(errorType, std::move(message)).dump()};
}

Json ServiceFailure::exceptionEnvelope(int errorType, std::optional<std::string> message) {
  Json data;
  data["__className__"] = "TavrixException";
  if (message) data["message"] = *message;
  data["errorType"] = errorType;
  Json envelope;
  envelope["className"] = "TavrixException";
  envelope["data"] = std::move(data);
  return envelope;
}

struct Reply::State {
  SoupServerMessage* message = nullptr;
  bool answered = false;

  ~State() {
    if (message) g_object_unref(message);
  }
  void answer(unsigned status, const std::string& body) {
    if (answered || !message) return;
    answered = true;
    respond(message, status, body);
    soup_server_message_unpause(message);
  }
};

void Reply::result(const Json& value) const { state_->answer(SOUP_STATUS_OK, value.dump()); }
void Reply::fail(const ServiceFailure& failure) const { state_->answer(failure.status, failure.body); }

// ---------------------------------------------------------------------------
// Streams

struct ServerStream::Peer {
  SoupWebsocketConnection* connection = nullptr;
  gulong messageHandler = 0;
  gulong closedHandler = 0;
  FakeService* service = nullptr;
  std::map<std::string, std::shared_ptr<ServerStream>> streams;  // by cid ":" en ":" m
  // The frames are written by the peer itself, not queued in libsoup, which
  // writes one frame per write: the frames of one turn of the loop (the
  // answers to every stream that one read of the socket opened, with what
  // their handlers sent at once) go out together at its end, and what the
  // socket does not take yet waits for it to become writable, so that the
  // service never blocks its loop.
  std::string outgoing;
  GSource* turnEnd = nullptr;
  GSource* writing = nullptr;

  bool isOpen() const {
    return connection && soup_websocket_connection_get_state(connection) == SOUP_WEBSOCKET_STATE_OPEN;
  }

  void send(const std::string& text, SoupWebsocketDataType type = SOUP_WEBSOCKET_DATA_TEXT) {
    if (!isOpen()) return;
    appendFrame(type == SOUP_WEBSOCKET_DATA_TEXT ? '\x81' : '\x82', text.size(), text);
    flushAtEndOfTurn();
  }

  // Text that need not be UTF-8 (libsoup's own sending would refuse it).
  void sendUnchecked(const std::string& text) { send(text); }

  // A text frame that announces `length` bytes of payload and carries
  // `payload` (a frame that stalls when it carries less).
  void writeFrame(std::uint64_t length, const std::string& payload) {
    appendFrame('\x81', length, payload);
    flush();
  }

  // A final unmasked frame, as a server sends it.
  void appendFrame(char opcode, std::uint64_t length, const std::string& payload) {
    appendHeader(opcode, length);
    outgoing += payload;
  }

  // A text frame whose payload is the pieces one after the other, written
  // straight into what goes out.
  void sendPieces(std::initializer_list<std::string_view> pieces) {
    if (!isOpen()) return;
    std::size_t length = 0;
    for (auto piece : pieces) length += piece.size();
    outgoing.reserve(outgoing.size() + length + 10);
    appendHeader('\x81', length);
    for (auto piece : pieces) outgoing += piece;
    flushAtEndOfTurn();
  }

  // Writes what was sent once the loop has handled the events of this turn:
  // a source of high priority runs before the loop's next event.
  void flushAtEndOfTurn() {
    if (turnEnd || writing) return;
    turnEnd = g_idle_source_new();
    g_source_set_priority(turnEnd, G_PRIORITY_HIGH);
    GSourceFunc ended = [](gpointer data) -> gboolean {
      auto* peer = static_cast<Peer*>(data);
      g_source_unref(std::exchange(peer->turnEnd, nullptr));
      peer->flush();
      return G_SOURCE_REMOVE;
    };
    g_source_set_callback(turnEnd, ended, this, nullptr);
    g_source_attach(turnEnd, nullptr);
  }

  void appendHeader(char opcode, std::uint64_t length) {
    outgoing += opcode;
    int lengthBytes = 0;
    if (length < 126) {
      outgoing += static_cast<char>(length);
    } else if (length <= 0xFFFF) {
      outgoing += static_cast<char>(126);
      lengthBytes = 2;
    } else {
      outgoing += static_cast<char>(127);
      lengthBytes = 8;
    }
    for (int i = lengthBytes - 1; i >= 0; --i) outgoing += static_cast<char>((length >> (8 * i)) & 0xFF);
  }

  GPollableOutputStream* output() const {
    return G_POLLABLE_OUTPUT_STREAM(g_io_stream_get_output_stream(soup_websocket_connection_get_io_stream(connection)));
  }

  // Writes what the socket takes now; the rest once it is writable.
  void flush() {
    if (writing || outgoing.empty() || !connection) return;
    std::size_t written = 0;
    while (written < outgoing.size()) {
      GError* error = nullptr;
      const gssize n = g_pollable_output_stream_write_nonblocking(output(), outgoing.data() + written,
                                                                  outgoing.size() - written, nullptr, &error);
      if (n > 0) {
        written += static_cast<std::size_t>(n);
        continue;
      }
      const bool later = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK);
      if (error) g_error_free(error);
      if (!later) {
        outgoing.clear();  // the connection has gone
        return;
      }
      outgoing.erase(0, written);
      writing = g_pollable_output_stream_create_source(output(), nullptr);
      GPollableSourceFunc writable = [](GObject*, gpointer data) -> gboolean {
        auto* peer = static_cast<Peer*>(data);
        GSource* source = std::exchange(peer->writing, nullptr);
        peer->flush();
        g_source_unref(source);
        return G_SOURCE_REMOVE;
      };
      g_source_set_callback(writing, G_SOURCE_FUNC(writable), this, nullptr);
      g_source_attach(writing, nullptr);
      return;
    }
    outgoing.clear();
  }

  // Before libsoup writes a frame of its own (the closing one): whatever
  // waits goes first.
  void finishWrites() {
    stopWaiting();
    if (!outgoing.empty() && connection) {
      g_output_stream_write_all(G_OUTPUT_STREAM(output()), outgoing.data(), outgoing.size(), nullptr, nullptr,
                                nullptr);
    }
    outgoing.clear();
  }

  void stopWaiting() {
    for (GSource** source : {&turnEnd, &writing}) {
      if (!*source) continue;
      g_source_destroy(*source);
      g_source_unref(std::exchange(*source, nullptr));
    }
  }

  void close() {
    if (!connection || soup_websocket_connection_get_state(connection) != SOUP_WEBSOCKET_STATE_OPEN) return;
    finishWrites();
    soup_websocket_connection_close(connection, SOUP_WEBSOCKET_CLOSE_GOING_AWAY, nullptr);
  }

  void release() {
    stopWaiting();
    outgoing.clear();
    auto open = std::move(streams);
    streams.clear();
    for (auto& [key, stream] : open) stream->markClosed();
    if (!connection) return;
    g_signal_handler_disconnect(connection, messageHandler);
    g_signal_handler_disconnect(connection, closedHandler);
    g_object_unref(connection);
    connection = nullptr;
  }
};

ServerStream::ServerStream(std::weak_ptr<Peer> peer, std::string endpoint, std::string method,
                           std::string connectionId, Json arguments, std::optional<SignedInUser> user)
    : peer_(std::move(peer)),
      endpoint_(std::move(endpoint)),
      method_(std::move(method)),
      connectionId_(std::move(connectionId)),
      arguments_(std::move(arguments)),
      user_(std::move(user)) {}

void ServerStream::sendMessage(std::string_view type, Json data) {
  auto peer = peer_.lock();
  if (!peer || !open_) return;
  Json message;
  message["type"] = type;
  message["data"] = std::move(data);
  peer->send(message.dump());
}

void ServerStream::send(std::string_view className, const Json& value) { sendEncoded(className, value.dump()); }

void ServerStream::sendEncoded(std::string_view className, std::string_view valueText) {
  auto peer = peer_.lock();
  if (!peer || !open_) return;
  // The text that the message's tree gives, without building the tree.
  if (elementPrefix_.empty()) {
    elementPrefix_ = R"({"type":"msm","data":{"en":)";
    engine::rpc::appendJsonString(elementPrefix_, endpoint_);
    elementPrefix_ += R"(,"m":)";
    engine::rpc::appendJsonString(elementPrefix_, method_);
    elementPrefix_ += R"(,"cid":)";
    engine::rpc::appendJsonString(elementPrefix_, connectionId_);
    elementPrefix_ += R"(,"o":{"className":)";
  }
  if (lastClassText_.empty() || className != lastClassName_) {
    lastClassName_ = className;
    lastClassText_.clear();
    engine::rpc::appendJsonString(lastClassText_, className);
  }
  peer->sendPieces({elementPrefix_, lastClassText_, R"(,"data":)", valueText, "}}}"});
}

void ServerStream::fail(const Json& exceptionEnvelope) {
  Json data;
  data["en"] = endpoint_;
  data["m"] = method_;
  data["cid"] = connectionId_;
  data["ex"] = exceptionEnvelope;
  sendMessage("msse", std::move(data));
  if (auto peer = peer_.lock()) peer->streams.erase(connectionId_ + ":" + endpoint_ + ":" + method_);
  markClosed();
}

void ServerStream::close(bool error) {
  // The text that the message's tree gives, without building the tree.
  if (auto peer = peer_.lock(); peer && open_) {
    peer->send(textsMessage(
        "cmsc", {{"en", endpoint_}, {"m", method_}, {"cid", connectionId_}, {"cr", error ? "error" : "done"}}));
  }
  if (auto peer = peer_.lock()) peer->streams.erase(connectionId_ + ":" + endpoint_ + ":" + method_);
  markClosed();
}

void ServerStream::markClosed() {
  if (!open_) return;
  open_ = false;
  if (onClosed) {
    auto callback = std::move(onClosed);
    onClosed = nullptr;
    callback();
  }
}

namespace {

std::shared_ptr<ServerStream::Peer> findPeer(std::vector<std::shared_ptr<ServerStream::Peer>>& peers,
                                             ServerStream::Peer* raw) {
  for (auto& peer : peers) {
    if (peer.get() == raw) return peer;
  }
  return nullptr;
}

void onPeerMessage(SoupWebsocketConnection*, gint, GBytes* message, gpointer data);
void onPeerClosed(SoupWebsocketConnection*, gpointer data);

}  // namespace

struct FakeService::Impl {
  static void request(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self) {
    auto* service = static_cast<FakeService*>(self);
    std::string route = path ? path : "/";
    engine::async::Scheduler::current().runCallback([&] { service->answerCall(message, route); });
  }

  static void webSocket(SoupServer*, SoupServerMessage*, const char*, SoupWebsocketConnection* connection,
                        gpointer self) {
    auto* service = static_cast<FakeService*>(self);
    auto peer = std::make_shared<ServerStream::Peer>();
    peer->service = service;
    peer->connection = static_cast<SoupWebsocketConnection*>(g_object_ref(connection));
    soup_websocket_connection_set_max_incoming_payload_size(peer->connection, 0);
    peer->messageHandler = g_signal_connect(peer->connection, "message", G_CALLBACK(onPeerMessage), peer.get());
    peer->closedHandler = g_signal_connect(peer->connection, "closed", G_CALLBACK(onPeerClosed), peer.get());
    service->peers_.push_back(peer);
    ++service->webSocketsOpened_;
  }

  static void message(ServerStream::Peer* raw, const std::string& text) {
    FakeService* service = raw->service;
    auto peer = findPeer(service->peers_, raw);
    if (!peer) return;
    engine::async::Scheduler::current().runCallback([&] { service->onStreamMessage(peer, text); });
  }
  static void closed(ServerStream::Peer* raw) {
    FakeService* service = raw->service;
    auto peer = findPeer(service->peers_, raw);
    if (!peer) return;
    service->closeCodes_.push_back(soup_websocket_connection_get_close_code(peer->connection));
    std::erase(service->peers_, peer);
    engine::async::Scheduler::current().runCallback([&] { peer->release(); });
  }
};


// ---------------------------------------------------------------------------
// The service

FakeService::FakeService(unsigned port) {
  SoupServer* server = soup_server_new(nullptr, nullptr);
  server_ = server;
  GError* error = nullptr;
  if (!soup_server_listen_local(server, port, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
    std::string message = error ? error->message : "listen failed";
    if (error) g_error_free(error);
    g_object_unref(server);
    server_ = nullptr;
    throw std::runtime_error("The fake service cannot listen: " + message);
  }
  GSList* uris = soup_server_get_uris(server);
  port_ = uris ? static_cast<unsigned>(g_uri_get_port(static_cast<GUri*>(uris->data))) : port;
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));

  soup_server_add_handler(server, nullptr, &Impl::request, this, nullptr);
  soup_server_add_websocket_handler(server, "/v1/websocket", nullptr, nullptr, &Impl::webSocket, this, nullptr);
  for (auto endpoint : kNotificationEndpoints) addNotificationEndpoint(endpoint);
  auth_ = std::make_unique<FakeAuth>(*this);
}

FakeService::~FakeService() {
  if (!allowUnscripted_ && !unscripted_.empty() && ::testing::UnitTest::GetInstance()->current_test_info() != nullptr) {
    std::string list;
    for (const auto& call : unscripted_) list += (list.empty() ? "" : ", ") + call;
    ADD_FAILURE() << "calls that no handler scripts reached the fake service: " << list
                  << " (script them with handle(), or allowUnscriptedCalls() when the test means it)";
  }
  for (auto& peer : peers_) {
    peer->close();
    peer->release();
  }
  peers_.clear();
  for (auto& reply : pendingReplies_) reply->answer(SOUP_STATUS_SERVICE_UNAVAILABLE, "");
  pendingReplies_.clear();
  if (server_) {
    soup_server_disconnect(static_cast<SoupServer*>(server_));
    g_object_unref(static_cast<SoupServer*>(server_));
  }
}

std::string FakeService::address() const {
  char text[64];
  g_snprintf(text, sizeof text, "http://127.0.0.1:%u/", port_);
  return text;
}

void FakeService::handle(std::string_view endpoint, std::string_view method, Handler handler) {
  routes_[routeKey(endpoint, method)] = Route{std::move(handler), nullptr};
}

Handler FakeService::handler(std::string_view endpoint, std::string_view method) const {
  auto route = routes_.find(routeKey(endpoint, method));
  return route == routes_.end() ? Handler{} : route->second.handler;
}

void FakeService::handleAsync(std::string_view endpoint, std::string_view method, AsyncHandler handler) {
  routes_[routeKey(endpoint, method)] = Route{nullptr, std::move(handler)};
}

void FakeService::handleRaw(std::string_view path, RawHandler handler) {
  rawRoutes_[std::string(path)] = std::move(handler);
}

void FakeService::serveBody(std::string_view path, std::string body, bool chunked) {
  bodies_[std::string(path)] = Body{.bytes = std::move(body), .chunked = chunked};
}

void FakeService::serveCutBody(std::string_view path, std::string body, std::size_t announced) {
  bodies_[std::string(path)] = Body{.bytes = std::move(body), .announced = announced};
}

void FakeService::holdBody(std::string_view path) { bodies_[std::string(path)] = Body{.held = true}; }

std::optional<std::string> RawRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (g_ascii_strcasecmp(key.c_str(), std::string(name).c_str()) == 0) return value;
  }
  return std::nullopt;
}

void FakeService::handleStream(std::string_view endpoint, std::string_view method, StreamHandler handler,
                               bool requireSignIn) {
  streamRoutes_[routeKey(endpoint, method)] = StreamRoute{std::move(handler), requireSignIn};
}

void FakeService::addNotificationEndpoint(std::string_view endpoint) {
  handleStream(endpoint, "notifications", [](const std::shared_ptr<ServerStream>&) {});
}

void FakeService::pushNotification(std::string_view endpoint, const Json& message) {
  pushNotification(endpoint, textMember(message, "__className__"), message);
}

void FakeService::pushNotification(std::string_view endpoint, std::string_view className, const Json& data) {
  for (auto& stream : openStreams(endpoint, "notifications")) stream->send(className, data);
}

std::size_t FakeService::openWebSockets() const {
  return static_cast<std::size_t>(std::count_if(peers_.begin(), peers_.end(), [](const auto& peer) {
    return peer->connection != nullptr;
  }));
}

std::vector<std::shared_ptr<ServerStream>> FakeService::openStreams(std::string_view endpoint,
                                                                    std::string_view method) const {
  std::vector<std::shared_ptr<ServerStream>> found;
  for (const auto& peer : peers_) {
    for (const auto& [key, stream] : peer->streams) {
      if (!stream->isOpen()) continue;
      if (!endpoint.empty() && stream->endpoint() != endpoint) continue;
      if (!method.empty() && stream->method() != method) continue;
      found.push_back(stream);
    }
  }
  return found;
}

void FakeService::closeWebSockets() {
  auto peers = std::move(peers_);
  peers_.clear();
  for (auto& peer : peers) {
    peer->close();
    peer->release();
  }
}

void FakeService::sendRaw(const std::string& text) {
  for (auto& peer : peers_) peer->sendUnchecked(text);
}

void FakeService::sendBinary(const std::string& bytes) {
  for (auto& peer : peers_) peer->send(bytes, SOUP_WEBSOCKET_DATA_BINARY);
}

void FakeService::sendStalledFrame() {
  for (auto& peer : peers_) {
    if (peer->isOpen()) peer->writeFrame(1000, R"({"type":"ping")");
  }
}

void FakeService::sendPing() {
  for (auto& peer : peers_) peer->send(R"({"type":"ping"})");
}

void FakeService::answerCall(void* rawMessage, const std::string& path) {
  auto* message = static_cast<SoupServerMessage*>(rawMessage);
  SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
  SoupMessageBody* requestBody = soup_server_message_get_request_body(message);
  GBytes* bytes = soup_message_body_flatten(requestBody);
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  RecordedCall recorded{path, std::string(data ? data : "", size), header(headers, "Content-Type").value_or(""),
                        header(headers, "Content-Length"), header(headers, "authorization")};
  g_bytes_unref(bytes);

  if (auto served = bodies_.find(path); served != bodies_.end()) {
    if (recording_) bodyRequests_.push_back(recorded);
    const auto& body = served->second;
    if (body.held) {
      auto state = std::make_shared<Reply::State>();
      state->message = static_cast<SoupServerMessage*>(g_object_ref(message));
      soup_server_message_pause(message);
      pendingReplies_.push_back(state);
      return;
    }
    if (body.announced) {
      GIOStream* connection = soup_server_message_steal_connection(message);
      const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                 std::to_string(*body.announced) + "\r\nConnection: close\r\n\r\n" + body.bytes;
      g_output_stream_write_all(g_io_stream_get_output_stream(connection), answer.data(), answer.size(), nullptr,
                                nullptr, nullptr);
      g_io_stream_close(connection, nullptr, nullptr);
      g_object_unref(connection);
      return;
    }
    soup_server_message_set_status(message, 200, nullptr);
    if (body.chunked) {
      SoupMessageHeaders* answer = soup_server_message_get_response_headers(message);
      soup_message_headers_set_encoding(answer, SOUP_ENCODING_CHUNKED);
      soup_message_headers_set_content_type(answer, "application/octet-stream", nullptr);
      soup_message_body_append(soup_server_message_get_response_body(message), SOUP_MEMORY_COPY, body.bytes.data(),
                               body.bytes.size());
      soup_message_body_complete(soup_server_message_get_response_body(message));
    } else {
      soup_server_message_set_response(message, "application/octet-stream", SOUP_MEMORY_COPY, body.bytes.data(),
                                       body.bytes.size());
    }
    return;
  }
  if (auto raw = rawRoutes_.find(path); raw != rawRoutes_.end()) {
    RawRequest request{path, soup_server_message_get_method(message), recorded.body, {}};
    soup_message_headers_foreach(
        headers,
        [](const char* name, const char* value, gpointer target) {
          static_cast<RawRequest*>(target)->headers.emplace_back(name, value);
        },
        &request);
    auto handler = raw->second;
    respond(message, handler(request), "");
    return;
  }
  if (recording_) calls_.push_back(recorded);

  if (std::string_view(soup_server_message_get_method(message)) != SOUP_METHOD_POST) {
    respond(message, SOUP_STATUS_METHOD_NOT_ALLOWED, "");
    return;
  }
  auto body = Json::parse(recorded.body, nullptr, false);
  if (body.is_discarded() || !body.is_object() || !body.contains("method") || !body["method"].is_string()) {
    respond(message, SOUP_STATUS_BAD_REQUEST, "Malformed call");
    return;
  }
  CallRequest request;
  request.endpoint = path.size() > 1 ? path.substr(1) : std::string();
  request.method = body["method"].get<std::string>();
  body.erase("method");
  request.arguments = std::move(body);
  request.authorization = recorded.authorization;
  request.user = auth_->userForAuthorization(recorded.authorization);

  auto route = routes_.find(routeKey(request.endpoint, request.method));
  if (route == routes_.end()) {
    unscripted_.push_back(request.endpoint + "." + request.method);
    respond(message, SOUP_STATUS_NOT_FOUND, "");
    return;
  }
  if (route->second.asyncHandler) {
    auto state = std::make_shared<Reply::State>();
    state->message = static_cast<SoupServerMessage*>(g_object_ref(message));
    soup_server_message_pause(message);
    pendingReplies_.push_back(state);
    auto handler = route->second.asyncHandler;
    try {
      handler(request, Reply(state));
    } catch (const ServiceFailure& failure) {
      state->answer(failure.status, failure.body);
    }
    std::erase_if(pendingReplies_, [](const auto& reply) { return reply->answered; });
    return;
  }
  auto handler = route->second.handler;
  try {
    respond(message, SOUP_STATUS_OK, handler(request).dump());
  } catch (const ServiceFailure& failure) {
    respond(message, failure.status, failure.body);
  } catch (const std::exception& error) {
    respond(message, SOUP_STATUS_INTERNAL_SERVER_ERROR, error.what());
  }
}

namespace {

void onPeerMessage(SoupWebsocketConnection*, gint, GBytes* message, gpointer data) {
  gsize size = 0;
  const auto* bytes = static_cast<const char*>(g_bytes_get_data(message, &size));
  FakeService::Impl::message(static_cast<ServerStream::Peer*>(data), std::string(bytes ? bytes : "", size));
}

void onPeerClosed(SoupWebsocketConnection*, gpointer data) {
  FakeService::Impl::closed(static_cast<ServerStream::Peer*>(data));
}

// A stream message's text as a tree, read by the client's fast reader;
// discarded when it is no JSON.
Json messageTree(std::string_view text) {
  try {
    engine::rpc::JsonTreeReader tree;
    engine::rpc::readJson(text, tree);
    return tree.take();
  } catch (const nlohmann::json::exception&) {
    return Json(Json::value_t::discarded);
  }
}

}  // namespace

// What the service reads of a message from the client: its type and the
// texts of its data, as a tree of it would give them (a member that is no
// text reads as empty, and the last of a repeated key counts), read straight
// from the text; the arguments stay text until a stream is opened with them.
// Its texts keep their room from one message to the next.
class FakeService::ClientMessage final : public engine::rpc::EventReader {
 public:
  enum class Data { absent, object, other };

  std::string type;
  Data data = Data::absent;
  std::string endpoint;      // "en"
  std::string method;        // "m"
  std::string connectionId;  // "cid"
  std::string arguments;     // "args"
  std::optional<std::string> authorization;  // "auth", when it is a text

  // False when the text is no JSON object.
  bool read(std::string_view text) {
    type.clear();
    data = Data::absent;
    endpoint.clear();
    method.clear();
    connectionId.clear();
    arguments.clear();
    authorization.reset();
    depth_ = 0;
    object_ = false;
    stopPassing();
    try {
      engine::rpc::readJson(text, *this);
    } catch (const nlohmann::json::exception&) {
      return false;
    }
    return object_;
  }

 protected:
  void read(const engine::rpc::JsonEvent& event) override {
    using Kind = engine::rpc::JsonEvent::Kind;
    if (depth_ == 0) {
      // The message itself.
      object_ = event.kind == Kind::startObject;
      if (object_) {
        depth_ = 1;
      } else if (event.opens()) {
        pass(nullptr, event);
      }
      return;
    }
    if (event.closes()) {
      --depth_;
      return;
    }
    if (event.kind == Kind::key) {
      key_ = std::move(*event.text);
      return;
    }
    if (depth_ == 1) {
      if (key_ == "type") {
        assignText(type, event);
      } else if (key_ == "data") {
        data = event.kind == Kind::startObject ? Data::object : Data::other;
        clearData();
        if (data == Data::object) {
          depth_ = 2;
          return;
        }
      }
    } else if (key_ == "en") {
      assignText(endpoint, event);
    } else if (key_ == "m") {
      assignText(method, event);
    } else if (key_ == "cid") {
      assignText(connectionId, event);
    } else if (key_ == "args") {
      assignText(arguments, event);
    } else if (key_ == "auth") {
      if (event.kind == Kind::string) {
        authorization.emplace(*event.text);
      } else {
        authorization.reset();
      }
    }
    if (event.opens()) pass(nullptr, event);
  }

 private:
  static void assignText(std::string& field, const engine::rpc::JsonEvent& event) {
    if (event.kind == engine::rpc::JsonEvent::Kind::string) {
      field.assign(*event.text);
    } else {
      field.clear();
    }
  }
  // A later "data" replaces an earlier one.
  void clearData() {
    endpoint.clear();
    method.clear();
    connectionId.clear();
    arguments.clear();
    authorization.reset();
  }

  int depth_ = 0;
  bool object_ = false;
  std::string key_;
  // Whether a message is being handled with it (a handler may handle
  // another).
  bool inUse_ = false;
  friend class FakeService;
};

void FakeService::onStreamMessage(const std::shared_ptr<ServerStream::Peer>& peer, const std::string& received) {
  if (recording_) streamMessages_.push_back(received);
  static thread_local ClientMessage kept;
  std::optional<ClientMessage> own;
  ClientMessage& message = kept.inUse_ ? own.emplace() : kept;
  message.inUse_ = true;
  struct Release {
    ClientMessage& message;
    ~Release() { message.inUse_ = false; }
  } release{message};
  const bool read = message.read(received);
  const std::string_view type = read ? std::string_view(message.type) : std::string_view();
  // A message without data reads as one with empty data.
  const bool dataIsObject = message.data != ClientMessage::Data::other;
  if (type == "ping") {
    if (answerPings_) peer->send(R"({"type":"pong"})");
  } else if (type == "pong" || type == "msm") {
    // Nothing: no stream of the service takes values from the client.
  } else if (type == "brm") {
    // The client could not read a message: kept in streamMessages(), and
    // the connection goes on.
  } else if (type == "omsc" && dataIsObject) {
    openStream(peer, message);
  } else if (type == "cmsc" && dataIsObject) {
    auto key = message.connectionId + ":" + message.endpoint + ":" + message.method;
    auto it = peer->streams.find(key);
    if (it != peer->streams.end()) {
      auto stream = it->second;
      peer->streams.erase(it);
      stream->markClosed();
    }
  } else {
    Json reply;
    reply["type"] = "brm";
    reply["data"] = Json{{"req", received}};
    peer->send(reply.dump());
  }
}

void FakeService::openStream(const std::shared_ptr<ServerStream::Peer>& peer, const ClientMessage& data) {
  const std::string& endpoint = data.endpoint;
  const std::string& method = data.method;
  const std::string& cid = data.connectionId;
  auto answer = [&](std::string_view result) {
    peer->send(textsMessage("omsr", {{"cid", cid}, {"res", result}, {"en", endpoint}, {"m", method}}));
  };
  auto route = streamRoutes_.find(routeKey(endpoint, method));
  if (route == streamRoutes_.end()) {
    unscripted_.push_back(std::string(endpoint) + "." + std::string(method) + " (stream)");
    answer("endpointNotFound");
    return;
  }
  const std::optional<std::string>& authorization = data.authorization;
  auto user = auth_->userForAuthorization(authorization);
  if ((authorization && !user) || (route->second.requireSignIn && !user)) {
    answer("authenticationFailed");
    return;
  }
  auto arguments = messageTree(data.arguments);
  if (arguments.is_discarded() || !arguments.is_object()) {
    answer("invalidArguments");
    return;
  }
  auto stream = std::make_shared<ServerStream>(peer, endpoint, method, cid, std::move(arguments), user);
  peer->streams[cid + ":" + endpoint + ":" + method] = stream;
  answer("success");
  auto handler = route->second.handler;
  try {
    handler(stream);
  } catch (const ServiceFailure& failure) {
    auto envelope = Json::parse(failure.body, nullptr, false);
    if (envelope.is_object()) {
      stream->fail(envelope);
    } else {
      stream->close(true);
    }
  } catch (const std::exception&) {
    stream->close(true);
  }
}

}  // namespace tavrix::fake
