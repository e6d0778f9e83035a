#pragma once

// The one WebSocket over which all method streams of a client travel, with
// its keep-alive: a "ping" right after opening that must be answered within
// the attempt time-out, a "ping" every ping interval, and an idle time-out
// that every received message restarts. A message that cannot be read is
// answered with "brm" (quoting its start) and logged, and the connection and
// its streams go on. A message over the socket's size limit is passed over
// unread, logged once: the stream that its start names hears of it (an
// element refused, or a failure for a message that would have ended it), or
// the service does ("brm") when it names none; the connection and the other
// streams go on. Only when the socket itself refuses a message (no UTF-8)
// does the connection end after the answer. All
// timing goes through the scheduler, so tests run it on virtual time with a
// scripted socket.

#include "engine/async/lifetime_guard.h"
#include "engine/async/scheduler.h"
#include "engine/async/stream.h"
#include "engine/rpc/json_reading.h"
#include "engine/rpc/web_socket.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::rpc {

class SerializationManager;
namespace wire {
struct TextsMessage;
}

struct StreamTimeouts {
  async::Millis attempt{5000};
  async::Millis ping{20000};
  async::Millis idle{40000};
};

// Reads the elements of one method stream (the envelopes {"className",
// "data"} of its "msm" messages) straight from the messages' text: begin()
// names the reader that the events of a message's value go to as the message
// is read, end() follows them; once the whole message has been read,
// accept() makes the element the stream's, and drop() forgets it when the
// message does not read after all. A reader that takes a short cut throws
// ReadAgain from an event or from end(); the connection then gives it the
// same value once more after begin(true), and it takes anything. A message
// without a value gives a null one.
class StreamElementReader {
 public:
  virtual ~StreamElementReader() = default;
  virtual JsonEvents& begin(bool carefully) = 0;
  virtual void end() = 0;
  virtual void accept() = 0;
  virtual void drop() = 0;
  // An element too large to be read was passed over (error says so); the
  // stream goes on.
  virtual void refused(std::exception_ptr error) {}
};

// What one method stream delivers: elements (to the reader), then at most one
// error, then the end. onDone always comes last. onError and onDone run while
// the callbacks still hold their element reader (they may point at it).
//
// onEnding, when given, hears as soon as the service's message that closes
// the stream without an error has arrived, before the elements that came
// with it in the same read of the socket are read: for work that waits for
// the service to have ended the stream, not for its elements, such as asking
// for the next of a series. The elements and the end follow once that work
// and its micro-tasks have run. While such a stream is open, the connection
// keeps the messages that arrive and reads them, in the order of arrival,
// once a stream's close has been heard so, else at the end of the turn (or
// once they grow large).
struct MethodStreamCallbacks {
  std::shared_ptr<StreamElementReader> elements;
  std::function<void(std::exception_ptr error)> onError;
  std::function<void()> onDone;
  std::function<void()> onEnding{};
};

// An element reader that builds each envelope as a JSON tree and hands it to
// onValue (where a tree is wanted, and in tests).
std::shared_ptr<StreamElementReader> treeElements(std::function<void(const nlohmann::ordered_json& envelope)> onValue);

// A method stream's arguments as the JSON text of their map.
struct ArgumentsText {
  std::string_view json;
};

class StreamConnection final : private WebSocketListener {
 public:
  enum class State { closed, connecting, open };

  // url: the WebSocket address. serialization decodes the exceptions of
  // "msse" messages (may be null).
  StreamConnection(async::Scheduler& scheduler, WebSocketConnector& connector, std::string url,
                   const SerializationManager* serialization, StreamTimeouts timeouts = {});
  ~StreamConnection() override;
  StreamConnection(const StreamConnection&) = delete;
  StreamConnection& operator=(const StreamConnection&) = delete;

  // Opens a method stream, connecting first when no connection is open or
  // being opened. Returns the stream's key (connection id ":" endpoint ":"
  // method).
  // The callbacks are taken once the opening message has been written (a
  // failure to write it, arguments that are no UTF-8, leaves them with the
  // caller).
  std::string open(std::string_view endpoint, std::string_view method, const nlohmann::ordered_json& arguments,
                   const std::optional<std::string>& authorization, MethodStreamCallbacks&& callbacks);
  // The same with the arguments given as their map's JSON text (what the
  // tree's dump() writes), sent as it is.
  std::string open(std::string_view endpoint, std::string_view method, ArgumentsText arguments,
                   const std::optional<std::string>& authorization, MethodStreamCallbacks&& callbacks);

