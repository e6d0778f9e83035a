// The client's WebSocket against a scripted peer over loopback: a listening
// socket that answers the opening handshake as each test wants and writes
// raw frames, recording the frames the client sends.

#include "engine/async/scheduler.h"
#include "engine/rpc/gio_web_socket.h"
#include "engine/rpc/stream_connection.h"
#include "engine/rpc/web_socket_protocol.h"
#include "tests/support/fake_service/loop_runner.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::rpc {
namespace {

using tavrix::fake::runLoopUntil;

// A frame as the client sent it, unmasked.
struct ClientFrame {
  bool fin = false;
  bool masked = false;
  unsigned opcode = 0;
  std::string payload;
};

// A frame of the peer's (unmasked, as a server sends them).
std::string serverFrame(unsigned opcode, const std::string& payload, bool fin = true, unsigned reserved = 0) {
  std::string frame;
  frame += static_cast<char>((fin ? 0x80 : 0) | reserved | opcode);
  if (payload.size() < 126) {
    frame += static_cast<char>(payload.size());
  } else {
    frame += static_cast<char>(126);
    frame += static_cast<char>(payload.size() >> 8);
    frame += static_cast<char>(payload.size() & 0xFF);
  }
  return frame + payload;
}

std::string standardAnswer(const std::string& key) {
  return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
         ws::acceptFor(key) + "\r\n\r\n";
}

class ScriptedPeer {
 public:
  // How the handshake is answered, from the request's key.
  std::function<std::string(const std::string& key)> answer = standardAnswer;

