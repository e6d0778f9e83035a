#include "engine/rpc/soup_web_socket.h"

#include "engine/async/lifetime_guard.h"
#include "engine/async/loop_reply.h"
#include "engine/async/scheduler.h"
#include "engine/rpc/glib_errors.h"
#include "engine/rpc/gobject_ref.h"

#include <libsoup/soup.h>

#include <string>
#include <utility>

namespace engine::rpc {

namespace {

using detail::GRef;

// What an attempt to open a socket came to: the connection, or the cause of
// the failure.
struct Opening {
  GRef<SoupWebsocketConnection> connection;
  std::string cause;
  int osErrorCode = 0;
};

// libsoup refuses these messages itself, and then closes the socket with the
// code that says why.
std::string refusalCause(const GError* error, std::size_t maxMessageBytes) {
  if (g_error_matches(error, SOUP_WEBSOCKET_ERROR, SOUP_WEBSOCKET_CLOSE_TOO_BIG)) {
    return "The service sent a message larger than the limit of " + std::to_string(maxMessageBytes) + " bytes";
  }
  if (g_error_matches(error, SOUP_WEBSOCKET_ERROR, SOUP_WEBSOCKET_CLOSE_BAD_DATA)) {
    return "The service sent a text message that is no UTF-8";
  }
  return {};
}

void dropWhenClosed(SoupWebsocketConnection* connection, gpointer) { g_object_unref(connection); }

class SoupWebSocket final : public WebSocket {
 public:
  SoupWebSocket(WebSocketListener& listener, async::Scheduler& scheduler, std::size_t maxMessageBytes)
      : listener_(listener), scheduler_(scheduler), maxMessageBytes_(maxMessageBytes) {}
  ~SoupWebSocket() override { close(); }
  SoupWebSocket(const SoupWebSocket&) = delete;
  SoupWebSocket& operator=(const SoupWebSocket&) = delete;

  void connect(SoupSession* session, const std::string& url) {
    GRef<SoupMessage> message(soup_message_new(SOUP_METHOD_GET, url.c_str()));
    if (!message) {
      scheduler_.startTimer(async::Millis(0),
                            guard_.bind([this, cause = "Invalid WebSocket address: " + url] { failed(cause, 0); }));
      return;
    }
    async::LoopReply<Opening> reply;
    reply.future().then(guard_.bind([this](const Opening& opening) {
      if (opening.connection) {
        opened(opening.connection);
      } else {
        failed(opening.cause, opening.osErrorCode);
      }
    }));
    soup_session_websocket_connect_async(
        session, message.get(), nullptr, nullptr, G_PRIORITY_DEFAULT, cancellable_.get(),
        [](GObject* source, GAsyncResult* result, gpointer data) {
          auto reply = async::LoopReply<Opening>::adopt(data);
          GError* error = nullptr;
          Opening opening;
          opening.connection =
              GRef<SoupWebsocketConnection>(soup_session_websocket_connect_finish(SOUP_SESSION(source), result, &error));
          if (error) {
            opening.cause = detail::socketErrorText(error);
            opening.osErrorCode = detail::osErrorCode(error);
            g_error_free(error);
          }
          reply.complete(std::move(opening));
        },
        std::move(reply).release());
  }

  // Also while the listener hears of an error: libsoup's own close has not
  // gone out yet then.
  void send(const std::string& text) override {
    if (!connection_ || soup_websocket_connection_get_state(connection_) != SOUP_WEBSOCKET_STATE_OPEN) return;
    soup_websocket_connection_send_text(connection_, text.c_str());
  }

  void close() override {
    guard_.dispose();
    g_cancellable_cancel(cancellable_.get());
    detach();
  }

 private:
  void opened(const GRef<SoupWebsocketConnection>& connection) {
    connection_ = static_cast<SoupWebsocketConnection*>(g_object_ref(connection.get()));
    soup_websocket_connection_set_max_incoming_payload_size(connection_, maxMessageBytes_);
    soup_websocket_connection_set_keepalive_interval(connection_, 0);
    // The handlers are disconnected (detach) before this socket goes away.
    messageHandler_ = g_signal_connect(connection_, "message", G_CALLBACK(&SoupWebSocket::onMessage), this);
    closedHandler_ = g_signal_connect(connection_, "closed", G_CALLBACK(&SoupWebSocket::onClosed), this);
    errorHandler_ = g_signal_connect(connection_, "error", G_CALLBACK(&SoupWebSocket::onError), this);
    listener_.onSocketOpen();
  }

