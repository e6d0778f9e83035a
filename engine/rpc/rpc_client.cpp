#include "engine/rpc/rpc_client.h"

#include "engine/async/timer.h"
#include "engine/loading/first_frame_hold.h"

#include "engine/log/logger.h"
#include "engine/rpc/authentication_key_manager.h"
#include "engine/rpc/call_answer.h"
#include "engine/rpc/connectivity_monitor.h"
#include "engine/rpc/rpc_errors.h"
#include "engine/rpc/serialization.h"
#include "engine/rpc/gio_web_socket.h"

#include <glib.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <utility>

namespace engine::rpc {

namespace {

const log::Logger& rpcClientLogger() { return log::Logger::get("RpcClient"); }

std::string normalizedHost(std::string host) {
  if (host.empty() || host.back() != '/') host.push_back('/');
  return host;
}

std::string webSocketAddress(const std::string& host) {
  GUri* uri = g_uri_parse(host.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!uri) return host + "v1/websocket";
  std::string scheme = g_uri_get_scheme(uri);
  if (scheme == "https") {
    scheme = "wss";
  } else if (scheme == "http") {
    scheme = "ws";
  }
  gchar* joined = g_uri_join(G_URI_FLAGS_NONE, scheme.c_str(), g_uri_get_userinfo(uri), g_uri_get_host(uri),
                             g_uri_get_port(uri), "/v1/websocket", nullptr, nullptr);
  std::string address = joined;
  g_free(joined);
  g_uri_unref(uri);
  return address;
}

}  // namespace

struct RpcClient::Impl {
  std::string host;
  std::string webSocketUrl;
  const SerializationManager* serialization;
  FailedCallHook hook;
  ClientOptions options;
  async::Scheduler& scheduler;
  HttpSession http;
  std::shared_ptr<ConnectivityMonitor> monitor;
  std::unique_ptr<GioWebSocketConnector> connector;
  std::unique_ptr<StreamConnection> streams;
  // The single-result calls without their answer yet, and who waits for
  // a moment without any.
  std::uint64_t callsBegun = 0;
  std::set<std::uint64_t> callsOpen;
  struct SettleWait {
    async::Completer<void> done;
    async::ScopedTimer limit;
  };
  std::vector<std::shared_ptr<SettleWait>> settleWaits;
  async::ScopedTimer settleCheck;
  // The answers of calls of a client that has gone: their callers' futures
  // are abandoned, never completed.
  async::LifetimeGuard guard;

  Impl(std::string h, const SerializationManager* s, FailedCallHook f, ClientOptions o)
      : host(normalizedHost(std::move(h))),
        webSocketUrl(webSocketAddress(host)),
        serialization(s),
        hook(std::move(f)),
        options(o),
        scheduler(async::Scheduler::current()),
        http(host, options.callTimeout, options.downloads) {
    connector = std::make_unique<GioWebSocketConnector>(scheduler, options.maxStreamMessageBytes);
    streams = std::make_unique<StreamConnection>(scheduler, *connector, webSocketUrl, serialization, options.streams);
  }

  ~Impl() {
    guard.dispose();
    streams.reset();
    connector.reset();
  }

  void callEnded(std::uint64_t call) {
    callsOpen.erase(call);
    if (callsOpen.empty() && !settleWaits.empty()) checkSettledLater();
  }
  // On a later turn of the loop, once what the answers set going has run
  // (a write that follows its read begins then): without a call open, the
  // waits end.
  void checkSettledLater() {
    settleCheck = async::Timer::run(async::Millis(0), [this] {
      if (!callsOpen.empty()) return;
      for (auto& wait : std::exchange(settleWaits, {})) settle(*wait);
    });
  }
  static void settle(SettleWait& wait) {
    wait.limit.cancel();
    if (!wait.done.isCompleted()) wait.done.complete();
  }

  // Runs the failed-call hook, then tells the caller.
  void fail(const CallContext& context, std::exception_ptr error,
            const std::function<void(std::exception_ptr)>& onFailure) const {
    if (hook) {
      try {
        hook(context, error, "at " + context.endpoint + "." + context.method);
      } catch (...) {
        rpcClientLogger().warning("The failed-call hook failed");
      }
    }
    onFailure(error);
  }
};

namespace {

// One method stream as its opener holds it. Its guard is disposed when the
// stream is cancelled or has ended: an opening still waiting for the key
// then never happens, and nothing more reaches the stream's callbacks.
class StreamTicket final : public MethodStreamHandle {
 public:
  explicit StreamTicket(RpcClient::Impl& impl) : impl_(impl), client_(impl.guard.token()) {}

