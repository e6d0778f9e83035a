#include "engine/rpc/stream_messages.h"

#include "engine/rpc/json_reading.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace engine::rpc::wire {

namespace {
constexpr std::array<std::pair<MessageKind, std::string_view>, 8> kKinds{{
    {MessageKind::ping, "ping"},
    {MessageKind::pong, "pong"},
    {MessageKind::openMethodStream, "omsc"},
    {MessageKind::openMethodStreamResponse, "omsr"},
    {MessageKind::methodStreamMessage, "msm"},
    {MessageKind::methodStreamSerializableException, "msse"},
    {MessageKind::closeMethodStream, "cmsc"},
    {MessageKind::badRequest, "brm"},
}};

std::string message(MessageKind kind, nlohmann::ordered_json data) {
  nlohmann::ordered_json m;
  m["type"] = kindName(kind);
  m["data"] = std::move(data);
  return m.dump();
}
}  // namespace

std::string_view kindName(MessageKind kind) {
  for (const auto& [k, name] : kKinds) {
    if (k == kind) return name;
  }
  return {};
}

std::optional<MessageKind> kindFromName(std::string_view name) {
  for (const auto& [k, n] : kKinds) {
    if (n == name) return k;
  }
  return std::nullopt;
}

std::string methodStreamKey(std::string_view connectionId, std::string_view endpoint, std::string_view method) {
  std::string key;
  key.reserve(connectionId.size() + endpoint.size() + method.size() + 2);
  key.append(connectionId).append(":").append(endpoint).append(":").append(method);
  return key;
}

namespace {

// Reads a message's events: its type, the fields of its data, the value "o"
// handed to the route's reader and the exception "ex" as a tree; the rest is
// passed over.
class MessageReader final : public EventReader {
 public:
  MessageReader(Message& message, ValueRoute* route) : message_(message), route_(route) {}

  // What decides whether the message reads, once it has been read whole.
  bool topIsObject = false;
  bool typeIsText = false;
  std::string type;
  bool sawData = false;
  bool dataIsObject = false;

 private:
  enum class Slot { none, type, data, endpoint, method, connectionId, result, closeReason, request, parameter,
                    value, exception, other };

  static Slot topSlot(std::string_view key) {
    if (key == "type") return Slot::type;
    if (key == "data") return Slot::data;
    return Slot::other;
  }
  static Slot dataSlot(std::string_view key) {
    if (key == "en") return Slot::endpoint;
    if (key == "m") return Slot::method;
    if (key == "cid") return Slot::connectionId;
    if (key == "res") return Slot::result;
    if (key == "cr") return Slot::closeReason;
    if (key == "req") return Slot::request;
    if (key == "p") return Slot::parameter;
    if (key == "o") return Slot::value;
    if (key == "ex") return Slot::exception;
    return Slot::other;
  }

  std::string* textField(Slot slot) {
    switch (slot) {
      case Slot::endpoint: return &message_.endpoint;
      case Slot::method: return &message_.method;
      case Slot::connectionId: return &message_.connectionId;
      case Slot::result: return &message_.result;
      case Slot::closeReason: return &message_.closeReason;
      case Slot::request: return &message_.request;
      case Slot::parameter: return &message_.parameter;
      default: return nullptr;
    }
  }

  void read(const JsonEvent& event) override {
    if (event.kind == JsonEvent::Kind::key) {
      pending_ = depth_ == 1 ? topSlot(*event.text) : dataSlot(*event.text);
      return;
    }
    if (event.closes()) {
      --depth_;
      return;
    }
    const Slot slot = std::exchange(pending_, Slot::none);
    const bool object = event.kind == JsonEvent::Kind::startObject;
    if (depth_ == 0) {  // the message itself
      topIsObject = object;
      if (object) {
        depth_ = 1;
      } else if (event.opens()) {
        pass(nullptr, event);
      }
      return;
    }
    // The value of the slot begins: a text field takes a text (any other
    // value reads as empty), "o" goes to the route.
    if (slot == Slot::parameter) message_.hasParameter = true;
    std::string* field = textField(slot);
    if (field) field->clear();
    switch (slot) {
      case Slot::type:
        typeIsText = event.kind == JsonEvent::Kind::string;
        if (typeIsText) type = std::move(*event.text);
        break;
      case Slot::data:
        sawData = true;
        dataIsObject = object;
        if (object) {
          // A later "data" replaces an earlier one whole.
          message_ = Message{};
          depth_ = 2;
          return;
        }
        break;
      case Slot::value: {
        message_.hasValue = true;
        JsonEvents* reader = route_ ? route_->valueReader(message_) : nullptr;
        return pass(reader, event);
      }
      case Slot::exception: return pass(&tree_, event);
      default:
        if (field && event.kind == JsonEvent::Kind::string) *field = std::move(*event.text);
        break;
    }
    if (event.opens()) pass(nullptr, event);
  }

  void passed(JsonEvents* to) override {
    if (to == &tree_) {
      message_.exception = tree_.take();
    } else if (to) {
      route_->valueEnded();
    }
  }

