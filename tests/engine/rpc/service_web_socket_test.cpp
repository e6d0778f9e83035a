// The fake service's side of the WebSocket protocol and of plain calls
// against a raw client over loopback: a socket that makes the opening
// handshake and then writes the frames each case wants, masked or not, or
// writes plain calls, reading what the service answers.

#include "engine/rpc/web_socket_protocol.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::rpc {
namespace {

using tavrix::fake::FakeService;
using tavrix::fake::runLoopUntil;

// A frame of a client: masked unless asked otherwise.
std::string clientFrame(ws::Opcode opcode, std::string payload, bool fin = true, bool masked = true) {
  std::string frame;
  // The first byte holds the final-fragment bit and the opcode: a whole text frame starts with
  // 0x81, a text fragment that others follow with 0x01.
  frame += static_cast<char>((fin ? 0x80 : 0) | static_cast<unsigned>(opcode));
  // The top bit of the second byte says that a masking key follows; the other seven bits hold the
  // length or announce a longer form.
  const char mask = masked ? '\x80' : '\0';
  // Each length uses the shortest form: up to 125 in the byte itself, up to 65,535 as 126 and two
  // bytes, anything larger as 127 and eight bytes.
  if (payload.size() < 126) {
    frame += static_cast<char>(mask | static_cast<char>(payload.size()));
  } else if (payload.size() <= 0xFFFF) {
    frame += static_cast<char>(mask | 126);
    // Highest byte first; the cast keeps the low eight bits of each shift. A payload of 300 bytes
    // is written as 0x01 0x2C.
    for (int shift = 8; shift >= 0; shift -= 8) frame += static_cast<char>(payload.size() >> shift);
  } else {
    frame += static_cast<char>(mask | 127);
    for (int shift = 56; shift >= 0; shift -= 8) frame += static_cast<char>(payload.size() >> shift);
  }
  if (masked) {
    // A fixed key makes the frames the same on each run. Its zero byte leaves every fourth payload
    // byte as it was, and the others change theirs.
    const std::array<unsigned char, 4> key{0x12, 0x9A, 0x00, 0xFE};
    frame.append(reinterpret_cast<const char*>(key.data()), key.size());
    // Masks the payload in place, which is why the function takes it by value. An unmasked frame
    // skips the key as well as the masking.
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
    // The source calls onReadable from the default main context, so bytes are collected only while
    // a test runs the loop. It holds a plain pointer to this object, hence no copies.
    source_ = g_pollable_input_stream_create_source(input, nullptr);
    g_source_set_callback(source_, G_SOURCE_FUNC(&RawClient::onReadable), this, nullptr);
    g_source_attach(source_, nullptr);
  }
  ~RawClient() {
    // Null if the connection has already ended, since onReadable gives the source up then.
    // Otherwise it must go first, or it could still call into a destroyed object.
    if (source_) {
      g_source_destroy(source_);
      g_source_unref(source_);
    }
    g_object_unref(connection_);
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  void write(const std::string& bytes) {
    // Blocks until the bytes are handed over, and the loop does not turn on this thread meanwhile,
    // so the pieces of one write are on their way before any answer is read.
    g_output_stream_write_all(g_io_stream_get_output_stream(G_IO_STREAM(connection_)), bytes.data(), bytes.size(),
                              nullptr, nullptr, nullptr);
  }
  // Closes the connection without a close frame, as when a client disappears.
  void cut() { g_io_stream_close(G_IO_STREAM(connection_), nullptr, nullptr); }

  // Makes the opening handshake; true once the service has switched.
  bool open() {
    write(ws::handshakeRequest("127.0.0.1", "/v1/websocket", ws::newHandshakeKey()));
    // Waits for the blank line that ends the answer's head; false if it does not come in time.
    if (!runLoopUntil([&] { return received_.find("\r\n\r\n") != std::string::npos; })) return false;
    const auto end = received_.find("\r\n\r\n") + 4;
    const bool switched = received_.starts_with("HTTP/1.1 101");
    // Takes the head off so that received_ starts at the first frame. Frames that came in the same
    // read as the head are kept.
    received_.erase(0, end);
    return switched;
  }

  const std::string& received() const { return received_; }
  // True after the end of the stream and after a read error alike; bytes received before stay
  // readable.
  bool ended() const { return ended_; }

  // The service's frames so far, each as its opcode and its payload.
  std::vector<std::pair<ws::Opcode, std::string>> frames() const {
    std::vector<std::pair<ws::Opcode, std::string>> frames;
    // Reads from the start at each call and only through a view, so received_ is not used up and
    // the method can serve as a condition that is asked again and again.
    std::string_view rest = received_;
    std::string problem;
    while (auto header = ws::readFrameHeader(rest, problem)) {
      // Stops at a frame that has not arrived in full; a later call finds it complete. The payload
      // is taken as it stands, because a server's frames are not masked.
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
    // The source may wake without data to read. That is no end of the connection, so the error is
    // freed and the source kept.
    if (n < 0 && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK)) {
      g_error_free(error);
      return G_SOURCE_CONTINUE;
    }
    if (error) g_error_free(error);
    // Zero is the orderly end and a negative count a failure such as a reset; both mean that no
    // more will come.
    if (n <= 0) {
      self->ended_ = true;
      // Drops this object's reference and leaves null behind, so that the destructor does not
      // destroy the source again. The return value then has GLib remove it from the context.
      g_source_unref(std::exchange(self->source_, nullptr));
      return G_SOURCE_REMOVE;
    }
    self->received_.append(block, static_cast<std::size_t>(n));
    // At most 16 KiB are taken in one call. If more is waiting, the source is called again, so a
    // large answer arrives over several turns.
    return G_SOURCE_CONTINUE;
  }

  GSocketConnection* connection_ = nullptr;
  GSource* source_ = nullptr;
  std::string received_;
  bool ended_ = false;
};

using Frames = std::vector<std::pair<ws::Opcode, std::string>>;

// The payload expected in a close frame from the service, built by the same function as the
// client's own, so the two can be compared byte for byte.
std::string codeText(std::uint16_t code) { return ws::closePayload(code); }

TEST(ServiceWebSocketTest, TheServiceReadsWhatAClientSendsAndAnswersAsTheProtocolSays) {
  // 200,000 characters need the eight-byte length form.
  const std::string large = R"({"type":"pong","data":")" + std::string(200'000, 'x') + "\"}";
  struct Case {
    const char* name;
    std::string sent;
    // The messages the service read, and the frames it answered with.
    std::vector<std::string> read;
    // In the order in which they must come. An empty list means that the service has to stay
    // silent.
    Frames answered;
    // The service ends the connection, having kept the close code.
    bool ends;
    // Looked at only if the service ends the connection.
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
  // In the first case the fragments join to {"type":"ping"}. The ping frame between them is
  // answered before the message is complete, so the pong for "p1" comes ahead of the text answer.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new service for each case, so the messages, codes and sockets can be compared whole,
    // without subtracting those of earlier cases.
    FakeService service;
    RawClient client(service.port());
    ASSERT_TRUE(client.open());
    ASSERT_TRUE(runLoopUntil([&] { return service.openWebSockets() == 1; }));
    client.write(c.sent);
    // Waits with "at least" and then compares for equality, so that something received beyond the
    // expected fails the comparison instead of the wait.
    ASSERT_TRUE(runLoopUntil([&] {
      return service.streamMessages().size() >= c.read.size() && client.frames().size() >= c.answered.size() &&
             client.ended() == c.ends;
    }));
    EXPECT_EQ(service.streamMessages(), c.read);
    EXPECT_EQ(client.frames(), c.answered);
    if (c.ends) {
      EXPECT_EQ(service.openWebSockets(), 0u);
      // A close frame without a code is kept as 1005, the number the WebSocket protocol reserves
      // for "no code given"; it is not sent back, and the answer's payload is empty too.
      EXPECT_EQ(service.closeCodes(), std::vector<int>{c.closeCode});
      continue;
    }
    // After refusing a frame the service has sent its close but still counts the socket as open,
    // because the client's close is outstanding.
    EXPECT_EQ(service.openWebSockets(), 1u);
    // The cases in which the service sent no close are finished here; the rest of the loop is the
    // second half of the closing handshake.
    if (c.answered.empty() || c.answered.back().first != ws::Opcode::close) continue;
    // After its close the service reads only the client's, which ends the
    // connection.
    client.write(clientFrame(ws::Opcode::text, R"({"type":"ping"})") + closeFrame(ws::kCloseProtocolError));
    ASSERT_TRUE(runLoopUntil([&] { return client.ended(); }));
    // The cases that get this far had no message read before, so an empty list means that the ping
    // was not read either.
    EXPECT_TRUE(service.streamMessages().empty());
    EXPECT_EQ(service.closeCodes(), std::vector<int>{ws::kCloseProtocolError});
    EXPECT_EQ(client.frames(), c.answered);
  }
}

// The service reads an opening however it is written, as a tree of it says:
// the client's own compact form, and every other that JSON allows.
TEST(ServiceWebSocketTest, TheServiceReadsAStreamsOpeningAsItsTreeSays) {
  using Json = tavrix::fake::Json;
  // Takes the members of "data" without their braces, so that a case can choose their order,
  // repeat one or leave one out.
  const auto opening = [](std::string data) { return R"({"type":"omsc","data":{)" + data + "}}"; };
  // The id is inserted as it is, so a caller must pass it already escaped as JSON: for the id c"9é
  // the quote is given with its backslash.
  const auto opened = [](const char* cid) {
    return R"({"type":"omsr","data":{"cid":")" + std::string(cid) + R"(","res":"success","en":"tavrixTest","m":"open"}})";
  };
  struct Case {
    const char* name;
    std::string sent;
    // The whole text of the single frame that the service must send back.
    std::string answer;
    // The stream opened: its id and the text of its arguments (read by the
    // JSON library for the comparison).
    std::string cid = {};
    // Left empty in the cases where no stream may open. A stream opened without arguments has "{}"
    // here, not an empty text.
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
      {"a name that is escaped and goes beyond ASCII is written so again",
       opening("\"en\":\"tavrixTest\",\"m\":\"open\",\"cid\":\"c\\\"9\u00e9\",\"args\":\"{}\""),
       opened("c\\\"9\u00e9"), "c\"9\u00e9", "{}"},
      {"the same with the escape the short cut leaves to the general reader",
       opening(R"("en":"tavrixTest","m":"open","cid":"c\"9\u00e9","args":"{}")"), opened("c\\\"9\u00e9"),
       "c\"9\u00e9", "{}"},
      {"a control character in a text",
       opening("\"en\":\"tavrixTest\",\"m\":\"open\",\"cid\":\"c\t8\",\"args\":\"{}\""),
       Json{{"type", "brm"}, {"data", {{"req", opening("\"en\":\"tavrixTest\",\"m\":\"open\",\"cid\":\"c\t8\",\"args\":\"{}\"")}}}}.dump()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeService service;
    std::vector<std::pair<std::string, Json>> streams;
    // Keeps what the handler was given and leaves the stream open, so the answer to the opening is
    // the only frame expected.
    service.handleStream("tavrixTest", "open", [&](const std::shared_ptr<tavrix::fake::ServerStream>& stream) {
      streams.emplace_back(stream->connectionId(), stream->arguments());
    });
    RawClient client(service.port());
    ASSERT_TRUE(client.open());
    ASSERT_TRUE(runLoopUntil([&] { return service.openWebSockets() == 1; }));
    client.write(clientFrame(ws::Opcode::text, c.sent));
    ASSERT_TRUE(runLoopUntil([&] { return !client.frames().empty(); }));
    EXPECT_EQ(client.frames(), (Frames{{ws::Opcode::text, c.answer}}));
    // The refusals end here. The handler must not have run, so a refused opening never reaches it.
    if (c.arguments.empty()) {
      EXPECT_TRUE(streams.empty());
      continue;
    }
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0].first, c.cid);
    EXPECT_EQ(streams[0].second, Json::parse(c.arguments));
    // The texts are compared as well, because equal trees can be written differently: the numbers
    // 1000 and 1000.0 count as equal, but their texts are not.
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
    // The connection is still entered in the list of closes, with 0 in place of a code, which
    // keeps it apart from 1005 for a close frame that had none.
    EXPECT_EQ(service.closeCodes(), std::vector<int>{0});
  }
  // open() is not used here: it would send a proper handshake and would take the answer's head
  // away, which is what this part reads.
  RawClient plain(service.port());
  plain.write("GET /v1/websocket HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  ASSERT_TRUE(runLoopUntil([&] { return plain.received().find("\r\n\r\n") != std::string::npos; }));
  EXPECT_TRUE(plain.received().starts_with("HTTP/1.1 400")) << plain.received();
  // Still the one socket from the first part; the refused request must not be counted.
  EXPECT_EQ(service.webSocketsOpened(), 1u);
}

