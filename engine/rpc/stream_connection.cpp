#include "engine/rpc/stream_connection.h"

#include "engine/log/logger.h"
#include "engine/rpc/json_reading.h"
#include "engine/rpc/rpc_errors.h"
#include "engine/rpc/serialization.h"
#include "engine/rpc/stream_messages.h"

#include <nlohmann/json.hpp>
#include <sys/random.h>
#include <uuid/uuid.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine::rpc {

namespace {

const log::Logger& streamConnectionLogger() { return log::Logger::get("StreamConnection"); }

// The text of a message that the service could not read, with an
// authorization value it quotes masked, so that the key never shows in a
// failure text.
std::string withoutAuthorization(const std::string& quoted) {
  auto json = parseJson(quoted, false);
  if (json.is_discarded() || !json.is_object()) return quoted;
  auto data = json.find("data");
  if (data == json.end() || !data->is_object() || !data->contains("auth")) return quoted;
  (*data)["auth"] = "***";
  return json.dump();
}

std::exception_ptr openFailure(std::string_view result) {
  if (result == wire::kEndpointNotFound) return std::make_exception_ptr(NotFoundError());
  if (result == wire::kAuthenticationFailed) return std::make_exception_ptr(UnauthorizedError());
  if (result == wire::kAuthorizationDeclined) return std::make_exception_ptr(ForbiddenError());
  if (result == wire::kInvalidArguments) return std::make_exception_ptr(BadRequestError());
  return std::make_exception_ptr(ClientError("Unknown error, data: " + std::string(result), -1));
}

}  // namespace

class StreamConnection::Streams {
 public:
  struct Entry {
    // connection id ":" endpoint ":" method; the three are read from it.
    std::string key;
    std::size_t connectionIdSize = 0;
    std::size_t endpointSize = 0;
    std::string openMessage;
    bool sent = false;
    bool endingHeard = false;
    MethodStreamCallbacks callbacks;

    std::string_view connectionId() const { return std::string_view(key).substr(0, connectionIdSize); }
    std::string_view endpoint() const { return std::string_view(key).substr(connectionIdSize + 1, endpointSize); }
    std::string_view method() const { return std::string_view(key).substr(connectionIdSize + endpointSize + 2); }
  };

  Entry& add(Entry entry) {
    order_.push_back(std::move(entry));
    Entry& added = order_.back();
    byKey_.emplace(added.key, std::prev(order_.end()));
    if (added.callbacks.onEnding) ++endingListeners_;
    return added;
  }

  Entry* find(std::string_view key) {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : &*it->second;
  }

  // Takes a stream out, in a list of its own (empty when there is none);
  // the others stay where they are.
  std::list<Entry> take(std::string_view key) {
    std::list<Entry> taken;
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return taken;
    const auto node = it->second;
    byKey_.erase(it);
    if (node->callbacks.onEnding) --endingListeners_;
    taken.splice(taken.end(), order_, node);
    return taken;
  }

  // Every stream, in the order of opening; none is left.
  std::list<Entry> takeAll() {
    byKey_.clear();
    endingListeners_ = 0;
    return std::exchange(order_, {});
  }

  std::list<Entry>& inOrder() { return order_; }
  std::size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  bool anyListensForEnding() const { return endingListeners_ > 0; }

  static void finish(Entry& entry, std::exception_ptr error) {
    if (error && entry.callbacks.onError) entry.callbacks.onError(error);
    if (entry.callbacks.onDone) entry.callbacks.onDone();
  }

 private:
  std::list<Entry> order_;
  // The keys point into the entries, which stay in place in the list.
  std::unordered_map<std::string_view, std::list<Entry>::iterator> byKey_;
  std::size_t endingListeners_ = 0;
};

namespace {

// Appends a new connection id (see newConnectionId).
// The random bytes of the connection ids straight from the kernel, those of
// kBatchedIds ids in one call (a turn opens hundreds of streams, a connection
// id each; the library's own generation makes five calls an id), each byte
// used once; the library's own where the kernel gives none.
constexpr std::size_t kBatchedIds = 32;

struct RandomBytes {
  unsigned char bytes[kBatchedIds * sizeof(uuid_t)];
  std::size_t used = sizeof bytes;

