#pragma once

// The remote-procedure client runtime: single-result calls as HTTP POST with
// a JSON body (the named arguments in order, "method" last) and method streams
// over one shared WebSocket. It takes and gives plain JSON; the generated
// endpoint layer above it encodes arguments and decodes results with the
// protocol.

#include "engine/async/future.h"
#include "engine/async/stream.h"
#include "engine/rpc/http_session.h"
#include "engine/rpc/rpc_errors.h"
#include "engine/rpc/stream_connection.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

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
  // (one stream element, typically one record); a larger one is passed over
  // unread, and its stream told (MessageTooLargeError), while the connection
  // and the other streams go on.
  std::size_t maxStreamMessageBytes = 16 * 1024 * 1024;
};

// The arguments of a streaming call as the JSON text of their map, written
// by the caller exactly as the tree's dump() would write it.
struct WrittenArguments {
  std::string json;
};

// An open (or opening) method stream; cancel() ends it from the client's side.
class MethodStreamHandle {
 public:
  virtual ~MethodStreamHandle() = default;
  virtual void cancel() = 0;
  virtual bool isActive() const = 0;
};

// Reads the elements of a typed stream straight from the events of their
// envelopes (see StreamElementReader): the events of one element go to the
// reader that begin() gives, then come end() and take(). A decoder that takes
// a short cut may throw ReadAgain from an event or end(); it then gets the
// same element once more after begin(true), and takes anything.
template <class T>
class ElementDecoder {
 public:
  virtual ~ElementDecoder() = default;
  virtual JsonEvents& begin(bool carefully) = 0;
  virtual void end() = 0;
  // The element read; throws its decoding failure, which reaches the
  // stream's listener as an UnreadableElementError (its cause), and the
  // stream goes on.
  virtual T take() = 0;
};

// An element decoder that reads each envelope as a JSON tree and turns it
// into a T with decode(const ordered_json&).
template <class T, class Decode>
std::shared_ptr<ElementDecoder<T>> treeDecoder(Decode decode);

namespace detail {

// A typed stream's elements as the connection gives them: decoded, and handed
// to the stream's controller once a turn of the loop, all that arrived in the
// turn in one batch, followed by the stream's error and end in their order.
template <class T>
class DecodedElements final : public StreamElementReader, public std::enable_shared_from_this<DecodedElements<T>> {
 public:
  DecodedElements(std::shared_ptr<ElementDecoder<T>> decoder, async::StreamController<T> controller)
      : decoder_(std::move(decoder)), controller_(std::move(controller)) {}

  JsonEvents& begin(bool carefully) override { return decoder_->begin(carefully); }
  void end() override { decoder_->end(); }
  void accept() override {
    try {
      batch_.push_back(decoder_->take());
    } catch (...) {
      fail(std::make_exception_ptr(UnreadableElementError(std::current_exception())));
      return;
    }
    if (flushPosted_) return;
    flushPosted_ = true;
    async::Scheduler::current().postAtEndOfTurn([weak = this->weak_from_this()] {
      if (auto self = weak.lock()) {
        self->flushPosted_ = false;
        self->flush();
      }
    });
  }
  void drop() override {}
  void refused(std::exception_ptr error) override { fail(std::make_exception_ptr(UnreadableElementError(error))); }

  void fail(std::exception_ptr error) {
    flush();
    controller_.addError(error);
  }
  void close() {
    flush();
    controller_.close();
  }

 private:
  void flush() {
    if (!batch_.empty()) controller_.addAll(std::exchange(batch_, {}));
  }

  std::shared_ptr<ElementDecoder<T>> decoder_;
  async::StreamController<T> controller_;
  std::vector<T> batch_;
  bool flushPosted_ = false;
};

// Listening opens the method stream; the controller's cancel closes it.
template <class T>
class MethodStreamSource final : public async::detail::StreamSource<T> {
 public:
  using Open = std::function<std::shared_ptr<MethodStreamHandle>(MethodStreamCallbacks)>;
  MethodStreamSource(Open open, std::shared_ptr<ElementDecoder<T>> decoder)
      : open_(std::move(open)), decoder_(std::move(decoder)) {}

  bool isBroadcast() const override { return false; }

  async::StreamSubscription listen(async::detail::Listener<T> listener) override {
    if (!open_) throw std::logic_error("Stream has already been listened to");
    auto open = std::move(open_);
    open_ = nullptr;
    async::StreamController<T> controller;
    auto onEnding = std::move(listener.onEnding);
    listener.onEnding = nullptr;
    auto subscription = controller.stream().listen(std::move(listener));
    auto elements = std::make_shared<DecodedElements<T>>(std::move(decoder_), controller);
    // The callbacks hold the elements, so their error and end need no hold
    // of their own (nor a block for one).
    DecodedElements<T>* held = elements.get();
    auto handle = open(MethodStreamCallbacks{std::move(elements), [held](std::exception_ptr error) { held->fail(error); },
                                             [held] { held->close(); }, std::move(onEnding)});
    if (handle) controller.setOnCancel([handle] { handle->cancel(); });
    return subscription;
  }

