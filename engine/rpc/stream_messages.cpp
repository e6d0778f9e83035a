#include "engine/rpc/stream_messages.h"

#include "engine/rpc/json_reading.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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
  if (name.empty()) return std::nullopt;
  for (const auto& [k, n] : kKinds) {
    if (n[0] == name[0] && n == name) return k;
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

// Where a member of a message's data goes.
enum class Slot { none, type, data, endpoint, method, connectionId, result, closeReason, request, parameter,
                  value, exception, other };

Slot dataSlot(std::string_view key) {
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

// The text field of a message (or of a message of texts) that a slot
// fills, or null.
template <class AnyMessage>
auto* textField(AnyMessage& message, Slot slot) {
  using Field = decltype(&message.endpoint);
  switch (slot) {
    case Slot::endpoint: return &message.endpoint;
    case Slot::method: return &message.method;
    case Slot::connectionId: return &message.connectionId;
    case Slot::result: return &message.result;
    case Slot::closeReason: return &message.closeReason;
    case Slot::request: return &message.request;
    case Slot::parameter: return &message.parameter;
    default: return Field{nullptr};
  }
}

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
  static Slot topSlot(std::string_view key) {
    if (key == "type") return Slot::type;
    if (key == "data") return Slot::data;
    return Slot::other;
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
    std::string* field = textField(message_, slot);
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
// Eight bytes are looked at a time: the lowest byte that a word flags is the
// first quote, backslash, control character or byte beyond 0x7E in it (a
// borrow or carry only flags bytes above the one it comes from, which is
// flagged itself).
bool takePlainText(std::string_view& text, std::string_view& into) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    const std::uint64_t quotes = word ^ (kOnes * '"');
    const std::uint64_t backslashes = word ^ (kOnes * '\\');
    const std::uint64_t flagged = (((word - kOnes * 0x20) & ~word) | ((quotes - kOnes) & ~quotes) |
                                   ((backslashes - kOnes) & ~backslashes) | (word + kOnes) | word) &
                                  kHighs;
    if (flagged != 0) {
      i += static_cast<std::size_t>(std::countr_zero(flagged)) / 8;
      break;
    }
  }
  for (; i < text.size(); ++i) {
    const auto u = static_cast<unsigned char>(text[i]);
    if (u == '"') {
      into = text.substr(0, i);
      text.remove_prefix(i + 1);
      return true;
    }
    if (u < 0x20 || u > 0x7E || u == '\\') return false;
  }
  return false;
}

bool takePlainText(std::string_view& text, std::string& into) {
  std::string_view plain;
  if (!takePlainText(text, plain)) return false;
  into.assign(plain);
  return true;
}

// The literal's size is known where it is taken, so that its comparison is
// a few words' compare.
template <std::size_t N>
bool takeLiteral(std::string_view& text, const char (&literal)[N]) {
  constexpr std::size_t size = N - 1;
  if (text.size() < size || std::memcmp(text.data(), literal, size) != 0) return false;
  text.remove_prefix(size);
  return true;
}

// Empties the message, its texts keeping their room.
void clearKeepingRoom(Message& message) {
  message.kind = MessageKind::ping;
  for (std::string* text : {&message.endpoint, &message.method, &message.connectionId, &message.result,
                            &message.closeReason, &message.request, &message.parameter}) {
    text->clear();
  }
  message.hasParameter = false;
  message.hasValue = false;
  message.exception.reset();
}

// The value of a stream element, inside the message and its data: an
// envelope {"className":N,"data":D} with a plain text N (as the service
// writes it) has only D read by the general reader, its start told as the
// reader would tell it; any other value is read whole.
void readElementValue(std::string_view value, JsonEvents& events) {
  std::string_view data = value;
  std::string className;
  if (!takeLiteral(data, R"({"className":")") || !takePlainText(data, className) ||
      !takeLiteral(data, R"(,"data":)") || !data.ends_with('}')) {
    readJson(value, events, 2);
    return;
  }
  data.remove_suffix(1);
  std::string key = "className";
  events.startObject();
  events.key(key);
  events.string(className);
  key = "data";
  events.key(key);
  readJson(data, events, 3);
  events.endObject();
}

// The service writes every stream element in one form,
// {"type":"msm","data":{"en":E,"m":M,"cid":C,"o":V}} with plain texts E, M
// and C: a message of exactly that form is such a message whenever V is one
// JSON value, so only V goes through the general reader. Reads it into
// message; false for any other text (and for a V that does not read), which
// the general reading then takes.
bool readElementMessage(std::string_view text, ValueRoute* route, Message& message) {
  clearKeepingRoom(message);
  message.kind = MessageKind::methodStreamMessage;
  if (!takeLiteral(text, R"({"type":"msm","data":{"en":")") || !takePlainText(text, message.endpoint) ||
      !takeLiteral(text, R"(,"m":")") || !takePlainText(text, message.method) ||
      !takeLiteral(text, R"(,"cid":")") || !takePlainText(text, message.connectionId) ||
      !takeLiteral(text, R"(,"o":)") || !text.ends_with("}}")) {
    return false;
  }
  text.remove_suffix(2);
  message.hasValue = true;
  // Passed over when nobody reads it, as the general reader passes it.
  struct Ignore final : EventReader {
    void read(const JsonEvent&) override {}
  } ignore;
  JsonEvents* reader = route ? route->valueReader(message) : nullptr;
  try {
    readElementValue(text, reader ? *reader : ignore);
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  if (reader) route->valueEnded();
  return true;
}

// A message of texts read into a message (its texts keeping their room).
bool readFlatMessage(std::string_view text, Message& message) {
  TextsMessage texts;
  if (!readTextsMessage(text, texts)) return false;
  clearKeepingRoom(message);
  message.kind = texts.kind;
  message.endpoint.assign(texts.endpoint);
  message.method.assign(texts.method);
  message.connectionId.assign(texts.connectionId);
  message.result.assign(texts.result);
  message.closeReason.assign(texts.closeReason);
  message.request.assign(texts.request);
  message.hasParameter = texts.hasParameter;
  message.parameter.assign(texts.parameter);
  return true;
}

}  // namespace

bool readTextsMessage(std::string_view text, TextsMessage& message) {
  std::string_view type;
  if (!takeLiteral(text, R"({"type":")") || !takePlainText(text, type) || !takeLiteral(text, R"(,"data":{)")) {
    return false;
  }
  const auto kind = kindFromName(type);
  if (!kind || *kind == MessageKind::ping || *kind == MessageKind::pong ||
      *kind == MessageKind::methodStreamMessage) {
    return false;
  }
  message = TextsMessage{};
  message.kind = *kind;
  if (!takeLiteral(text, "}")) {
    std::string_view key;
    std::string_view other;
    do {
      if (!takeLiteral(text, "\"") || !takePlainText(text, key) || !takeLiteral(text, ":\"")) return false;
      const Slot slot = dataSlot(key);
      if (slot == Slot::value || slot == Slot::exception) return false;
      if (slot == Slot::parameter) message.hasParameter = true;
      std::string_view* field = textField(message, slot);
      if (!takePlainText(text, field ? *field : other)) return false;
    } while (takeLiteral(text, ","));
    if (!takeLiteral(text, "}")) return false;
  }
  return text == "}";
}

bool parseInto(std::string_view text, Message& message, std::string* problem, ValueRoute* route) {
  if (readElementMessage(text, route, message) || readFlatMessage(text, message)) return true;
  auto refuse = [problem](const char* why) {
    if (problem) *problem = why;
    return false;
  };
  message = Message{};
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
    message = Message{};
    message.kind = *kind;
    return true;
  }
  if (!reader.sawData || !reader.dataIsObject) return refuse("no data");
  message.kind = *kind;
  return true;
}

std::optional<Message> parse(std::string_view text, std::string* problem, ValueRoute* route) {
  // Read in place: the message is not moved on its way out.
  std::optional<Message> result(std::in_place);
  if (!parseInto(text, *result, problem, route)) result.reset();
  return result;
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

std::optional<MessageStart> readMessageStart(std::string_view text) {
  std::string_view type;
  if (!takeLiteral(text, R"({"type":")") || !takePlainText(text, type) || !takeLiteral(text, R"(,"data":{)")) {
    return std::nullopt;
  }
  const auto kind = kindFromName(type);
  if (!kind) return std::nullopt;
  MessageStart start;
  start.kind = *kind;
  std::string_view key;
  std::string_view value;
  do {
    if (!takeLiteral(text, "\"") || !takePlainText(text, key) || !takeLiteral(text, ":\"") ||
        !takePlainText(text, value)) {
      break;
    }
    if (key == "en") {
      start.endpoint = value;
    } else if (key == "m") {
      start.method = value;
    } else if (key == "cid") {
      start.connectionId = value;
    }
  } while (takeLiteral(text, ","));
  if (start.endpoint.empty() || start.method.empty() || start.connectionId.empty()) return std::nullopt;
  return start;
}

std::string ping() { return R"({"type":"ping"})"; }
std::string pong() { return R"({"type":"pong"})"; }

// The two messages of every stream that the client opens are written as the
// tree of the general form would write them, without building the tree.
std::string openMethodStream(const OpenMethodStream& open, std::string block) {
  std::string text = std::move(block);
  text.clear();
  // Room for the message with short arguments, in one block.
  text.reserve(160 + open.endpoint.size() + open.method.size() + open.connectionId.size() +
               open.argumentsText.size() + open.argumentsText.size() / 4 +
               (open.authorization ? open.authorization->size() : 0));
  text = R"({"type":"omsc","data":{"en":)";
  appendJsonString(text, open.endpoint);
  text += R"(,"m":)";
  appendJsonString(text, open.method);
  text += R"(,"cid":)";
  appendJsonString(text, open.connectionId);
  text += R"(,"args":)";
  if (open.arguments) {
    appendJsonTextAsString(text, *open.arguments);
  } else if (!open.argumentsText.empty()) {
    appendJsonString(text, open.argumentsText);
  } else {
    text += R"("{}")";
  }
  text += R"(,"is":[)";
  for (std::size_t i = 0; i < open.inputStreams.size(); ++i) {
    if (i > 0) text += ',';
    appendJsonString(text, open.inputStreams[i]);
  }
  text += ']';
  if (open.authorization) {
    text += R"(,"auth":)";
    appendJsonString(text, *open.authorization);
  }
  text += "}}";
  return text;
}

std::string closeMethodStream(std::string_view endpoint, std::string_view method, std::string_view connectionId,
                              std::string_view reason, const std::optional<std::string>& parameter) {
  std::string text = R"({"type":"cmsc","data":{"en":)";
  appendJsonString(text, endpoint);
  text += R"(,"m":)";
  appendJsonString(text, method);
  text += R"(,"cid":)";
  appendJsonString(text, connectionId);
  if (parameter) {
    text += R"(,"p":)";
    appendJsonString(text, *parameter);
  }
  text += R"(,"cr":)";
  appendJsonString(text, reason);
  text += "}}";
  return text;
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