  Message& message_;
  ValueRoute* route_;
  int depth_ = 0;  // 1 inside the message, 2 inside its data
  Slot pending_ = Slot::none;
  JsonTreeReader tree_;
};

// A text of the service's stream element form whose fields are plain: up to
// its closing quote, with no escape, control character or character beyond
// ASCII (which the general reader would have to check).
bool takePlainText(std::string_view& text, std::string& into) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"') {
      into.assign(text.substr(0, i));
      text.remove_prefix(i + 1);
      return true;
    }
    if (c < 0x20 || c > 0x7E || c == '\\') return false;
  }
  return false;
}

bool takeLiteral(std::string_view& text, std::string_view literal) {
  if (!text.starts_with(literal)) return false;
  text.remove_prefix(literal.size());
  return true;
}

// The service writes every stream element in one form,
// {"type":"msm","data":{"en":E,"m":M,"cid":C,"o":V}} with plain texts E, M
// and C: a message of exactly that form is such a message whenever V is one
// JSON value, so only V goes through the general reader. Gives no message
// for any other text (and for a V that does not read), which the general
// reading then takes.
std::optional<Message> readElementMessage(std::string_view text, ValueRoute* route) {
  Message message;
  message.kind = MessageKind::methodStreamMessage;
  if (!takeLiteral(text, R"({"type":"msm","data":{"en":")") || !takePlainText(text, message.endpoint) ||
      !takeLiteral(text, R"(,"m":")") || !takePlainText(text, message.method) ||
      !takeLiteral(text, R"(,"cid":")") || !takePlainText(text, message.connectionId) ||
      !takeLiteral(text, R"(,"o":)") || !text.ends_with("}}")) {
    return std::nullopt;
  }
  text.remove_suffix(2);
  message.hasValue = true;
  // Passed over when nobody reads it, as the general reader passes it.
  struct Ignore final : EventReader {
    void read(const JsonEvent&) override {}
  } ignore;
  JsonEvents* reader = route ? route->valueReader(message) : nullptr;
  try {
    readJson(text, reader ? *reader : ignore, 2);
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  if (reader) route->valueEnded();
  return message;
}

}  // namespace

std::optional<Message> parse(std::string_view text, std::string* problem, ValueRoute* route) {
  if (auto element = readElementMessage(text, route)) return element;
  auto refuse = [problem](const char* why) -> std::optional<Message> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  Message message;
  MessageReader reader(message, route);
  try {
    readJson(text, reader);
  } catch (const nlohmann::json::exception& error) {
    return refuse(isNestedTooDeep(error) ? "nested too deep" : "no JSON");
  }
  if (!reader.topIsObject) return refuse("no JSON object");
  if (!reader.typeIsText) return refuse("no type");
  auto kind = kindFromName(reader.type);
  if (!kind) return refuse("an unknown type");
  if (*kind == MessageKind::ping || *kind == MessageKind::pong) {
    Message bare;
    bare.kind = *kind;
    return bare;
  }
  if (!reader.sawData || !reader.dataIsObject) return refuse("no data");
  message.kind = *kind;
  return message;
}

std::optional<std::string> closedStreamKey(std::string_view text) {
  if (text.starts_with(R"({"type":"msm",)")) return std::nullopt;
  auto message = parse(text);
  if (!message || message->kind != MessageKind::closeMethodStream || message->hasParameter ||
      message->closeReason == "error") {
    return std::nullopt;
  }
  return methodStreamKey(message->connectionId, message->endpoint, message->method);
}

std::string ping() { return R"({"type":"ping"})"; }
std::string pong() { return R"({"type":"pong"})"; }

std::string openMethodStream(const OpenMethodStream& open) {
  nlohmann::ordered_json data;
  data["en"] = open.endpoint;
  data["m"] = open.method;
  data["cid"] = open.connectionId;
  data["args"] = open.arguments ? open.arguments->dump() : std::string("{}");
  data["is"] = open.inputStreams;
  if (open.authorization) data["auth"] = *open.authorization;
  return message(MessageKind::openMethodStream, std::move(data));
}

std::string closeMethodStream(std::string_view endpoint, std::string_view method, std::string_view connectionId,
                              std::string_view reason, const std::optional<std::string>& parameter) {
  nlohmann::ordered_json data;
  data["en"] = endpoint;
  data["m"] = method;
  data["cid"] = connectionId;
  if (parameter) data["p"] = *parameter;
  data["cr"] = reason;
  return message(MessageKind::closeMethodStream, std::move(data));
}

std::string badRequest(std::string_view received) {
  // The cut moves back to the start of the character it would split (a
  // UTF-8 character has at most three bytes after its first).
  std::size_t end = std::min(received.size(), kQuotedBytes);
  auto continues = [&](std::size_t i) { return (static_cast<unsigned char>(received[i]) & 0xC0) == 0x80; };
  for (int back = 0; end < received.size() && end > 0 && back < 3 && continues(end); ++back) --end;
  if (end < received.size() && end > 0 && continues(end)) end = std::min(received.size(), kQuotedBytes);
  const std::string_view quoted = received.substr(0, end);
  nlohmann::ordered_json data;
  gchar* valid = g_utf8_make_valid(quoted.empty() ? "" : quoted.data(), static_cast<gssize>(quoted.size()));
  data["req"] = std::string(valid);
  g_free(valid);
  return message(MessageKind::badRequest, std::move(data));
}

}  // namespace engine::rpc::wire
