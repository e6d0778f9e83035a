#pragma once

// The stream connection's WebSockets over GIO: a socket connection from
// GSocketClient (TLS for "wss", through the proxy that the default proxy
// resolver names for the service's address), on which the client speaks the
// WebSocket protocol itself (web_socket_protocol.h). It reads the socket in
// large blocks, hands every message that a read completes to the listener
// straight from the read buffer, and checks a text message's UTF-8 once, as a
// whole.

#include "engine/rpc/web_socket.h"

#include <cstddef>
#include <memory>

namespace engine::async {
class Scheduler;
}

namespace engine::rpc {

class GioWebSocketConnector final : public WebSocketConnector {
 public:
  // Callbacks run through the scheduler. A message from the service larger
  // than maxMessageBytes (0: no limit) is read past without being kept, but
  // for its start, and the connection goes on with the next one; a text
  // message that is no UTF-8 is refused and the socket closed
  // with the code that says so; a frame that breaks the protocol is an error
  // of the socket, which then closes with the protocol's code.
  // A socket lives on after its handle has closed it until the service has
  // had its say on the close; the connector's end ends every socket still
  // closing. Every handle goes before its connector.
  GioWebSocketConnector(async::Scheduler& scheduler, std::size_t maxMessageBytes);
  ~GioWebSocketConnector() override;
  std::unique_ptr<WebSocket> connect(const std::string& url, WebSocketListener& listener) override;
  // The sockets that have not ended yet (those still closing among them).
  std::size_t liveConnections() const;

 private:
  struct Connections;
  async::Scheduler& scheduler_;
  std::size_t maxMessageBytes_;
  std::unique_ptr<Connections> connections_;
};

}  // namespace engine::rpc
