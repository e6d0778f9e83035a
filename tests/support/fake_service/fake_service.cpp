#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/whole_number.h"

#include <gtest/gtest.h>

#include "engine/async/scheduler.h"
#include "engine/rpc/json_reading.h"
#include "engine/rpc/web_socket_protocol.h"
#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/json_plain_run.h"

#include <libsoup/soup.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace tavrix::fake {

namespace {

// The 18 endpoints whose "notifications" stream the service offers.
constexpr std::string_view kNotificationEndpoints[] = {
    "tavrixAdmin",          "tavrixCampaign",        "tavrixChat",
    "tavrixDnaUtilities",   "tavrixEntityLocks",     "tavrixEntityNotifier",
    "tavrixFilePersister",  "tavrixFolderPersister", "tavrixFutureCalls",
    "tavrixJsonImporter",   "tavrixMachineMetrics",  "tavrixMailer",
    "tavrixQueueMetrics",   "tavrixServerTime",      "tavrixSimpleOrderProcessor",
    "tavrixSpreadsheetProcessor", "tavrixTempFile",  "tavrixUserPersister",
};

std::string routeKey(std::string_view endpoint, std::string_view method) {
  std::string key(endpoint);
  key.append("\n").append(method);
  return key;
}

// The same for a look-up: valid until the next one.
const std::string& lookupKey(std::string_view endpoint, std::string_view method) {
  thread_local std::string key;
  key.assign(endpoint).append("\n").append(method);
  return key;
}

std::optional<std::string> header(SoupMessageHeaders* headers, const char* name) {
  const char* value = soup_message_headers_get_one(headers, name);
  if (!value) return std::nullopt;
  return std::string(value);
}

// The text of the message {"type":T,"data":{K:V,...}} whose data holds texts
// alone, as its tree would write it, without building the tree. The type and
// the keys are plain names, written as they are. The text is kept from one
// message to the next (its room with it): valid until the next.
std::string_view textsMessage(std::string_view type,
                              std::initializer_list<std::pair<std::string_view, std::string_view>> data) {
  thread_local std::string text;
  text.assign(R"({"type":")").append(type).append(R"(","data":{)");
  for (const auto& [key, value] : data) {
    if (text.back() != '{') text += ',';
    text.append(1, '"').append(key).append(R"(":)");
    engine::rpc::appendJsonString(text, value);
  }
  text += "}}";
  return text;
}

void respond(SoupServerMessage* message, unsigned status, const std::string& body) {
  soup_server_message_set_status(message, status, nullptr);
  soup_server_message_set_response(message, "application/json; charset=utf-8", SOUP_MEMORY_COPY, body.data(),
                                   body.size());
}

}  // namespace

// ---------------------------------------------------------------------------
// Failures and replies

const SignedInUser& CallRequest::requireUser() const {
  if (!user) throw ServiceFailure{SOUP_STATUS_UNAUTHORIZED, ""};
  return *user;
}

std::int64_t CallRequest::intArgument(const char* name) const {
  const Json& v = arguments.at(name);
  if (!v.is_number_integer()) throw ServiceFailure{400, std::string("Bad request: ") + name};
  return v.get<std::int64_t>();
}

std::string CallRequest::textArgument(const char* name) const {
  const Json& v = arguments.at(name);
  if (!v.is_string()) throw ServiceFailure{400, std::string("Bad request: ") + name};
  return v.get<std::string>();
}

