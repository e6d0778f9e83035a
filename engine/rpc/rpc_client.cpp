#include "engine/rpc/rpc_client.h"

#include "engine/log/logger.h"
#include "engine/rpc/authentication_key_manager.h"
#include "engine/rpc/connectivity_monitor.h"
#include "engine/rpc/glib_errors.h"
#include "engine/rpc/json_reading.h"
#include "engine/rpc/rpc_errors.h"
#include "engine/rpc/serialization.h"
#include "engine/rpc/soup_web_socket.h"

#include <libsoup/soup.h>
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

// The failure of a call answered with a status other than 200: the service's
// exception when the body carries one, else the status failure.
std::exception_ptr answerFailure(unsigned status, const std::string& body, const SerializationManager* serialization) {
  if (serialization && !body.empty()) {
    auto json = parseJson(body, false);
    if (!json.is_discarded() && json.is_object() && json.contains("className")) {
      try {
        if (auto error = serialization->decodeException(json)) return error;
      } catch (...) {
        // An envelope that does not decode falls through to the status.
      }
    }
  }
  switch (status) {
    case 400:
      return std::make_exception_ptr(BadRequestError(body));
    case 401:
      return std::make_exception_ptr(UnauthorizedError());
    case 403:
      return std::make_exception_ptr(ForbiddenError());
    case 404:
      return std::make_exception_ptr(NotFoundError());
    case 500:
      return std::make_exception_ptr(InternalServerError());
    default:
      return std::make_exception_ptr(ClientError("Unknown error, data: " + body, static_cast<int>(status)));
  }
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
  std::unique_ptr<SoupWebSocketConnector> connector;
  std::unique_ptr<StreamConnection> streams;
  std::set<GCancellable*> pending;

  Impl(std::string h, const SerializationManager* s, FailedCallHook f, ClientOptions o)
      : host(normalizedHost(std::move(h))),
        webSocketUrl(webSocketAddress(host)),
        serialization(s),
        hook(std::move(f)),
        options(o),
        scheduler(async::Scheduler::current()),
        http(host, options.callTimeout, options.downloads) {
    connector = std::make_unique<SoupWebSocketConnector>(http.soup(), scheduler, options.maxStreamMessageBytes);
    streams = std::make_unique<StreamConnection>(scheduler, *connector, webSocketUrl, serialization, options.streams);
  }

  ~Impl() {
    streams.reset();
    connector.reset();
    for (GCancellable* cancellable : pending) g_cancellable_cancel(cancellable);
  }
};

namespace {

struct PendingCall {
  std::weak_ptr<RpcClient::Impl> impl;
  CallContext context;
  std::string body;
  bool readResult = true;
  std::function<void(const nlohmann::ordered_json&)> onResult;
  // Instead of onResult: the answer's text, unread.
  std::function<void(std::string&&)> onText;
  std::function<void(std::exception_ptr)> onFailure;
  SoupMessage* message = nullptr;
  GCancellable* cancellable = nullptr;
  std::optional<async::TimerId> timer;
  bool timedOut = false;

  ~PendingCall() {
    if (message) g_object_unref(message);
    if (cancellable) g_object_unref(cancellable);
  }
};

void fail(RpcClient::Impl& impl, PendingCall& call, std::exception_ptr error) {
  if (impl.hook) {
    try {
      impl.hook(call.context, error, "at " + call.context.endpoint + "." + call.context.method);
    } catch (...) {
      rpcClientLogger().warning("The failed-call hook failed");
    }
  }
  call.onFailure(error);
}

void answer(RpcClient::Impl& impl, PendingCall& call, GBytes* bytes, GError* error) {
  if (error) {
    fail(impl, call, detail::transportFailure(error, call.timedOut));
    return;
  }
  gsize size = 0;
  const auto* data = bytes ? static_cast<const char*>(g_bytes_get_data(bytes, &size)) : nullptr;
  std::string body(data ? data : "", size);
  unsigned status = soup_message_get_status(call.message);
  if (status != SOUP_STATUS_OK) {
    fail(impl, call, answerFailure(status, body, impl.serialization));
    return;
  }
  try {
    if (call.onText) {
      call.onText(std::move(body));
    } else if (call.readResult) {
      call.onResult(parseJson(body));
    } else {
      call.onResult(nlohmann::ordered_json());
    }
  } catch (...) {
    fail(impl, call, std::current_exception());
  }
}

void onAnswer(GObject* source, GAsyncResult* result, gpointer data) {
  auto* holder = static_cast<std::shared_ptr<PendingCall>*>(data);
  std::shared_ptr<PendingCall> call = std::move(*holder);
  delete holder;
  GError* error = nullptr;
  GBytes* bytes = soup_session_send_and_read_finish(SOUP_SESSION(source), result, &error);
  auto impl = call->impl.lock();
  if (impl) {
    impl->pending.erase(call->cancellable);
    if (call->timer) impl->scheduler.cancelTimer(*call->timer);
    bool abandoned = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) && !call->timedOut;
    if (!abandoned) impl->scheduler.runCallback([&] { answer(*impl, *call, bytes, error); });
  }
  if (bytes) g_bytes_unref(bytes);
  if (error) g_error_free(error);
}

