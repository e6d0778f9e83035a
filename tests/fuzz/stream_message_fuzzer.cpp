// What the service sends over the stream connection: any text (or, with a
// first byte 0x01, a binary frame of the rest; with 0x02, a message that the
// socket refuses, the rest its cause; with 0x03, the start of a message too
// large to be read) is parsed as a stream message or
// refused, the connection handles it (answers it, refuses it with "brm",
// ends a stream, decodes a service exception) without anything escaping and
// sends only JSON back; a stream that the message did not end still takes
// the next value; and a message's value decodes by class name or fails with
// one of the protocol's failures. "@cid@" in the input stands for the
// connection id of the open stream, so that inputs reach its value, its
// exception and its end. A value read straight from the message's text (as
// streams read their elements) decodes exactly as its tree does.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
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
#include "core/json/json_text.h"
#include "protocol/client/wire_codec.h"
#include "protocol/client/wire_text.h"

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

// Keeps a message's value as a tree.
struct Capture : engine::rpc::wire::ValueRoute {
  engine::rpc::JsonTreeReader tree;
  engine::rpc::JsonEvents* valueReader(const engine::rpc::wire::Message&) override {
    tree.take();
    return &tree;
  }
  void valueEnded() override {}
};

// Hands a message's value to a stream element decoder.
struct Route : engine::rpc::wire::ValueRoute {
  Route(EnvelopeDecoder<ModelPtr>& d, bool c) : decoder(d), carefully(c) {}
  EnvelopeDecoder<ModelPtr>& decoder;
  bool carefully;
  engine::rpc::JsonEvents* valueReader(const engine::rpc::wire::Message&) override {
    return &decoder.begin(carefully);
  }
  void valueEnded() override { decoder.end(); }
};

// A decoded value's JSON text, or the failure's type and text (failures
// other than the protocol's own escape).
std::string outcome(const std::function<ModelPtr()>& decode) {
  try {
    return jsonEncode(Value(decode()));
  } catch (const FormatException& e) {
    return std::string("FormatException: ") + e.what();
  } catch (const TypeError& e) {
    return std::string("TypeError: ") + e.what();
  } catch (const TypeNotFoundError& e) {
    return std::string("TypeNotFoundError: ") + e.what();
  } catch (const ArgumentError& e) {
    return std::string("ArgumentError: ") + e.what();
  }
}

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
  enum class Frame { text, binary, refused, tooLarge } frame = Frame::text;
  if (!input.empty() && input[0] >= '\x01' && input[0] <= '\x03') {
    frame = input[0] == '\x01' ? Frame::binary : input[0] == '\x02' ? Frame::refused : Frame::tooLarge;
    input.remove_prefix(1);
  }

  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped(scheduler);
  Connector connector;
  engine::rpc::StreamConnection connection(scheduler, connector, "ws://service/v1/websocket",
                                           &TavrixSerialization::instance());
  Heard heard;
  connection.open("tavrixServerTime", "notifications", Json::object(), std::nullopt,
                  {engine::rpc::treeElements([&heard](const Json&) { ++heard.values; }), [](std::exception_ptr) {},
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
    case Frame::tooLarge:
      connector.listener->onSocketMessageTooLarge(std::string_view(text).substr(0, engine::rpc::kTooLargeStartBytes),
                                                  std::uint64_t{1} << 25, std::uint64_t{1} << 24);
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

  // A message of texts read in place reads as parse reads it.
  engine::rpc::wire::TextsMessage texts;
  if (engine::rpc::wire::readTextsMessage(text, texts)) {
    const auto parsed = engine::rpc::wire::parse(text);
    if (!parsed || parsed->kind != texts.kind || parsed->endpoint != texts.endpoint || parsed->method != texts.method ||
        parsed->connectionId != texts.connectionId || parsed->result != texts.result ||
        parsed->closeReason != texts.closeReason || parsed->request != texts.request ||
        parsed->hasParameter != texts.hasParameter || parsed->parameter != texts.parameter || parsed->hasValue ||
        parsed->exception) {
      std::abort();
    }
  }

  // A message's value, read straight from the text as a stream reads it,
  // decodes as its tree decodes: to the same value or the same failure.
  Capture capture;
  auto message = engine::rpc::wire::parse(text, nullptr, &capture);
  if (!message || message->kind != engine::rpc::wire::MessageKind::methodStreamMessage || !message->hasValue) return 0;
  const Json envelope = capture.tree.take();
  const std::string throughTree = outcome([&] { return decodeStreamElement<ModelPtr>(envelope); });
  EnvelopeDecoder<ModelPtr> decoder;
  const std::string straight = outcome([&] {
    Route route(decoder, false);
    try {
      engine::rpc::wire::parse(text, nullptr, &route);
    } catch (const engine::rpc::ReadAgain&) {
      Route carefully(decoder, true);
      engine::rpc::wire::parse(text, nullptr, &carefully);
    }
    return decoder.take();
  });
  if (straight != throughTree) std::abort();
  return 0;
}
