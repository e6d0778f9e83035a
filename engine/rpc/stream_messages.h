#pragma once

// The messages of the method-stream connection: JSON objects {"type", "data"}.
// Only .cpp files include this header (it needs the full JSON header).

#include <nlohmann/json.hpp>

#include "engine/rpc/json_reading.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::rpc::wire {

enum class MessageKind { ping, pong, openMethodStream, openMethodStreamResponse, methodStreamMessage,
                         methodStreamSerializableException, closeMethodStream, badRequest };

std::string_view kindName(MessageKind kind);
std::optional<MessageKind> kindFromName(std::string_view name);

// The key under which a method stream is registered: cid ":" endpoint ":" method.
std::string methodStreamKey(std::string_view connectionId, std::string_view endpoint, std::string_view method);

// A message as read from the socket: its kind and the fields of its "data"
// that the client reads. A text field that is not a text reads as empty.
struct Message {
  MessageKind kind = MessageKind::ping;
  std::string endpoint;      // "en"
  std::string method;        // "m"
  std::string connectionId;  // "cid"
  std::string result;        // "res"
  std::string closeReason;   // "cr"
  std::string request;       // "req"
  bool hasParameter = false;  // "p", of any kind
  std::string parameter;
  bool hasValue = false;  // "o"
  std::optional<nlohmann::ordered_json> exception;  // "ex"
};

// Where the value "o" of a message goes while the message is read (a stream
// element, read straight into the stream's own form).
class ValueRoute {
 public:
  virtual ~ValueRoute() = default;
  // The reader of the value, given the message as read up to the value; null
  // passes the value over.
  virtual JsonEvents* valueReader(const Message& soFar) = 0;
  // The value that the reader was given has ended.
  virtual void valueEnded() = 0;
};

// Reads one message; no value when the text is not JSON (or nests too deep),
// not an object, has an unknown kind, or (for kinds other than "ping" and
// "pong") no "data" object. problem, when given, then says which. The value
// "o" goes to route (when given) as it is read; what route's readers throw
// goes through.
std::optional<Message> parse(std::string_view text, std::string* problem = nullptr, ValueRoute* route = nullptr);
// The same, read into message (whose texts keep their room, so that a reader
// of many messages that reads each into the same one makes none anew); false
// where parse gives no message.
bool parseInto(std::string_view text, Message& message, std::string* problem = nullptr, ValueRoute* route = nullptr);

// A message whose data holds plain texts alone, {"type":T,"data":{K:V,...}}
// with texts free of escapes, control characters and characters beyond
// ASCII: the service's answers to an opening and its closes. Its texts are
// views into the message's text, which parse would read the same.
struct TextsMessage {
  MessageKind kind = MessageKind::ping;
  std::string_view endpoint;
  std::string_view method;
  std::string_view connectionId;
  std::string_view result;
  std::string_view closeReason;
  std::string_view request;
  bool hasParameter = false;
  std::string_view parameter;
};
// Reads a message of that form (of a kind with data, other than "msm") into
// message; false for any other text, which parse then reads.
bool readTextsMessage(std::string_view text, TextsMessage& message);

// The key of the method stream that the message closes without an error: its
// "cmsc" with a reason other than "error" (not that of a parameter stream);
// none for any other message. A stream element in the service's form is
// told apart by its start, without reading its value.
std::optional<std::string> closedStreamKey(std::string_view text);

// The start of a message in the service's form (all that is kept of one
// too large to be read): its kind and the plain texts of its data that name
// a method stream, read up to the first field that is no plain text. None
// when the start has another form or does not name all three.
struct MessageStart {
  MessageKind kind = MessageKind::ping;
  std::string_view endpoint;
  std::string_view method;
  std::string_view connectionId;
};
std::optional<MessageStart> readMessageStart(std::string_view text);

std::string ping();
std::string pong();

// What an opening message says; the texts are the caller's, read while the
// message is written.
struct OpenMethodStream {
  std::string_view endpoint;
  std::string_view method;
  std::string_view connectionId;
  const nlohmann::ordered_json* arguments = nullptr;  // the argument map, sent as JSON text
  // Without a tree: the argument map's JSON text as it is sent ("{}" when empty).
  std::string_view argumentsText;
  std::vector<std::string> inputStreams;
  std::optional<std::string_view> authorization;  // left out when absent
};
// Written into `block` (emptied first; its room is used when large enough).
std::string openMethodStream(const OpenMethodStream& open, std::string block = {});

// "cmsc" for one method stream; reason "done" or "error".
std::string closeMethodStream(std::string_view endpoint, std::string_view method, std::string_view connectionId,
                              std::string_view reason, const std::optional<std::string>& parameter = std::nullopt);

// "brm" quoting the start of a message that could not be read: at most
// kQuotedBytes of it, cut between characters, bytes that are no UTF-8 made
// U+FFFD, so that the answer stays small whatever was received.
inline constexpr std::size_t kQuotedBytes = 256;
std::string badRequest(std::string_view received);

// Answers of "omsr".
inline constexpr std::string_view kSuccess = "success";
inline constexpr std::string_view kEndpointNotFound = "endpointNotFound";
inline constexpr std::string_view kAuthenticationFailed = "authenticationFailed";
inline constexpr std::string_view kAuthorizationDeclined = "authorizationDeclined";
inline constexpr std::string_view kInvalidArguments = "invalidArguments";

}  // namespace engine::rpc::wire