  bool take(uuid_t id) {
    if (used == sizeof bytes) {
      if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return false;
      used = 0;
    }
    std::memcpy(id, bytes + used, sizeof(uuid_t));
    std::memset(bytes + used, 0, sizeof(uuid_t));
    used += sizeof(uuid_t);
    return true;
  }
};

void appendConnectionId(std::string& out) {
  thread_local RandomBytes random;
  uuid_t id;
  if (random.take(id)) {
    id[6] = static_cast<unsigned char>((id[6] & 0x0F) | 0x40);  // version 4
    id[8] = static_cast<unsigned char>((id[8] & 0x3F) | 0x80);  // the RFC's variant
  } else {
    uuid_generate_random(id);
  }
  char textForm[37];
  uuid_unparse_lower(id, textForm);
  out.append(textForm, 36);
}

}  // namespace

std::string newConnectionId() {
  std::string id;
  appendConnectionId(id);
  return id;
}

StreamConnection::StreamConnection(async::Scheduler& scheduler, WebSocketConnector& connector, std::string url,
                                   const SerializationManager* serialization, StreamTimeouts timeouts)
    : scheduler_(scheduler),
      connector_(connector),
      url_(std::move(url)),
      serialization_(serialization),
      timeouts_(timeouts),
      streams_(std::make_unique<Streams>()) {}

StreamConnection::~StreamConnection() { shutDown(); }

std::size_t StreamConnection::streamCount() const { return streams_->size(); }

std::string StreamConnection::open(std::string_view endpoint, std::string_view method,
                                   const nlohmann::ordered_json& arguments,
                                   const std::optional<std::string>& authorization, MethodStreamCallbacks&& callbacks) {
  return openWith(endpoint, method, &arguments, {}, authorization, std::move(callbacks));
}

std::string StreamConnection::open(std::string_view endpoint, std::string_view method, ArgumentsText arguments,
                                   const std::optional<std::string>& authorization, MethodStreamCallbacks&& callbacks) {
  return openWith(endpoint, method, nullptr, arguments.json, authorization, std::move(callbacks));
}

std::string StreamConnection::openWith(std::string_view endpoint, std::string_view method,
                                       const nlohmann::ordered_json* tree, std::string_view text,
                                       const std::optional<std::string>& authorization,
                                       MethodStreamCallbacks&& callbacks) {
  Streams::Entry entry;
  // The key is written at once, the connection id into it.
  entry.key.reserve(36 + endpoint.size() + method.size() + 2);
  appendConnectionId(entry.key);
  entry.connectionIdSize = entry.key.size();
  entry.endpointSize = endpoint.size();
  entry.key.append(":").append(endpoint).append(":").append(method);
  std::optional<std::string_view> authorizationText;
  if (authorization) authorizationText = *authorization;
  // On the open connection the message goes out at once and is not kept:
  // it is written into the block of the last such opening.
  const bool sendNow = state_ == State::open;
  std::string message = wire::openMethodStream({.endpoint = endpoint,
                                                .method = method,
                                                .connectionId = entry.connectionId(),
                                                .arguments = tree,
                                                .argumentsText = text,
                                                .inputStreams = {},
                                                .authorization = authorizationText},
                                               sendNow ? std::move(opening_) : std::string());
  if (!sendNow) entry.openMessage = std::move(message);
  entry.sent = sendNow;
  entry.callbacks = std::move(callbacks);
  Streams::Entry& added = streams_->add(std::move(entry));
  std::string key = added.key;

  switch (state_) {
    case State::closed:
      connect();
      break;
    case State::connecting:
      break;  // sent once the connection is open
    case State::open:
      send(message);
      opening_ = std::move(message);
      break;
  }
  return key;
}

void StreamConnection::cancel(const std::string& key) {
  auto taken = streams_->take(key);
  if (taken.empty()) return;
  const Streams::Entry* entry = &taken.front();
  // Its elements that are kept for the end of the turn were sent before the
  // service heard of the end: they are dropped without an answer.
  if (readingKept_ || !keptEnds_.empty()) cancelledWhileKept_.push_back(key);
  if (entry->sent && state_ == State::open) {
    send(wire::closeMethodStream(entry->endpoint(), entry->method(), entry->connectionId(), "done"));
  }
  closeWhenUnused();
}

void StreamConnection::connect() {
  state_ = State::connecting;
  attemptTimer_ = scheduler_.startTimer(timeouts_.attempt, [this] {
    attemptTimer_.reset();
    fail(std::make_exception_ptr(ConnectionAttemptTimeoutError()));
  });
  socket_ = connector_.connect(url_, *this);
}

void StreamConnection::onSocketOpen() {
  // The connection counts as open once the service answers this first ping.
  send(wire::ping());
}