// A plain call as a client writes it: its head, then its body.
std::string plainCall(const std::string& path, const std::string& body, const std::string& extraHeaders = "") {
  // Content-Length is worked out from the body, so calls can be written back to back and still be
  // told apart. Each extra header must bring its own line end.
  return "POST " + path + " HTTP/1.1\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n" + extraHeaders + "Host: 127.0.0.1\r\n\r\n" + body;
}

// The answers in what a connection received: status line, Content-Type and
// body of each (the Date and the lengths left out).
std::vector<std::string> answers(std::string_view received) {
  std::vector<std::string> found;
  while (!received.empty()) {
    const auto headEnd = received.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) break;
    // Includes the line end of the last header, so that the search for the end of a field's value
    // succeeds for that one too.
    const std::string_view head = received.substr(0, headEnd + 2);
    // Finds a field by its exact spelling, capitals included, and gives an empty text if it is
    // absent.
    const auto field = [&](std::string_view name) {
      const auto at = head.find(std::string(name) + ": ");
      if (at == std::string_view::npos) return std::string_view();
      const auto start = at + name.size() + 2;
      return head.substr(start, head.find("\r\n", start) - start);
    };
    // An answer must carry a Content-Length; without it the conversion throws and the test fails.
    const std::size_t length = std::stoul(std::string(field("Content-Length")));
    // The body has not arrived in full. The answer is left out for now and found by a later call,
    // which starts from the beginning again.
    if (received.size() < headEnd + 4 + length) break;
    // Gives one line for each answer, such as "HTTP/1.1 200 OK | application/json; charset=utf-8 |
    // dated | {}". The date changes from run to run, so only its presence is noted.
    found.push_back(std::string(head.substr(0, head.find("\r\n"))) + " | " + std::string(field("Content-Type")) +
                    " | " + (field("Date").empty() ? "no date" : "dated") + " | " +
                    std::string(received.substr(headEnd + 4, length)));
    received.remove_prefix(headEnd + 4 + length);
  }
  return found;
}

