// The fake service's side of the WebSocket protocol against a raw client over
// loopback: a socket that makes the opening handshake and then writes the
// frames each case wants, masked or not, reading what the service answers.

#include "engine/rpc/web_socket_protocol.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::rpc {
namespace {

using tavrix::fake::FakeService;
using tavrix::fake::runLoopUntil;

// A frame of a client: masked unless asked otherwise.
std::string clientFrame(ws::Opcode opcode, std::string payload, bool fin = true, bool masked = true) {
  std::string frame;
  frame += static_cast<char>((fin ? 0x80 : 0) | static_cast<unsigned>(opcode));
  const char mask = masked ? '\x80' : '\0';
  if (payload.size() < 126) {
    frame += static_cast<char>(mask | static_cast<char>(payload.size()));
  } else if (payload.size() <= 0xFFFF) {
    frame += static_cast<char>(mask | 126);
    for (int shift = 8; shift >= 0; shift -= 8) frame += static_cast<char>(payload.size() >> shift);
  } else {
    frame += static_cast<char>(mask | 127);
    for (int shift = 56; shift >= 0; shift -= 8) frame += static_cast<char>(payload.size() >> shift);
  }
  if (masked) {
    const std::array<unsigned char, 4> key{0x12, 0x9A, 0x00, 0xFE};
    frame.append(reinterpret_cast<const char*>(key.data()), key.size());
    ws::applyMask(payload.data(), payload.size(), key);
  }
  return frame + payload;
}

std::string closeFrame(std::uint16_t code) { return clientFrame(ws::Opcode::close, ws::closePayload(code)); }

// A client socket on the service's port that records what comes back.
class RawClient {
 public:
  explicit RawClient(unsigned port) {
    GSocketClient* client = g_socket_client_new();
    // The connection is made by the kernel; the service takes it later.
    connection_ = g_socket_client_connect_to_host(client, "127.0.0.1", static_cast<guint16>(port), nullptr, nullptr);
    g_object_unref(client);
    auto* input = G_POLLABLE_INPUT_STREAM(g_io_stream_get_input_stream(G_IO_STREAM(connection_)));
    source_ = g_pollable_input_stream_create_source(input, nullptr);
    g_source_set_callback(source_, G_SOURCE_FUNC(&RawClient::onReadable), this, nullptr);
    g_source_attach(source_, nullptr);
  }
  ~RawClient() {
    if (source_) {
      g_source_destroy(source_);
      g_source_unref(source_);
    }
    g_object_unref(connection_);
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  void write(const std::string& bytes) {
    g_output_stream_write_all(g_io_stream_get_output_stream(G_IO_STREAM(connection_)), bytes.data(), bytes.size(),
                              nullptr, nullptr, nullptr);
  }
  void cut() { g_io_stream_close(G_IO_STREAM(connection_), nullptr, nullptr); }

  // Makes the opening handshake; true once the service has switched.
  bool open() {
    write(ws::handshakeRequest("127.0.0.1", "/v1/websocket", ws::newHandshakeKey()));
    if (!runLoopUntil([&] { return received_.find("\r\n\r\n") != std::string::npos; })) return false;
    const auto end = received_.find("\r\n\r\n") + 4;
    const bool switched = received_.starts_with("HTTP/1.1 101");
    received_.erase(0, end);
    return switched;
  }

  const std::string& received() const { return received_; }
  bool ended() const { return ended_; }

  // The service's frames so far, each as its opcode and its payload.
  std::vector<std::pair<ws::Opcode, std::string>> frames() const {
    std::vector<std::pair<ws::Opcode, std::string>> frames;
    std::string_view rest = received_;
    std::string problem;
    while (auto header = ws::readFrameHeader(rest, problem)) {
      if (!problem.empty() || rest.size() < header->headerLength + header->payloadLength) break;
      frames.emplace_back(header->opcode, std::string(rest.substr(header->headerLength, header->payloadLength)));
      rest.remove_prefix(header->headerLength + header->payloadLength);
    }
    return frames;
  }

 private:
  static gboolean onReadable(GObject* stream, gpointer data) {
    auto* self = static_cast<RawClient*>(data);
    char block[16 * 1024];
    GError* error = nullptr;
    const gssize n =
        g_pollable_input_stream_read_nonblocking(G_POLLABLE_INPUT_STREAM(stream), block, sizeof block, nullptr, &error);
    if (n < 0 && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK)) {
      g_error_free(error);
      return G_SOURCE_CONTINUE;
    }
    if (error) g_error_free(error);
    if (n <= 0) {
      self->ended_ = true;
      g_source_unref(std::exchange(self->source_, nullptr));
      return G_SOURCE_REMOVE;
    }
    self->received_.append(block, static_cast<std::size_t>(n));
    return G_SOURCE_CONTINUE;
  }

