#include "engine/rpc/stream_messages.h"

#include "engine/rpc/json_reading.h"

#include <glib.h>

#include <algorithm>
#include <array>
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

std::optional<Message> parse(std::string_view text, std::string* problem) {
  auto refuse = [problem](const char* why) -> std::optional<Message> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  nlohmann::ordered_json json;
  try {
    json = parseJson(text);
  } catch (const std::exception& error) {
    return refuse(isNestedTooDeep(error) ? "nested too deep" : "no JSON");
  }
  if (!json.is_object()) return refuse("no JSON object");
  auto type = json.find("type");
  if (type == json.end() || !type->is_string()) return refuse("no type");
  auto kind = kindFromName(type->get_ref<const std::string&>());
  if (!kind) return refuse("an unknown type");
  Message m{*kind, nlohmann::ordered_json::object()};
  if (*kind == MessageKind::ping || *kind == MessageKind::pong) return m;
  auto data = json.find("data");
  if (data == json.end() || !data->is_object()) return refuse("no data");
  m.data = std::move(*data);
  return m;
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
