#pragma once

// WebSockets over libsoup for the stream connection.

#include "engine/rpc/web_socket.h"

#include <cstddef>
#include <memory>

typedef struct _SoupSession SoupSession;

namespace engine::async {
class Scheduler;
}

namespace engine::rpc {

class SoupWebSocketConnector final : public WebSocketConnector {
 public:
  // The session is shared with the client's calls and must outlive every
  // socket; callbacks run through the scheduler. A message from the peer
  // larger than maxMessageBytes, or text that is no UTF-8, is refused by
  // libsoup, which then closes the socket with the code that says why.
  SoupWebSocketConnector(SoupSession* session, async::Scheduler& scheduler, std::size_t maxMessageBytes);
  std::unique_ptr<WebSocket> connect(const std::string& url, WebSocketListener& listener) override;

 private:
  SoupSession* session_;
  async::Scheduler& scheduler_;
  std::size_t maxMessageBytes_;
};

}  // namespace engine::rpc
