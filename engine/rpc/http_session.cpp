#include "engine/rpc/http_session.h"

#include <gio/gio.h>
#include <glib/gstdio.h>
#include <libsoup/soup.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <utility>

#include "engine/async/loop_reply.h"
#include "engine/async/timer.h"
#include "engine/loading/first_frame_hold.h"
#include "engine/log/logger.h"
#include "engine/rpc/authentication_key_manager.h"
#include "engine/rpc/body_limit.h"
#include "engine/rpc/glib_errors.h"
#include "engine/rpc/gobject_ref.h"
#include "engine/rpc/live_objects.h"
#include "engine/rpc/rpc_errors.h"
#include "engine/rpc/soup_library.h"
#include "engine/rpc/utf8_decoding.h"

namespace engine::rpc {

namespace {

using async::Future;
using async::LoopReply;
using detail::GRef;

// The client's HTTP traffic is logged where its calls are.
const log::Logger& httpSessionLogger() { return log::Logger::get("RpcClient"); }

constexpr std::size_t kPiece = 64 * 1024;

const char* kindName(DownloadKind kind) {
  switch (kind) {
    case DownloadKind::fontFile:
      return "font file";
    case DownloadKind::download:
      return "download";
    case DownloadKind::thumbnail:
      return "thumbnail";
    case DownloadKind::content:
      return "content";
  }
  return "download";
}

// The address without its query and fragment, which may carry a signed
// token: what the log may show of a link.
std::string loggable(const std::string& url) {
  const auto cut = url.find_first_of("?#");
  return cut == std::string::npos ? url : url.substr(0, cut);
}

int portOf(GUri* uri) {
  const int port = g_uri_get_port(uri);
  if (port > 0) return port;
  return g_ascii_strcasecmp(g_uri_get_scheme(uri), "https") == 0 ? 443 : 80;
}

// The HTTP library, opened on the first exchange; an exchange fails when it
// cannot be.
const SoupLibrary& soup() {
  const SoupLibrary* calls = soupLibrary();
  if (calls == nullptr) throw HttpError("No HTTP exchange is possible: the HTTP library cannot be opened");
  return *calls;
}

std::exception_ptr takeFailure(GError* error) {
  auto failure = detail::transportFailure(error);
  g_error_free(error);
  return failure;
}

// The connection ended before any of the answer came (the server closed
// it, or it broke off).
class ClosedBeforeAnswer final : public ClientError {
 public:
  using ClientError::ClientError;
};

bool closedConnection(const GError* error) {
  return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_PARTIAL_INPUT) ||
         g_error_matches(error, G_IO_ERROR, G_IO_ERROR_BROKEN_PIPE) ||
         g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CONNECTION_CLOSED);
}

// ---- GLib's asynchronous steps as futures ----------------------------------

Future<GRef<GInputStream>> send(SoupSession* session, SoupMessage* message, GCancellable* cancellable) {
  LoopReply<GRef<GInputStream>> reply;
  auto answer = reply.future();
  soup().sendAsync(
      session, message, G_PRIORITY_DEFAULT, cancellable,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto reply = LoopReply<GRef<GInputStream>>::adopt(data);
        GError* error = nullptr;
        GInputStream* body = soup().sendFinish(reinterpret_cast<SoupSession*>(source), result, &error);
        if (body != nullptr) {
          reply.complete(GRef<GInputStream>(body));
        } else if (closedConnection(error)) {
          reply.completeError(std::make_exception_ptr(
              ClosedBeforeAnswer(detail::socketErrorText(error), -1, detail::osErrorCode(error))));
          g_error_free(error);
        } else {
          reply.completeError(takeFailure(error));
        }
      },
      std::move(reply).release());
  return answer;
}