std::string textMember(const Json& data, const char* key) {
  auto it = data.find(key);
  return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

ServiceFailure ServiceFailure::exception(int errorType, std::optional<std::string> message, unsigned status) {
  return ServiceFailure{status, exceptionEnvelope(errorType, std::move(message)).dump()};
}

Json ServiceFailure::exceptionEnvelope(int errorType, std::optional<std::string> message) {
  Json data;
  data["__className__"] = "TavrixException";
  if (message) data["message"] = *message;
  data["errorType"] = errorType;
  Json envelope;
  envelope["className"] = "TavrixException";
  envelope["data"] = std::move(data);
  return envelope;
}

struct Reply::State {
  SoupServerMessage* message = nullptr;
  // Or the answer goes out on a connection of the service's own.
  std::function<void(unsigned, const std::string&)> write;
  bool answered = false;

  ~State() {
    if (message) g_object_unref(message);
  }
  void answer(unsigned status, const std::string& body) {
    if (answered || (!message && !write)) return;
    answered = true;
    if (write) {
      write(status, body);
      return;
    }
    respond(message, status, body);
    soup_server_message_unpause(message);
  }
};

void Reply::result(const Json& value) const { state_->answer(SOUP_STATUS_OK, value.dump()); }
void Reply::fail(const ServiceFailure& failure) const { state_->answer(failure.status, failure.body); }

// ---------------------------------------------------------------------------
// Streams

namespace ws = engine::rpc::ws;

namespace {
// The peer's socket has something to read; its connection has ended.
void peerReadable(ServerStream::Peer* peer);
void peerEnded(ServerStream::Peer* peer);
}  // namespace

// One WebSocket of a client. After the handshake the peer takes the
// connection over from the server and speaks the protocol itself
// (web_socket_protocol.h): it reads the socket in large blocks and hands each
// message over from its read buffer, unmasked in place. A message of any size
// is taken. A frame that breaks the protocol, or a text message that is no
// UTF-8, is answered with a close of the code that says so, and what the
// client sends afterwards is read only for its close. A close of the client
// is answered with its code, and the connection ends once the answer has
// gone out.
struct ServerStream::Peer {
  GIOStream* connection = nullptr;
  GPollableInputStream* input = nullptr;
  GPollableOutputStream* output = nullptr;
  GSource* reading = nullptr;
  FakeService* service = nullptr;
  // By cid ":" en ":" m, the key a view of the stream's own.
  std::map<std::string_view, std::shared_ptr<ServerStream>, std::less<>> streams;
  // The frames of one turn of the loop (the answers to every stream that one
  // read of the socket opened, with what their handlers sent at once) go out
  // together at its end, and what the socket does not take yet waits for it
  // to become writable, so that the service never blocks its loop.
  std::string outgoing;
  GSource* turnEnd = nullptr;
  GSource* writing = nullptr;
  // What was read, from begin to end; wanted: the size of a frame that has
  // begun to arrive.
  std::string received;
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t wanted = 0;
  // A fragmented message so far, and whether it is text.
  std::string message;
  bool fragmented = false;
  bool messageIsText = true;
  // The service has sent its close: nothing more goes out.
  bool closeSent = false;
  // The client's close has been answered: the connection ends once the
  // answer has gone out.
  bool ending = false;
  // The code of the client's close (0 while there is none).
  int closeCode = 0;

  // The free room of each read of the socket.
  static constexpr std::size_t kReadBytes = 64 * 1024;
  static constexpr std::uint16_t kCloseGoingAway = 1001;
  // The code a close without one reads as.
  static constexpr int kCloseNoCode = 1005;

  bool isOpen() const { return connection && !closeSent; }

  void start(GIOStream* stream) {
    connection = stream;
    input = G_POLLABLE_INPUT_STREAM(g_io_stream_get_input_stream(connection));
    output = G_POLLABLE_OUTPUT_STREAM(g_io_stream_get_output_stream(connection));
    reading = g_pollable_input_stream_create_source(input, nullptr);
    GPollableSourceFunc readable = [](GObject*, gpointer data) -> gboolean {
      peerReadable(static_cast<Peer*>(data));
      return G_SOURCE_CONTINUE;
    };
    g_source_set_callback(reading, G_SOURCE_FUNC(readable), this, nullptr);
    g_source_attach(reading, nullptr);
  }

  void send(std::string_view text, ws::Opcode opcode = ws::Opcode::text) {
    if (!isOpen()) return;
    ws::appendServiceFrame(outgoing, opcode, text);
    flushAtEndOfTurn();
  }

  // Text that need not be UTF-8.
  void sendUnchecked(const std::string& text) { send(text); }

  // A text frame that announces `length` bytes of payload and carries
  // `payload` (a frame that stalls when it carries less).
  void writeFrame(std::uint64_t length, const std::string& payload) {
    ws::appendServiceFrameHeader(outgoing, ws::Opcode::text, length);
    outgoing += payload;
    flush();
  }

  // A text frame whose payload is the pieces one after the other, written
  // straight into what goes out.
  void sendPieces(std::initializer_list<std::string_view> pieces) {
    if (!isOpen()) return;
    std::size_t length = 0;
    for (auto piece : pieces) length += piece.size();
    outgoing.reserve(outgoing.size() + length + 10);
    ws::appendServiceFrameHeader(outgoing, ws::Opcode::text, length);
    for (auto piece : pieces) outgoing += piece;
    flushAtEndOfTurn();
  }

  // Writes what was sent once the loop has handled the events of this turn:
  // a source of high priority runs before the loop's next event.
  void flushAtEndOfTurn() {
    if (turnEnd || writing) return;
    turnEnd = g_idle_source_new();
    g_source_set_priority(turnEnd, G_PRIORITY_HIGH);
    GSourceFunc ended = [](gpointer data) -> gboolean {
      auto* peer = static_cast<Peer*>(data);
      g_source_unref(std::exchange(peer->turnEnd, nullptr));
      peer->flush();
      return G_SOURCE_REMOVE;
    };
    g_source_set_callback(turnEnd, ended, this, nullptr);
    g_source_attach(turnEnd, nullptr);
  }

  // Writes what the socket takes now; the rest once it is writable. A
  // connection whose close has been answered ends once all has gone.
  void flush() {
    if (writing || !connection) return;
    std::size_t written = 0;
    while (written < outgoing.size()) {
      GError* error = nullptr;
      const gssize n = g_pollable_output_stream_write_nonblocking(output, outgoing.data() + written,
                                                                  outgoing.size() - written, nullptr, &error);
      if (n > 0) {
        written += static_cast<std::size_t>(n);
        continue;
      }
      const bool later = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK);
      if (error) g_error_free(error);
      if (!later) {
        outgoing.clear();  // the connection has gone
        break;
      }
      outgoing.erase(0, written);
      writing = g_pollable_output_stream_create_source(output, nullptr);
      GPollableSourceFunc writable = [](GObject*, gpointer data) -> gboolean {
        auto* peer = static_cast<Peer*>(data);
        GSource* source = std::exchange(peer->writing, nullptr);
        peer->flush();
        g_source_unref(source);
        return G_SOURCE_REMOVE;
      };
      g_source_set_callback(writing, G_SOURCE_FUNC(writable), this, nullptr);
      g_source_attach(writing, nullptr);
      return;
    }
    outgoing.clear();
    if (ending) peerEnded(this);
  }

  // Before the service's close goes: whatever waits goes first.
  void finishWrites() {
    stopWaiting();
    if (!outgoing.empty() && connection) {
      g_output_stream_write_all(G_OUTPUT_STREAM(output), outgoing.data(), outgoing.size(), nullptr, nullptr, nullptr);
    }
    outgoing.clear();
  }

  void stopWaiting() {
    for (GSource** source : {&turnEnd, &writing}) {
      if (!*source) continue;
      g_source_destroy(*source);
      g_source_unref(std::exchange(*source, nullptr));
    }
  }

  // The service goes away from the connection ("going away"), which the
  // release then drops.
  void close() {
    if (!isOpen()) return;
    finishWrites();
    std::string frame;
    ws::appendServiceFrame(frame, ws::Opcode::close, ws::closePayload(kCloseGoingAway));
    g_output_stream_write_all(G_OUTPUT_STREAM(output), frame.data(), frame.size(), nullptr, nullptr, nullptr);
    closeSent = true;
  }

  // One read of the socket, and the frames it completes; false once the
  // connection has ended (the client cut it, or it failed).
  bool readSome() {
    if (begin == end) {
      begin = end = 0;
      // The room that a large message took goes back once it has been read.
      if (received.size() > 4 * kReadBytes) {
        received.resize(2 * kReadBytes);
        received.shrink_to_fit();
      }
    }
    // Twice the room of a read, so that the start of a frame that a read
    // left is moved to the front and the buffer grows only for a frame
    // larger than that.
    const std::size_t room = std::max(wanted > end - begin ? wanted - (end - begin) : 0, kReadBytes);
    if (received.size() - end < room) {
      if (begin > 0) {
        std::memmove(received.data(), received.data() + begin, end - begin);
        end -= begin;
        begin = 0;
      }
      if (received.size() - end < room) received.resize(std::max(end + room, 2 * kReadBytes));
    }
    GError* error = nullptr;
    const gssize count =
        g_pollable_input_stream_read_nonblocking(input, received.data() + end, received.size() - end, nullptr, &error);
    if (count < 0) {
      const bool later = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK);
      g_error_free(error);
      return later;
    }
    if (count == 0) return false;
    end += static_cast<std::size_t>(count);
    return true;
  }

  // The next whole frame in what was read, unmasked, or none yet; a frame
  // that breaks the protocol closes the connection with its code.
  std::optional<std::pair<ws::FrameHeader, std::string_view>> nextFrame() {
    const std::string_view pending(received.data() + begin, end - begin);
    std::string problem;
    const auto header = ws::readFrameHeader(pending, problem, ws::Sender::client);
    if (!header) return std::nullopt;
    if (!problem.empty()) {
      fail(ws::kCloseProtocolError);
      return std::nullopt;
    }
    const std::uint64_t frameBytes = header->headerLength + header->payloadLength;
    if (pending.size() < frameBytes) {
      wanted = static_cast<std::size_t>(frameBytes);
      return std::nullopt;
    }
    wanted = 0;
    char* payload = received.data() + begin + header->headerLength;
    const auto length = static_cast<std::size_t>(header->payloadLength);
    ws::applyMask(payload, length, header->mask);
    begin += static_cast<std::size_t>(frameBytes);
    return std::pair{*header, std::string_view(payload, length)};
  }

  // A frame of the client: a message it completes, or none.
  std::optional<std::string_view> take(const ws::FrameHeader& header, std::string_view payload) {
    switch (header.opcode) {
      case ws::Opcode::text:
      case ws::Opcode::binary:
      case ws::Opcode::continuation: {
        if (closeSent) return std::nullopt;  // nothing is read after the close
        if ((header.opcode == ws::Opcode::continuation) != fragmented) {
          fail(ws::kCloseProtocolError);
          return std::nullopt;
        }
        if (header.opcode != ws::Opcode::continuation) {
          messageIsText = header.opcode == ws::Opcode::text;
          message.clear();
        }
        std::string_view whole = payload;
        if (!header.fin || fragmented) {
          message.append(payload);
          fragmented = !header.fin;
          if (fragmented) return std::nullopt;
          whole = message;
        }
        if (messageIsText && !ws::isUtf8(whole)) {
          fail(ws::kCloseBadData);
          return std::nullopt;
        }
        return whole;
      }
      case ws::Opcode::close:
        closeArrived(payload);
        return std::nullopt;
      case ws::Opcode::ping:
        send(payload, ws::Opcode::pong);
        return std::nullopt;
      case ws::Opcode::pong:
        return std::nullopt;
    }
    return std::nullopt;
  }

  // The client's close: answered with its code (none without one), after
  // what waits; the connection then ends.
  void closeArrived(std::string_view payload) {
    if (payload.size() == 1 || (payload.size() > 2 && !ws::isUtf8(payload.substr(2)))) {
      fail(ws::kCloseProtocolError);
      return;
    }
    closeCode = payload.size() >= 2 ? (static_cast<unsigned char>(payload[0]) << 8) | static_cast<unsigned char>(payload[1])
                                    : kCloseNoCode;
    if (!closeSent) {
      ws::appendServiceFrame(outgoing, ws::Opcode::close, payload.substr(0, std::min<std::size_t>(payload.size(), 2)));
      closeSent = true;
    }
    ending = true;
    dropReading();
    if (turnEnd) {
      g_source_destroy(turnEnd);
      g_source_unref(std::exchange(turnEnd, nullptr));
    }
    // Ends the connection once all has gone out.
    flush();
  }

  // The client broke the protocol: the service closes with the code and
  // reads what comes only for the client's close.
  void fail(std::uint16_t code) {
    // The rest of what was read counts no more.
    begin = end = wanted = 0;
    fragmented = false;
    if (closeSent) return;
    ws::appendServiceFrame(outgoing, ws::Opcode::close, ws::closePayload(code));
    closeSent = true;
    flushAtEndOfTurn();
  }

  void dropReading() {
    if (!reading) return;
    g_source_destroy(reading);
    g_source_unref(std::exchange(reading, nullptr));
  }

  void release() {
    stopWaiting();
    dropReading();
    outgoing.clear();
    auto open = std::move(streams);
    streams.clear();
    for (auto& [key, stream] : open) stream->markClosed();
    if (!connection) return;
    g_io_stream_close(connection, nullptr, nullptr);
    g_object_unref(std::exchange(connection, nullptr));
    input = nullptr;
    output = nullptr;
  }
};

