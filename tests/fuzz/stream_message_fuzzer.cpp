// What the service sends over the stream connection: any text is parsed as
// a stream message or refused, the connection handles it (answers it,
// refuses it with "brm", ends a stream) without anything escaping and sends
// only JSON back, and a message's value decodes by class name or fails with
// one of the protocol's failures.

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped(scheduler);
  Connector connector;
  engine::rpc::StreamConnection connection(scheduler, connector, "ws://service/v1/websocket", nullptr);
  connection.open("tavrixServerTime", "notifications", Json::object(), std::nullopt, {});
  connector.listener->onSocketOpen();
  connector.listener->onSocketMessage(R"({"type":"pong"})");
  connector.listener->onSocketMessage(text);
  for (const auto& sent : connector.sent) {
    if (engine::rpc::parseJson(sent, false).is_discarded()) std::abort();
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