  void cancel() override {
    if (!isActive()) return;
    guard_.dispose();
    if (key_ && !client_.expired()) impl_.streams->cancel(*key_);
  }
  bool isActive() const override { return !guard_.isDisposed(); }

  // The stream ended from the connection's side.
  void ended() { guard_.dispose(); }
  void opened(std::string key) { key_ = std::move(key); }
  const async::LifetimeGuard& guard() const { return guard_; }

 private:
  RpcClient::Impl& impl_;
  std::weak_ptr<void> client_;
  std::optional<std::string> key_;
  async::LifetimeGuard guard_;
};

}  // namespace

RpcClient::RpcClient(std::string host, const SerializationManager* serialization, FailedCallHook failedCallHook,
                     ClientOptions options)
    : impl_(std::make_shared<Impl>(std::move(host), serialization, std::move(failedCallHook), options)) {}

RpcClient::~RpcClient() = default;

const std::string& RpcClient::host() const { return impl_->host; }
const std::string& RpcClient::webSocketUrl() const { return impl_->webSocketUrl; }

void RpcClient::setAuthenticationKeyManager(std::shared_ptr<AuthenticationKeyManager> manager) {
  impl_->http.setAuthenticationKeyManager(std::move(manager));
}
const std::shared_ptr<AuthenticationKeyManager>& RpcClient::authenticationKeyManager() const {
  return impl_->http.authenticationKeyManager();
}

HttpSession& RpcClient::http() { return impl_->http; }

void RpcClient::setConnectivityMonitor(std::shared_ptr<ConnectivityMonitor> monitor) {
  impl_->monitor = std::move(monitor);
}
const std::shared_ptr<ConnectivityMonitor>& RpcClient::connectivityMonitor() const { return impl_->monitor; }

const StreamConnection& RpcClient::streamConnection() const { return *impl_->streams; }

async::Future<nlohmann::ordered_json> RpcClient::callServerEndpoint(std::string_view endpoint, std::string_view method,
                                                                    const nlohmann::ordered_json& arguments) {
  return callReading<nlohmann::ordered_json>(endpoint, method, arguments,
                                             [](std::string_view text) { return parseJson(text); });
}

async::Future<std::string> RpcClient::callText(std::string_view endpoint, std::string_view method,
                                              const nlohmann::ordered_json& arguments) {
  return callReading<std::string>(endpoint, method, arguments,
                                  [](std::string_view text) { return std::string(text); });
}

async::Future<void> RpcClient::callVoid(std::string_view endpoint, std::string_view method,
                                        const nlohmann::ordered_json& arguments) {
  async::Completer<void> completer;
  perform(
      endpoint, method, arguments, [completer](std::string_view) mutable { completer.complete(); },
      [completer](std::exception_ptr error) mutable { completer.completeError(error); }, false);
  return completer.future();
}

void RpcClient::perform(std::string_view endpoint, std::string_view method, const nlohmann::ordered_json& arguments,
                        ResultSink onResult, FailureSink onFailure, bool readResult) {
  CallContext context{std::string(endpoint), std::string(method), impl_->host + std::string(endpoint)};
  nlohmann::ordered_json body = arguments.is_object() ? arguments : nlohmann::ordered_json::object();
  body.erase("method");
  body["method"] = method;
  if (rpcClientLogger().isLoggable(log::Level::FINEST)) rpcClientLogger().finest("call " + context.endpoint + "." + context.method);

  auto answering = impl_->http.post(context.url, body.dump(),
                                    {.what = "the answer of " + context.endpoint + "." + context.method,
                                     .contentType = "application/json; charset=utf-8",
                                     .maxAnswerBytes = impl_->options.maxAnswerBytes,
                                     .deadline = impl_->options.callTimeout,
                                     // A call goes over the connection the last one left open rather
                                     // than a new connection (and handshake) each.
                                     .reuseConnection = true});
  Impl* impl = impl_.get();
  const std::uint64_t call = ++impl->callsBegun;
  impl->callsOpen.insert(call);
  answering
      .then(impl_->guard.bind([impl, call, context, onResult, onFailure, readResult](const HttpAnswer& answer) {
        impl->callEnded(call);
        try {
          // The text is read by the caller's decoder, in one pass.
          checkCallAnswer(answer.status, answer.body, impl->serialization);
          onResult(readResult ? std::string_view(answer.body) : std::string_view());
        } catch (...) {
          impl->fail(context, std::current_exception(), onFailure);
        }
      }))
      .catchError(impl_->guard.bind([impl, call, context, onFailure](std::exception_ptr error) {
        impl->callEnded(call);
        impl->fail(context, error, onFailure);
      }));
}

async::Future<void> RpcClient::callsSettled(async::Millis limit) {
  Impl& impl = *impl_;
  if (impl.callsOpen.empty()) return async::Future<void>::value();
  auto wait = std::make_shared<Impl::SettleWait>();
  std::weak_ptr<Impl::SettleWait> waiting = wait;
  wait->limit = async::Timer::run(limit, [waiting] {
    if (auto held = waiting.lock()) Impl::settle(*held);
  });
  impl.settleWaits.push_back(wait);
  std::erase_if(impl.settleWaits, [](const auto& w) { return w->done.isCompleted(); });
  return wait->done.future();
}

namespace {

// What a stream's opening sends besides its key, held by the stream until it
// is listened to: the endpoint, the method and, when written by the caller,
// the arguments' text, one after the other in one block; else the arguments'
// tree, whose text is written with the opening message.
class Opening {
 public:
  Opening(std::string_view endpoint, std::string_view method, std::shared_ptr<const nlohmann::ordered_json> tree)
      : endpointSize_(endpoint.size()), methodSize_(method.size()), tree_(std::move(tree)) {
    block_.reserve(endpoint.size() + method.size());
    block_.append(endpoint).append(method);
  }
  // The block is the arguments' own, with the names after the text.
  Opening(std::string_view endpoint, std::string_view method, std::string arguments)
      : block_(std::move(arguments)), endpointSize_(endpoint.size()), methodSize_(method.size()) {
    argumentsSize_ = block_.size();
    block_.append(endpoint).append(method);
  }

