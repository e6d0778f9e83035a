#include "engine/rpc/soup_web_socket.h"

#include "engine/async/scheduler.h"
#include "engine/rpc/glib_errors.h"

#include <libsoup/soup.h>

#include <string>

namespace engine::rpc {

namespace {

// The state that libsoup's callbacks reach. The socket object owns it; the
// pending connect keeps it alive until its callback has run.
struct SocketState : std::enable_shared_from_this<SocketState> {
  WebSocketListener* listener = nullptr;
  async::Scheduler* scheduler = nullptr;
  std::size_t maxMessageBytes = 0;
  GCancellable* cancellable = g_cancellable_new();
  SoupWebsocketConnection* connection = nullptr;
  gulong messageHandler = 0;
  gulong closedHandler = 0;
  gulong errorHandler = 0;
  bool closed = false;

  ~SocketState() {
    detach();
    g_object_unref(cancellable);
  }

  void detach() {
    if (!connection) return;
    g_signal_handler_disconnect(connection, messageHandler);
    g_signal_handler_disconnect(connection, closedHandler);
    g_signal_handler_disconnect(connection, errorHandler);
    if (soup_websocket_connection_get_state(connection) == SOUP_WEBSOCKET_STATE_OPEN) {
      soup_websocket_connection_close(connection, SOUP_WEBSOCKET_CLOSE_NORMAL, nullptr);
    }
    g_object_unref(connection);
    connection = nullptr;
  }

  static void onMessage(SoupWebsocketConnection*, gint type, GBytes* message, gpointer data) {
    auto self = static_cast<SocketState*>(data)->shared_from_this();
    if (self->closed) return;
    gsize size = 0;
    const auto* bytes = static_cast<const char*>(g_bytes_get_data(message, &size));
    std::string_view text(bytes ? bytes : "", size);
    self->scheduler->runCallback([&] {
      if (type == SOUP_WEBSOCKET_DATA_BINARY) {
        self->listener->onSocketBinaryMessage(text);
      } else {
        self->listener->onSocketMessage(text);
      }
    });
  }

  static void onClosed(SoupWebsocketConnection*, gpointer data) {
    auto self = static_cast<SocketState*>(data)->shared_from_this();
    if (self->closed) return;
    self->closed = true;
    self->scheduler->runCallback([&] { self->listener->onSocketClosed(); });
  }

  static void onError(SoupWebsocketConnection*, GError* error, gpointer data) {
    auto self = static_cast<SocketState*>(data)->shared_from_this();
    if (self->closed) return;
    self->closed = true;
    std::string cause = g_error_matches(error, SOUP_WEBSOCKET_ERROR, SOUP_WEBSOCKET_CLOSE_TOO_BIG)
                            ? "The service sent a message larger than the limit of " +
                                  std::to_string(self->maxMessageBytes) + " bytes"
                            : detail::socketErrorText(error);
    self->scheduler->runCallback([&] { self->listener->onSocketError(cause); });
  }

  static void onConnected(GObject* source, GAsyncResult* result, gpointer data) {
    auto* holder = static_cast<std::shared_ptr<SocketState>*>(data);
    std::shared_ptr<SocketState> self = std::move(*holder);
    delete holder;
    GError* error = nullptr;
    SoupWebsocketConnection* connection =
        soup_session_websocket_connect_finish(SOUP_SESSION(source), result, &error);
    if (self->closed) {
      if (connection) {
        soup_websocket_connection_close(connection, SOUP_WEBSOCKET_CLOSE_NORMAL, nullptr);
        g_object_unref(connection);
      }
      if (error) g_error_free(error);
      return;
    }
    if (!connection) {
      self->closed = true;
      std::string cause = detail::socketErrorText(error);
      int code = detail::osErrorCode(error);
      g_error_free(error);
      self->scheduler->runCallback([&] { self->listener->onSocketConnectFailed(cause, code); });
      return;
    }
    self->connection = connection;
    soup_websocket_connection_set_max_incoming_payload_size(connection, self->maxMessageBytes);
    soup_websocket_connection_set_keepalive_interval(connection, 0);
    self->messageHandler = g_signal_connect(connection, "message", G_CALLBACK(onMessage), self.get());
    self->closedHandler = g_signal_connect(connection, "closed", G_CALLBACK(onClosed), self.get());
    self->errorHandler = g_signal_connect(connection, "error", G_CALLBACK(onError), self.get());
    self->scheduler->runCallback([&] { self->listener->onSocketOpen(); });
  }
};

class SoupWebSocket final : public WebSocket {
 public:
  explicit SoupWebSocket(std::shared_ptr<SocketState> state) : state_(std::move(state)) {}
  ~SoupWebSocket() override { close(); }

  void send(const std::string& text) override {
    if (state_->closed || !state_->connection) return;
    if (soup_websocket_connection_get_state(state_->connection) != SOUP_WEBSOCKET_STATE_OPEN) return;
    soup_websocket_connection_send_text(state_->connection, text.c_str());
  }

  void close() override {
    state_->closed = true;
    g_cancellable_cancel(state_->cancellable);
    state_->detach();
  }

 private:
  std::shared_ptr<SocketState> state_;
};

}  // namespace

SoupWebSocketConnector::SoupWebSocketConnector(SoupSession* session, async::Scheduler& scheduler,
                                               std::size_t maxMessageBytes)
    : session_(session), scheduler_(scheduler), maxMessageBytes_(maxMessageBytes) {}

std::unique_ptr<WebSocket> SoupWebSocketConnector::connect(const std::string& url, WebSocketListener& listener) {
  auto state = std::make_shared<SocketState>();
  state->listener = &listener;
  state->scheduler = &scheduler_;
  state->maxMessageBytes = maxMessageBytes_;
  auto socket = std::make_unique<SoupWebSocket>(state);

  SoupMessage* message = soup_message_new(SOUP_METHOD_GET, url.c_str());
  if (!message) {
    std::string cause = "Invalid WebSocket address: " + url;
    scheduler_.startTimer(async::Millis(0), [state, cause] {
      if (state->closed) return;
      state->closed = true;
      state->listener->onSocketConnectFailed(cause, 0);
    });
    return socket;
  }
  soup_session_websocket_connect_async(session_, message, nullptr, nullptr, G_PRIORITY_DEFAULT, state->cancellable,
                                       &SocketState::onConnected, new std::shared_ptr<SocketState>(state));
  g_object_unref(message);
  return socket;
}

}  // namespace engine::rpc
