#include "engine/rpc/gio_web_socket.h"

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/loop_reply.h"
#include "engine/async/scheduler.h"
#include "engine/rpc/glib_errors.h"
#include "engine/rpc/gobject_ref.h"
#include "engine/rpc/live_objects.h"
#include "engine/rpc/web_socket_protocol.h"

#include <gio/gio.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine::rpc {

namespace {

using detail::GRef;

// The free room of each read of the socket.
constexpr std::size_t kReadBytes = 64 * 1024;
// What the messages of a turn may add up to before they are written.
constexpr std::size_t kWriteBytes = 64 * 1024;
// The most that the handshake's answer may take.
constexpr std::size_t kMaxAnswerBytes = 16 * 1024;
// How long a closing socket waits for the service's side of the close.
constexpr guint kCloseWaitMillis = 5000;

struct Address {
  bool tls = false;
  std::string host;
  guint16 port = 0;
  std::string hostHeader;
  std::string path;
};

std::optional<Address> parseAddress(const std::string& url) {
  GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_ENCODED, nullptr);
  if (!uri) return std::nullopt;
  std::optional<Address> address;
  const char* scheme = g_uri_get_scheme(uri);
  const char* host = g_uri_get_host(uri);
  const bool tls = scheme && g_ascii_strcasecmp(scheme, "wss") == 0;
  if (host && *host && scheme && (tls || g_ascii_strcasecmp(scheme, "ws") == 0)) {
    address.emplace();
    address->tls = tls;
    address->host = host;
    const guint16 standard = tls ? 443 : 80;
    const int port = g_uri_get_port(uri);
    address->port = port > 0 ? static_cast<guint16>(port) : standard;
    address->hostHeader = std::strchr(host, ':') ? "[" + address->host + "]" : address->host;
    if (address->port != standard) address->hostHeader += ":" + std::to_string(address->port);
    address->path = g_uri_get_path(uri);
    if (address->path.empty()) address->path = "/";
    if (const char* query = g_uri_get_query(uri)) address->path.append("?").append(query);
  }
  g_uri_unref(uri);
  return address;
}

// What the socket client's connect gave: the connection, or why there is
// none.
struct Connected {
  GRef<GSocketConnection> connection;
  std::string cause;
  int osErrorCode = 0;
};

// One WebSocket connection. Its connector owns it: it lives on after its
// handle has closed it, until the service has had its say on the close, and
// then tells the connector that it has ended (ended). Its GLib sources
// call it through a plain pointer and are destroyed with it; the connect
// answers through a future bound to its guard.
class Connection final {
 public:
  Connection(WebSocketListener& listener, async::Scheduler& scheduler, std::size_t maxMessageBytes,
             std::function<void(Connection*)> ended)
      : listener_(&listener), scheduler_(scheduler), maxMessageBytes_(maxMessageBytes), ended_(std::move(ended)) {}