// The number of bytes read into buffer; 0 at the end.
Future<gssize> read(GInputStream* in, void* buffer, gsize size, GCancellable* cancellable) {
  LoopReply<gssize> reply;
  auto count = reply.future();
  g_input_stream_read_async(
      in, buffer, size, G_PRIORITY_DEFAULT, cancellable,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto reply = LoopReply<gssize>::adopt(data);
        GError* error = nullptr;
        const gssize n = g_input_stream_read_finish(G_INPUT_STREAM(source), result, &error);
        if (n >= 0) {
          reply.complete(n);
        } else if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_PARTIAL_INPUT)) {
          // A body cut short ends here; its count against the announced
          // length says so more clearly than libsoup's text.
          g_error_free(error);
          reply.complete(0);
        } else {
          reply.completeError(takeFailure(error));
        }
      },
      std::move(reply).release());
  return count;
}

Future<GRef<GFileOutputStream>> replaceFile(const std::string& path, GCancellable* cancellable) {
  LoopReply<GRef<GFileOutputStream>> reply;
  auto opened = reply.future();
  GFile* file = g_file_new_for_path(path.c_str());
  g_file_replace_async(
      file, nullptr, FALSE, G_FILE_CREATE_PRIVATE, G_PRIORITY_DEFAULT, cancellable,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto reply = LoopReply<GRef<GFileOutputStream>>::adopt(data);
        GError* error = nullptr;
        GFileOutputStream* out = g_file_replace_finish(G_FILE(source), result, &error);
        if (out != nullptr) {
          reply.complete(GRef<GFileOutputStream>(out));
        } else {
          reply.completeError(takeFailure(error));
        }
      },
      std::move(reply).release());
  g_object_unref(file);
  return opened;
}

// A file opened for reading, with its size.
struct OpenedFile {
  GRef<GInputStream> stream;
  std::uint64_t size = 0;
};

Future<GRef<GFileInputStream>> openFile(const std::string& path, GCancellable* cancellable) {
  LoopReply<GRef<GFileInputStream>> reply;
  auto opened = reply.future();
  GFile* file = g_file_new_for_path(path.c_str());
  g_file_read_async(
      file, G_PRIORITY_DEFAULT, cancellable,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto reply = LoopReply<GRef<GFileInputStream>>::adopt(data);
        GError* error = nullptr;
        GFileInputStream* in = g_file_read_finish(G_FILE(source), result, &error);
        if (in != nullptr) {
          reply.complete(GRef<GFileInputStream>(in));
        } else {
          reply.completeError(takeFailure(error));
        }
      },
      std::move(reply).release());
  g_object_unref(file);
  return opened;
}

Future<std::uint64_t> sizeOf(GFileInputStream* in, GCancellable* cancellable) {
  LoopReply<std::uint64_t> reply;
  auto size = reply.future();
  g_file_input_stream_query_info_async(
      in, G_FILE_ATTRIBUTE_STANDARD_SIZE, G_PRIORITY_DEFAULT, cancellable,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto reply = LoopReply<std::uint64_t>::adopt(data);
        GError* error = nullptr;
        GFileInfo* info = g_file_input_stream_query_info_finish(G_FILE_INPUT_STREAM(source), result, &error);
        if (info != nullptr) {
          reply.complete(static_cast<std::uint64_t>(g_file_info_get_size(info)));
          g_object_unref(info);
        } else {
          reply.completeError(takeFailure(error));
        }
      },
      std::move(reply).release());
  return size;
}

Future<OpenedFile> openForReading(std::string path) {
  auto opening = openFile(path, nullptr);
  const GRef<GFileInputStream> in = co_await opening;
  auto sizing = sizeOf(in.get(), nullptr);
  const std::uint64_t size = co_await sizing;
  co_return OpenedFile{GRef<GInputStream>(G_INPUT_STREAM(g_object_ref(in.get()))), size};
}