  ScriptedPeer() {
    listener_ = g_socket_listener_new();
    GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
    GSocketAddress* address = g_inet_socket_address_new(loopback, 0);
    GSocketAddress* bound = nullptr;
    g_socket_listener_add_address(listener_, address, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, nullptr, &bound,
                                  nullptr);
    port_ = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound));
    g_object_unref(bound);
    g_object_unref(address);
    g_object_unref(loopback);
    g_socket_listener_accept_async(listener_, nullptr, &ScriptedPeer::onAccepted, this);
  }
  ~ScriptedPeer() {
    if (readSource_) {
      g_source_destroy(readSource_);
      g_source_unref(readSource_);
    }
    if (connection_) g_object_unref(connection_);
    g_socket_listener_close(listener_);
    g_object_unref(listener_);
  }

  std::string url() const { return "ws://127.0.0.1:" + std::to_string(port_) + "/v1/websocket?x=1"; }
  unsigned port() const { return port_; }
  const std::string& request() const { return request_; }
  bool connected() const { return connection_ != nullptr; }
  bool endSeen() const { return endSeen_; }

  void write(const std::string& bytes) {
    g_output_stream_write_all(g_io_stream_get_output_stream(G_IO_STREAM(connection_)), bytes.data(), bytes.size(),
                              nullptr, nullptr, nullptr);
  }
  void closeConnection() { g_io_stream_close(G_IO_STREAM(connection_), nullptr, nullptr); }
  // Stops reading (what the client writes fills the socket's buffers) and
  // goes on again.
  void pauseReading() {
    if (!readSource_) return;
    g_source_destroy(readSource_);
    g_source_unref(std::exchange(readSource_, nullptr));
  }
  void resumeReading() {
    if (readSource_ || !connection_) return;
    watch(connection_);
  }

  // The frames the client has sent since the handshake.
  std::vector<ClientFrame> frames() const {
    std::vector<ClientFrame> frames;
    std::size_t at = 0;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(received_[i]); };
    while (received_.size() - at >= 2) {
      ClientFrame frame;
      frame.fin = byte(at) & 0x80;
      frame.opcode = byte(at) & 0x0F;
      frame.masked = byte(at + 1) & 0x80;
      std::uint64_t length = byte(at + 1) & 0x7F;
      std::size_t header = 2;
      const std::size_t lengthBytes = length == 126 ? 2 : length == 127 ? 8 : 0;
      if (lengthBytes) {
        length = 0;
        for (std::size_t i = 0; i < lengthBytes; ++i) length = (length << 8) | byte(at + 2 + i);
        header += lengthBytes;
      }
      const std::size_t maskAt = at + header;
      if (frame.masked) header += 4;
      if (received_.size() - at < header + length) break;
      frame.payload = received_.substr(at + header, length);
      if (frame.masked) {
        for (std::size_t i = 0; i < frame.payload.size(); ++i) frame.payload[i] ^= received_[maskAt + i % 4];
      }
      frames.push_back(frame);
      at += header + length;
    }
    return frames;
  }

  // Whether the client has written bytes that the peer has not read yet,
  // waiting up to a second for them without running the loop (the peer
  // reads from the loop).
  bool unreadBytesArrive() const {
    GSocket* socket = g_socket_connection_get_socket(connection_);
    return g_socket_condition_timed_wait(socket, G_IO_IN, 1'000'000, nullptr, nullptr);
  }

  // The payload of the client's first text frame that holds `part`, or none.
  std::optional<std::string> textFrameWith(const std::string& part) const {
    for (const auto& f : frames()) {
      if (f.opcode == 0x1 && f.payload.find(part) != std::string::npos) return f.payload;
    }
    return std::nullopt;
  }

  bool hasFrame(unsigned opcode) const {
    for (const auto& f : frames()) {
      if (f.opcode == opcode) return true;
    }
    return false;
  }

 private:
  static void onAccepted(GObject* source, GAsyncResult* result, gpointer data) {
    GSocketConnection* connection = g_socket_listener_accept_finish(G_SOCKET_LISTENER(source), result, nullptr, nullptr);
    if (!connection) return;
    auto* self = static_cast<ScriptedPeer*>(data);
    self->connection_ = connection;
    self->watch(connection);
  }

  void watch(GSocketConnection* connection) {
    auto* input = G_POLLABLE_INPUT_STREAM(g_io_stream_get_input_stream(G_IO_STREAM(connection)));
    readSource_ = g_pollable_input_stream_create_source(input, nullptr);
    g_source_set_callback(readSource_, G_SOURCE_FUNC(&ScriptedPeer::onReadable), this, nullptr);
    g_source_attach(readSource_, nullptr);
  }

  static gboolean onReadable(GObject* stream, gpointer data) {
    auto* self = static_cast<ScriptedPeer*>(data);
    static char block[64 * 1024];
    GError* error = nullptr;
    const gssize n =
        g_pollable_input_stream_read_nonblocking(G_POLLABLE_INPUT_STREAM(stream), block, sizeof block, nullptr, &error);
    if (n < 0) {
      const bool later = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK);
      g_error_free(error);
      if (later) return G_SOURCE_CONTINUE;
    }
    if (n <= 0) {
      self->endSeen_ = true;
      g_source_unref(std::exchange(self->readSource_, nullptr));
      return G_SOURCE_REMOVE;
    }
    if (!self->answered_) {
      self->request_.append(block, static_cast<std::size_t>(n));
      const auto end = self->request_.find("\r\n\r\n");
      if (end == std::string::npos) return G_SOURCE_CONTINUE;
      self->received_ = self->request_.substr(end + 4);
      self->request_.resize(end + 4);
      self->answered_ = true;
      const std::string keyField = "Sec-WebSocket-Key: ";
      const auto keyAt = self->request_.find(keyField);
      const std::string key = keyAt == std::string::npos
                                  ? std::string()
                                  : self->request_.substr(keyAt + keyField.size(),
                                                          self->request_.find("\r\n", keyAt) - keyAt - keyField.size());
      self->write(self->answer(key));
      return G_SOURCE_CONTINUE;
    }
    self->received_.append(block, static_cast<std::size_t>(n));
    return G_SOURCE_CONTINUE;
  }

  GSocketListener* listener_ = nullptr;
  unsigned port_ = 0;
  GSocketConnection* connection_ = nullptr;
  GSource* readSource_ = nullptr;
  std::string request_;
  std::string received_;
  bool answered_ = false;
  bool endSeen_ = false;
};