  ~Connection() {
    guard_.dispose();
    g_cancellable_cancel(cancellable_.get());
    stopSources();
    if (context_) g_main_context_unref(context_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void start(const std::string& url) {
    auto address = parseAddress(url);
    if (!address) {
      phase_ = Phase::done;
      // Told on a later turn, as every other outcome of connect().
      scheduler_.startTimer(async::Millis(0), guard_.bind([this, cause = "Invalid WebSocket address: " + url] {
        reportLast([&](WebSocketListener& l) { l.onSocketConnectFailed(cause, 0); });
      }));
      return;
    }
    address_ = std::move(*address);
    GRef<GSocketClient> client(g_socket_client_new());
    g_socket_client_set_tls(client.get(), address_.tls);
    // The scheme is what the proxy resolver is asked with, as for the
    // service's calls.
    GRef<GObject> connectable(static_cast<GObject*>(g_object_new(G_TYPE_NETWORK_ADDRESS, "hostname",
                                                                 address_.host.c_str(), "port", guint(address_.port),
                                                                 "scheme", address_.tls ? "https" : "http", nullptr)));
    async::LoopReply<Connected> reply;
    reply.future().then(guard_.bind([this](const Connected& made) { connected(made); }));
    g_socket_client_connect_async(
        client.get(), G_SOCKET_CONNECTABLE(connectable.get()), cancellable_.get(),
        [](GObject* source, GAsyncResult* result, gpointer data) {
          auto reply = async::LoopReply<Connected>::adopt(data);
          GError* error = nullptr;
          Connected made;
          made.connection = GRef<GSocketConnection>(g_socket_client_connect_finish(G_SOCKET_CLIENT(source), result, &error));
          if (!made.connection) {
            made.cause = detail::socketErrorText(error);
            made.osErrorCode = detail::osErrorCode(error);
            g_error_free(error);
          }
          reply.complete(std::move(made));
        },
        std::move(reply).release());
  }

  // The messages of one turn of the loop go out together, in one write where
  // the socket takes them all (the streams that a turn opens, hundreds at a
  // time), once the turn's work is done; a turn that writes much has them go
  // out as they reach kWriteBytes. Whatever else is written (a pong, the
  // close) goes out after them.
  void send(const std::string& text) {
    if (phase_ != Phase::open || closeSent_) return;
    ws::appendClientFrame(out_, ws::Opcode::text, text);
    // While the socket is full, its writable source writes everything.
    if (writeSource_) return;
    if (out_.size() - outBegin_ >= kWriteBytes) {
      flush();
      return;
    }
    if (flushPosted_) return;
    flushPosted_ = true;
    scheduler_.postAtEndOfTurn(guard_.bind([this] {
      flushPosted_ = false;
      if (stream_ && phase_ != Phase::done && !writeSource_) flush();
    }));
  }

  // Writes what was sent without waiting for the turn's end.
  void flushSent() {
    if (stream_ && phase_ != Phase::done && !writeSource_) flush();
  }

  // The handle has gone (after its close): once the connection has ended
  // as well, its connector may let it go.
  void handleGone() {
    handleGone_ = true;
    endedIfDone();
  }

  // From the handle: the listener hears nothing more.
  void close() {
    listener_ = nullptr;
    // The connection is ending already in a way of its own (text that is
    // no UTF-8, a broken frame).
    if (ending_) return;
    switch (phase_) {
      case Phase::connecting:
        g_cancellable_cancel(cancellable_.get());
        phase_ = Phase::done;
        endedIfDone();
        break;
      case Phase::handshaking:
        finish();
        break;
      case Phase::open:
        sendClose(ws::kCloseNormal);
        break;
      case Phase::closing:
      case Phase::done:
        break;
    }
  }

 private:
  enum class Phase { connecting, handshaking, open, closing, done };

  // The connection of a source's callback: every source is destroyed
  // before the connection is (stopSources).
  static Connection* held(gpointer data) { return static_cast<Connection*>(data); }

  GSource* attach(GSource* source, GSourceFunc callback) {
    g_source_set_callback(source, callback, this, nullptr);
    g_source_attach(source, context_);
    return source;
  }

  // Tells the connector once, when neither the handle nor the service has
  // anything more to do with the connection.
  void endedIfDone() {
    if (!handleGone_ || phase_ != Phase::done || endTold_) return;
    endTold_ = true;
    ended_(this);
  }

  static void dropSource(GSource*& source) {
    if (!source) return;
    g_source_destroy(source);
    g_source_unref(std::exchange(source, nullptr));
  }

  void stopSources() {
    dropSource(readSource_);
    dropSource(writeSource_);
    dropSource(closeTimer_);
  }

  // Tells the listener, which may close the socket from inside.
  template <class Tell>
  void report(const Tell& tell) {
    if (!listener_) return;
    WebSocketListener& listener = *listener_;
    scheduler_.runCallback([&] { tell(listener); });
  }

  // Tells the listener its last word.
  template <class Tell>
  void reportLast(const Tell& tell) {
    WebSocketListener* listener = std::exchange(listener_, nullptr);
    if (!listener) return;
    scheduler_.runCallback([&] { tell(*listener); });
  }

  void connected(Connected made) {
    if (!made.connection) {
      if (phase_ == Phase::connecting) connectFailed(made.cause, made.osErrorCode);
      return;
    }
    stream_ = GRef<GIOStream>(G_IO_STREAM(made.connection.release()));
    if (phase_ != Phase::connecting) {
      finish();
      return;
    }
    beginHandshake();
  }

  void beginHandshake() {
    phase_ = Phase::handshaking;
    // Each message goes out whole, at once.
    GSocket* socket = g_socket_connection_get_socket(G_SOCKET_CONNECTION(stream_.get()));
    if (g_socket_get_family(socket) != G_SOCKET_FAMILY_UNIX) g_socket_set_option(socket, IPPROTO_TCP, TCP_NODELAY, 1, nullptr);
    input_ = G_POLLABLE_INPUT_STREAM(g_io_stream_get_input_stream(stream_.get()));
    output_ = G_POLLABLE_OUTPUT_STREAM(g_io_stream_get_output_stream(stream_.get()));
    key_ = ws::newHandshakeKey();
    out_ = ws::handshakeRequest(address_.hostHeader, address_.path, key_);
    flush();
    if (phase_ != Phase::handshaking) return;
    watchInput();
  }

  // The socket's source may be dispatched while it is being dispatched: the
  // main loop then leaves its descriptor in the poll instead of taking it out
  // and putting it back (a write of the loop's wake-up descriptor each) at
  // every dispatch, once or twice a chunk of a stream. A main loop run from
  // inside a listener's callback still reads nothing in between: the source
  // goes until the outer reading has ended.
  // A plain connection's socket is watched itself: the stream's own source
  // watches it through a second source (one more dispatch a read), which
  // TLS and a wrapped connection need for what their streams hold back.
  void watchInput() {
    if (!address_.tls && !G_IS_TCP_WRAPPER_CONNECTION(stream_.get())) {
      GSocket* socket = g_socket_connection_get_socket(G_SOCKET_CONNECTION(stream_.get()));
      readSource_ = attach(g_socket_create_source(socket, G_IO_IN, nullptr), G_SOURCE_FUNC(&Connection::onSocketReadable));
    } else {
      readSource_ = attach(g_pollable_input_stream_create_source(input_, nullptr), G_SOURCE_FUNC(&Connection::onReadable));
    }
    g_source_set_can_recurse(readSource_, TRUE);
  }

  static gboolean onReadable(GObject*, gpointer data) {
    held(data)->readable();
    return G_SOURCE_CONTINUE;
  }

  static gboolean onSocketReadable(GSocket*, GIOCondition, gpointer data) {
    held(data)->readable();
    return G_SOURCE_CONTINUE;
  }

  void readable() {
    if (reading_) {
      dropSource(readSource_);
      inputWaits_ = true;
      return;
    }
    reading_ = true;
    readSome();
    reading_ = false;
    if (std::exchange(inputWaits_, false) && !readSource_ && stream_ && phase_ != Phase::done) {
      watchInput();
    }
  }

  static gboolean onWritable(GObject*, gpointer data) {
    Connection* self = held(data);
    dropSource(self->writeSource_);
    self->flush();
    return G_SOURCE_REMOVE;
  }

  void connectFailed(const std::string& cause, int osErrorCode) {
    finish();
    reportLast([&](WebSocketListener& l) { l.onSocketConnectFailed(cause, osErrorCode); });
  }

  // One read of the socket, and what it completes.
  void readSome() {
    if (begin_ == end_) {
      begin_ = end_ = 0;
      // The room that a large message took goes back once it has been read.
      if (buffer_.size() > 4 * kReadBytes) {
        buffer_.resize(kReadBytes);
        buffer_.shrink_to_fit();
      }
    } else if (buffer_.size() - end_ < kReadBytes / 2 && begin_ > 0) {
      std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
      end_ -= begin_;
      begin_ = 0;
    }
    const std::size_t room = std::max(wanted_ > end_ - begin_ ? wanted_ - (end_ - begin_) : 0, kReadBytes);
    if (buffer_.size() - end_ < room) {
      if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
      }
      buffer_.resize(end_ + room);
    }
    GError* error = nullptr;
    const gssize count = g_pollable_input_stream_read_nonblocking(input_, buffer_.data() + end_, buffer_.size() - end_,
                                                                  nullptr, &error);
    if (count < 0) {
      const bool later = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK);
      if (!later) readFailed(error);
      g_error_free(error);
      return;
    }
    if (count == 0) {
      endOfStream();
      return;
    }
    end_ += static_cast<std::size_t>(count);
    if (phase_ == Phase::handshaking) {
      answerArrived();
    } else {
      readFrames();
    }
  }