void send(const std::shared_ptr<PendingCall>& call, const std::optional<std::string>& authorization) {
  auto impl = call->impl.lock();
  if (!impl) return;
  call->message = soup_message_new(SOUP_METHOD_POST, call->context.url.c_str());
  if (!call->message) {
    fail(*impl, *call, std::make_exception_ptr(HttpError("Invalid service address: " + call->context.url)));
    return;
  }
  GBytes* body = g_bytes_new(call->body.data(), call->body.size());
  soup_message_set_request_body_from_bytes(call->message, "application/json; charset=utf-8", body);
  g_bytes_unref(body);
  if (authorization) {
    soup_message_headers_replace(soup_message_get_request_headers(call->message), "authorization",
                                 authorization->c_str());
  }
  call->cancellable = g_cancellable_new();
  impl->pending.insert(call->cancellable);
  std::weak_ptr<PendingCall> weak = call;
  call->timer = impl->scheduler.startTimer(impl->options.callTimeout, [weak] {
    if (auto c = weak.lock()) {
      c->timer.reset();
      c->timedOut = true;
      g_cancellable_cancel(c->cancellable);
    }
  });
  soup_session_send_and_read_async(impl->http.soup(), call->message, G_PRIORITY_DEFAULT, call->cancellable, &onAnswer,
                                   new std::shared_ptr<PendingCall>(call));
}

class StreamTicket final : public MethodStreamHandle {
 public:
  explicit StreamTicket(std::weak_ptr<RpcClient::Impl> impl) : impl_(std::move(impl)) {}

  void cancel() override {
    if (!isActive()) return;
    cancelled_ = true;
    if (!key_) return;
    if (auto impl = impl_.lock()) impl->streams->cancel(*key_);
  }
  bool isActive() const override { return !cancelled_ && !done_; }

  bool cancelled_ = false;
  bool done_ = false;
  std::optional<std::string> key_;

 private:
  std::weak_ptr<RpcClient::Impl> impl_;
};

// Listening opens the method stream; the controller's cancel closes it.
class MethodStreamSource final : public async::detail::StreamSource<nlohmann::ordered_json> {
 public:
  using Open = std::function<std::shared_ptr<MethodStreamHandle>(MethodStreamCallbacks)>;
  explicit MethodStreamSource(Open open) : open_(std::move(open)) {}

  bool isBroadcast() const override { return false; }

  async::StreamSubscription listen(async::detail::Listener<nlohmann::ordered_json> listener) override {
    if (!open_) throw std::logic_error("Stream has already been listened to");
    auto open = std::move(open_);
    open_ = nullptr;
    async::StreamController<nlohmann::ordered_json> controller;
    auto subscription = controller.stream().listen(std::move(listener.onData), std::move(listener.onError),
                                                   std::move(listener.onDone));
    auto handle = open(MethodStreamCallbacks{
        [controller](const nlohmann::ordered_json& envelope) mutable { controller.add(envelope); },
        [controller](std::exception_ptr error) mutable { controller.addError(error); },
        [controller]() mutable { controller.close(); }});
    controller.setOnCancel([handle] { handle->cancel(); });
    return subscription;
  }

 private:
  Open open_;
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
  return call<nlohmann::ordered_json>(endpoint, method, arguments,
                                      [](const nlohmann::ordered_json& result) { return result; });
}

async::Future<std::string> RpcClient::callText(std::string_view endpoint, std::string_view method,
                                              const nlohmann::ordered_json& arguments) {
  async::Completer<std::string> completer;
  perform(
      endpoint, method, arguments, [](const nlohmann::ordered_json&) {},
      [completer](std::exception_ptr error) mutable { completer.completeError(error); }, true,
      [completer](std::string&& body) mutable { completer.complete(std::move(body)); });
  return completer.future();
}