// What the socket told, in order.
struct Recorder final : WebSocketListener {
  std::vector<std::string> heard;
  std::function<void(const std::string&)> onRefused;

  void onSocketOpen() override { heard.push_back("open"); }
  std::function<void(const std::string&)> onText;

  void onSocketMessage(std::string_view text) override {
    heard.push_back("text " + std::string(text));
    if (onText) onText(std::string(text));
  }
  void onSocketBinaryMessage(std::string_view bytes) override { heard.push_back("binary " + std::string(bytes)); }
  void onSocketMessageTooLarge(std::string_view start, std::uint64_t size, std::uint64_t limit) override {
    heard.push_back("too large " + std::to_string(size) + " of " + std::to_string(limit) + " " + std::string(start));
  }
  void onSocketMessageRefused(const std::string& cause) override {
    heard.push_back("refused " + cause);
    if (onRefused) onRefused(cause);
  }
  void onSocketClosed() override { heard.push_back("closed"); }
  void onSocketConnectFailed(const std::string& cause, int osErrorCode) override {
    heard.push_back("connect failed " + cause + " " + std::to_string(osErrorCode));
  }
  void onSocketError(const std::string& cause) override { heard.push_back("error " + cause); }
  bool heardOf(const std::string& start) const {
    for (const auto& h : heard) {
      if (h.rfind(start, 0) == 0) return true;
    }
    return false;
  }
};

std::uint16_t closeCode(const ClientFrame& frame) {
  if (frame.payload.size() < 2) return 0;
  return static_cast<std::uint16_t>((static_cast<unsigned char>(frame.payload[0]) << 8) |
                                    static_cast<unsigned char>(frame.payload[1]));
}

class GioWebSocketTest : public ::testing::Test {
 protected:
  // Opens a socket to the peer and waits until it is open.
  void open(std::size_t maxMessageBytes = 1024) {
    connector_ = std::make_unique<GioWebSocketConnector>(async::Scheduler::current(), maxMessageBytes);
    socket_ = connector_->connect(peer_.url(), recorder_);
    ASSERT_TRUE(runLoopUntil([&] { return !recorder_.heard.empty(); }));
    ASSERT_EQ(recorder_.heard.front(), "open");
  }

  // The close frame the client sent, once it has.
  ClientFrame awaitClose() {
    EXPECT_TRUE(runLoopUntil([&] { return peer_.hasFrame(0x8); }));
    for (const auto& frame : peer_.frames()) {
      if (frame.opcode == 0x8) return frame;
    }
    return {};
  }

  ScriptedPeer peer_;
  Recorder recorder_;
  std::unique_ptr<GioWebSocketConnector> connector_;
  std::unique_ptr<WebSocket> socket_;
};