  GSocketConnection* connection_ = nullptr;
  GSource* source_ = nullptr;
  std::string received_;
  bool ended_ = false;
};

using Frames = std::vector<std::pair<ws::Opcode, std::string>>;

std::string codeText(std::uint16_t code) { return ws::closePayload(code); }

TEST(ServiceWebSocketTest, TheServiceReadsWhatAClientSendsAndAnswersAsTheProtocolSays) {
  const std::string large = R"({"type":"pong","data":")" + std::string(200'000, 'x') + "\"}";
  struct Case {
    const char* name;
    std::string sent;
    // The messages the service read, and the frames it answered with.
    std::vector<std::string> read;
    Frames answered;
    // The service ends the connection, having kept the close code.
    bool ends;
    int closeCode;
  } cases[] = {
      {"a fragmented message with a ping between its fragments",
       clientFrame(ws::Opcode::text, R"({"type")", false) + clientFrame(ws::Opcode::ping, "p1") +
           clientFrame(ws::Opcode::continuation, R"(:"pi)", false) + clientFrame(ws::Opcode::continuation, R"(ng"})"),
       {R"({"type":"ping"})"},
       {{ws::Opcode::pong, "p1"}, {ws::Opcode::text, R"({"type":"pong"})"}},
       false, 0},
      {"messages of every length form, one larger than a read",
       clientFrame(ws::Opcode::text, R"({"type":"pong"})") +
           clientFrame(ws::Opcode::text, R"({"type":"pong","data":")" + std::string(300, 'y') + "\"}") +
           clientFrame(ws::Opcode::text, large),
       {R"({"type":"pong"})", R"({"type":"pong","data":")" + std::string(300, 'y') + "\"}", large},
       {},
       false, 0},
      {"a close with a code", closeFrame(4000), {}, {{ws::Opcode::close, codeText(4000)}}, true, 4000},
      {"a close without a code", clientFrame(ws::Opcode::close, ""), {}, {{ws::Opcode::close, ""}}, true, 1005},
      {"an unmasked frame", clientFrame(ws::Opcode::text, R"({"type":"pong"})", true, false), {},
       {{ws::Opcode::close, codeText(ws::kCloseProtocolError)}}, false, 0},
      {"a continuation without a message", clientFrame(ws::Opcode::continuation, "x"), {},
       {{ws::Opcode::close, codeText(ws::kCloseProtocolError)}}, false, 0},
      {"text that is no UTF-8", clientFrame(ws::Opcode::text, "\xC3("), {},
       {{ws::Opcode::close, codeText(ws::kCloseBadData)}}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeService service;
    RawClient client(service.port());
    ASSERT_TRUE(client.open());
    ASSERT_TRUE(runLoopUntil([&] { return service.openWebSockets() == 1; }));
    client.write(c.sent);
    ASSERT_TRUE(runLoopUntil([&] {
      return service.streamMessages().size() >= c.read.size() && client.frames().size() >= c.answered.size() &&
             client.ended() == c.ends;
    }));
    EXPECT_EQ(service.streamMessages(), c.read);
    EXPECT_EQ(client.frames(), c.answered);
    if (c.ends) {
      EXPECT_EQ(service.openWebSockets(), 0u);
      EXPECT_EQ(service.closeCodes(), std::vector<int>{c.closeCode});
      continue;
    }
    EXPECT_EQ(service.openWebSockets(), 1u);
    if (c.answered.empty() || c.answered.back().first != ws::Opcode::close) continue;
    // After its close the service reads only the client's, which ends the
    // connection.
    client.write(clientFrame(ws::Opcode::text, R"({"type":"ping"})") + closeFrame(ws::kCloseProtocolError));
    ASSERT_TRUE(runLoopUntil([&] { return client.ended(); }));
    EXPECT_TRUE(service.streamMessages().empty());
    EXPECT_EQ(service.closeCodes(), std::vector<int>{ws::kCloseProtocolError});
    EXPECT_EQ(client.frames(), c.answered);
  }
}