  std::string_view endpoint() const { return std::string_view(block_).substr(argumentsSize_, endpointSize_); }
  std::string_view method() const { return std::string_view(block_).substr(argumentsSize_ + endpointSize_, methodSize_); }

  // Opens the stream on the connection; returns its key.
  std::string openOn(StreamConnection& streams, const std::optional<std::string>& authorization,
                     MethodStreamCallbacks&& callbacks) const {
    if (tree_) return streams.open(endpoint(), method(), *tree_, authorization, std::move(callbacks));
    return streams.open(endpoint(), method(), ArgumentsText{std::string_view(block_).substr(0, argumentsSize_)},
                        authorization, std::move(callbacks));
  }

 private:
  std::string block_;
  std::size_t argumentsSize_ = 0;
  std::size_t endpointSize_;
  std::size_t methodSize_;
  std::shared_ptr<const nlohmann::ordered_json> tree_;
};

// Opens a method stream once the authorization value is known: at once
// when the key manager has the key at hand (as it has once it has read it),
// else when its answer arrives. The opening and the callbacks are held
// once, by the opening and by its failure together, not copied for each.
void openTicket(RpcClient::Impl& impl, const std::shared_ptr<StreamTicket>& ticket, Opening&& opening,
                MethodStreamCallbacks callbacks);

std::shared_ptr<MethodStreamHandle> openStream(RpcClient::Impl& impl, Opening&& opening,
                                               MethodStreamCallbacks callbacks) {
  auto ticket = std::make_shared<StreamTicket>(impl);
  StreamTicket* held = ticket.get();
  callbacks.onDone = ticket->guard().bind([held, onDone = std::move(callbacks.onDone)] {
    held->ended();
    if (onDone) onDone();
  });
  // The streams that the start opens once its first frame is chosen, while
  // that frame waits to be painted, open after the painting: their answers
  // would be handled first (GTK paints only once no other work is ready) and
  // keep the window unpainted for as long.
  if (!loading::firstFrameContentHeld() && loading::firstPaintPending()) {
    auto waiting = std::make_shared<MethodStreamCallbacks>(std::move(callbacks));
    loading::afterFirstPaint().then(impl.guard.bind(ticket->guard().bind(
        [&impl, ticket, opening = std::move(opening), waiting]() mutable {
          openTicket(impl, ticket, std::move(opening), std::move(*waiting));
        })));
    return ticket;
  }
  openTicket(impl, ticket, std::move(opening), std::move(callbacks));
  return ticket;
}

void openTicket(RpcClient::Impl& impl, const std::shared_ptr<StreamTicket>& ticket, Opening&& opening,
                MethodStreamCallbacks callbacks) {
  StreamTicket* held = ticket.get();
  const std::shared_ptr<AuthenticationKeyManager>& keys = impl.http.authenticationKeyManager();
  if (!keys) {
    held->opened(opening.openOn(*impl.streams, std::nullopt, std::move(callbacks)));
    return;
  }
  auto asking = keys->get();
  if (asking.isCompleted() && !asking.hasError()) {
    try {
      const std::optional<std::string> authorization = keys->toHeaderValue(asking.get());
      held->opened(opening.openOn(*impl.streams, authorization, std::move(callbacks)));
      return;
    } catch (...) {
      // The callbacks are still here: the stream fails on a micro-task, as
      // it does when the key comes later.
      asking = async::Future<std::optional<std::string>>::error(std::current_exception());
    }
  }
  // What the opening has not taken (it takes it once its message is written)
  // is the failure's.
  auto waiting = std::make_shared<MethodStreamCallbacks>(std::move(callbacks));
  auto open = ticket->guard().bind([held, keys, connection = impl.streams.get(), opening = std::move(opening),
                                    waiting](const std::optional<std::string>& key) {
    held->opened(opening.openOn(*connection, keys->toHeaderValue(key), std::move(*waiting)));
  });
  // The client outlives its tickets' openings: its guard ends them first.
  asking.then(impl.guard.bind(std::move(open)))
      .catchError(impl.guard.bind(ticket->guard().bind([waiting](std::exception_ptr error) {
        if (waiting->onError) waiting->onError(error);
        if (waiting->onDone) waiting->onDone();
      })));
}

// Opens the stream once it is listened to. The stream may be listened to
// after the client has gone: it then fails as its connection would.
std::function<std::shared_ptr<MethodStreamHandle>(MethodStreamCallbacks)> openerOf(
    const std::shared_ptr<RpcClient::Impl>& impl, Opening opening) {
  return [impl = impl.get(), client = impl->guard.token(), opening = std::move(opening)](
             MethodStreamCallbacks callbacks) mutable -> std::shared_ptr<MethodStreamHandle> {
    if (client.expired()) {
      if (callbacks.onError) callbacks.onError(std::make_exception_ptr(WebSocketClosedError()));
      if (callbacks.onDone) callbacks.onDone();
      return nullptr;
    }
    return openStream(*impl, std::move(opening), std::move(callbacks));
  };
}

}  // namespace

std::function<std::shared_ptr<MethodStreamHandle>(MethodStreamCallbacks)> RpcClient::opener(
    std::string_view endpoint, std::string_view method, const nlohmann::ordered_json& arguments) {
  return openerOf(impl_, Opening(endpoint, method, std::make_shared<const nlohmann::ordered_json>(arguments)));
}

std::function<std::shared_ptr<MethodStreamHandle>(MethodStreamCallbacks)> RpcClient::opener(
    std::string_view endpoint, std::string_view method, WrittenArguments arguments) {
  return openerOf(impl_, Opening(endpoint, method, std::move(arguments.json)));
}

async::Stream<nlohmann::ordered_json> RpcClient::streamServerEndpoint(std::string_view endpoint,
                                                                     std::string_view method,
                                                                     const nlohmann::ordered_json& arguments) {
  return stream<nlohmann::ordered_json>(endpoint, method, arguments,
                                        [](const nlohmann::ordered_json& envelope) { return envelope; });
}

std::shared_ptr<MethodStreamHandle> RpcClient::openMethodStream(std::string_view endpoint, std::string_view method,
                                                                const nlohmann::ordered_json& arguments,
                                                                MethodStreamCallbacks callbacks) {
  return openStream(*impl_, Opening(endpoint, method, std::make_shared<const nlohmann::ordered_json>(arguments)),
                    std::move(callbacks));
}

}  // namespace engine::rpc
