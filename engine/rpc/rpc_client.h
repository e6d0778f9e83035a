#pragma once

// The remote-procedure client runtime: single-result calls as HTTP POST with
// a JSON body (the named arguments in order, "method" last) and method streams
// over one shared WebSocket. It takes and gives plain JSON; the generated
// endpoint layer above it encodes arguments and decodes results with the
// protocol.

#include "engine/async/future.h"
#include "engine/async/stream.h"
#include "engine/rpc/http_session.h"
#include "engine/rpc/stream_connection.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::rpc {

class AuthenticationKeyManager;
class ConnectivityMonitor;
class SerializationManager;

// What the failed-call hook learns of a call. The arguments are left out on
// purpose: they may hold passwords.
struct CallContext {
  std::string endpoint;
  std::string method;
  std::string url;
};

// Runs once for every failed single-result call, before the caller sees the
// failure: (call context, error, stack trace).
using FailedCallHook =
    std::function<void(const CallContext& context, std::exception_ptr error, const std::string& stackTrace)>;

struct ClientOptions {
  // To connect and to wait for the answer of a call.
  async::Millis callTimeout{300000};
  StreamTimeouts streams{};
  // The largest bodies of the downloads through http().
  DownloadLimits downloads{};
  // The largest answer of a call: the biggest real answers (a long list of
  // records) stay well below; a larger or a cut answer fails the call.
  std::uint64_t maxAnswerBytes = std::uint64_t{64} << 20;
  // The largest message that the stream connection takes from the service
  // (one stream element, typically one record); a larger one ends the
  // connection with a listen failure that says so.
  std::size_t maxStreamMessageBytes = 16 * 1024 * 1024;
};

// An open (or opening) method stream; cancel() ends it from the client's side.
class MethodStreamHandle {
 public:
  virtual ~MethodStreamHandle() = default;
  virtual void cancel() = 0;
  virtual bool isActive() const = 0;
};

class RpcClient {
 public:
  // host: the service address; a "/" is appended when it does not end in one.
  // serialization decodes the service's exceptions (may be null).
  RpcClient(std::string host, const SerializationManager* serialization, FailedCallHook failedCallHook,
            ClientOptions options = {});
  virtual ~RpcClient();
  RpcClient(const RpcClient&) = delete;
  RpcClient& operator=(const RpcClient&) = delete;

  const std::string& host() const;
  // The address of the stream connection: the host with "ws" or "wss" and the
  // path "/v1/websocket".
  const std::string& webSocketUrl() const;

  void setAuthenticationKeyManager(std::shared_ptr<AuthenticationKeyManager> manager);
  const std::shared_ptr<AuthenticationKeyManager>& authenticationKeyManager() const;
  void setConnectivityMonitor(std::shared_ptr<ConnectivityMonitor> monitor);
  const std::shared_ptr<ConnectivityMonitor>& connectivityMonitor() const;

  // A single-result call; yields the answer's JSON.
  async::Future<nlohmann::ordered_json> callServerEndpoint(std::string_view endpoint, std::string_view method,
                                                           const nlohmann::ordered_json& arguments);

  // A single-result call whose answer decode(const ordered_json&) turns into
  // a T. A failure of decode fails the call like any other failure (the
  // failed-call hook runs).
  template <class T, class Decode>
  async::Future<T> call(std::string_view endpoint, std::string_view method, const nlohmann::ordered_json& arguments,
                        Decode decode) {
    async::Completer<T> completer;
    perform(
        endpoint, method, arguments,
        [completer, decode = std::move(decode)](const nlohmann::ordered_json& result) mutable {
          completer.complete(decode(result));
        },
        [completer](std::exception_ptr error) mutable { completer.completeError(error); }, true);
    return completer.future();
  }

  // A single-result call whose answer is handed over as its JSON text,
  // unread (for a reader that streams a large answer into a form of its own).
  async::Future<std::string> callText(std::string_view endpoint, std::string_view method,
                                      const nlohmann::ordered_json& arguments);

  // A single-result call without result: the answer's body is not read.
  async::Future<void> callVoid(std::string_view endpoint, std::string_view method, const nlohmann::ordered_json& arguments);

  // A streaming call: a single-subscription stream of the method's values
  // (envelopes {"className", "data"}). The method stream opens on the shared
  // stream connection when the stream is listened to; cancelling the
  // subscription closes it. The stream ends when the service ends it, with an
  // error first when it fails.
  async::Stream<nlohmann::ordered_json> streamServerEndpoint(std::string_view endpoint, std::string_view method,
                                                             const nlohmann::ordered_json& arguments);

  // The same, with each envelope turned into a T by decode(const ordered_json&);
  // a decoding failure reaches the listener as an error.
  template <class T, class Decode>
  async::Stream<T> stream(std::string_view endpoint, std::string_view method, const nlohmann::ordered_json& arguments,
                          Decode decode) {
    return streamServerEndpoint(endpoint, method, arguments).map(std::move(decode));
  }

  // Opens a method stream on the shared stream connection. The callbacks get
  // the stream's values (envelopes {"className", "data"}), then at most one
  // error, then the end.
  std::shared_ptr<MethodStreamHandle> openMethodStream(std::string_view endpoint, std::string_view method,
                                                       const nlohmann::ordered_json& arguments,
                                                       MethodStreamCallbacks callbacks);

  const StreamConnection& streamConnection() const;

  // The HTTP session of the calls, which also serves the downloads of links
  // that the service hands out.
  HttpSession& http();

  // Implementation detail, shared with the pending exchanges.
  struct Impl;

 private:
  using ResultSink = std::function<void(const nlohmann::ordered_json& result)>;
  using FailureSink = std::function<void(std::exception_ptr error)>;
  void perform(std::string_view endpoint, std::string_view method, const nlohmann::ordered_json& arguments,
               ResultSink onResult, FailureSink onFailure, bool readResult,
               std::function<void(std::string&&)> onText = {});

  std::shared_ptr<Impl> impl_;
};

}  // namespace engine::rpc