  void readFailed(const GError* error) {
    const std::string cause = detail::socketErrorText(error);
    if (phase_ == Phase::handshaking) {
      connectFailed(cause, detail::osErrorCode(error));
      return;
    }
    const bool wasOpen = phase_ == Phase::open && !ending_;
    finish();
    if (wasOpen) reportLast([&](WebSocketListener& l) { l.onSocketError(cause); });
  }

  void endOfStream() {
    if (phase_ == Phase::handshaking) {
      connectFailed("The service closed the connection during the WebSocket handshake", 0);
      return;
    }
    // Open, the service never said it was closing: the connection was cut
    // (a network or proxy between), which is a failure, not a close.
    const bool wasOpen = phase_ == Phase::open && !ending_;
    finish();
    if (wasOpen) {
      reportLast([](WebSocketListener& l) { l.onSocketError("The connection to the service was cut without a close"); });
    }
  }

  void answerArrived() {
    const std::string_view received(buffer_.data() + begin_, end_ - begin_);
    const auto answerEnd = ws::handshakeAnswerEnd(received);
    if (!answerEnd) {
      if (received.size() > kMaxAnswerBytes) connectFailed("The service's WebSocket answer is too long", 0);
      return;
    }
    const std::string problem = ws::checkHandshakeAnswer(received.substr(0, *answerEnd), key_);
    if (!problem.empty()) {
      connectFailed(problem, 0);
      return;
    }
    begin_ += *answerEnd;
    phase_ = Phase::open;
    report([](WebSocketListener& l) { l.onSocketOpen(); });
    // Frames that came with the answer.
    readFrames();
  }