ServerStream::ServerStream(std::weak_ptr<Peer> peer, std::string_view endpoint, std::string_view method,
                           std::string_view connectionId, Json arguments, std::optional<SignedInUser> user)
    : peer_(std::move(peer)), arguments_(std::move(arguments)), user_(std::move(user)) {
  constexpr std::string_view kElement = R"({"type":"msm","data":{)";
  constexpr std::string_view kClassName = R"(,"o":{"className":)";
  const auto asItStands = [](std::string_view name) { return plainRunEnd<true>(name, 0) == name.size(); };
  std::size_t endpointAt = 0;
  std::size_t methodAt = 0;
  std::size_t cidAt = 0;
  std::size_t namesEnd = 0;
  const bool asTheyStand = asItStands(endpoint) && asItStands(method) && asItStands(connectionId);
  if (asTheyStand) {
    // Each name stands in the text as it is, between quotes: the block is
    // written at once, and the names are views of it.
    constexpr std::string_view kEndpoint = R"("en":")";
    constexpr std::string_view kMethod = R"(","m":")";
    constexpr std::string_view kConnectionId = R"(","cid":")";
    const std::size_t namesLength = endpoint.size() + method.size() + connectionId.size();
    texts_.resize(kElement.size() + kEndpoint.size() + kMethod.size() + kConnectionId.size() + 1 + kClassName.size() +
                  2 * namesLength + 2);
    char* const start = texts_.data();
    char* at = start;
    const auto put = [&at](std::string_view piece) {
      at = std::copy_n(piece.data(), piece.size(), at);
    };
    put(kElement);
    put(kEndpoint);
    endpointAt = static_cast<std::size_t>(at - start);
    put(endpoint);
    put(kMethod);
    methodAt = static_cast<std::size_t>(at - start);
    put(method);
    cidAt_ = static_cast<std::size_t>(at - start) + 1 - kElement.size();
    put(kConnectionId);
    cidAt = static_cast<std::size_t>(at - start);
    put(connectionId);
    put(R"(")");
    namesEnd = static_cast<std::size_t>(at - start);
    put(kClassName);
    put(connectionId);
    put(":");
    put(endpoint);
    put(":");
    put(method);
  } else {
    texts_.append(kElement);
    texts_.append(R"("en":)");
    engine::rpc::appendJsonString(texts_, endpoint);
    texts_.append(R"(,"m":)");
    engine::rpc::appendJsonString(texts_, method);
    cidAt_ = texts_.size() - kElement.size();
    texts_.append(R"(,"cid":)");
    engine::rpc::appendJsonString(texts_, connectionId);
    namesEnd = texts_.size();
    texts_.append(kClassName);
    texts_.append(connectionId).append(1, ':').append(endpoint).append(1, ':').append(method);
    escapedNames_.append(endpoint).append(method).append(connectionId);
  }
  // The block is whole: the views are taken now.
  const std::string_view texts(texts_);
  const std::size_t keyAt = namesEnd + kClassName.size();
  elementPrefix_ = texts.substr(0, keyAt);
  names_ = texts.substr(kElement.size(), namesEnd - kElement.size());
  key_ = texts.substr(keyAt);
  if (asTheyStand) {
    endpoint_ = texts.substr(endpointAt, endpoint.size());
    method_ = texts.substr(methodAt, method.size());
    connectionId_ = texts.substr(cidAt, connectionId.size());
  } else {
    const std::string_view names(escapedNames_);
    endpoint_ = names.substr(0, endpoint.size());
    method_ = names.substr(endpoint.size(), method.size());
    connectionId_ = names.substr(endpoint.size() + method.size());
  }
}

void ServerStream::sendMessage(std::string_view type, Json data) {
  auto peer = peer_.lock();
  if (!peer || !open_) return;
  Json message;
  message["type"] = type;
  message["data"] = std::move(data);
  peer->send(message.dump());
}

void ServerStream::send(std::string_view className, const Json& value) { sendEncoded(className, value.dump()); }

void ServerStream::sendEncoded(std::string_view className, std::string_view valueText) {
  auto peer = peer_.lock();
  if (!peer || !open_) return;
  // The text that the message's tree gives, without building the tree.
  if (lastClassText_.empty() || className != lastClassName_) {
    lastClassName_ = className;
    lastClassText_.clear();
    engine::rpc::appendJsonString(lastClassText_, className);
  }
  peer->sendPieces({elementPrefix_, lastClassText_, R"(,"data":)", valueText, "}}}"});
}

void ServerStream::fail(const Json& exceptionEnvelope) {
  Json data;
  data["en"] = endpoint_;
  data["m"] = method_;
  data["cid"] = connectionId_;
  data["ex"] = exceptionEnvelope;
  sendMessage("msse", std::move(data));
  if (auto peer = peer_.lock()) peer->streams.erase(key_);
  markClosed();
}

void ServerStream::close(bool error) {
  if (auto peer = peer_.lock()) {
    // The text that the message's tree gives, without building the tree.
    if (open_) peer->sendPieces({R"({"type":"cmsc","data":{)", names_, error ? R"(,"cr":"error"}})" : R"(,"cr":"done"}})"});
    peer->streams.erase(key_);
  }
  markClosed();
}

void ServerStream::sendOpened() {
  // As the message {"type":"omsr","data":{"cid":…,"res":"success","en":…,"m":…}} writes itself.
  if (auto peer = peer_.lock()) {
    const std::string_view names(names_);
    peer->sendPieces({R"({"type":"omsr","data":{)", names.substr(cidAt_ + 1), R"(,"res":"success",)",
                      names.substr(0, cidAt_), "}}"});
  }
}

void ServerStream::markClosed() {
  if (!open_) return;
  open_ = false;
  if (onClosed) {
    auto callback = std::move(onClosed);
    onClosed = nullptr;
    callback();
  }
}