TEST_F(GioWebSocketTest, OpensWithTheHandshakeAndSendsMaskedTextFrames) {
  open();
  const std::string& request = peer_.request();
  EXPECT_EQ(request.substr(0, request.find("\r\n")), "GET /v1/websocket?x=1 HTTP/1.1");
  EXPECT_NE(request.find("\r\nHost: 127.0.0.1:" + std::to_string(peer_.port()) + "\r\n"), std::string::npos);
  EXPECT_NE(request.find("\r\nUpgrade: websocket\r\n"), std::string::npos);
  EXPECT_NE(request.find("\r\nConnection: Upgrade\r\n"), std::string::npos);
  EXPECT_NE(request.find("\r\nSec-WebSocket-Version: 13\r\n"), std::string::npos);

  const std::string large(70'000, 'x');  // takes the 8-byte length
  for (const std::string& text : {std::string(R"({"type":"ping"})"), std::string(300, 'y'), large}) {
    socket_->send(text);
  }
  ASSERT_TRUE(runLoopUntil([&] { return peer_.frames().size() == 3; }));
  const auto frames = peer_.frames();
  EXPECT_EQ(frames[0].payload, R"({"type":"ping"})");
  EXPECT_EQ(frames[1].payload, std::string(300, 'y'));
  EXPECT_EQ(frames[2].payload, large);
  for (const auto& frame : frames) {
    EXPECT_TRUE(frame.fin && frame.masked);
    EXPECT_EQ(frame.opcode, 0x1u);
  }
}

// The messages of a turn go out together at its end; what a peer that does
// not read leaves in them waits for the socket, messages of later turns join
// them, and the close goes out after all of them.
TEST_F(GioWebSocketTest, MessagesOfATurnGoOutTogetherInOrderAlsoToAPeerThatDoesNotRead) {
  open();
  peer_.pauseReading();
  std::vector<std::string> sent;
  for (int i = 0; i < 400; ++i) {  // 1.2 MB: more than the socket takes while nobody reads
    sent.push_back(std::to_string(i) + std::string(3000, static_cast<char>('a' + i % 26)));
    socket_->send(sent.back());
  }
  tavrix::fake::runUntilLaterTurn();
  tavrix::fake::runUntilLaterTurn();
  sent.push_back("a later turn's");
  socket_->send(sent.back());
  socket_->close();
  peer_.resumeReading();
  ClientFrame close = awaitClose();
  EXPECT_EQ(closeCode(close), 1000);
  std::vector<std::string> received;
  for (const auto& frame : peer_.frames()) {
    if (frame.opcode == 0x1) received.push_back(frame.payload);
  }
  EXPECT_EQ(received, sent);
  EXPECT_EQ(peer_.frames().back().opcode, 0x8u);
}

TEST_F(GioWebSocketTest, AHandshakeThatTheServiceRefusesOrAnswersWronglyFailsTheConnection) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> answer;
    const char* cause;
  } cases[] = {
      {"refused", [](const std::string&) { return std::string("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n"); },
       "The service did not open the WebSocket (HTTP/1.1 403 Forbidden)"},
      {"wrong accept key",
       [](const std::string& key) { return standardAnswer(key + "x"); },
       "The service answered the WebSocket handshake with the wrong accept key"},
      {"no accept key",
       [](const std::string&) {
         return std::string("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n");
       },
       "The service answered the WebSocket handshake without an accept key"},
      {"no upgrade",
       [](const std::string& key) {
         return "HTTP/1.1 101 Switching Protocols\r\nConnection: keep-alive\r\nSec-WebSocket-Accept: " +
                ws::acceptFor(key) + "\r\n\r\n";
       },
       "The service's answer does not upgrade the connection to a WebSocket"},
      {"an extension nobody offered",
       [](const std::string& key) {
         std::string answer = standardAnswer(key);
         return answer.insert(answer.size() - 2, "Sec-WebSocket-Extensions: permessage-deflate\r\n");
       },
       "The service chose a WebSocket extension or subprotocol that the client did not offer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPeer peer;
    peer.answer = c.answer;
    Recorder recorder;
    GioWebSocketConnector connector(async::Scheduler::current(), 1024);
    auto socket = connector.connect(peer.url(), recorder);
    ASSERT_TRUE(runLoopUntil([&] { return !recorder.heard.empty(); }));
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{std::string("connect failed ") + c.cause + " 0"}));
    // The client drops the connection.
    EXPECT_TRUE(runLoopUntil([&] { return peer.endSeen(); }));
  }
}

TEST_F(GioWebSocketTest, AnAddressWhereNobodyListensOrNoWebSocketAddressFailsToConnect) {
  unsigned port = 0;
  {
    ScriptedPeer gone;
    port = gone.port();
  }
  GioWebSocketConnector connector(async::Scheduler::current(), 1024);
  Recorder refused;
  auto socket = connector.connect("ws://127.0.0.1:" + std::to_string(port) + "/v1/websocket", refused);
  Recorder invalid;
  auto other = connector.connect("http://127.0.0.1/v1/websocket", invalid);
  ASSERT_TRUE(runLoopUntil([&] { return !refused.heard.empty() && !invalid.heard.empty(); }));
  ASSERT_EQ(refused.heard.size(), 1u);
  EXPECT_TRUE(refused.heardOf("connect failed ")) << refused.heard[0];
  EXPECT_EQ(refused.heard[0].substr(refused.heard[0].size() - 4), " 111");
  EXPECT_EQ(invalid.heard, (std::vector<std::string>{"connect failed Invalid WebSocket address: http://127.0.0.1/v1/websocket 0"}));
}

