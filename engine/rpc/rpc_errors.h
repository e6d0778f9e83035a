#pragma once

// The failures that the remote-procedure runtime raises itself. Failures that
// the service sends (its serializable exceptions) derive from
// SerializableException and are decoded by the protocol.

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

namespace engine::rpc {

// Base of every failure made by the runtime.
class RpcError : public std::runtime_error {
 public:
  explicit RpcError(const std::string& message) : std::runtime_error(message) {}
};

// A general client failure: an answer with an unexpected status, or (status -1)
// a failure at the socket level. `osErrorCode` is the operating system's error
// number of a socket-level failure (111 for a refused connection), else 0.
class ClientError : public RpcError {
 public:
  ClientError(const std::string& message, int status, int osErrorCode = 0)
      : RpcError(message), status_(status), osErrorCode_(osErrorCode) {}
  int status() const { return status_; }
  int osErrorCode() const { return osErrorCode_; }
  bool isConnectionRefused() const;

 private:
  int status_;
  int osErrorCode_;
};

// Status 400: "Bad request", followed by ": " and the body when there is one.
class BadRequestError : public ClientError {
 public:
  explicit BadRequestError(const std::string& body = {});
};
// Status 401: "Unauthorized".
class UnauthorizedError : public ClientError {
 public:
  UnauthorizedError() : ClientError("Unauthorized", 401) {}
};
// Status 403: "Forbidden".
class ForbiddenError : public ClientError {
 public:
  ForbiddenError() : ClientError("Forbidden", 403) {}
};
// Status 404: "Not found".
class NotFoundError : public ClientError {
 public:
  NotFoundError() : ClientError("Not found", 404) {}
};
// Status 500: "Internal server error".
class InternalServerError : public ClientError {
 public:
  InternalServerError() : ClientError("Internal server error", 500) {}
};

// No answer arrived in time.
class TimeoutError : public RpcError {
 public:
  using RpcError::RpcError;
};

// A failure of the HTTP layer (a malformed answer, a failed TLS handshake, ...).
class HttpError : public RpcError {
 public:
  using RpcError::RpcError;
};

// A downloaded body is larger than its kind allows (the limit in bytes).
class BodyTooLargeError : public HttpError {
 public:
  BodyTooLargeError(const std::string& what, std::uint64_t limit);
  std::uint64_t limit() const { return limit_; }

 private:
  std::uint64_t limit_;
};

// A body did not come as its answer announced: it ended after `received` of
// the `announced` bytes (or, which the HTTP layer does not let through, ran
// past them).
class TruncatedBodyError : public HttpError {
 public:
  TruncatedBodyError(const std::string& what, std::uint64_t received, std::uint64_t announced);
  std::uint64_t received() const { return received_; }
  std::uint64_t announced() const { return announced_; }

 private:
  std::uint64_t received_;
  std::uint64_t announced_;
};

// An answer's head could not be read: it ended before its last line (the
// connection closed within it), or it is no HTTP head at all.
class UnreadableHeadError : public HttpError {
 public:
  using HttpError::HttpError;
};
// One element of a method stream could not be decoded (a record that cannot
// be read at all); the stream goes on with the next one. cause() is the
// decoding failure.
class UnreadableElementError : public RpcError {
 public:
  explicit UnreadableElementError(std::exception_ptr cause);
  const std::exception_ptr& cause() const { return cause_; }

 private:
  std::exception_ptr cause_;
};

// A message of a method stream was larger than the stream connection takes
// (the limit in bytes): it was passed over unread, and the connection and its
// other streams went on. An element of the kind reaches its stream as the
// cause of an UnreadableElementError.
class MessageTooLargeError : public RpcError {
 public:
  MessageTooLargeError(std::uint64_t size, std::uint64_t limit);
  std::uint64_t size() const { return size_; }
  std::uint64_t limit() const { return limit_; }

 private:
  std::uint64_t size_;
  std::uint64_t limit_;
};

// Failures of the shared stream connection; every open method stream gets one
// of these when the connection ends abnormally.
class StreamConnectionError : public RpcError {
 public:
  using RpcError::RpcError;
};
// The service did not answer the first "ping" within the attempt time-out.
class ConnectionAttemptTimeoutError : public StreamConnectionError {
 public:
  ConnectionAttemptTimeoutError() : StreamConnectionError("Connection attempt timed out") {}
};
// The WebSocket could not be opened; the text carries the cause.
class ConnectError : public StreamConnectionError {
 public:
  explicit ConnectError(const std::string& cause, int osErrorCode = 0)
      : StreamConnectionError("Failed to connect: " + cause), osErrorCode_(osErrorCode) {}
  int osErrorCode() const { return osErrorCode_; }

 private:
  int osErrorCode_;
};
// No message arrived from the service for the idle time-out.
class IdleTimeoutError : public StreamConnectionError {
 public:
  IdleTimeoutError() : StreamConnectionError("Connection idle timed out") {}
};
// The service closed the WebSocket.
class WebSocketClosedError : public StreamConnectionError {
 public:
  WebSocketClosedError() : StreamConnectionError("WebSocket closed") {}
};
// Reading from the WebSocket failed; the text carries the cause.
class ListenError : public StreamConnectionError {
 public:
  explicit ListenError(const std::string& cause) : StreamConnectionError("Failed to listen: " + cause) {}
};
// The service closed one method stream with the reason "error".
class ConnectionClosedError : public StreamConnectionError {
 public:
  ConnectionClosedError() : StreamConnectionError("Connection closed") {}
};
// A message could not be read: by the service ("brm" received) or by the client.
class BadMessageError : public StreamConnectionError {
 public:
  using StreamConnectionError::StreamConnectionError;
};

// Base of the failures that travel on the wire as serializable models (the
// service exception); the protocol's decoder builds them from envelopes.
class SerializableException : public std::exception {
 public:
  const char* what() const noexcept override { return what_.c_str(); }

 protected:
  void setWhat(std::string text) { what_ = std::move(text); }

 private:
  std::string what_;
};

}  // namespace engine::rpc