 private:
  Open open_;
  std::shared_ptr<ElementDecoder<T>> decoder_;
};

}  // namespace detail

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

  // A single-result call whose answer's text decode(std::string_view) turns
  // into a T, reading it as it likes (straight into records, in one pass). A
  // failure of decode fails the call like any other failure (the failed-call
  // hook runs).
  template <class T, class Decode>
  async::Future<T> callReading(std::string_view endpoint, std::string_view method,
                               const nlohmann::ordered_json& arguments, Decode decode) {
    async::Completer<T> completer;
    perform(
        endpoint, method, arguments,
        [completer, decode = std::move(decode)](std::string_view text) mutable { completer.complete(decode(text)); },
        [completer](std::exception_ptr error) mutable { completer.completeError(error); }, true);
    return completer.future();
  }

  // The same, with the answer parsed into a JSON tree that
  // decode(const ordered_json&) turns into a T.
  template <class T, class Decode, class Json = nlohmann::ordered_json>
  async::Future<T> call(std::string_view endpoint, std::string_view method, const nlohmann::ordered_json& arguments,
                        Decode decode) {
    return callReading<T>(endpoint, method, arguments,
                          [decode = std::move(decode)](std::string_view text) mutable {
                            return decode(parseJson<Json>(text));
                          });
  }

  // A single-result call whose answer is handed over as its JSON text,
  // unread (for a reader that streams a large answer into a form of its own).
  async::Future<std::string> callText(std::string_view endpoint, std::string_view method,
                                      const nlohmann::ordered_json& arguments);

  // A single-result call without result: the answer's body is not read.
  async::Future<void> callVoid(std::string_view endpoint, std::string_view method, const nlohmann::ordered_json& arguments);

  // Completes once no single-result call is on its way (at once when none
  // is), a turn of the loop after the last answer (a write that follows its
  // read is waited for too), or once the limit has passed, whichever comes
  // first: a write sent just before the key is dropped has then reached the
  // service.
  async::Future<void> callsSettled(async::Millis limit);

  // A streaming call: a single-subscription stream of the method's values
  // (envelopes {"className", "data"}). The method stream opens on the shared
  // stream connection when the stream is listened to; cancelling the
  // subscription closes it. The stream ends when the service ends it, with an
  // error first when it fails.
  async::Stream<nlohmann::ordered_json> streamServerEndpoint(std::string_view endpoint, std::string_view method,
                                                             const nlohmann::ordered_json& arguments);

  // The same, with each envelope read by the decoder as it arrives. The
  // elements that arrive in one turn of the loop reach the listener in one
  // go; a decoding failure reaches it as an error, and the stream goes on.
  template <class T>
  async::Stream<T> stream(std::string_view endpoint, std::string_view method, const nlohmann::ordered_json& arguments,
                          std::shared_ptr<ElementDecoder<T>> decoder) {
    return async::Stream<T>(std::make_shared<detail::MethodStreamSource<T>>(opener(endpoint, method, arguments),
                                                                            std::move(decoder)));
  }

  // The same with the arguments as their written text: no tree is made.
  template <class T>
  async::Stream<T> stream(std::string_view endpoint, std::string_view method, WrittenArguments arguments,
                          std::shared_ptr<ElementDecoder<T>> decoder) {
    return async::Stream<T>(std::make_shared<detail::MethodStreamSource<T>>(
        opener(endpoint, method, std::move(arguments)), std::move(decoder)));
  }

  // The same, with each envelope read as a tree and turned into a T by
  // decode(const ordered_json&).
  template <class T, class Decode>
    requires(!std::is_convertible_v<Decode, std::shared_ptr<ElementDecoder<T>>>)
  async::Stream<T> stream(std::string_view endpoint, std::string_view method, const nlohmann::ordered_json& arguments,
                          Decode decode) {
    return stream<T>(endpoint, method, arguments, treeDecoder<T>(std::move(decode)));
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
  // Gets the answer's text (empty without readResult).
  using ResultSink = std::function<void(std::string_view text)>;
  using FailureSink = std::function<void(std::exception_ptr error)>;
  void perform(std::string_view endpoint, std::string_view method, const nlohmann::ordered_json& arguments,
               ResultSink onResult, FailureSink onFailure, bool readResult);
  // Opens the method stream once its stream is listened to.
  std::function<std::shared_ptr<MethodStreamHandle>(MethodStreamCallbacks)> opener(
      std::string_view endpoint, std::string_view method, const nlohmann::ordered_json& arguments);
  std::function<std::shared_ptr<MethodStreamHandle>(MethodStreamCallbacks)> opener(
      std::string_view endpoint, std::string_view method, WrittenArguments arguments);

  std::shared_ptr<Impl> impl_;
};

namespace detail {

// Reader is JsonTreeReader (a parameter, so that the tree is used only where
// the decoder is made, with the full JSON header).
template <class T, class Decode, class Reader>
class TreeDecoder final : public ElementDecoder<T> {
 public:
  explicit TreeDecoder(Decode decode) : decode_(std::move(decode)) {}
  JsonEvents& begin(bool) override {
    reader_.take();
    return reader_;
  }
  void end() override {}
  T take() override { return decode_(reader_.take()); }

 private:
  Decode decode_;
  Reader reader_;
};

}  // namespace detail

template <class T, class Decode>
std::shared_ptr<ElementDecoder<T>> treeDecoder(Decode decode) {
  return std::make_shared<detail::TreeDecoder<T, Decode, JsonTreeReader>>(std::move(decode));
}

}  // namespace engine::rpc