namespace {

std::shared_ptr<ServerStream::Peer> findPeer(std::vector<std::shared_ptr<ServerStream::Peer>>& peers,
                                             ServerStream::Peer* raw) {
  for (auto& peer : peers) {
    if (peer.get() == raw) return peer;
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Plain calls

namespace {

// The value of the Date header, as the server writes it.
std::string httpDate() {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[40];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

// What the head of a plain call says: a POST of HTTP/1.1 to a plain path,
// whose body's length it announces.
struct PlainHead {
  std::string path;
  std::size_t bodyLength = 0;
  std::optional<std::string> contentType;
  std::string contentLength;
  std::optional<std::string> authorization;
};

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && g_ascii_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The head (its lines up to the empty one) of a plain call, or none for a
// request of any other kind: a method other than POST, a path with a query
// or escapes, a body sent in chunks or after a "100 Continue", an upgrade, a
// connection the client means to close, folded or repeated headers that
// count.
std::optional<PlainHead> plainHead(std::string_view head) {
  constexpr std::string_view kLineEnd = "\r\n";
  std::size_t end = head.find(kLineEnd);
  std::string_view line = head.substr(0, end);
  if (!line.starts_with("POST /") || !line.ends_with(" HTTP/1.1")) return std::nullopt;
  const std::string_view target = line.substr(5, line.size() - 5 - 9);
  if (!std::all_of(target.begin(), target.end(), [](char c) {
        return c > 0x20 && c < 0x7f && c != '?' && c != '#' && c != '%';
      })) {
    return std::nullopt;
  }
  PlainHead plain;
  plain.path = target;
  bool lengthSeen = false;
  for (std::size_t at = end + kLineEnd.size(); at < head.size(); at = end + kLineEnd.size()) {
    end = head.find(kLineEnd, at);
    if (end == std::string_view::npos) end = head.size();
    line = head.substr(at, end - at);
    if (line.empty()) break;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0 || line[0] == ' ' || line[0] == '\t') return std::nullopt;
    const std::string_view name = line.substr(0, colon);
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    if (sameName(name, "Content-Length")) {
      // Digits only (no sign), at most nine of them.
      const auto length = value.starts_with('-') ? std::nullopt : wholeNumber(value, 0, 999999999);
      if (lengthSeen || !length) return std::nullopt;
      lengthSeen = true;
      plain.contentLength = value;
      plain.bodyLength = static_cast<decltype(plain.bodyLength)>(*length);
    } else if (sameName(name, "Content-Type")) {
      if (plain.contentType) return std::nullopt;
      plain.contentType.emplace(value);
    } else if (sameName(name, "Authorization")) {
      if (plain.authorization) return std::nullopt;
      plain.authorization.emplace(value);
    } else if (sameName(name, "Connection")) {
      if (!sameName(value, "Keep-Alive")) return std::nullopt;
    } else if (sameName(name, "Transfer-Encoding") || sameName(name, "Expect") || sameName(name, "Upgrade")) {
      return std::nullopt;
    }
  }
  if (!lengthSeen) return std::nullopt;
  return plain;
}

}  // namespace

// A connection of a client to the service's port. The service answers its
// plain calls (POSTs to an endpoint, see plainHead) itself: it looks at what
// the socket holds without taking it until a call's head has come whole, and
// then takes the call. At the first request of any other kind, which it
// leaves in the socket, it hands the connection to the server, which reads
// that request as the connection's first.
struct FakeService::PlainConnection : std::enable_shared_from_this<PlainConnection> {
  FakeService* service = nullptr;
  GSocketConnection* connection = nullptr;
  GSource* reading = nullptr;
  GSource* writing = nullptr;
  GSource* pause = nullptr;
  // The call being read: its head, once it is whole, and its body so far.
  std::optional<PlainHead> head;
  std::string body;
  std::string outgoing;
  // A handler answers the call later: the connection reads no further.
  bool answering = false;

  // A head larger than this is left to the server.
  static constexpr std::size_t kHeadBytes = 16 * 1024;

  ~PlainConnection() {
    stop();
    if (connection) {
      g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
      g_object_unref(connection);
    }
  }

  int fd() const { return g_socket_get_fd(g_socket_connection_get_socket(connection)); }

  void stop() {
    for (GSource** source : {&reading, &writing, &pause}) {
      if (!*source) continue;
      g_source_destroy(*source);
      g_source_unref(std::exchange(*source, nullptr));
    }
  }

  void read() {
    if (reading || pause) return;
    reading = g_socket_create_source(g_socket_connection_get_socket(connection), G_IO_IN, nullptr);
    GSocketSourceFunc readable = [](GSocket*, GIOCondition, gpointer data) -> gboolean {
      static_cast<PlainConnection*>(data)->readSome();
      return G_SOURCE_CONTINUE;
    };
    g_source_set_callback(reading, G_SOURCE_FUNC(readable), this, nullptr);
    g_source_attach(reading, nullptr);
  }

  // Stops reading for a moment: a head that has not come whole yet is
  // looked at again then.
  void waitForMore() {
    stop();
    pause = g_timeout_source_new(1);
    GSourceFunc again = [](gpointer data) -> gboolean {
      auto* self = static_cast<PlainConnection*>(data);
      g_source_unref(std::exchange(self->pause, nullptr));
      self->read();
      return G_SOURCE_REMOVE;
    };
    g_source_set_callback(pause, again, this, nullptr);
    g_source_attach(pause, nullptr);
  }

  void readSome();
  void answer(unsigned status, const std::string& text);
  void flush();
  void handOver();
  void end();
};

void FakeService::PlainConnection::readSome() {
  // (The connection may go away in here: it is held until the end.)
  auto self = shared_from_this();
  if (answering || !outgoing.empty()) {
    // The next call waits for the answer to the last.
    stop();
    return;
  }
  if (!head) {
    // The room for a look at what the socket holds, kept for every look.
    thread_local std::string looked(kHeadBytes, '\0');
    const ssize_t n = ::recv(fd(), looked.data(), looked.size(), MSG_PEEK | MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (n <= 0) return end();
    const std::string_view held(looked.data(), static_cast<std::size_t>(n));
    const std::size_t headEnd = held.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) {
      if (held.size() == kHeadBytes) return handOver();
      return waitForMore();
    }
    auto plain = plainHead(held.substr(0, headEnd + 2));
    if (!plain || plain->path == "/v1/websocket" || service->bodies_.contains(plain->path) ||
        service->rawRoutes_.contains(plain->path)) {
      return handOver();
    }
    // The head is taken from the socket, the body read as it comes.
    if (::recv(fd(), looked.data(), headEnd + 4, MSG_DONTWAIT) != static_cast<ssize_t>(headEnd + 4)) return end();
    head = std::move(plain);
    body.clear();
  }
  while (body.size() < head->bodyLength) {
    const std::size_t had = body.size();
    body.resize(head->bodyLength);
    const ssize_t n = ::recv(fd(), body.data() + had, head->bodyLength - had, MSG_DONTWAIT);
    body.resize(had + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (n <= 0) return end();
  }
  auto call = std::move(*head);
  head.reset();
  RecordedCall recorded{call.path, std::move(body), call.contentType.value_or(""), call.contentLength,
                        call.authorization};
  body.clear();
  if (service->recording_) service->calls_.push_back(recorded);
  engine::async::Scheduler::current().runCallback([&] {
    service->answerPost(
        recorded, [&](unsigned status, const std::string& text) { answer(status, text); },
        [&] {
          answering = true;
          auto state = std::make_shared<Reply::State>();
          state->write = [connection = weak_from_this()](unsigned status, const std::string& text) {
            auto self = connection.lock();
            if (!self) return;
            self->answering = false;
            self->answer(status, text);
            self->read();
          };
          return state;
        });
  });
}

void FakeService::PlainConnection::answer(unsigned status, const std::string& text) {
  outgoing.append("HTTP/1.1 ").append(std::to_string(status)).append(1, ' ').append(soup_status_get_phrase(status));
  outgoing.append("\r\nDate: ").append(httpDate());
  outgoing.append("\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: ");
  outgoing.append(std::to_string(text.size())).append("\r\n\r\n").append(text);
  flush();
}

// Writes what the socket takes now; the rest once it is writable, and then
// the connection reads again.
void FakeService::PlainConnection::flush() {
  if (writing) return;
  while (!outgoing.empty()) {
    const ssize_t n = ::send(fd(), outgoing.data(), outgoing.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      outgoing.erase(0, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      writing = g_socket_create_source(g_socket_connection_get_socket(connection), G_IO_OUT, nullptr);
      GSocketSourceFunc writable = [](GSocket*, GIOCondition, gpointer data) -> gboolean {
        auto* self = static_cast<PlainConnection*>(data);
        g_source_unref(std::exchange(self->writing, nullptr));
        self->flush();
        return G_SOURCE_REMOVE;
      };
      g_source_set_callback(writing, G_SOURCE_FUNC(writable), this, nullptr);
      g_source_attach(writing, nullptr);
      return;
    }
    outgoing.clear();  // the connection has gone
    break;
  }
  if (!answering) read();
}

void FakeService::PlainConnection::handOver() {
  stop();
  GSocketConnection* given = std::exchange(connection, nullptr);
  GSocketAddress* local = g_socket_connection_get_local_address(given, nullptr);
  GSocketAddress* remote = g_socket_connection_get_remote_address(given, nullptr);
  soup_server_accept_iostream(static_cast<SoupServer*>(service->server_), G_IO_STREAM(given), local, remote, nullptr);
  if (local) g_object_unref(local);
  if (remote) g_object_unref(remote);
  g_object_unref(given);
  end();
}

// The connection is no longer the service's own: it has gone, or the server
// has it.
void FakeService::PlainConnection::end() {
  stop();
  auto& connections = service->plainConnections_;
  std::erase_if(connections, [this](const auto& connection) { return connection.get() == this; });
}

struct FakeService::Impl {
  static void request(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self) {
    auto* service = static_cast<FakeService*>(self);
    std::string route = path ? path : "/";
    engine::async::Scheduler::current().runCallback([&] { service->answerCall(message, route); });
  }

  // A connection of a client: the service reads its plain calls until it
  // brings another request.
  static gboolean incoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer self) {
    auto* service = static_cast<FakeService*>(self);
    GSocket* socket = g_socket_connection_get_socket(connection);
    g_socket_set_option(socket, IPPROTO_TCP, TCP_NODELAY, 1, nullptr);
    auto plain = std::make_shared<PlainConnection>();
    plain->service = service;
    plain->connection = G_SOCKET_CONNECTION(g_object_ref(connection));
    service->plainConnections_.push_back(plain);
    plain->read();
    return TRUE;
  }

  // The WebSocket's handshake: once its answer has been written, the peer
  // takes the connection over from the server.
  static void upgrade(SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer self) {
    // Else it has answered why not.
    if (!soup_websocket_server_process_handshake(message, nullptr, nullptr, nullptr, nullptr)) return;
    g_signal_connect(message, "wrote-informational", G_CALLBACK(&Impl::upgraded), self);
  }

  static void upgraded(SoupServerMessage* message, gpointer self) {
    if (soup_server_message_get_status(message) != SOUP_STATUS_SWITCHING_PROTOCOLS) return;
    auto* service = static_cast<FakeService*>(self);
    auto peer = std::make_shared<ServerStream::Peer>();
    peer->service = service;
    peer->start(soup_server_message_steal_connection(message));
    service->peers_.push_back(peer);
    ++service->webSocketsOpened_;
  }

  // The socket has something to read: the messages that its frames complete
  // go to the service one by one.
  static void readable(ServerStream::Peer* raw) {
    FakeService* service = raw->service;
    auto peer = findPeer(service->peers_, raw);
    if (!peer) return;
    if (!peer->readSome()) {
      closed(raw);
      return;
    }
    while (peer->reading) {
      auto frame = peer->nextFrame();
      if (!frame) break;
      auto message = peer->take(frame->first, frame->second);
      if (!message) continue;
      engine::async::Scheduler::current().runCallback([&] { service->onStreamMessage(peer, *message); });
    }
  }

  // The connection has ended: the client cut it, or the close went both
  // ways.
  static void closed(ServerStream::Peer* raw) {
    FakeService* service = raw->service;
    auto peer = findPeer(service->peers_, raw);
    if (!peer) return;
    service->closeCodes_.push_back(peer->closeCode);
    std::erase(service->peers_, peer);
    engine::async::Scheduler::current().runCallback([&] { peer->release(); });
  }
};

namespace {
void peerReadable(ServerStream::Peer* peer) { FakeService::Impl::readable(peer); }
void peerEnded(ServerStream::Peer* peer) { FakeService::Impl::closed(peer); }
}  // namespace

// ---------------------------------------------------------------------------
// The service

FakeService::FakeService(unsigned port) {
  // The service takes the connections on 127.0.0.1 itself; the server gets
  // those that carry requests other than plain calls.
  GSocketService* listener = g_socket_service_new();
  GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  GSocketAddress* address = g_inet_socket_address_new(loopback, static_cast<guint16>(port));
  GSocketAddress* listening = nullptr;
  GError* error = nullptr;
  const bool listens = g_socket_listener_add_address(G_SOCKET_LISTENER(listener), address, G_SOCKET_TYPE_STREAM,
                                                     G_SOCKET_PROTOCOL_TCP, nullptr, &listening, &error);
  g_object_unref(address);
  g_object_unref(loopback);
  if (!listens) {
    std::string message = error ? error->message : "listen failed";
    if (error) g_error_free(error);
    g_object_unref(listener);
    throw std::runtime_error("The fake service cannot listen: " + message);
  }
  port_ = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(listening));
  g_object_unref(listening);
  listener_ = listener;
  g_signal_connect(listener, "incoming", G_CALLBACK(&Impl::incoming), this);
  g_socket_service_start(listener);

  SoupServer* server = soup_server_new(nullptr, nullptr);
  server_ = server;
  soup_server_add_handler(server, nullptr, &Impl::request, this, nullptr);
  soup_server_add_handler(server, "/v1/websocket", &Impl::upgrade, this, nullptr);
  for (auto endpoint : kNotificationEndpoints) addNotificationEndpoint(endpoint);
  auth_ = std::make_unique<FakeAuth>(*this);
}

FakeService::~FakeService() {
  if (!allowUnscripted_ && !unscripted_.empty() && ::testing::UnitTest::GetInstance()->current_test_info() != nullptr) {
    std::string list;
    for (const auto& call : unscripted_) list += (list.empty() ? "" : ", ") + call;
    ADD_FAILURE() << "calls that no handler scripts reached the fake service: " << list
                  << " (script them with handle(), or allowUnscriptedCalls() when the test means it)";
  }
  for (auto& peer : peers_) {
    peer->close();
    peer->release();
  }
  peers_.clear();
  for (auto& reply : pendingReplies_) reply->answer(SOUP_STATUS_SERVICE_UNAVAILABLE, "");
  pendingReplies_.clear();
  plainConnections_.clear();
  if (listener_) {
    auto* listener = static_cast<GSocketService*>(listener_);
    g_signal_handlers_disconnect_by_data(listener, this);
    g_socket_service_stop(listener);
    g_socket_listener_close(G_SOCKET_LISTENER(listener));
    g_object_unref(listener);
  }
  if (server_) {
    soup_server_disconnect(static_cast<SoupServer*>(server_));
    g_object_unref(static_cast<SoupServer*>(server_));
  }
}

std::string FakeService::address() const {
  char text[64];
  g_snprintf(text, sizeof text, "http://127.0.0.1:%u/", port_);
  return text;
}

void FakeService::handle(std::string_view endpoint, std::string_view method, Handler handler) {
  routes_[routeKey(endpoint, method)] = Route{std::move(handler), nullptr, nullptr};
}

void FakeService::handleText(std::string_view endpoint, std::string_view method, TextHandler handler) {
  auto read = [handler](const CallRequest& request) { return Json::parse(handler(request)); };
  routes_[routeKey(endpoint, method)] = Route{std::move(read), nullptr, std::move(handler)};
}

Handler FakeService::handler(std::string_view endpoint, std::string_view method) const {
  auto route = routes_.find(routeKey(endpoint, method));
  return route == routes_.end() ? Handler{} : route->second.handler;
}

void FakeService::handleAsync(std::string_view endpoint, std::string_view method, AsyncHandler handler) {
  routes_[routeKey(endpoint, method)] = Route{nullptr, std::move(handler), nullptr};
}

void FakeService::handleRaw(std::string_view path, RawHandler handler) {
  rawRoutes_[std::string(path)] = std::move(handler);
}

void FakeService::serveBody(std::string_view path, std::string body, bool chunked) {
  bodies_[std::string(path)] = Body{.bytes = std::move(body), .chunked = chunked};
}

void FakeService::serveCutBody(std::string_view path, std::string body, std::size_t announced) {
  bodies_[std::string(path)] = Body{.bytes = std::move(body), .announced = announced};
}

void FakeService::holdBody(std::string_view path) { bodies_[std::string(path)] = Body{.held = true}; }

std::optional<std::string> RawRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (g_ascii_strcasecmp(key.c_str(), std::string(name).c_str()) == 0) return value;
  }
  return std::nullopt;
}

void FakeService::handleStream(std::string_view endpoint, std::string_view method, StreamHandler handler,
                               bool requireSignIn) {
  streamRoutes_[routeKey(endpoint, method)] =
      StreamRoute{std::make_shared<const StreamHandler>(std::move(handler)), requireSignIn};
}

void FakeService::addNotificationEndpoint(std::string_view endpoint) {
  handleStream(endpoint, "notifications", [](const std::shared_ptr<ServerStream>&) {});
}

void FakeService::pushNotification(std::string_view endpoint, const Json& message) {
  pushNotification(endpoint, textMember(message, "__className__"), message);
}

void FakeService::pushNotification(std::string_view endpoint, std::string_view className, const Json& data) {
  for (auto& stream : openStreams(endpoint, "notifications")) stream->send(className, data);
}

std::size_t FakeService::openWebSockets() const {
  return static_cast<std::size_t>(std::count_if(peers_.begin(), peers_.end(), [](const auto& peer) {
    return peer->connection != nullptr;
  }));
}

std::vector<std::shared_ptr<ServerStream>> FakeService::openStreams(std::string_view endpoint,
                                                                    std::string_view method) const {
  std::vector<std::shared_ptr<ServerStream>> found;
  for (const auto& peer : peers_) {
    for (const auto& [key, stream] : peer->streams) {
      if (!stream->isOpen()) continue;
      if (!endpoint.empty() && stream->endpoint() != endpoint) continue;
      if (!method.empty() && stream->method() != method) continue;
      found.push_back(stream);
    }
  }
  return found;
}

void FakeService::closeWebSockets() {
  auto peers = std::move(peers_);
  peers_.clear();
  for (auto& peer : peers) {
    peer->close();
    peer->release();
  }
}

void FakeService::sendRaw(const std::string& text) {
  for (auto& peer : peers_) peer->sendUnchecked(text);
}

void FakeService::sendBinary(const std::string& bytes) {
  for (auto& peer : peers_) peer->send(bytes, ws::Opcode::binary);
}

void FakeService::sendStalledFrame() {
  for (auto& peer : peers_) {
    if (peer->isOpen()) peer->writeFrame(1000, R"({"type":"ping")");
  }
}

void FakeService::sendPing() {
  for (auto& peer : peers_) peer->send(R"({"type":"ping"})");
}

void FakeService::answerCall(void* rawMessage, const std::string& path) {
  auto* message = static_cast<SoupServerMessage*>(rawMessage);
  SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
  SoupMessageBody* requestBody = soup_server_message_get_request_body(message);
  GBytes* bytes = soup_message_body_flatten(requestBody);
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  RecordedCall recorded{path, std::string(data ? data : "", size), header(headers, "Content-Type").value_or(""),
                        header(headers, "Content-Length"), header(headers, "authorization")};
  g_bytes_unref(bytes);

  if (auto served = bodies_.find(path); served != bodies_.end()) {
    if (recording_) bodyRequests_.push_back(recorded);
    const auto& body = served->second;
    if (body.held) {
      auto state = std::make_shared<Reply::State>();
      state->message = static_cast<SoupServerMessage*>(g_object_ref(message));
      soup_server_message_pause(message);
      pendingReplies_.push_back(state);
      return;
    }
    if (body.announced) {
      GIOStream* connection = soup_server_message_steal_connection(message);
      const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                 std::to_string(*body.announced) + "\r\nConnection: close\r\n\r\n" + body.bytes;
      g_output_stream_write_all(g_io_stream_get_output_stream(connection), answer.data(), answer.size(), nullptr,
                                nullptr, nullptr);
      g_io_stream_close(connection, nullptr, nullptr);
      g_object_unref(connection);
      return;
    }
    soup_server_message_set_status(message, 200, nullptr);
    if (body.chunked) {
      SoupMessageHeaders* answer = soup_server_message_get_response_headers(message);
      soup_message_headers_set_encoding(answer, SOUP_ENCODING_CHUNKED);
      soup_message_headers_set_content_type(answer, "application/octet-stream", nullptr);
      soup_message_body_append(soup_server_message_get_response_body(message), SOUP_MEMORY_COPY, body.bytes.data(),
                               body.bytes.size());
      soup_message_body_complete(soup_server_message_get_response_body(message));
    } else {
      soup_server_message_set_response(message, "application/octet-stream", SOUP_MEMORY_COPY, body.bytes.data(),
                                       body.bytes.size());
    }
    return;
  }
  if (auto raw = rawRoutes_.find(path); raw != rawRoutes_.end()) {
    RawRequest request{path, soup_server_message_get_method(message), recorded.body, {}};
    soup_message_headers_foreach(
        headers,
        [](const char* name, const char* value, gpointer target) {
          static_cast<RawRequest*>(target)->headers.emplace_back(name, value);
        },
        &request);
    auto handler = raw->second;
    respond(message, handler(request), "");
    return;
  }
  if (recording_) calls_.push_back(recorded);

  if (std::string_view(soup_server_message_get_method(message)) != SOUP_METHOD_POST) {
    respond(message, SOUP_STATUS_METHOD_NOT_ALLOWED, "");
    return;
  }
  answerPost(
      recorded, [message](unsigned status, const std::string& body) { respond(message, status, body); },
      [message] {
        auto state = std::make_shared<Reply::State>();
        state->message = static_cast<SoupServerMessage*>(g_object_ref(message));
        soup_server_message_pause(message);
        return state;
      });
}

void FakeService::answerPost(const RecordedCall& call, const std::function<void(unsigned, const std::string&)>& now,
                             const std::function<std::shared_ptr<Reply::State>()>& later) {
  auto body = Json::parse(call.body, nullptr, false);
  if (body.is_discarded() || !body.is_object() || !body.contains("method") || !body["method"].is_string()) {
    now(SOUP_STATUS_BAD_REQUEST, "Malformed call");
    return;
  }
  CallRequest request;
  request.endpoint = call.path.size() > 1 ? call.path.substr(1) : std::string();
  request.method = body["method"].get<std::string>();
  body.erase("method");
  request.arguments = std::move(body);
  request.authorization = call.authorization;
  request.user = auth_->userForAuthorization(call.authorization);
  if (refuseWithoutKey_ && !request.user && request.endpoint.rfind("auth.", 0) != 0) {
    refusedWithoutKey_.push_back(request.endpoint + "." + request.method);
    now(SOUP_STATUS_UNAUTHORIZED, "");
    return;
  }

  auto route = routes_.find(lookupKey(request.endpoint, request.method));
  if (route == routes_.end()) {
    unscripted_.push_back(request.endpoint + "." + request.method);
    now(SOUP_STATUS_NOT_FOUND, "");
    return;
  }
  if (route->second.asyncHandler) {
    auto state = later();
    pendingReplies_.push_back(state);
    auto handler = route->second.asyncHandler;
    try {
      handler(request, Reply(state));
    } catch (const ServiceFailure& failure) {
      state->answer(failure.status, failure.body);
    }
    std::erase_if(pendingReplies_, [](const auto& reply) { return reply->answered; });
    return;
  }
  // Held here, so that a handler may register others.
  const TextHandler text = route->second.textHandler;
  const Handler handler = text ? Handler() : route->second.handler;
  try {
    now(SOUP_STATUS_OK, text ? text(request) : handler(request).dump());
  } catch (const ServiceFailure& failure) {
    now(failure.status, failure.body);
  } catch (const std::exception& error) {
    now(SOUP_STATUS_INTERNAL_SERVER_ERROR, error.what());
  }
}

namespace {

// A stream message's text as a tree, read by the client's fast reader;
// discarded when it is no JSON.
Json messageTree(std::string_view text) {
  try {
    engine::rpc::JsonTreeReader tree;
    engine::rpc::readJson(text, tree);
    return tree.take();
  } catch (const nlohmann::json::exception&) {
    return Json(Json::value_t::discarded);
  }
}

// Reads JSON text written compactly, as the client writes its messages, for
// the short cuts below: each step is false where the text goes on otherwise
// than it expects (the text may still be JSON, which the general reader then
// reads), never where the general reader would read something else.
class CompactText {
 public:
  explicit CompactText(std::string_view text) : text_(text) {}