async::Future<void> RpcClient::callVoid(std::string_view endpoint, std::string_view method,
                                        const nlohmann::ordered_json& arguments) {
  async::Completer<void> completer;
  perform(
      endpoint, method, arguments, [completer](const nlohmann::ordered_json&) mutable { completer.complete(); },
      [completer](std::exception_ptr error) mutable { completer.completeError(error); }, false);
  return completer.future();
}

void RpcClient::perform(std::string_view endpoint, std::string_view method, const nlohmann::ordered_json& arguments,
                        ResultSink onResult, FailureSink onFailure, bool readResult,
                        std::function<void(std::string&&)> onText) {
  auto call = std::make_shared<PendingCall>();
  call->impl = impl_;
  call->context = {std::string(endpoint), std::string(method), impl_->host + std::string(endpoint)};
  nlohmann::ordered_json body = arguments.is_object() ? arguments : nlohmann::ordered_json::object();
  body.erase("method");
  body["method"] = method;
  call->body = body.dump();
  call->readResult = readResult;
  call->onResult = std::move(onResult);
  call->onFailure = std::move(onFailure);
  call->onText = std::move(onText);
  if (rpcClientLogger().isLoggable(log::Level::FINEST)) rpcClientLogger().finest("call " + call->context.endpoint + "." + call->context.method);

  if (!impl_->http.authenticationKeyManager()) {
    send(call, std::nullopt);
    return;
  }
  authorizationHeader(impl_->http.authenticationKeyManager())
      .then([call](const std::optional<std::string>& authorization) { send(call, authorization); })
      .catchError([call](std::exception_ptr error) {
        if (auto impl = call->impl.lock()) fail(*impl, *call, error);
      });
}

async::Stream<nlohmann::ordered_json> RpcClient::streamServerEndpoint(std::string_view endpoint,
                                                                     std::string_view method,
                                                                     const nlohmann::ordered_json& arguments) {
  auto open = [this, alive = std::weak_ptr<Impl>(impl_), endpoint = std::string(endpoint),
               method = std::string(method),
               arguments = std::make_shared<nlohmann::ordered_json>(arguments)](MethodStreamCallbacks callbacks)
      -> std::shared_ptr<MethodStreamHandle> {
    if (alive.expired()) {
      if (callbacks.onError) callbacks.onError(std::make_exception_ptr(WebSocketClosedError()));
      if (callbacks.onDone) callbacks.onDone();
      return std::make_shared<StreamTicket>(alive);
    }
    return openMethodStream(endpoint, method, *arguments, std::move(callbacks));
  };
  return async::Stream<nlohmann::ordered_json>(std::make_shared<MethodStreamSource>(std::move(open)));
}

std::shared_ptr<MethodStreamHandle> RpcClient::openMethodStream(std::string_view endpoint, std::string_view method,
                                                                const nlohmann::ordered_json& arguments,
                                                                MethodStreamCallbacks callbacks) {
  auto ticket = std::make_shared<StreamTicket>(impl_);
  std::weak_ptr<StreamTicket> weakTicket = ticket;
  auto onDone = std::move(callbacks.onDone);
  callbacks.onDone = [weakTicket, onDone = std::move(onDone)] {
    if (auto t = weakTicket.lock()) t->done_ = true;
    if (onDone) onDone();
  };
  auto open = [ticket, weakImpl = std::weak_ptr<Impl>(impl_), endpoint = std::string(endpoint),
               method = std::string(method), arguments = std::make_shared<nlohmann::ordered_json>(arguments),
               callbacks](const std::optional<std::string>& authorization) mutable {
    auto impl = weakImpl.lock();
    if (!impl || !ticket->isActive()) return;
    ticket->key_ = impl->streams->open(endpoint, method, *arguments, authorization, std::move(callbacks));
  };

  if (!impl_->http.authenticationKeyManager()) {
    open(std::nullopt);
    return ticket;
  }
  auto failure = callbacks;
  authorizationHeader(impl_->http.authenticationKeyManager()).then(std::move(open)).catchError([ticket, failure](std::exception_ptr error) {
    if (!ticket->isActive()) return;
    if (failure.onError) failure.onError(error);
    if (failure.onDone) failure.onDone();
  });
  return ticket;
}

}  // namespace engine::rpc