// "wss" speaks TLS from the first byte: the peer, which does not, sees the
// TLS handshake's first record instead of a request, and its drop fails the
// connection.
TEST_F(GioWebSocketTest, ASecureAddressOpensWithTls) {
  GioWebSocketConnector connector(async::Scheduler::current(), 1024);
  Recorder recorder;
  std::string url = peer_.url();
  url.replace(0, 2, "wss");
  auto socket = connector.connect(url, recorder);
  ASSERT_TRUE(runLoopUntil([&] { return !peer_.request().empty(); }));
  EXPECT_EQ(peer_.request()[0], '\x16');  // a TLS handshake record
  peer_.closeConnection();
  ASSERT_TRUE(runLoopUntil([&] { return !recorder.heard.empty(); }));
  ASSERT_EQ(recorder.heard.size(), 1u);
  EXPECT_TRUE(recorder.heardOf("connect failed ")) << recorder.heard[0];
}

// A message in fragments, with a ping between them, arrives whole and once;
// the ping is answered with its payload. A character split between two
// fragments is UTF-8 all the same: the check looks at the whole message.
TEST_F(GioWebSocketTest, AFragmentedMessageArrivesWholeAndAPingBetweenItsFragmentsIsAnswered) {
  open();
  peer_.write(serverFrame(0x1, "{\"name\":\"caf\xC3", false) + serverFrame(0x9, "are you there"));
  ASSERT_TRUE(runLoopUntil([&] { return peer_.hasFrame(0xA); }));
  EXPECT_EQ(recorder_.heard.size(), 1u);
  peer_.write(serverFrame(0x0, "\xA9", false));
  peer_.write(serverFrame(0x0, "\"}") + serverFrame(0x2, "bytes") + serverFrame(0xA, "unasked"));
  ASSERT_TRUE(runLoopUntil([&] { return recorder_.heard.size() == 3; }));
  EXPECT_EQ(recorder_.heard[1], "text {\"name\":\"caf\xC3\xA9\"}");
  EXPECT_EQ(recorder_.heard[2], "binary bytes");
  const auto frames = peer_.frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].opcode, 0xAu);
  EXPECT_EQ(frames[0].payload, "are you there");
  EXPECT_TRUE(frames[0].masked);
}

// A listener may run a main loop of its own (a dialog's, say) while it is
// told of a message: the messages that arrive meanwhile wait until it
// returns, and then come in order.
TEST_F(GioWebSocketTest, MessagesWaitWhileAListenerRunsAMainLoopOfItsOwn) {
  open();
  std::size_t heardInside = 0;
  recorder_.onText = [&](const std::string& text) {
    if (text != "first") return;
    peer_.write(serverFrame(0x1, "second") + serverFrame(0x1, "third"));
    runLoopUntil([] { return false; }, std::chrono::milliseconds(200));
    heardInside = recorder_.heard.size();
  };
  peer_.write(serverFrame(0x1, "first"));
  ASSERT_TRUE(runLoopUntil([&] { return recorder_.heard.size() == 4; }));
  EXPECT_EQ(heardInside, 2u) << "nothing was read inside the listener's own loop";
  EXPECT_EQ(recorder_.heard, (std::vector<std::string>{"open", "text first", "text second", "text third"}));
  peer_.write(serverFrame(0x1, "fourth"));
  ASSERT_TRUE(runLoopUntil([&] { return recorder_.heard.size() == 5; })) << "the socket is read again afterwards";
  EXPECT_EQ(recorder_.heard.back(), "text fourth");
}