  void failed(const std::string& cause, int osErrorCode) {
    guard_.dispose();
    listener_.onSocketConnectFailed(cause, osErrorCode);
  }

  // GLib calls these directly, and they report nothing once the guard is
  // disposed. The listener may close (and so destroy) the
  // socket from inside, so nothing of it is touched after the call.
  static void onMessage(SoupWebsocketConnection*, gint type, GBytes* message, gpointer data) {
    auto* self = static_cast<SoupWebSocket*>(data);
    if (self->guard_.isDisposed()) return;
    gsize size = 0;
    const auto* bytes = static_cast<const char*>(g_bytes_get_data(message, &size));
    const std::string_view text(bytes ? bytes : "", size);
    WebSocketListener& listener = self->listener_;
    self->scheduler_.runCallback([&] {
      if (type == SOUP_WEBSOCKET_DATA_BINARY) {
        listener.onSocketBinaryMessage(text);
      } else {
        listener.onSocketMessage(text);
      }
    });
  }

  static void onClosed(SoupWebsocketConnection*, gpointer data) {
    auto* self = static_cast<SoupWebSocket*>(data);
    if (self->guard_.isDisposed()) return;
    self->guard_.dispose();
    WebSocketListener& listener = self->listener_;
    self->scheduler_.runCallback([&] { listener.onSocketClosed(); });
  }

  static void onError(SoupWebsocketConnection*, GError* error, gpointer data) {
    auto* self = static_cast<SoupWebSocket*>(data);
    if (self->guard_.isDisposed()) return;
    self->guard_.dispose();
    // libsoup closes the socket itself after an error: no close of our own.
    // It is still open while this signal runs, so that a refused message can
    // be answered before libsoup's close goes out.
    self->closesItself_ = true;
    const std::string refused = refusalCause(error, self->maxMessageBytes_);
    const std::string cause = refused.empty() ? detail::socketErrorText(error) : refused;
    WebSocketListener& listener = self->listener_;
    self->scheduler_.runCallback([&] {
      if (!refused.empty()) {
        listener.onSocketMessageRefused(cause);
      } else {
        listener.onSocketError(cause);
      }
    });
  }

  void detach() {
    if (!connection_) return;
    g_signal_handler_disconnect(connection_, messageHandler_);
    g_signal_handler_disconnect(connection_, closedHandler_);
    g_signal_handler_disconnect(connection_, errorHandler_);
    SoupWebsocketConnection* connection = std::exchange(connection_, nullptr);
    const auto state = soup_websocket_connection_get_state(connection);
    if (closesItself_ && state != SOUP_WEBSOCKET_STATE_CLOSED) {
      // Kept until libsoup has said its last word on the socket.
      g_signal_connect(connection, "closed", G_CALLBACK(&dropWhenClosed), nullptr);
      return;
    }
    if (state == SOUP_WEBSOCKET_STATE_OPEN) {
      soup_websocket_connection_close(connection, SOUP_WEBSOCKET_CLOSE_NORMAL, nullptr);
    }
    g_object_unref(connection);
  }

  WebSocketListener& listener_;
  async::Scheduler& scheduler_;
  std::size_t maxMessageBytes_;
  GRef<GCancellable> cancellable_{g_cancellable_new()};
  SoupWebsocketConnection* connection_ = nullptr;
  gulong messageHandler_ = 0;
  gulong closedHandler_ = 0;
  gulong errorHandler_ = 0;
  bool closesItself_ = false;
  // Disposed once the listener is to hear nothing more: when the socket is
  // closed, and after its last report.
  async::LifetimeGuard guard_;
};

}  // namespace

SoupWebSocketConnector::SoupWebSocketConnector(SoupSession* session, async::Scheduler& scheduler,
                                               std::size_t maxMessageBytes)
    : session_(session), scheduler_(scheduler), maxMessageBytes_(maxMessageBytes) {}

std::unique_ptr<WebSocket> SoupWebSocketConnector::connect(const std::string& url, WebSocketListener& listener) {
  auto socket = std::make_unique<SoupWebSocket>(listener, scheduler_, maxMessageBytes_);
  socket->connect(session_, url);
  return socket;
}

}  // namespace engine::rpc