  // Handles every whole frame in the buffer, and reads past the payload of
  // a message over the limit as it arrives.
  void readFrames() {
    while (phase_ == Phase::open || phase_ == Phase::closing) {
      if (skipLeft_ > 0) {
        if (!passOver()) return;
        continue;
      }
      const std::string_view pending(buffer_.data() + begin_, end_ - begin_);
      std::string problem;
      const auto header = ws::readFrameHeader(pending, problem);
      if (!header) return;
      if (!problem.empty()) {
        brokenFrame(problem);
        return;
      }
      const bool data = header->opcode == ws::Opcode::text || header->opcode == ws::Opcode::binary ||
                        header->opcode == ws::Opcode::continuation;
      const bool reading = phase_ == Phase::open && !closeSent_;
      const std::uint64_t messageBytes = (fragmented_ ? message_.size() : 0) + header->payloadLength;
      if (data && reading) {
        if ((header->opcode == ws::Opcode::continuation) != fragmented_) {
          brokenFrame(fragmented_ ? "a new message inside a fragmented one" : "a continuation frame without a message");
          return;
        }
        if (skipping_ || (maxMessageBytes_ > 0 && messageBytes > maxMessageBytes_)) {
          skipFrame(*header);
          continue;
        }
      } else if (data && maxMessageBytes_ > 0 && header->payloadLength > maxMessageBytes_) {
        // Not worth waiting for while the socket closes.
        finish();
        return;
      }
      const std::uint64_t frameBytes = header->headerLength + header->payloadLength;
      if (pending.size() < frameBytes) {
        wanted_ = static_cast<std::size_t>(frameBytes);
        return;
      }
      wanted_ = 0;
      begin_ += static_cast<std::size_t>(frameBytes);
      handleFrame(*header, pending.substr(header->headerLength, static_cast<std::size_t>(header->payloadLength)));
    }
  }

  void handleFrame(const ws::FrameHeader& header, std::string_view payload) {
    switch (header.opcode) {
      case ws::Opcode::text:
      case ws::Opcode::binary:
      case ws::Opcode::continuation:
        if (phase_ != Phase::open || closeSent_) return;  // nothing is read after the close
        if (header.opcode != ws::Opcode::continuation) messageOpcode_ = header.opcode;
        if (!header.fin) {
          fragmented_ = true;
          message_.append(payload);
          return;
        }
        if (fragmented_) {
          message_.append(payload);
          fragmented_ = false;
          const std::string whole = std::exchange(message_, {});
          deliver(whole);
        } else {
          deliver(payload);
        }
        return;
      case ws::Opcode::close:
        closeArrived(payload);
        return;
      case ws::Opcode::ping:
        if (phase_ == Phase::open && !closeSent_) {
          ws::appendClientFrame(out_, ws::Opcode::pong, payload);
          flush();
        }
        return;
      case ws::Opcode::pong:
        return;
    }
  }

  void deliver(std::string_view message) {
    if (messageOpcode_ == ws::Opcode::binary) {
      report([&](WebSocketListener& l) { l.onSocketBinaryMessage(message); });
      return;
    }
    if (!ws::isUtf8(message)) {
      ending_ = true;
      reportLast([](WebSocketListener& l) { l.onSocketMessageRefused("The service sent a text message that is no UTF-8"); });
      sendClose(ws::kCloseBadData);
      return;
    }
    report([&](WebSocketListener& l) { l.onSocketMessage(message); });
  }