  // Ends a method stream from the client's side: "cmsc" with reason "done";
  // its callbacks hear nothing more. The connection closes with the last
  // stream, at the end of the loop's turn: a stream that the work of the
  // turn opens (the next of a series, started when one ends) keeps it.
  void cancel(const std::string& key);

  State state() const { return state_; }
  // The number of each opening of the connection as it happens: the
  // service answered a connection that was closed or never open (a new
  // connection after a gap, say). A broadcast stream.
  async::Stream<std::uint64_t> openings() const { return openings_.stream(); }
  std::size_t streamCount() const;
  const std::string& url() const { return url_; }

 private:
  // The open streams, in the order of their opening, each found by its key.
  class Streams;

  void onSocketOpen() override;
  void onSocketMessage(std::string_view text) override;
  void onSocketBinaryMessage(std::string_view bytes) override;
  void onSocketMessageRefused(const std::string& cause) override;
  void onSocketMessageTooLarge(std::string_view start, std::uint64_t size, std::uint64_t limit) override;
  void onSocketClosed() override;
  void onSocketConnectFailed(const std::string& cause, int osErrorCode) override;
  void onSocketError(const std::string& cause) override;

  void connect();
  void becomeOpen();
  void restartIdleTimer();
  void armIdleTimer(async::Millis after);
  // A message arrived: the connection is alive. False once it is closed.
  bool heardFromService();
  void handle(std::string_view text);
  // A message other than a stream element, a ping or a pong, read; exception
  // is the "ex" of an "msse" (null without one).
  void handleControl(const wire::TextsMessage& message, const nlohmann::ordered_json* exception);
  // Whether messages are kept (see MethodStreamCallbacks): while a stream
  // listens for its ending, and while earlier ones wait.
  bool readsAtEndOfTurn() const;
  // Keeps a message; when it closes a stream that listens for its ending,
  // tells the stream, then reads what was kept.
  void keepForEndOfTurn(std::string_view text);
  // Reads the kept messages in order (before anything else the socket says).
  void readKept();
  // Reads the kept messages before an event of the socket; true when one of
  // them ended the connection.
  bool readKeptEndsConnection();
  // The element reader of an open stream, or null.
  StreamElementReader* elementsOf(const std::string& key);
  // Answers a message that cannot be read with "brm"; the connection and its
  // streams go on.
  void refuse(std::string_view received, std::string_view problem, std::optional<std::uint64_t> size = std::nullopt);
  void send(const std::string& text);
  std::string openWith(std::string_view endpoint, std::string_view method, const nlohmann::ordered_json* tree,
                       std::string_view text, const std::optional<std::string>& authorization,
                       MethodStreamCallbacks&& callbacks);
  void closeWhenUnused();
  void shutDown();
  void fail(std::exception_ptr error);

  async::Scheduler& scheduler_;
  WebSocketConnector& connector_;
  std::string url_;
  const SerializationManager* serialization_;
  StreamTimeouts timeouts_;
  State state_ = State::closed;
  std::unique_ptr<WebSocket> socket_;
  std::unique_ptr<Streams> streams_;
  std::optional<async::TimerId> attemptTimer_;
  std::optional<async::TimerId> pingTimer_;
  std::optional<async::TimerId> idleTimer_;
  std::int64_t lastHeard_ = 0;  // steady milliseconds
  bool closeChecked_ = false;   // an end-of-turn check for streams is queued
  // The messages kept (see MethodStreamCallbacks), one after the other, and
  // where each ends; read at once when they reach kKeptBytes.
  static constexpr std::size_t kKeptBytes = 256 * 1024;
  std::string kept_;
  std::vector<std::size_t> keptEnds_;
  // The kept messages being read (their room kept for the next ones).
  std::string reading_;
  std::vector<std::size_t> readingEnds_;
  bool readingKept_ = false;
  // The streams cancelled while messages were kept (see cancel).
  std::vector<std::string> cancelledWhileKept_;
  // The opening message of a stream opened on the open connection, written
  // and sent at once: its block serves every such opening.
  std::string opening_;
  async::StreamController<std::uint64_t> openings_ = async::StreamController<std::uint64_t>::broadcast();
  std::uint64_t openCount_ = 0;
  async::LifetimeGuard guard_;
};

// A new connection id: a version-4 UUID in lower case.
std::string newConnectionId();

}  // namespace engine::rpc