void StreamConnection::becomeOpen() {
  if (attemptTimer_) scheduler_.cancelTimer(*attemptTimer_);
  attemptTimer_.reset();
  state_ = State::open;
  if (streamConnectionLogger().isLoggable(log::Level::FINE)) streamConnectionLogger().log(log::Level::FINE, "connected to " + url_);
  pingTimer_ = scheduler_.startPeriodic(timeouts_.ping, [this] { send(wire::ping()); });
  for (auto& entry : streams_->inOrder()) {
    if (!entry.sent) {
      entry.sent = true;
      send(entry.openMessage);
    }
  }
  if (state_ == State::open) openings_.add(++openCount_);
}

void StreamConnection::restartIdleTimer() {
  // The time is noted, and the one timer checks it when it fires: no timer
  // is made and dropped for every message.
  lastHeard_ = scheduler_.steadyNow();
  if (!idleTimer_) armIdleTimer(timeouts_.idle);
}

void StreamConnection::armIdleTimer(async::Millis after) {
  idleTimer_ = scheduler_.startTimer(after, [this] {
    idleTimer_.reset();
    const async::Millis quiet(scheduler_.steadyNow() - lastHeard_);
    if (quiet < timeouts_.idle) {
      armIdleTimer(timeouts_.idle - quiet);
      return;
    }
    fail(std::make_exception_ptr(IdleTimeoutError()));
  });
}

void StreamConnection::onSocketMessage(std::string_view text) {
  if (!heardFromService()) return;
  if (readsAtEndOfTurn()) {
    keepForEndOfTurn(text);
    return;
  }
  handle(text);
}

void StreamConnection::onSocketBinaryMessage(std::string_view bytes) {
  if (!heardFromService() || readKeptEndsConnection()) return;
  refuse(bytes, "a binary message");
}

bool StreamConnection::readsAtEndOfTurn() const {
  return readingKept_ || !keptEnds_.empty() || streams_->anyListensForEnding();
}

void StreamConnection::keepForEndOfTurn(std::string_view text) {
  if (keptEnds_.empty() && !readingKept_) scheduler_.postAtEndOfTurn(guard_.bind([this] { readKept(); }));
  kept_.append(text);
  keptEnds_.push_back(kept_.size());
  Streams::Entry* entry = nullptr;
  if (auto key = wire::closedStreamKey(text)) entry = streams_->find(*key);
  if (!entry || !entry->callbacks.onEnding || entry->endingHeard) {
    if (kept_.size() >= kKeptBytes) readKept();
    return;
  }
  entry->endingHeard = true;
  // It may open or cancel streams, this one too.
  auto onEnding = entry->callbacks.onEnding;
  onEnding();
  // What the ending set off (the next stream of a series) goes out before
  // the kept messages are read, so that the service works on it meanwhile:
  // written at once, not at the end of the turn, which comes after them.
  scheduler_.drainMicrotasks();
  if (socket_) socket_->flush();
  readKept();
}

void StreamConnection::readKept() {
  if (readingKept_) return;
  readingKept_ = true;
  // What arrives meanwhile is kept too, and read after these. The messages
  // being read and those kept meanwhile trade rooms, which both keep for
  // the next turns.
  while (!keptEnds_.empty() && state_ != State::closed) {
    reading_.swap(kept_);
    kept_.clear();
    readingEnds_.swap(keptEnds_);
    keptEnds_.clear();
    std::size_t begin = 0;
    for (std::size_t end : readingEnds_) {
      if (state_ == State::closed) break;
      handle(std::string_view(reading_).substr(begin, end - begin));
      begin = end;
    }
  }
  // The room that many messages took goes back.
  for (std::string* room : {&kept_, &reading_}) {
    if (room->capacity() > kKeptBytes) *room = std::string();
    room->clear();
  }
  keptEnds_.clear();
  readingEnds_.clear();
  cancelledWhileKept_.clear();
  readingKept_ = false;
}

bool StreamConnection::readKeptEndsConnection() {
  if (state_ == State::closed) return false;
  readKept();
  return state_ == State::closed;
}

void StreamConnection::onSocketMessageRefused(const std::string& cause) {
  if (state_ == State::closed || readKeptEndsConnection()) return;
  // The socket goes on to close itself; the service learns first why.
  send(wire::badRequest({}));
  streamConnectionLogger().warning("Refused a message from the service: " + cause);
  fail(std::make_exception_ptr(ListenError(cause)));
}