  // A message over the limit is not kept: its payload is read past as it
  // arrives, frame by frame, but for its first bytes, which name its
  // stream; once its last frame has gone by, the listener hears of it and
  // the connection goes on with the next message. What it takes of memory
  // is the read buffer's, however large the message.
  void skipFrame(const ws::FrameHeader& header) {
    if (!skipping_) {
      skipping_ = true;
      // A fragmented message grows past the limit: what came of it so far
      // is its start.
      skippedSize_ = fragmented_ ? message_.size() : 0;
      skippedStart_ = fragmented_ ? message_.substr(0, kTooLargeStartBytes) : std::string();
      message_ = std::string();
    }
    skippedSize_ += header.payloadLength;
    fragmented_ = !header.fin;
    begin_ += header.headerLength;
    wanted_ = 0;
    skipLeft_ = header.payloadLength;
    if (skipLeft_ == 0 && header.fin) passedOver();
  }

  // Reads past what has arrived of the payload being skipped; true once it
  // has all gone by.
  bool passOver() {
    const std::size_t have = end_ - begin_;
    if (have == 0) return false;
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(skipLeft_, have));
    if (skippedStart_.size() < kTooLargeStartBytes) {
      skippedStart_.append(buffer_.data() + begin_, std::min(take, kTooLargeStartBytes - skippedStart_.size()));
    }
    begin_ += take;
    skipLeft_ -= take;
    if (skipLeft_ > 0) return false;
    if (!fragmented_) passedOver();
    return true;
  }

  void passedOver() {
    skipping_ = false;
    const std::string start = std::exchange(skippedStart_, {});
    const std::uint64_t size = std::exchange(skippedSize_, 0);
    if (phase_ != Phase::open || closeSent_) return;
    report([&](WebSocketListener& l) { l.onSocketMessageTooLarge(start, size, maxMessageBytes_); });
  }

  void brokenFrame(const std::string& problem) {
    ending_ = true;
    const std::string cause = "The service sent " + problem;
    const bool wasOpen = phase_ == Phase::open;
    if (wasOpen) reportLast([&](WebSocketListener& l) { l.onSocketError(cause); });
    if (!closeSent_) sendClose(ws::kCloseProtocolError);
    if (!wasOpen) finish();
  }

  void closeArrived(std::string_view payload) {
    const bool wasOpen = phase_ == Phase::open && !ending_;
    if (!closeSent_) {
      // The service's code is answered with the same code.
      const std::uint16_t code =
          payload.size() >= 2
              ? static_cast<std::uint16_t>((static_cast<unsigned char>(payload[0]) << 8) | static_cast<unsigned char>(payload[1]))
              : 0;
      sendClose(code);
    }
    // The service ends the connection now; the timer ends it if it does not.
    if (phase_ == Phase::open) phase_ = Phase::closing;
    if (wasOpen) reportLast([](WebSocketListener& l) { l.onSocketClosed(); });
  }

  // Sends the close frame (with the code, when there is one) and waits for
  // the service's close.
  void sendClose(std::uint16_t code) {
    if (closeSent_ || phase_ == Phase::done) return;
    closeSent_ = true;
    ws::appendClientFrame(out_, ws::Opcode::close, code ? ws::closePayload(code) : std::string());
    phase_ = Phase::closing;
    startCloseTimer();
    flush();
  }

  void startCloseTimer() {
    if (closeTimer_) return;
    closeTimer_ = attach(g_timeout_source_new(kCloseWaitMillis), +[](gpointer data) -> gboolean {
      Connection* self = held(data);
      dropSource(self->closeTimer_);
      self->finish();
      return G_SOURCE_REMOVE;
    });
  }

  // Writes what the socket takes now, the rest once it is writable.
  void flush() {
    while (outBegin_ < out_.size()) {
      GError* error = nullptr;
      const gssize count = g_pollable_output_stream_write_nonblocking(output_, out_.data() + outBegin_,
                                                                      out_.size() - outBegin_, nullptr, &error);
      if (count > 0) {
        outBegin_ += static_cast<std::size_t>(count);
        continue;
      }
      const bool later = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK);
      const std::string cause = later ? std::string() : detail::socketErrorText(error);
      const int osErrorCode = detail::osErrorCode(error);
      if (error) g_error_free(error);
      if (later) {
        if (!writeSource_) {
          writeSource_ =
              attach(g_pollable_output_stream_create_source(output_, nullptr), G_SOURCE_FUNC(&Connection::onWritable));
        }
        return;
      }
      // The connection has gone: reading tells how, or the close ends.
      out_.clear();
      outBegin_ = 0;
      if (phase_ == Phase::handshaking) connectFailed(cause, osErrorCode);
      return;
    }
    out_.clear();
    outBegin_ = 0;
  }

  // Drops the connection: no more reading, writing or waiting.
  void finish() {
    phase_ = Phase::done;
    stopSources();
    if (stream_) {
      g_io_stream_close_async(stream_.get(), G_PRIORITY_DEFAULT, nullptr,
                              [](GObject* stream, GAsyncResult* result, gpointer) {
                                g_io_stream_close_finish(G_IO_STREAM(stream), result, nullptr);
                              },
                              nullptr);
      stream_ = GRef<GIOStream>();
    }
    endedIfDone();
  }

  WebSocketListener* listener_;
  async::Scheduler& scheduler_;
  std::size_t maxMessageBytes_;
  GMainContext* context_ = g_main_context_ref_thread_default();
  GRef<GCancellable> cancellable_{tracked(g_cancellable_new())};
  Address address_;
  std::string key_;
  Phase phase_ = Phase::connecting;
  GRef<GIOStream> stream_;
  GPollableInputStream* input_ = nullptr;
  GPollableOutputStream* output_ = nullptr;
  GSource* readSource_ = nullptr;
  // Inside readSome(); the source was dropped for a nested dispatch.
  bool reading_ = false;
  bool inputWaits_ = false;
  GSource* writeSource_ = nullptr;
  GSource* closeTimer_ = nullptr;
  // What was read, between begin_ and end_; wanted_ the size of a frame that
  // has begun to arrive.
  std::string buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::size_t wanted_ = 0;
  // A fragmented message so far.
  std::string message_;
  ws::Opcode messageOpcode_ = ws::Opcode::text;
  bool fragmented_ = false;
  // A message over the limit is being read past: skipLeft_ bytes of the
  // current frame's payload are still to come; its start and its size so
  // far.
  bool skipping_ = false;
  std::uint64_t skipLeft_ = 0;
  std::string skippedStart_;
  std::uint64_t skippedSize_ = 0;
  // What waits to be written, from outBegin_ on.
  std::string out_;
  std::size_t outBegin_ = 0;
  // The messages of the turn are written at its end.
  bool flushPosted_ = false;
  bool closeSent_ = false;
  // The connection ends in a way of its own (text that is no UTF-8, a
  // broken frame): the handle's close changes nothing about it.
  bool ending_ = false;
  std::function<void(Connection*)> ended_;
  bool handleGone_ = false;
  bool endTold_ = false;
  // Last: goes first.
  async::LifetimeGuard guard_;
};