// The service answers plain calls on a connection one after the other, as
// the server would, and hands a connection over to the server at a request
// of any other kind, which the server then answers.
TEST(ServicePlainCallTest, CallsOnOneConnectionAreAnsweredInTurnAndOtherRequestsByTheServer) {
  using tavrix::fake::CallRequest;
  using tavrix::fake::Json;
  using tavrix::fake::Reply;
  using tavrix::fake::ServiceFailure;
  const std::string json = "application/json; charset=utf-8";
  struct Case {
    const char* name;
    // Written one after the other, a turn of the loop between, each once
    // that many answers have come.
    std::vector<std::pair<std::string, std::size_t>> writes;
    // In the order of the calls. "echo" returns its arguments without the method's name, so
    // {"a":1,"method":"echo"} comes back as {"a":1} and a call with the method alone as {}.
    std::vector<std::string> answered;
    // Set where the connection must also end after the last answer.
    bool ends = false;
  } cases[] = {
      {"calls one after the other",
       {{plainCall("/tavrixTest", R"({"a":1,"method":"echo"})") + plainCall("/tavrixTest", R"({"method":"echo"})"), 0}},
       {"HTTP/1.1 200 OK | " + json + R"( | dated | {"a":1})", "HTTP/1.1 200 OK | " + json + " | dated | {}"}},
      {"a call whose head and body come apart",
       {{"POST /tavrixTest HTTP/1.1\r\nContent-Le", 0}, {"ngth: 17\r\n\r\n", 0}, {R"({"method":)", 0}, {R"("echo"})", 0}},
       {"HTTP/1.1 200 OK | " + json + " | dated | {}"}},
      {"failures",
       {{plainCall("/tavrixTest", R"({"method":"fail"})") + plainCall("/tavrixTest", "[1]") +
             plainCall("/tavrixTest", R"({"method":"unknown"})") + plainCall("/tavrixTest", R"({"method":"throw"})"),
         0}},
       {"HTTP/1.1 403 Forbidden | " + json + " | dated | no", "HTTP/1.1 400 Bad Request | " + json + " | dated | Malformed call",
        "HTTP/1.1 404 Not Found | " + json + " | dated | ", "HTTP/1.1 500 Internal Server Error | " + json + " | dated | broken"}},
      {"a call answered later, and the next after it",
       {{plainCall("/tavrixTest", R"({"method":"later"})") + plainCall("/tavrixTest", R"({"method":"echo"})"), 0}},
       {"HTTP/1.1 200 OK | " + json + " | dated | 7", "HTTP/1.1 200 OK | " + json + " | dated | {}"}},
      // The server ends a connection it was handed once it has answered.
      {"a served body after a call",
       {{plainCall("/tavrixTest", R"({"method":"echo"})") + "GET /body HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 0}},
       {"HTTP/1.1 200 OK | " + json + " | dated | {}", "HTTP/1.1 200 OK | application/octet-stream | dated | bytes"},
       true},
      {"a call of a client that closes the connection after it",
       {{plainCall("/tavrixTest", R"({"method":"echo"})", "Connection: close\r\n"), 0}},
       {"HTTP/1.1 200 OK | " + json + " | dated | {}"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeService service;
    // The "unknown" method of the failures case has no handler on purpose; the service is told to
    // accept that and answers 404.
    service.allowUnscriptedCalls();
    service.handle("tavrixTest", "echo", [](const CallRequest& r) { return r.arguments; });
    // The return type is written out because the body only throws, and a lambda without it would
    // return void.
    service.handle("tavrixTest", "fail", [](const CallRequest&) -> Json { throw ServiceFailure{403, "no"}; });
    service.handle("tavrixTest", "throw", [](const CallRequest&) -> Json { throw std::runtime_error("broken"); });
    std::optional<Reply> later;
    // Keeps the reply without using it, which leaves the call open until the test answers it
    // further down.
    service.handleAsync("tavrixTest", "later", [&](const CallRequest&, Reply reply) { later = reply; });
    service.serveBody("/body", "bytes");
    RawClient client(service.port());
    for (const auto& [bytes, before] : c.writes) {
      ASSERT_TRUE(runLoopUntil([&] { return answers(client.received()).size() >= before; }));
      client.write(bytes);
      // Gives the loop a turn between two writes, so that a head or body cut in pieces is read in
      // pieces and not joined again on the way.
      tavrix::fake::runUntilLaterTurn();
    }
    // Compared through string_view, since == on two char pointers would compare addresses. The
    // text must stay the same as the name of the case above.
    if (c.name == std::string_view("a call answered later, and the next after it")) {
      ASSERT_TRUE(runLoopUntil([&] { return later.has_value(); }));
      // Allows one more turn in which the second call, already written, could be answered too
      // early.
      tavrix::fake::runUntilLaterTurn();
      // The next call waits for the answer to this one.
      EXPECT_EQ(answers(client.received()).size(), 0u);
      // Answers the call that was kept. Its "7" must come first and the waiting echo after it.
      later->result(7);
    }
    ASSERT_TRUE(runLoopUntil([&] { return answers(client.received()).size() >= c.answered.size(); }));
    EXPECT_EQ(answers(client.received()), c.answered);
    if (c.ends) {
      EXPECT_TRUE(runLoopUntil([&] { return client.ended(); }));
    }
  }
}

// What the service keeps of a call is the same whether it answers the call
// itself or the server does.
TEST(ServicePlainCallTest, CallsAreKeptAsTheyCame) {
  FakeService service;
  service.handle("tavrixTest", "echo", [](const tavrix::fake::CallRequest& r) { return r.arguments; });
  RawClient client(service.port());
  const std::string body = R"({"method":"echo"})";
  // The same call twice on one connection, but the second spells the authorization header in lower
  // case and asks for the connection to be closed. What is kept must not differ.
  client.write(plainCall("/tavrixTest", body, "Authorization: Basic eDp5\r\n") +
               plainCall("/tavrixTest", body, "authorization: Basic eDp5\r\nConnection: close\r\n"));
  // The end of the connection is waited for as well, since the second call asked for it.
  ASSERT_TRUE(runLoopUntil([&] { return service.calls().size() == 2 && client.ended(); }));
  for (const auto& call : service.calls()) {
    EXPECT_EQ(call.path, "/tavrixTest");
    // The body is kept as it was sent, with "method" still in it, unlike the arguments that a
    // handler sees.
    EXPECT_EQ(call.body, body);
    EXPECT_EQ(call.contentType, "application/json; charset=utf-8");
    // Kept as the text of the header, not as a number.
    EXPECT_EQ(call.contentLength, std::to_string(body.size()));
    EXPECT_EQ(call.authorization, "Basic eDp5");
  }
}

}  // namespace
}  // namespace engine::rpc