void StreamConnection::onSocketMessageTooLarge(std::string_view start, std::uint64_t size, std::uint64_t limit) {
  if (!heardFromService() || readKeptEndsConnection()) return;
  const std::string what = "a message of " + std::to_string(size) + " bytes, larger than the limit of " +
                           std::to_string(limit) + " bytes";
  const auto named = wire::readMessageStart(start);
  const std::string key =
      named ? wire::methodStreamKey(named->connectionId, named->endpoint, named->method) : std::string();
  Streams::Entry* entry = named ? streams_->find(key) : nullptr;
  if (!entry) {
    refuse(start, "larger than the limit of " + std::to_string(limit) + " bytes", size);
    return;
  }
  const std::string stream = std::string(named->endpoint) + "." + std::string(named->method);
  auto error = std::make_exception_ptr(MessageTooLargeError(size, limit));
  if (named->kind == wire::MessageKind::methodStreamMessage) {
    streamConnectionLogger().warning("Passed over " + what + " on the stream " + stream +
                                     ": an element left out; the streams go on");
    // The reader stays while it hears of it, whatever its stream does.
    std::shared_ptr<StreamElementReader> reader = entry->callbacks.elements;
    if (reader) reader->refused(error);
    return;
  }
  // A message that ends the stream (its failure, its close) and cannot be
  // read ends it with the failure; the others go on.
  streamConnectionLogger().warning("Passed over " + what + " on the stream " + stream +
                                   ", which ends with it; the other streams go on");
  auto taken = streams_->take(key);
  if (taken.empty()) return;
  // The service has ended it already, but after an answer to its opening.
  if (named->kind != wire::MessageKind::methodStreamSerializableException &&
      named->kind != wire::MessageKind::closeMethodStream) {
    send(wire::closeMethodStream(named->endpoint, named->method, named->connectionId, "done"));
  }
  Streams::finish(taken.front(), error);
  closeWhenUnused();
}

bool StreamConnection::heardFromService() {
  if (state_ == State::closed) return false;
  if (state_ == State::connecting) becomeOpen();
  restartIdleTimer();
  return true;
}

void StreamConnection::refuse(std::string_view received, std::string_view problem, std::optional<std::uint64_t> size) {
  // Only the start of the message is quoted back, and nothing of it is
  // logged: it may be large, and any text at all.
  send(wire::badRequest(received));
  streamConnectionLogger().warning("Refused a message of " + std::to_string(size.value_or(received.size())) +
                                   " bytes from the service (" + std::string(problem) + "); the streams go on");
}

namespace {

// Whether key is the stream key of the message's fields.
bool isKeyOf(std::string_view key, const wire::Message& m) {
  const std::size_t cid = m.connectionId.size();
  const std::size_t en = m.endpoint.size();
  return key.size() == cid + en + m.method.size() + 2 && key.starts_with(m.connectionId) && key[cid] == ':' &&
         key.substr(cid + 1, en) == m.endpoint && key[cid + 1 + en] == ':' && key.ends_with(m.method);
}

// Hands the value of a message to the element reader of the stream that the
// message names: the one of its fields read before the value (its key made
// in lastKey, unless the last message named the same stream), or a key given
// up front.
class ElementRoute final : public wire::ValueRoute {
 public:
  ElementRoute(std::function<StreamElementReader*(const std::string&)> readerOf, const std::string* key,
               bool carefully, std::string* lastKey = nullptr)
      : readerOf_(std::move(readerOf)), key_(key), lastKey_(lastKey), carefully_(carefully) {}

  JsonEvents* valueReader(const wire::Message& soFar) override {
    if (key_) {
      routedKey = key_;
    } else {
      if (!isKeyOf(*lastKey_, soFar)) *lastKey_ = wire::methodStreamKey(soFar.connectionId, soFar.endpoint, soFar.method);
      routedKey = lastKey_;
    }
    StreamElementReader* next = readerOf_(*routedKey);
    if (reader && reader != next) reader->drop();
    reader = next;
    return reader ? &reader->begin(carefully_) : nullptr;
  }
  void valueEnded() override { reader->end(); }

  const std::string* routedKey = nullptr;
  StreamElementReader* reader = nullptr;