// The handle of a connection, which its connector owns.
class GioWebSocket final : public WebSocket {
 public:
  explicit GioWebSocket(Connection& connection) : connection_(connection) {}
  ~GioWebSocket() override {
    close();
    connection_.handleGone();
  }
  GioWebSocket(const GioWebSocket&) = delete;
  GioWebSocket& operator=(const GioWebSocket&) = delete;

  void send(const std::string& text) override { connection_.send(text); }
  void flush() override { connection_.flushSent(); }
  void close() override { connection_.close(); }

 private:
  Connection& connection_;
};

}  // namespace

// The connections that live, each until it has ended and its handle has
// gone; an ended one goes on a later turn, outside its own calls.
struct GioWebSocketConnector::Connections {
  std::map<const Connection*, std::unique_ptr<Connection>> live;
  async::LifetimeGuard guard;  // last
};

GioWebSocketConnector::GioWebSocketConnector(async::Scheduler& scheduler, std::size_t maxMessageBytes)
    : scheduler_(scheduler), maxMessageBytes_(maxMessageBytes), connections_(std::make_unique<Connections>()) {}

GioWebSocketConnector::~GioWebSocketConnector() = default;

std::size_t GioWebSocketConnector::liveConnections() const { return connections_->live.size(); }

std::unique_ptr<WebSocket> GioWebSocketConnector::connect(const std::string& url, WebSocketListener& listener) {
  Connections& connections = *connections_;
  auto ended = connections.guard.bind([this, &connections](Connection* connection) {
    scheduler_.startTimer(async::Millis(0), connections.guard.bind([&connections, connection] {
      connections.live.erase(connection);
    }));
  });
  auto made = std::make_unique<Connection>(listener, scheduler_, maxMessageBytes_, std::move(ended));
  Connection& connection = *made;
  connections.live.emplace(&connection, std::move(made));
  connection.start(url);
  return std::make_unique<GioWebSocket>(connection);
}

}  // namespace engine::rpc