  bool ended() const { return at_ == text_.size(); }
  bool next(char c) const { return at_ < text_.size() && text_[at_] == c; }
  bool skip(char c) {
    if (!next(c)) return false;
    ++at_;
    return true;
  }
  bool skip(std::string_view expected) {
    if (text_.substr(at_, expected.size()) != expected) return false;
    at_ += expected.size();
    return true;
  }

  // A string, its escapes read (all but \u): a view of the text itself when
  // it holds no escapes, else of scratch, which it is read into.
  bool string(std::string_view& out, std::string& scratch) {
    if (!skip('"')) return false;
    std::size_t plain = at_;
    at_ = plainRunEnd(text_, at_);
    if (next('"')) {
      out = text_.substr(plain, at_ - plain);
      ++at_;
      return true;
    }
    scratch.clear();
    while (at_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        scratch.append(text_, plain, at_ - plain);
        ++at_;
        out = scratch;
        return true;
      }
      if (c < 0x20 || (c == '\\' && at_ + 1 == text_.size())) return false;
      scratch.append(text_, plain, at_ - plain);
      const char escaped = unescaped(text_[at_ + 1]);
      if (!escaped) return false;
      scratch += escaped;
      at_ += 2;
      plain = at_;
      at_ = plainRunEnd(text_, at_);
    }
    return false;
  }