 private:
  std::function<StreamElementReader*(const std::string&)> readerOf_;
  const std::string* key_;
  std::string* lastKey_;
  bool carefully_;
};

// What handle() reads a message into, kept from one message to the next on
// the thread so that their texts are not made anew each time; a message
// handled while another is has its own.
struct HandlingRoom {
  wire::Message message;
  std::string lastKey;
  bool inUse = false;
};

class TreeElements final : public StreamElementReader {
 public:
  explicit TreeElements(std::function<void(const nlohmann::ordered_json&)> onValue) : onValue_(std::move(onValue)) {}

  JsonEvents& begin(bool) override {
    tree_.take();
    value_ = nullptr;
    return tree_;
  }
  void end() override { value_ = tree_.take(); }
  void accept() override {
    auto value = std::move(value_);
    value_ = nullptr;
    if (onValue_) onValue_(value);
  }
  void drop() override { value_ = nullptr; }

 private:
  std::function<void(const nlohmann::ordered_json&)> onValue_;
  JsonTreeReader tree_;
  nlohmann::ordered_json value_;
};

}  // namespace

std::shared_ptr<StreamElementReader> treeElements(std::function<void(const nlohmann::ordered_json&)> onValue) {
  return std::make_shared<TreeElements>(std::move(onValue));
}

StreamElementReader* StreamConnection::elementsOf(const std::string& key) {
  Streams::Entry* entry = streams_->find(key);
  return entry ? entry->callbacks.elements.get() : nullptr;
}

void StreamConnection::handle(std::string_view received) {
  // The service's answers to the openings and its closes, texts alone, are
  // read in place.
  wire::TextsMessage texts;
  if (wire::readTextsMessage(received, texts)) {
    handleControl(texts, nullptr);
    return;
  }

  static thread_local HandlingRoom shared;
  std::optional<HandlingRoom> own;
  HandlingRoom& room = shared.inUse ? own.emplace() : shared;
  room.inUse = true;
  struct Release {
    HandlingRoom& room;
    ~Release() { room.inUse = false; }
  } release{room};

  auto readerOf = [this](const std::string& key) { return elementsOf(key); };
  // The value of a stream element is read as the message is, straight into
  // the stream's reader.
  std::string problem;
  ElementRoute route(readerOf, nullptr, false, &room.lastKey);
  bool readAgain = false;
  wire::Message& data = room.message;
  bool read = false;
  try {
    read = wire::parseInto(received, data, &problem, &route);
  } catch (const ReadAgain&) {
    readAgain = true;
    read = wire::parseInto(received, data, &problem);
  }
  auto dropRouted = [&route] {
    if (route.reader) route.reader->drop();
    route.reader = nullptr;
  };
  if (!read) {
    dropRouted();
    refuse(received, problem);
    return;
  }
  auto keyOf = [&data] { return wire::methodStreamKey(data.connectionId, data.endpoint, data.method); };
  if (data.kind != wire::MessageKind::methodStreamMessage) dropRouted();

  switch (data.kind) {
    case wire::MessageKind::ping:
      send(wire::pong());
      break;
    case wire::MessageKind::pong:
      break;
    case wire::MessageKind::methodStreamMessage: {
      // The key that the route made of the same fields, when it did.
      const bool routedHere = route.reader && isKeyOf(*route.routedKey, data);
      std::string ownKey;
      const std::string& key = routedHere ? *route.routedKey : (ownKey = keyOf());
      Streams::Entry* entry = streams_->find(key);
      if (!entry) {
        dropRouted();
        if (std::find(cancelledWhileKept_.begin(), cancelledWhileKept_.end(), key) == cancelledWhileKept_.end()) {
          send(wire::closeMethodStream(data.endpoint, data.method, data.connectionId, "error"));
        }
        break;
      }
      // The reader stays while it takes the element, whatever its stream does.
      std::shared_ptr<StreamElementReader> reader = entry->callbacks.elements;
      if (!reader) break;
      const bool routed = !readAgain && data.hasValue && route.reader == reader.get() && routedHere;
      if (!routed) {
        // The value came before the fields that name its stream, or holds
        // what the reader's short cut does not take: once more, carefully.
        dropRouted();
        if (data.hasValue) {
          ElementRoute carefully(readerOf, &key, true);
          wire::parse(received, nullptr, &carefully);
        } else {
          reader->begin(true).null();
          reader->end();
        }
      }
      reader->accept();
      break;
    }
    default:
      handleControl({.kind = data.kind,
                     .endpoint = data.endpoint,
                     .method = data.method,
                     .connectionId = data.connectionId,
                     .result = data.result,
                     .closeReason = data.closeReason,
                     .request = data.request,
                     .hasParameter = data.hasParameter,
                     .parameter = data.parameter},
                    data.exception ? &*data.exception : nullptr);
      break;
  }
}

