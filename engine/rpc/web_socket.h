#pragma once

// One WebSocket, as the stream connection sees it. The program's is
// GioWebSocketConnector; tests drive the stream connection with a scripted
// one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine::rpc {

// How much of a message over the size limit a socket keeps: enough for the
// fields that name the stream it belongs to.
inline constexpr std::size_t kTooLargeStartBytes = 4096;

// Receives what happens on a socket. After close() of the socket nothing more
// is reported.
class WebSocketListener {
 public:
  virtual ~WebSocketListener() = default;
  virtual void onSocketOpen() = 0;
  virtual void onSocketMessage(std::string_view text) = 0;
  // A binary message, which the protocol of the stream connection never uses.
  virtual void onSocketBinaryMessage(std::string_view bytes) = 0;
  // The socket itself refused a message from the peer (text that is no
  // UTF-8) and goes on to close with the code that says so; during this call
  // the listener may still send. Nothing more is reported afterwards.
  virtual void onSocketMessageRefused(const std::string& cause) = 0;
  // A message over the size limit was read past without being kept: start
  // holds its first bytes (at most kTooLargeStartBytes), size counts all of
  // them, limit is the socket's. The socket goes on with the next message.
  virtual void onSocketMessageTooLarge(std::string_view start, std::uint64_t size, std::uint64_t limit) = 0;
  // The peer closed the socket with the closing handshake.
  virtual void onSocketClosed() = 0;
  // The socket could not be opened (before onSocketOpen), with the cause and
  // the operating system's error number when there is one.
  virtual void onSocketConnectFailed(const std::string& cause, int osErrorCode) = 0;
  // Reading from the open socket failed, or its connection ended without
  // the peer's close.
  virtual void onSocketError(const std::string& cause) = 0;
};

class WebSocket {
 public:
  virtual ~WebSocket() = default;
  virtual void send(const std::string& text) = 0;
  // Writes what was sent at once, where the socket would wait for the end of
  // the turn: for a message that the peer should have before the sender goes
  // on with long work. A socket that writes each message as it is sent has
  // nothing to do.
  virtual void flush() {}
  // Closes the socket (or abandons the attempt to open it); the listener hears
  // nothing more.
  virtual void close() = 0;
};

class WebSocketConnector {
 public:
  virtual ~WebSocketConnector() = default;
  // Starts opening a socket to url; the listener must outlive the socket.
  virtual std::unique_ptr<WebSocket> connect(const std::string& url, WebSocketListener& listener) = 0;
};

}  // namespace engine::rpc