  // A whole number in the range of std::int64_t, as the general reader gives
  // it (not -0).
  bool integer(std::int64_t& value) {
    const std::size_t start = at_;
    const bool negative = skip('-');
    const std::size_t digits = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    const std::size_t count = at_ - digits;
    if (count == 0 || count > 18 || (text_[digits] == '0' && (count > 1 || negative))) return false;
    if (next('.') || next('e') || next('E')) return false;
    const auto read = wholeNumber(std::string_view(text_).substr(start, at_ - start),
                                  std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
    if (!read) return false;
    value = *read;
    return true;
  }

 private:
  static char unescaped(char c) {
    switch (c) {
      case '"': return '"';
      case '\\': return '\\';
      case '/': return '/';
      case 'b': return '\b';
      case 'f': return '\f';
      case 'n': return '\n';
      case 'r': return '\r';
      case 't': return '\t';
      default: return 0;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The tree of a stream's arguments written as the client writes an object of
// whole numbers, texts, booleans, nulls and lists of whole numbers; none when
// they are written otherwise (the general reader reads them then).
std::optional<Json> compactArguments(std::string_view text) {
  CompactText in(text);
  if (!in.skip('{')) return std::nullopt;
  Json tree(Json::value_t::object);
  if (in.skip('}')) return in.ended() ? std::optional<Json>(std::move(tree)) : std::nullopt;
  // Arguments are few: their room is taken once.
  tree.get_ref<Json::object_t&>().reserve(4);
  std::string_view key;
  std::string_view member;
  thread_local std::string keyText;
  thread_local std::string memberText;
  do {
    if (!in.string(key, keyText) || !in.skip(':')) return std::nullopt;
    // As the general reader's tree takes a repeated key: the last value, in
    // the first one's place.
    Json& value = tree[std::string(key)];
    std::int64_t number = 0;
    if (in.next('"')) {
      if (!in.string(member, memberText)) return std::nullopt;
      value = std::string(member);
    } else if (in.skip("true")) {
      value = true;
    } else if (in.skip("false")) {
      value = false;
    } else if (in.skip("null")) {
      value = nullptr;
    } else if (in.skip('[')) {
      Json::array_t numbers;
      if (!in.skip(']')) {
        do {
          if (!in.integer(number)) return std::nullopt;
          numbers.emplace_back(number);
        } while (in.skip(','));
        if (!in.skip(']')) return std::nullopt;
      }
      value = std::move(numbers);
    } else if (in.integer(number)) {
      value = number;
    } else {
      return std::nullopt;
    }
  } while (in.skip(','));
  if (!in.skip('}') || !in.ended()) return std::nullopt;
  return tree;
}

}  // namespace

// What the service reads of a message from the client: its type and the
// texts of its data, as a tree of it would give them (a member that is no
// text reads as empty, and the last of a repeated key counts), read straight
// from the text; the arguments stay text until a stream is opened with them.
// The texts are views of the message's own text where it holds them as they
// are, which they are valid with, else of texts of the reader's own, which
// keep their room from one message to the next.
class FakeService::ClientMessage final : public engine::rpc::EventReader {
 public:
  enum class Data { absent, object, other };

  std::string_view type;
  Data data = Data::absent;
  std::string_view endpoint;      // "en"
  std::string_view method;        // "m"
  std::string_view connectionId;  // "cid"
  std::string_view arguments;     // "args"
  std::optional<std::string_view> authorization;  // "auth", when it is a text

  // False when the text is no JSON object.
  bool read(std::string_view text) {
    clear();
    if (readCompact(text)) return true;
    clear();
    depth_ = 0;
    object_ = false;
    stopPassing();
    try {
      engine::rpc::readJson(text, *this);
    } catch (const nlohmann::json::exception&) {
      return false;
    }
    return object_;
  }

 protected:
  void read(const engine::rpc::JsonEvent& event) override {
    using Kind = engine::rpc::JsonEvent::Kind;
    if (depth_ == 0) {
      // The message itself.
      object_ = event.kind == Kind::startObject;
      if (object_) {
        depth_ = 1;
      } else if (event.opens()) {
        pass(nullptr, event);
      }
      return;
    }
    if (event.closes()) {
      --depth_;
      return;
    }
    if (event.kind == Kind::key) {
      key_ = std::move(*event.text);
      return;
    }
    if (depth_ == 1) {
      if (key_ == "type") {
        assignText(type, typeText_, event);
      } else if (key_ == "data") {
        data = event.kind == Kind::startObject ? Data::object : Data::other;
        clearData();
        if (data == Data::object) {
          depth_ = 2;
          return;
        }
      }
    } else if (key_ == "en") {
      assignText(endpoint, endpointText_, event);
    } else if (key_ == "m") {
      assignText(method, methodText_, event);
    } else if (key_ == "cid") {
      assignText(connectionId, connectionIdText_, event);
    } else if (key_ == "args") {
      assignText(arguments, argumentsText_, event);
    } else if (key_ == "auth") {
      if (event.kind == Kind::string) {
        authorizationText_.assign(*event.text);
        authorization = authorizationText_;
      } else {
        authorization.reset();
      }
    }
    if (event.opens()) pass(nullptr, event);
  }

 private:
  static void assignText(std::string_view& field, std::string& text, const engine::rpc::JsonEvent& event) {
    if (event.kind == engine::rpc::JsonEvent::Kind::string) {
      text.assign(*event.text);
      field = text;
    } else {
      field = {};
    }
  }
  void clear() {
    type = {};
    data = Data::absent;
    clearData();
  }

  // The message as the client writes it, read straight from its text:
  // {"type":…} or {"type":…,"data":{…}} whose data holds texts and lists of
  // texts alone. False when it is written otherwise.
  bool readCompact(std::string_view text) {
    CompactText in(text);
    if (!in.skip(R"({"type":)") || !in.string(type, typeText_)) return false;
    if (!in.skip('}')) {
      if (!in.skip(R"(,"data":{)")) return false;
      data = Data::object;
      if (!in.skip('}')) {
        std::string_view key;
        std::string_view auth;
        do {
          if (!in.string(key, key_) || !in.skip(':')) return false;
          struct Field {
            std::string_view* view;
            std::string* text;
          };
          const bool isAuth = key == "auth";
          const Field field = key == "en"     ? Field{&endpoint, &endpointText_}
                              : key == "m"    ? Field{&method, &methodText_}
                              : key == "cid"  ? Field{&connectionId, &connectionIdText_}
                              : key == "args" ? Field{&arguments, &argumentsText_}
                              : isAuth        ? Field{&auth, &authorizationText_}
                                              : Field{&skippedView_, &skipped_};
          if (in.next('"')) {
            if (!in.string(*field.view, *field.text)) return false;
            if (isAuth) authorization = auth;
            continue;
          }
          if (!in.skip('[')) return false;
          if (!in.skip(']')) {
            do {
              if (!in.string(skippedView_, skipped_)) return false;
            } while (in.skip(','));
            if (!in.skip(']')) return false;
          }
          // A member that is no text.
          *field.view = {};
          if (isAuth) authorization.reset();
        } while (in.skip(','));
        if (!in.skip('}')) return false;
      }
      if (!in.skip('}')) return false;
    }
    return in.ended();
  }

  // A later "data" replaces an earlier one.
  void clearData() {
    endpoint = {};
    method = {};
    connectionId = {};
    arguments = {};
    authorization.reset();
  }

  int depth_ = 0;
  bool object_ = false;
  std::string key_;
  // The texts that the views show where the message's text does not hold
  // them as they are.
  std::string typeText_;
  std::string endpointText_;
  std::string methodText_;
  std::string connectionIdText_;
  std::string argumentsText_;
  std::string authorizationText_;
  std::string_view skippedView_;
  std::string skipped_;  // a text that the service does not look at
  // Whether a message is being handled with it (a handler may handle
  // another).
  bool inUse_ = false;
  friend class FakeService;
};

void FakeService::onStreamMessage(const std::shared_ptr<ServerStream::Peer>& peer, std::string_view received) {
  if (recording_) streamMessages_.emplace_back(received);
  static thread_local ClientMessage kept;
  std::optional<ClientMessage> own;
  ClientMessage& message = kept.inUse_ ? own.emplace() : kept;
  message.inUse_ = true;
  struct Release {
    ClientMessage& message;
    ~Release() { message.inUse_ = false; }
  } release{message};
  const bool read = message.read(received);
  const std::string_view type = read ? message.type : std::string_view();
  // A message without data reads as one with empty data.
  const bool dataIsObject = message.data != ClientMessage::Data::other;
  if (type == "ping") {
    if (answerPings_) peer->send(R"({"type":"pong"})");
  } else if (type == "pong" || type == "msm") {
    // Nothing: no stream of the service takes values from the client.
  } else if (type == "brm") {
    // The client could not read a message: kept in streamMessages(), and
    // the connection goes on.
  } else if (type == "omsc" && dataIsObject) {
    openStream(peer, message);
  } else if (type == "cmsc" && dataIsObject) {
    std::string key;
    key.reserve(message.connectionId.size() + message.endpoint.size() + message.method.size() + 2);
    key.append(message.connectionId).append(1, ':').append(message.endpoint).append(1, ':').append(message.method);
    auto it = peer->streams.find(key);
    if (it != peer->streams.end()) {
      auto stream = it->second;
      peer->streams.erase(it);
      stream->markClosed();
    }
  } else {
    Json reply;
    reply["type"] = "brm";
    reply["data"] = Json{{"req", std::string(received)}};
    peer->send(reply.dump());
  }
}

void FakeService::openStream(const std::shared_ptr<ServerStream::Peer>& peer, const ClientMessage& data) {
  const std::string_view endpoint = data.endpoint;
  const std::string_view method = data.method;
  const std::string_view cid = data.connectionId;
  auto answer = [&](std::string_view result) {
    peer->send(textsMessage("omsr", {{"cid", cid}, {"res", result}, {"en", endpoint}, {"m", method}}));
  };
  auto route = streamRoutes_.find(lookupKey(endpoint, method));
  if (route == streamRoutes_.end()) {
    unscripted_.push_back(std::string(endpoint) + "." + std::string(method) + " (stream)");
    answer("endpointNotFound");
    return;
  }
  std::optional<std::string> authorization;
  if (data.authorization) authorization.emplace(*data.authorization);
  auto user = auth_->userForAuthorization(authorization);
  if ((authorization && !user) || (route->second.requireSignIn && !user)) {
    answer("authenticationFailed");
    return;
  }
  auto compact = compactArguments(data.arguments);
  auto arguments = compact ? std::move(*compact) : messageTree(data.arguments);
  if (arguments.is_discarded() || !arguments.is_object()) {
    answer("invalidArguments");
    return;
  }
  auto stream = std::make_shared<ServerStream>(peer, endpoint, method, cid, std::move(arguments), std::move(user));
  // The key is the stream's own text: a stream of the same key that it
  // takes the place of takes its key with it.
  auto same = peer->streams.find(stream->key_);
  if (same != peer->streams.end()) same = peer->streams.erase(same);
  peer->streams.emplace_hint(same, stream->key_, stream);
  stream->sendOpened();
  auto handler = route->second.handler;
  try {
    (*handler)(stream);
  } catch (const ServiceFailure& failure) {
    auto envelope = Json::parse(failure.body, nullptr, false);
    if (envelope.is_object()) {
      stream->fail(envelope);
    } else {
      stream->close(true);
    }
  } catch (const std::exception&) {
    stream->close(true);
  }
}

}  // namespace tavrix::fake