// A stream that listens for its ending hears of the service's close before
// the values that came with it in one read are read: what it opens then
// (the next stream of a series) is on its way to the service while they
// are, not written once the turn ends after them.
TEST_F(GioWebSocketTest, WhatAStreamsEndingOpensGoesOutBeforeTheValuesThatCameWithTheCloseAreRead) {
  using Json = nlohmann::ordered_json;
  GioWebSocketConnector connector(async::Scheduler::current(), 1 << 20);
  StreamConnection connection(async::Scheduler::current(), connector, peer_.url(), nullptr);
  std::vector<bool> nextOpeningOnItsWay;
  int done = 0;
  auto next = [&] {
    connection.open("tavrixFilePersister", "findByIds", Json{{"ids", {3}}}, std::nullopt,
                    {treeElements([](const Json&) {}), [](std::exception_ptr) {}, [] {}});
  };
  connection.open("tavrixFilePersister", "findByIds", Json{{"ids", {1, 2}}}, std::nullopt,
                  {treeElements([&](const Json&) { nextOpeningOnItsWay.push_back(peer_.unreadBytesArrive()); }),
                   [](std::exception_ptr) {}, [&] { ++done; }, next});
  ASSERT_TRUE(runLoopUntil([&] { return peer_.textFrameWith("\"ping\"").has_value(); }));
  peer_.write(serverFrame(0x1, R"({"type":"pong"})"));
  ASSERT_TRUE(runLoopUntil([&] { return peer_.textFrameWith("\"omsc\"").has_value(); }));
  const std::string cid = Json::parse(*peer_.textFrameWith("\"omsc\""))["data"]["cid"];
  const Json names = {{"en", "tavrixFilePersister"}, {"m", "findByIds"}, {"cid", cid}};
  auto message = [&](const char* type, Json data) {
    data.update(names);
    return serverFrame(0x1, Json{{"type", type}, {"data", data}}.dump());
  };
  // The opening's answer, the values and the close, in one write.
  peer_.write(message("omsr", {{"res", "success"}}) + message("msm", {{"o", {{"className", "int"}, {"data", 1}}}}) +
              message("msm", {{"o", {{"className", "int"}, {"data", 2}}}}) + message("cmsc", {{"cr", "done"}}));
  ASSERT_TRUE(runLoopUntil([&] { return done == 1; }));
  EXPECT_EQ(nextOpeningOnItsWay, (std::vector<bool>{true, true}));
  ASSERT_TRUE(runLoopUntil([&] { return peer_.textFrameWith("[3]").has_value(); }));
}

TEST_F(GioWebSocketTest, ClosingSendsTheCloseFrameAndTheListenerHearsNothingMore) {
  open();
  socket_->close();
  const ClientFrame close = awaitClose();
  EXPECT_EQ(closeCode(close), 1000);
  peer_.write(serverFrame(0x1, "late") + serverFrame(0x8, std::string("\x03\xE8", 2)));
  peer_.closeConnection();
  socket_.reset();
  tavrix::fake::runUntilLaterTurn();
  EXPECT_EQ(recorder_.heard, (std::vector<std::string>{"open"}));
}

// The connector owns its sockets: a closed one lives until the service has
// answered the close and then goes; the connector's end ends those still
// waiting for the service, at once rather than after the close's wait.
TEST_F(GioWebSocketTest, TheConnectorKeepsAClosingSocketUntilItHasEndedAndEndsItWithItself) {
  open();
  socket_->close();
  socket_.reset();
  awaitClose();
  EXPECT_EQ(connector_->liveConnections(), 1u) << "waits for the service's close";
  peer_.write(serverFrame(0x8, std::string("\x03\xE8", 2)));
  peer_.closeConnection();
  ASSERT_TRUE(runLoopUntil([&] { return connector_->liveConnections() == 0; }));

  ScriptedPeer silent;
  Recorder recorder;
  auto socket = connector_->connect(silent.url(), recorder);
  ASSERT_TRUE(runLoopUntil([&] { return !recorder.heard.empty(); }));
  socket->close();
  socket.reset();
  ASSERT_TRUE(runLoopUntil([&] { return silent.hasFrame(0x8); }));
  connector_.reset();
  ASSERT_TRUE(runLoopUntil([&] { return silent.endSeen(); }, std::chrono::milliseconds(2000)))
      << "still open after its connector has gone";
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"open"}));
}