void StreamConnection::handleControl(const wire::TextsMessage& message, const nlohmann::ordered_json* exception) {
  // The key of the stream that the message names, written into room kept
  // from one message to the next; it is read before the stream's callbacks
  // run.
  static thread_local std::string keyRoom;
  auto takeNamed = [this, &message] {
    keyRoom.clear();
    keyRoom.append(message.connectionId).append(1, ':').append(message.endpoint).append(1, ':').append(message.method);
    return streams_->take(keyRoom);
  };
  switch (message.kind) {
    case wire::MessageKind::openMethodStreamResponse: {
      if (message.result == wire::kSuccess) break;
      auto taken = takeNamed();
      if (!taken.empty()) {
        Streams::finish(taken.front(), openFailure(message.result));
        closeWhenUnused();
      }
      break;
    }
    case wire::MessageKind::methodStreamSerializableException: {
      auto taken = takeNamed();
      if (!taken.empty()) {
        std::exception_ptr error;
        if (serialization_ && exception) {
          try {
            error = serialization_->decodeException(*exception);
          } catch (...) {
            error = nullptr;
          }
        }
        if (!error) {
          error = std::make_exception_ptr(
              ClientError("Unknown error, data: " + (exception ? exception->dump() : std::string()), -1));
        }
        Streams::finish(taken.front(), error);
        closeWhenUnused();
      }
      break;
    }
    case wire::MessageKind::closeMethodStream: {
      if (!message.hasParameter) {
        auto taken = takeNamed();
        if (!taken.empty()) {
          Streams::finish(taken.front(),
                          message.closeReason == "error" ? std::make_exception_ptr(ConnectionClosedError()) : nullptr);
        }
      }
      // "p" names an outbound parameter stream; the client sends none.
      closeWhenUnused();
      break;
    }
    case wire::MessageKind::badRequest:
      fail(std::make_exception_ptr(BadMessageError("Bad request message: " +
                                                   withoutAuthorization(std::string(message.request)) +
                                                   ", closing connection")));
      break;
    default:  // an opening, which the client does not answer
      break;
  }
}

void StreamConnection::onSocketClosed() {
  if (readKeptEndsConnection()) return;
  fail(std::make_exception_ptr(WebSocketClosedError()));
}

void StreamConnection::onSocketConnectFailed(const std::string& cause, int osErrorCode) {
  fail(std::make_exception_ptr(ConnectError(cause, osErrorCode)));
}

void StreamConnection::onSocketError(const std::string& cause) {
  if (readKeptEndsConnection()) return;
  if (state_ == State::open) {
    fail(std::make_exception_ptr(ListenError(cause)));
  } else {
    fail(std::make_exception_ptr(ConnectError(cause)));
  }
}

void StreamConnection::send(const std::string& text) {
  if (socket_) socket_->send(text);
}

void StreamConnection::closeWhenUnused() {
  if (!streams_->empty() || state_ == State::closed || closeChecked_) return;
  closeChecked_ = true;
  scheduler_.postAtEndOfTurn(guard_.bind([this] {
    closeChecked_ = false;
    if (streams_->empty() && state_ != State::closed) shutDown();
  }));
}

void StreamConnection::shutDown() {
  for (auto* timer : {&attemptTimer_, &pingTimer_, &idleTimer_}) {
    if (*timer) scheduler_.cancelTimer(**timer);
    timer->reset();
  }
  state_ = State::closed;
  kept_.clear();
  keptEnds_.clear();
  if (auto socket = std::move(socket_)) socket->close();
}

void StreamConnection::fail(std::exception_ptr error) {
  const std::size_t open = streams_->size();
  const std::string count = std::to_string(open) + (open == 1 ? " stream" : " streams");
  try {
    std::rethrow_exception(error);
  } catch (const BadMessageError&) {
    // Its text quotes a message, which may hold the authorization value.
    streamConnectionLogger().warning("The connection ended on a message that the service could not read; " +
                                     count + " failed");
  } catch (const std::exception& e) {
    streamConnectionLogger().warning(std::string("The connection ended: ") + e.what() + "; " + count + " failed");
  } catch (...) {
  }
  shutDown();
  auto streams = streams_->takeAll();
  for (auto& entry : streams) Streams::finish(entry, error);
}

}  // namespace engine::rpc