Future<void> writeAll(GOutputStream* out, const void* data, gsize size, GCancellable* cancellable) {
  LoopReply<void> reply;
  auto written = reply.future();
  g_output_stream_write_all_async(
      out, data, size, G_PRIORITY_DEFAULT, cancellable,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto reply = LoopReply<void>::adopt(data);
        GError* error = nullptr;
        if (g_output_stream_write_all_finish(G_OUTPUT_STREAM(source), result, nullptr, &error)) {
          reply.complete();
        } else {
          reply.completeError(takeFailure(error));
        }
      },
      std::move(reply).release());
  return written;
}

Future<void> close(GOutputStream* out) {
  LoopReply<void> reply;
  auto closed = reply.future();
  g_output_stream_close_async(
      out, G_PRIORITY_DEFAULT, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto reply = LoopReply<void>::adopt(data);
        GError* error = nullptr;
        if (g_output_stream_close_finish(G_OUTPUT_STREAM(source), result, &error)) {
          reply.complete();
        } else {
          reply.completeError(takeFailure(error));
        }
      },
      std::move(reply).release());
  return closed;
}

}  // namespace

struct HttpSession::Impl {
  // Made on the first exchange.
  GRef<SoupSession> session;
  async::Millis timeout{0};
  std::string host;
  DownloadLimits limits;
  std::shared_ptr<AuthenticationKeyManager> keys;
  std::set<GCancellable*> inFlight;
  // The connections that carried an answer, the latest last: a request that
  // finds one of them closed before its answer came was cut by the server's
  // end of a connection it kept no longer, not by its own doing.
  std::deque<guint64> answeredOn;

  void answered(guint64 connection) {
    if (connection == 0 || std::find(answeredOn.begin(), answeredOn.end(), connection) != answeredOn.end()) return;
    answeredOn.push_back(connection);
    if (answeredOn.size() > 64) answeredOn.pop_front();
  }
  bool carriedAnAnswer(guint64 connection) const {
    return connection != 0 && std::find(answeredOn.begin(), answeredOn.end(), connection) != answeredOn.end();
  }

  const GRef<SoupSession>& soupSession() {
    if (!session) {
      const SoupLibrary& calls = soup();
      // Calls overlap freely: allow more parallel connections than libsoup's default of two per host.
      session = GRef<SoupSession>(tracked(calls.newSession("max-conns", 32, "max-conns-per-host", 16, nullptr)));
      calls.setTimeout(session.get(), static_cast<unsigned>((timeout.count() + 999) / 1000));
    }
    return session;
  }
};

namespace {

// Where the body of an answer goes: open() once the answer is in, then
// write() for every piece.
struct Sink {
  std::function<Future<void>()> open;
  std::function<Future<void>(const std::uint8_t* data, std::size_t size)> write;
};

// The time-outs of one exchange (0: none).
struct Timing {
  async::Millis deadline{0};
  async::Millis idle{0};
};

// One exchange in flight: cancelled when the session goes away first, and
// when one of its time-outs passes.
class Transfer {
 public:
  Transfer(const std::shared_ptr<HttpSession::Impl>& impl, Timing timing)
      : impl_(impl), cancellable_(tracked(g_cancellable_new())), idleSpan_(timing.idle) {
    impl->inFlight.insert(cancellable_.get());
    if (timing.deadline.count() > 0) deadline_ = async::Timer::run(timing.deadline, [this] { timeOut(); });
    moved();
  }
  ~Transfer() {
    if (auto impl = impl_.lock()) impl->inFlight.erase(cancellable_.get());
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  GCancellable* cancellable() const { return cancellable_.get(); }
  // Bytes went out or came in: the idle time-out starts again.
  void moved() {
    if (idleSpan_.count() > 0) idle_ = async::Timer::run(idleSpan_, [this] { timeOut(); });
  }
  bool timedOut() const { return timedOut_; }

 private:
  void timeOut() {
    timedOut_ = true;
    g_cancellable_cancel(cancellable_.get());
  }

  std::weak_ptr<HttpSession::Impl> impl_;
  GRef<GCancellable> cancellable_;
  async::Millis idleSpan_;
  bool timedOut_ = false;
  async::ScopedTimer deadline_;
  async::ScopedTimer idle_;
};

// Reports the pieces of a request body as they go out, as a callback of the
// loop, until it goes away.
class SentBodyReports {
 public:
  SentBodyReports(SoupMessage* message, std::uint64_t total, Transfer& transfer,
                  std::function<void(std::uint64_t sent, std::uint64_t total)> report)
      : message_(message), total_(total), transfer_(transfer), report_(std::move(report)) {
    handler_ = g_signal_connect(message, "wrote-body-data", G_CALLBACK(&SentBodyReports::onWrote), this);
  }
  ~SentBodyReports() { g_signal_handler_disconnect(message_, handler_); }
  SentBodyReports(const SentBodyReports&) = delete;
  SentBodyReports& operator=(const SentBodyReports&) = delete;

