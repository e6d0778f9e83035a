// What the service sends over the stream connection: any text (or, with a
// first byte 0x01, a binary frame of the rest; with 0x02, a message that the
// socket refuses, the rest its cause) is parsed as a stream message or
// refused, the connection handles it (answers it, refuses it with "brm",
// ends a stream, decodes a service exception) without anything escaping and
// sends only JSON back; a stream that the message did not end still takes
// the next value; and a message's value decodes by class name or fails with
// one of the protocol's failures. "@cid@" in the input stands for the
// connection id of the open stream, so that inputs reach its value, its
// exception and its end.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/errors.h"
#include "engine/async/virtual_scheduler.h"
#include "engine/rpc/json_reading.h"
#include "engine/rpc/stream_connection.h"
#include "engine/rpc/stream_messages.h"
#include "protocol/client/tavrix_service_exception.h"
#include "protocol/client/wire_codec.h"

using namespace tavrix;
using Json = nlohmann::ordered_json;

namespace {

// Plays the socket: keeps what the connection sends.
class Connector : public engine::rpc::WebSocketConnector {
 public:
  struct Socket : engine::rpc::WebSocket {
    std::vector<std::string>* sent = nullptr;
    void send(const std::string& text) override { sent->push_back(text); }
    void close() override {}
  };

  std::unique_ptr<engine::rpc::WebSocket> connect(const std::string&, engine::rpc::WebSocketListener& l) override {
    listener = &l;
    auto socket = std::make_unique<Socket>();
    socket->sent = &sent;
    return socket;
  }

  engine::rpc::WebSocketListener* listener = nullptr;
  std::vector<std::string> sent;
};

// What the open stream heard.
struct Heard {
  int values = 0;
  bool ended = false;
};

std::string withConnectionId(std::string_view input, const std::string& cid) {
  static constexpr std::string_view kPlaceholder = "@cid@";
  std::string out;
  for (std::size_t at = 0;;) {
    const std::size_t found = input.find(kPlaceholder, at);
    out.append(input.substr(at, found - at));
    if (found == std::string_view::npos) return out;
    out.append(cid);
    at = found + kPlaceholder.size();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  enum class Frame { text, binary, refused } frame = Frame::text;
  if (!input.empty() && (input[0] == '\x01' || input[0] == '\x02')) {
    frame = input[0] == '\x01' ? Frame::binary : Frame::refused;
    input.remove_prefix(1);
  }

  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped(scheduler);
  Connector connector;
  engine::rpc::StreamConnection connection(scheduler, connector, "ws://service/v1/websocket",
                                           &TavrixSerialization::instance());
  Heard heard;
  connection.open("tavrixServerTime", "notifications", Json::object(), std::nullopt,
                  {[&heard](const Json&) { ++heard.values; }, [](std::exception_ptr) {},
                   [&heard] { heard.ended = true; }});
  connector.listener->onSocketOpen();
  connector.listener->onSocketMessage(R"({"type":"pong"})");
  const std::string cid = Json::parse(connector.sent.at(1))["data"]["cid"];
  connector.listener->onSocketMessage(R"({"type":"omsr","data":{"cid":")" + cid +
                                      R"(","res":"success","en":"tavrixServerTime","m":"notifications"}})");

  const std::string text = withConnectionId(input, cid);
  switch (frame) {
    case Frame::text:
      connector.listener->onSocketMessage(text);
      break;
    case Frame::binary:
      connector.listener->onSocketBinaryMessage(text);
      break;
    case Frame::refused:
      connector.listener->onSocketMessageRefused(text);
      break;
  }
  for (const auto& sent : connector.sent) {
    if (engine::rpc::parseJson(sent, false).is_discarded()) std::abort();
  }
  // What did not end the stream leaves it taking values.
  if (!heard.ended) {
    if (connection.state() != engine::rpc::StreamConnection::State::open) std::abort();
    const int before = heard.values;
    connector.listener->onSocketMessage(R"({"type":"msm","data":{"en":"tavrixServerTime","m":"notifications","cid":")" +
                                        cid + R"(","o":{"className":"int","data":1}}})");
    if (heard.values != before + 1) std::abort();
  }

  auto message = engine::rpc::wire::parse(text);
  if (!message || message->kind != engine::rpc::wire::MessageKind::methodStreamMessage) return 0;
  auto value = message->data.find("o");
  if (value == message->data.end()) return 0;
  try {
    decodeStreamElement<ModelPtr>(*value);
  } catch (const FormatException&) {
  } catch (const TypeError&) {
  } catch (const TypeNotFoundError&) {
  } catch (const ArgumentError&) {
  }
  return 0;
}