// The service reads an opening however it is written, as a tree of it says:
// the client's own compact form, and every other that JSON allows.
TEST(ServiceWebSocketTest, TheServiceReadsAStreamsOpeningAsItsTreeSays) {
  using Json = tavrix::fake::Json;
  const auto opening = [](std::string data) { return R"({"type":"omsc","data":{)" + data + "}}"; };
  const auto opened = [](const char* cid) {
    return R"({"type":"omsr","data":{"cid":")" + std::string(cid) + R"(","res":"success","en":"tavrixTest","m":"open"}})";
  };
  struct Case {
    const char* name;
    std::string sent;
    std::string answer;
    // The stream opened: its id and the text of its arguments (read by the
    // JSON library for the comparison).
    std::string cid = {};
    std::string arguments = {};
  } cases[] = {
      {"as the client writes it",
       opening(R"("en":"tavrixTest","m":"open","cid":"c-1","args":"{\"customerId\":7,\"ids\":[1,-20,0],\"name\":\"a\\\"b\\\\c\\n\",\"on\":true,\"off\":false,\"none\":null,\"empty\":[]}","is":[])"),
       opened("c-1"), "c-1", R"({"customerId":7,"ids":[1,-20,0],"name":"a\"b\\c\n","on":true,"off":false,"none":null,"empty":[]})"},
      {"arguments of every other kind",
       opening(R"("en":"tavrixTest","m":"open","cid":"c-2","args":"{\"filter\":{\"at\":[1.5,\"x\"]},\"n\":-0,\"big\":12345678901234567890,\"e\":1e3,\"u\":\"\\u00e9\",\"a\":1,\"a\":2}")"),
       opened("c-2"), "c-2", R"({"filter":{"at":[1.5,"x"]},"n":-0,"big":12345678901234567890,"e":1e3,"u":"\u00e9","a":2})"},
      {"spaces, another order, a repeated key and an escape in a name",
       R"( { "data" : { "cid" : "c\u002d3", "m" : "other", "args" : "{ }", "m" : "open", "en" : "tavrixTest" }, "type" : "omsc" } )",
       opened("c-3"), "c-3", "{}"},
      {"a member that is no text reads as empty",
       opening(R"("en":"tavrixTest","m":"open","cid":["c-4"],"args":"{}","auth":5)"), opened(""), "", "{}"},
      {"arguments that are no JSON object",
       opening(R"("en":"tavrixTest","m":"open","cid":"c-5","args":"[1]")"),
       R"({"type":"omsr","data":{"cid":"c-5","res":"invalidArguments","en":"tavrixTest","m":"open"}})"},
      {"arguments with a number that JSON does not allow",
       opening(R"("en":"tavrixTest","m":"open","cid":"c-6","args":"{\"n\":01}")"),
       R"({"type":"omsr","data":{"cid":"c-6","res":"invalidArguments","en":"tavrixTest","m":"open"}})"},
      {"a key that signs no one in",
       opening(R"("en":"tavrixTest","m":"open","cid":"c-7","args":"{}","auth":"Basic eDp5")"),
       R"({"type":"omsr","data":{"cid":"c-7","res":"authenticationFailed","en":"tavrixTest","m":"open"}})"},
      {"a control character in a text",
       opening("\"en\":\"tavrixTest\",\"m\":\"open\",\"cid\":\"c\t8\",\"args\":\"{}\""),
       Json{{"type", "brm"}, {"data", {{"req", opening("\"en\":\"tavrixTest\",\"m\":\"open\",\"cid\":\"c\t8\",\"args\":\"{}\"")}}}}.dump()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeService service;
    std::vector<std::pair<std::string, Json>> streams;
    service.handleStream("tavrixTest", "open", [&](const std::shared_ptr<tavrix::fake::ServerStream>& stream) {
      streams.emplace_back(stream->connectionId(), stream->arguments());
    });
    RawClient client(service.port());
    ASSERT_TRUE(client.open());
    ASSERT_TRUE(runLoopUntil([&] { return service.openWebSockets() == 1; }));
    client.write(clientFrame(ws::Opcode::text, c.sent));
    ASSERT_TRUE(runLoopUntil([&] { return !client.frames().empty(); }));
    EXPECT_EQ(client.frames(), (Frames{{ws::Opcode::text, c.answer}}));
    if (c.arguments.empty()) {
      EXPECT_TRUE(streams.empty());
      continue;
    }
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0].first, c.cid);
    EXPECT_EQ(streams[0].second, Json::parse(c.arguments));
    EXPECT_EQ(streams[0].second.dump(), Json::parse(c.arguments).dump());
  }
}

TEST(ServiceWebSocketTest, AConnectionCutWithoutACloseKeepsNoCodeAndARequestThatIsNoHandshakeIsRefused) {
  FakeService service;
  {
    RawClient client(service.port());
    ASSERT_TRUE(client.open());
    ASSERT_TRUE(runLoopUntil([&] { return service.openWebSockets() == 1; }));
    client.cut();
    ASSERT_TRUE(runLoopUntil([&] { return service.openWebSockets() == 0; }));
    EXPECT_EQ(service.closeCodes(), std::vector<int>{0});
  }
  RawClient plain(service.port());
  plain.write("GET /v1/websocket HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  ASSERT_TRUE(runLoopUntil([&] { return plain.received().find("\r\n\r\n") != std::string::npos; }));
  EXPECT_TRUE(plain.received().starts_with("HTTP/1.1 400")) << plain.received();
  EXPECT_EQ(service.webSocketsOpened(), 1u);
}

}  // namespace
}  // namespace engine::rpc