 private:
  static void onWrote(SoupMessage*, guint chunk, gpointer data) {
    auto* self = static_cast<SentBodyReports*>(data);
    self->sent_ += chunk;
    async::Scheduler::current().runCallback([self] {
      self->transfer_.moved();
      if (self->report_) self->report_(self->sent_, self->total_);
    });
  }

  SoupMessage* message_;
  std::uint64_t total_;
  Transfer& transfer_;
  std::function<void(std::uint64_t sent, std::uint64_t total)> report_;
  std::uint64_t sent_ = 0;
  gulong handler_ = 0;
};

std::shared_ptr<HttpSession::Impl> live(const std::weak_ptr<HttpSession::Impl>& session) {
  auto impl = session.lock();
  if (!impl) throw HttpError("The HTTP session is closed");
  return impl;
}

// Sets the "authorization" header with the key, when the address is the
// service's own origin and a key is stored; when always is set, empty
// otherwise.
Future<void> authorize(std::weak_ptr<HttpSession::Impl> owner, bool serviceOrigin, SoupMessage* message,
                       bool always) {
  std::optional<std::string> authorization;
  if (auto keys = live(owner)->keys; serviceOrigin && keys) {
    auto asking = authorizationHeader(keys);
    authorization = co_await asking;
  }
  if (authorization || always) {
    soup().replaceHeader(soup().requestHeaders(message), "authorization",
                         authorization ? authorization->c_str() : "");
  }
}

// How one exchange goes.
struct Exchange {
  std::string what{};  // in failures
  std::uint64_t limit = 0;  // of the answer's body
  bool only2xx = false;  // any other status fails, its body unread
  Timing timing{};
  std::uint64_t requestBytes = 0;
  std::function<void(std::uint64_t sent, std::uint64_t total)> sent{};
  HttpSession::Progress received{};
};

// Sends the message and gives its answer's body to the sink, piece by piece,
// within the limit and to the length that the answer announced. Returns the
// answer's status.
Future<guint> exchange(std::weak_ptr<HttpSession::Impl> owner, GRef<SoupMessage> message, Sink sink, Exchange how) {
  auto impl = live(owner);
  const GRef<SoupSession> session = impl->soupSession();
  Transfer transfer(impl, how.timing);
  impl.reset();  // the session may go away meanwhile: the transfer is then cancelled
  std::optional<SentBodyReports> reports;
  if (how.sent || how.timing.idle.count() > 0) reports.emplace(message.get(), how.requestBytes, transfer, how.sent);

  guint status = 0;
  std::exception_ptr failure;
  try {
    auto answering = send(session.get(), message.get(), transfer.cancellable());
    const GRef<GInputStream> body = co_await answering;
    transfer.moved();
    if (auto impl = owner.lock()) impl->answered(soup().connectionId(message.get()));
    status = soup().status(message.get());
    if (how.only2xx && (status < 200 || status > 299)) {
      throw ClientError("HTTP status " + std::to_string(status) + " for " + how.what, static_cast<int>(status));
    }
    BodyLimit limit(soup().responseHeaders(message.get()), how.limit, how.what);
    auto opening = sink.open();
    co_await opening;
    std::vector<std::uint8_t> piece(kPiece);
    for (;;) {
      auto reading = read(body.get(), piece.data(), piece.size(), transfer.cancellable());
      const gssize n = co_await reading;
      if (n == 0) break;
      transfer.moved();
      limit.add(static_cast<std::uint64_t>(n));
      auto writing = sink.write(piece.data(), static_cast<std::size_t>(n));
      co_await writing;
      if (how.received) how.received(limit.received(), limit.announced());
    }
    limit.end();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (transfer.timedOut()) throw TimeoutError("No answer in time for " + how.what);
    std::rethrow_exception(failure);
  }
  co_return status;
}

// A request goes out once the libraries that the first frame does without
// may open. One made once the start has chosen its first frame, while that
// frame waits to be painted, goes out after the painting: GTK paints only
// when no other work is ready, and a run of requests that each follow the
// answer of the one before would keep the window unpainted for as long.
Future<void> mayGoOut() {
  auto libraries = loading::afterFirstFrame();
  co_await libraries;
  if (!loading::firstFrameContentHeld() && loading::firstPaintPending()) {
    auto painted = loading::afterFirstPaint();
    co_await painted;
  }
}

// A GET of url whose 2xx body goes to the sink, piece by piece.
Future<void> receive(std::weak_ptr<HttpSession::Impl> owner, bool serviceOrigin, std::string url, DownloadKind kind,
                     Sink sink, HttpSession::Progress progress, std::optional<async::Millis> receiveTimeout = {}) {
  const std::string what = std::string("the ") + kindName(kind) + " " + loggable(url);
  auto ready = mayGoOut();
  co_await ready;
  GRef<SoupMessage> message(url.empty() ? nullptr : soup().newMessage("GET", url.c_str()));
  if (!message.get()) throw HttpError("Invalid address of " + what);
  auto authorizing = authorize(owner, serviceOrigin, message.get(), false);
  co_await authorizing;
  if (httpSessionLogger().isLoggable(log::Level::FINEST)) httpSessionLogger().finest("GET " + what);
  const std::uint64_t limit = live(owner)->limits.of(kind);
  auto exchanging = exchange(owner, std::move(message), std::move(sink),
                             {.what = what,
                              .limit = limit,
                              .only2xx = true,
                              .timing = {.idle = receiveTimeout.value_or(async::Millis(0))},
                              .received = std::move(progress)});
  co_await exchanging;
}

// The request body of a POST: bytes in memory or a file read as it goes.
struct RequestBody {
  std::string bytes;
  std::optional<std::string> path;
};

// A POST of the body to url; the answer in memory. One that may go over a
// connection left open, and finds that connection closed by the server
// before any of its answer came, goes out once more on a new connection
// (a body read from a file as it goes cannot be sent twice).
Future<HttpAnswer> post(std::weak_ptr<HttpSession::Impl> owner, bool serviceOrigin, std::string url,
                        RequestBody body, PostOptions options) {
  auto ready = mayGoOut();
  co_await ready;
  const SoupLibrary& calls = soup();
  std::shared_ptr<GBytes> bytes;
  if (!body.path) {
    auto* held = new std::string(std::move(body.bytes));
    bytes.reset(g_bytes_new_with_free_func(held->data(), held->size(),
                                           [](gpointer data) { delete static_cast<std::string*>(data); }, held),
                &g_bytes_unref);
  }
  for (int attempt = 0;; ++attempt) {
    GRef<SoupMessage> message(url.empty() ? nullptr : calls.newMessage("POST", url.c_str()));
    if (!message.get()) throw HttpError("Invalid address of " + options.what);
    // The library takes an open connection only for a request it may send
    // again: a POST is not, unless it says so.
    if (options.reuseConnection) calls.addFlags(message.get(), SOUP_MESSAGE_IDEMPOTENT);
    if (attempt > 0) calls.addFlags(message.get(), SOUP_MESSAGE_NEW_CONNECTION);
    std::uint64_t size = 0;
    if (body.path) {
      auto opening = openForReading(*body.path);
      const OpenedFile file = co_await opening;
      size = file.size;
      calls.setRequestBody(message.get(), options.contentType.c_str(), file.stream.get(),
                           static_cast<gssize>(file.size));
    } else {
      size = g_bytes_get_size(bytes.get());
      calls.setRequestBytes(message.get(), options.contentType.c_str(), bytes.get());
    }
    SoupMessageHeaders* headers = calls.requestHeaders(message.get());
    for (const auto& [name, value] : options.headers) calls.replaceHeader(headers, name.c_str(), value.c_str());
    auto authorizing = authorize(owner, serviceOrigin, message.get(), options.alwaysSendAuthorization);
    co_await authorizing;

    auto answer = std::make_shared<HttpAnswer>();
    Sink sink{
        [] { return Future<void>::value(); },
        [answer](const std::uint8_t* data, std::size_t n) {
          answer->body.append(reinterpret_cast<const char*>(data), n);
          return Future<void>::value();
        },
    };
    const GRef<SoupMessage> sent = message;
    auto exchanging = exchange(owner, std::move(message), std::move(sink),
                               {.what = options.what,
                                .limit = options.maxAnswerBytes,
                                .timing = {.deadline = options.deadline, .idle = options.idle},
                                .requestBytes = size,
                                .sent = options.sent});
    bool again = false;
    try {
      answer->status = co_await exchanging;
    } catch (const ClosedBeforeAnswer&) {
      auto impl = owner.lock();
      again = attempt == 0 && options.reuseConnection && !body.path && impl &&
              impl->carriedAnAnswer(calls.connectionId(sent.get()));
      if (!again) throw;
    }
    if (!again) co_return std::move(*answer);
  }
}

}  // namespace

std::uint64_t DownloadLimits::of(DownloadKind kind) const {
  switch (kind) {
    case DownloadKind::fontFile:
      return fontFile;
    case DownloadKind::download:
      return download;
    case DownloadKind::thumbnail:
      return thumbnail;
    case DownloadKind::content:
      return content;
  }
  return download;
}

HttpSession::HttpSession(std::string serviceHost, async::Millis timeout, DownloadLimits limits)
    : impl_(std::make_shared<Impl>()) {
  impl_->timeout = timeout;
  impl_->host = std::move(serviceHost);
  impl_->limits = limits;
}

HttpSession::~HttpSession() {
  auto inFlight = std::move(impl_->inFlight);
  impl_.reset();
  for (GCancellable* cancellable : inFlight) g_cancellable_cancel(cancellable);
}

void HttpSession::setAuthenticationKeyManager(std::shared_ptr<AuthenticationKeyManager> keys) {
  impl_->keys = std::move(keys);
}

const std::shared_ptr<AuthenticationKeyManager>& HttpSession::authenticationKeyManager() const { return impl_->keys; }


bool HttpSession::isServiceOrigin(const std::string& url) const {
  GUri* service = g_uri_parse(impl_->host.c_str(), G_URI_FLAGS_NONE, nullptr);
  GUri* target = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
  bool same = false;
  if (service && target) {
    const char* serviceHost = g_uri_get_host(service);
    const char* targetHost = g_uri_get_host(target);
    same = g_ascii_strcasecmp(g_uri_get_scheme(service), g_uri_get_scheme(target)) == 0 && serviceHost &&
           targetHost && g_ascii_strcasecmp(serviceHost, targetHost) == 0 && portOf(service) == portOf(target);
  }
  if (service) g_uri_unref(service);
  if (target) g_uri_unref(target);
  return same;
}

Future<std::vector<std::uint8_t>> HttpSession::fetch(std::string url, DownloadKind kind, FetchOptions options) {
  auto body = std::make_shared<std::vector<std::uint8_t>>();
  Sink sink{
      [] { return Future<void>::value(); },
      [body](const std::uint8_t* data, std::size_t size) {
        body->insert(body->end(), data, data + size);
        return Future<void>::value();
      },
  };
  const bool serviceOrigin = isServiceOrigin(url);
  auto receiving = receive(impl_, serviceOrigin, std::move(url), kind, std::move(sink), std::move(options.progress),
                           options.receiveTimeout);
  co_await receiving;
  co_return std::move(*body);
}

Future<std::string> HttpSession::fetchText(std::string url, DownloadKind kind, FetchOptions options) {
  auto fetching = fetch(std::move(url), kind, std::move(options));
  std::vector<std::uint8_t> body = co_await fetching;
  co_return decodeUtf8Lossy(std::string(body.begin(), body.end()));
}

Future<HttpAnswer> HttpSession::post(std::string url, std::string body, PostOptions options) {
  const bool serviceOrigin = isServiceOrigin(url);
  return rpc::post(impl_, serviceOrigin, std::move(url), RequestBody{std::move(body), std::nullopt}, std::move(options));
}

Future<HttpAnswer> HttpSession::postFile(std::string url, std::string path, PostOptions options) {
  const bool serviceOrigin = isServiceOrigin(url);
  return rpc::post(impl_, serviceOrigin, std::move(url), RequestBody{{}, std::move(path)}, std::move(options));
}

Future<void> HttpSession::download(std::string url, std::string path, DownloadKind kind, Progress progress) {
  auto file = std::make_shared<GRef<GFileOutputStream>>();
  Sink sink{
      [file, path] {
        return replaceFile(path, nullptr).then([file](const GRef<GFileOutputStream>& opened) { *file = opened; });
      },
      [file](const std::uint8_t* data, std::size_t size) {
        return writeAll(G_OUTPUT_STREAM(file->get()), data, size, nullptr);
      },
  };
  const bool serviceOrigin = isServiceOrigin(url);
  auto receiving = receive(impl_, serviceOrigin, std::move(url), kind, std::move(sink), std::move(progress));
  std::exception_ptr failure;
  try {
    co_await receiving;
  } catch (...) {
    failure = std::current_exception();
  }
  if (file->get()) {
    try {
      auto closing = close(G_OUTPUT_STREAM(file->get()));
      co_await closing;
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) {
    if (file->get()) g_unlink(path.c_str());
    std::rethrow_exception(failure);
  }
}

namespace {

// The length of the well-formed sequence at i (1 to 4), or 0 with the
// length of its maximal ill-formed prefix in bad (at least 1), which is
// replaced by one U+FFFD as the Unicode standard recommends.
std::size_t utf8Sequence(const unsigned char* s, std::size_t n, std::size_t i, std::size_t& bad) {
  const unsigned char c = s[i];
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    bad = 1;
    return 0;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const std::size_t at = i + k;
    const unsigned char lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
    if (at >= n || s[at] < lo || s[at] > hi) {
      bad = k;
      return 0;
    }
  }
  return length;
}

}  // namespace

std::size_t wellFormedUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  for (;;) {
    while (i < n && s[i] < 0x80) ++i;
    if (i == n) return n;
    std::size_t bad = 0;
    const std::size_t length = utf8Sequence(s, n, i, bad);
    if (length == 0) return i;
    i += length;
  }
}

std::string HttpSession::decodeUtf8Lossy(std::string bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  // Most texts are well-formed: only copy once the first fault is found.
  std::size_t i = wellFormedUtf8(bytes);
  if (i == n) return bytes;
  std::string text;
  text.reserve(n + 16);
  text.append(bytes, 0, i);
  while (i < n) {
    if (s[i] < 0x80) {
      text.push_back(static_cast<char>(s[i++]));
      continue;
    }
    std::size_t bad = 0;
    const std::size_t length = utf8Sequence(s, n, i, bad);
    if (length > 0) {
      text.append(bytes, i, length);
      i += length;
    } else {
      text.append("\xEF\xBF\xBD");
      i += bad;
    }
  }
  return text;
}

}  // namespace engine::rpc