TEST_F(GioWebSocketTest, TheServiceClosingIsAnsweredWithItsCodeAndHeardOnce) {
  open();
  peer_.write(serverFrame(0x8, std::string("\x03\xE9", 2) + "going away"));
  const ClientFrame close = awaitClose();
  EXPECT_EQ(closeCode(close), 1001);
  ASSERT_TRUE(runLoopUntil([&] { return recorder_.heard.size() == 2; }));
  EXPECT_EQ(recorder_.heard[1], "closed");
  peer_.closeConnection();
  socket_->close();
  tavrix::fake::runUntilLaterTurn();
  EXPECT_EQ(recorder_.heard.size(), 2u);
}

// A connection that ends without the service's close frame was cut on its
// way: an error, which the streams answer by connecting again, where a
// close ends them for good.
TEST_F(GioWebSocketTest, TheConnectionEndingWithoutTheServicesCloseIsAnError) {
  open();
  peer_.closeConnection();
  ASSERT_TRUE(runLoopUntil([&] { return recorder_.heard.size() == 2; }));
  EXPECT_EQ(recorder_.heard[1], "error The connection to the service was cut without a close");
  tavrix::fake::runUntilLaterTurn();
  EXPECT_EQ(recorder_.heard.size(), 2u);
}

// A frame that breaks the protocol is an error of the socket, which closes
// with the protocol's code; text that is no UTF-8 is refused (the listener
// may still answer) and closed with its own code.
TEST_F(GioWebSocketTest, WhatTheProtocolForbidsEndsTheConnectionWithTheCodeThatSaysWhy) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* heard;
    int closeCode;  // -1: dropped without a close frame
  } cases[] = {
      {"reserved bits", serverFrame(0x1, "{}", true, 0x40), "error The service sent a frame with reserved bits set", 1002},
      {"unknown opcode", serverFrame(0x3, ""), "error The service sent a frame of the unknown opcode 3", 1002},
      {"masked", std::string("\x81\x82\x01\x02\x03\x04\x7A\x7F", 8), "error The service sent a masked frame", 1002},
      {"long ping", serverFrame(0x9, std::string(126, 'p')), "error The service sent a fragmented or long control frame",
       1002},
      {"lone continuation", serverFrame(0x0, "x"), "error The service sent a continuation frame without a message",
       1002},
      {"message inside a message", serverFrame(0x1, "a", false) + serverFrame(0x1, "b"),
       "error The service sent a new message inside a fragmented one", 1002},
      {"no UTF-8", serverFrame(0x1, "\xC3(") , "refused The service sent a text message that is no UTF-8", 1007},
      {"a new message inside one too large", serverFrame(0x1, std::string(1025, 'z'), false) + serverFrame(0x1, "b"),
       "error The service sent a new message inside a fragmented one", 1002},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPeer peer;
    Recorder recorder;
    GioWebSocketConnector connector(async::Scheduler::current(), 1024);
    auto socket = connector.connect(peer.url(), recorder);
    recorder.onRefused = [&](const std::string&) { socket->send("answer"); };
    ASSERT_TRUE(runLoopUntil([&] { return !recorder.heard.empty(); }));
    peer.write(c.bytes);
    ASSERT_TRUE(runLoopUntil([&] { return recorder.heard.size() == 2; }));
    EXPECT_EQ(recorder.heard[1], c.heard);
    // As the stream connection does, the listener closes the socket now.
    socket->close();
    if (c.closeCode < 0) {
      ASSERT_TRUE(runLoopUntil([&] { return peer.endSeen(); }));
      EXPECT_FALSE(peer.hasFrame(0x8));
    } else {
      ASSERT_TRUE(runLoopUntil([&] { return peer.hasFrame(0x8); }));
    }
    const auto frames = peer.frames();
    if (recorder.heard[1].rfind("refused", 0) == 0) {
      ASSERT_FALSE(frames.empty());
      EXPECT_EQ(frames[0].payload, "answer");
    }
    for (const auto& frame : frames) {
      if (frame.opcode == 0x8) {
        EXPECT_EQ(closeCode(frame), c.closeCode);
      }
    }
  }
}

// A message over the limit is read past without being kept, whether it comes
// in one frame or in fragments, with a ping between them, or in a frame far
// larger than the read buffer that arrives piece by piece: the listener hears
// its start (the first 4096 bytes) and its size once its last byte has gone
// by, and the connection goes on with the next message; the ping is answered.
TEST_F(GioWebSocketTest, AMessageOverTheLimitIsPassedOverAndTheNextOneIsRead) {
  const std::string start = R"({"type":"msm","data":{"en":"e","m":"m","cid":"c","o":")";
  const std::string kept = (start + std::string(5000, 'z')).substr(0, kTooLargeStartBytes);
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::uint64_t size;
    std::string heardStart;
  } cases[] = {
      {"one frame", {serverFrame(0x1, start + std::string(1025, 'z'))}, start.size() + 1025,
       start + std::string(1025, 'z')},
      {"fragments", {serverFrame(0x1, start, false) + serverFrame(0x0, std::string(900, 'z'), false) +
                     serverFrame(0x9, "ping") + serverFrame(0x0, std::string(5000, 'z'), false) +
                     serverFrame(0x0, "", true)},
       start.size() + 5900, kept},
      {"one frame in pieces", {}, 3u << 20, kept},
  };
  // The large frame: its header, then 3 MiB in blocks of 64 KiB.
  ws::appendServiceFrameHeader(cases[2].pieces.emplace_back(), ws::Opcode::text, 3u << 20);
  cases[2].pieces.push_back(start);
  for (std::size_t sent = start.size(); sent < (3u << 20);) {
    const std::size_t block = std::min<std::size_t>(64 * 1024, (3u << 20) - sent);
    cases[2].pieces.push_back(std::string(block, 'z'));
    sent += block;
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPeer peer;
    Recorder recorder;
    GioWebSocketConnector connector(async::Scheduler::current(), 1024);
    auto socket = connector.connect(peer.url(), recorder);
    ASSERT_TRUE(runLoopUntil([&] { return !recorder.heard.empty(); }));
    for (const auto& piece : c.pieces) {
      peer.write(piece);
      tavrix::fake::runUntilLaterTurn();
    }
    peer.write(serverFrame(0x1, "after"));
    ASSERT_TRUE(runLoopUntil([&] { return recorder.heard.size() == 3; })) << recorder.heard.back();
    EXPECT_EQ(recorder.heard[1], "too large " + std::to_string(c.size) + " of 1024 " + c.heardStart);
    EXPECT_EQ(recorder.heard[2], "text after");
    if (std::string(c.name) == "fragments") {
      ASSERT_TRUE(runLoopUntil([&] { return peer.hasFrame(0xA); }));
    }
    socket->send("still open");
    ASSERT_TRUE(runLoopUntil([&] {
      const auto frames = peer.frames();
      return !frames.empty() && frames.back().payload == "still open";
    }));
    EXPECT_FALSE(peer.hasFrame(0x8));
  }
}

TEST(WebSocketProtocolTest, TheAcceptKeyAndTheUtf8CheckFollowTheProtocol) {
  // The example of the protocol's definition.
  EXPECT_EQ(ws::acceptFor("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
  EXPECT_NE(ws::newHandshakeKey(), ws::newHandshakeKey());
  EXPECT_EQ(ws::newHandshakeKey().size(), 24u);
  struct Case {
    std::string text;
    bool utf8;
  } cases[] = {
      {"", true},
      {std::string("plain ascii, longer than one word of eight bytes"), true},
      {std::string("a\0b", 3), true},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 after", true},
      {"\xC3", false},
      {"abcdefgh\xC3(", false},
      {"\xC0\xAF", false},          // an overlong form
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(ws::isUtf8(c.text), c.utf8) << c.text;
}

}  // namespace
}  // namespace engine::rpc
