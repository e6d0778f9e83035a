#include "engine/rpc/http_session.h"

#include <gio/gio.h>
#include <glib/gstdio.h>
#include <libsoup/soup.h>

#include <set>
#include <utility>

#include "engine/async/loop_reply.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"
#include "engine/rpc/authentication_key_manager.h"
#include "engine/rpc/glib_errors.h"
#include "engine/rpc/rpc_errors.h"

namespace engine::rpc {

namespace {

using async::Future;
using async::LoopReply;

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

// One reference to a GObject.
template <class T>
class GRef {
 public:
  GRef() = default;
  explicit GRef(T* adopted) : object_(adopted) {}
  GRef(const GRef& other) : object_(other.object_ ? static_cast<T*>(g_object_ref(other.object_)) : nullptr) {}
  GRef(GRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GRef& operator=(GRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~GRef() {
    if (object_) g_object_unref(object_);
  }
  T* get() const { return object_; }

 private:
  T* object_ = nullptr;
};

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

std::exception_ptr takeFailure(GError* error) {
  auto failure = detail::transportFailure(error);
  g_error_free(error);
  return failure;
}

// ---- GLib's asynchronous steps as futures ----------------------------------

Future<GRef<GInputStream>> send(SoupSession* session, SoupMessage* message, GCancellable* cancellable) {
  LoopReply<GRef<GInputStream>> reply;
  auto answer = reply.future();
  soup_session_send_async(
      session, message, G_PRIORITY_DEFAULT, cancellable,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto reply = LoopReply<GRef<GInputStream>>::adopt(data);
        GError* error = nullptr;
        GInputStream* body = soup_session_send_finish(SOUP_SESSION(source), result, &error);
        if (body != nullptr) {
          reply.complete(GRef<GInputStream>(body));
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
  GRef<SoupSession> session;
  std::string host;
  DownloadLimits limits;
  std::shared_ptr<AuthenticationKeyManager> keys;
  std::set<GCancellable*> inFlight;
};

namespace {

// Where the body of a 2xx answer goes: open() once the answer is in, then
// write() for every piece.
struct Sink {
  std::function<Future<void>()> open;
  std::function<Future<void>(const std::uint8_t* data, std::size_t size)> write;
};

// Cancelled when the session goes away first.
class InFlight {
 public:
  explicit InFlight(const std::shared_ptr<HttpSession::Impl>& impl) : impl_(impl), cancellable_(g_cancellable_new()) {
    impl->inFlight.insert(cancellable_.get());
  }
  ~InFlight() {
    if (auto impl = impl_.lock()) impl->inFlight.erase(cancellable_.get());
  }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;
  GCancellable* cancellable() const { return cancellable_.get(); }

 private:
  std::weak_ptr<HttpSession::Impl> impl_;
  GRef<GCancellable> cancellable_;
};

std::shared_ptr<HttpSession::Impl> live(const std::weak_ptr<HttpSession::Impl>& session) {
  auto impl = session.lock();
  if (!impl) throw HttpError("The HTTP session is closed");
  return impl;
}

// A GET of url whose 2xx body goes to the sink, piece by piece.
Future<void> receive(std::weak_ptr<HttpSession::Impl> owner, bool serviceOrigin, std::string url, DownloadKind kind,
                     Sink sink, HttpSession::Progress progress, std::optional<async::Millis> receiveTimeout = {}) {
  const std::string what = std::string("the ") + kindName(kind) + " " + loggable(url);
  GRef<SoupMessage> message(url.empty() ? nullptr : soup_message_new(SOUP_METHOD_GET, url.c_str()));
  if (!message.get()) throw HttpError("Invalid address of " + what);
  if (auto keys = live(owner)->keys; serviceOrigin && keys) {
    auto asking = authorizationHeader(keys);
    const auto authorization = co_await asking;
    if (authorization) {
      soup_message_headers_replace(soup_message_get_request_headers(message.get()), "authorization",
                                   authorization->c_str());
    }
  }
  if (httpSessionLogger().isLoggable(log::Level::FINEST)) httpSessionLogger().finest("GET " + what);
  auto impl = live(owner);
  const std::uint64_t limit = impl->limits.of(kind);
  const GRef<SoupSession> session = impl->session;
  InFlight transfer(impl);
  impl.reset();  // the session may go away meanwhile: the transfer is then cancelled

  // The receive time-out: armed for the answer and again for every piece;
  // when it runs out the transfer is cancelled, and its failure reads as a
  // time-out.
  auto timedOut = std::make_shared<bool>(false);
  async::ScopedTimer watchdog;
  auto arm = [&] {
    if (!receiveTimeout) return;
    watchdog = async::Timer::run(*receiveTimeout, [timedOut, cancellable = GRef<GCancellable>(static_cast<GCancellable*>(
                                                                  g_object_ref(transfer.cancellable())))] {
      *timedOut = true;
      g_cancellable_cancel(cancellable.get());
    });
  };
  try {
    arm();
    auto answering = send(session.get(), message.get(), transfer.cancellable());
    const GRef<GInputStream> body = co_await answering;
    watchdog.cancel();
    const guint status = soup_message_get_status(message.get());
    if (status < 200 || status > 299) {
      throw ClientError("HTTP status " + std::to_string(status) + " for " + what, static_cast<int>(status));
    }
    SoupMessageHeaders* headers = soup_message_get_response_headers(message.get());
    std::optional<std::uint64_t> total;
    if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH) {
      total = static_cast<std::uint64_t>(soup_message_headers_get_content_length(headers));
      if (*total > limit) throw BodyTooLargeError(what, limit);
    }
    auto opening = sink.open();
    co_await opening;
    std::vector<std::uint8_t> piece(kPiece);
    std::uint64_t received = 0;
    for (;;) {
      arm();
      auto reading = read(body.get(), piece.data(), piece.size(), transfer.cancellable());
      const gssize n = co_await reading;
      watchdog.cancel();
      if (n == 0) break;
      received += static_cast<std::uint64_t>(n);
      if (received > limit) throw BodyTooLargeError(what, limit);
      auto writing = sink.write(piece.data(), static_cast<std::size_t>(n));
      co_await writing;
      if (progress) progress(received, total);
    }
    if (total && received != *total) throw HttpError("The transfer of " + what + " ended early");
  } catch (...) {
    if (*timedOut) {
      throw TimeoutError("Nothing received for " + std::to_string(receiveTimeout->count() / 1000) + " s of " + what);
    }
    throw;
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
  // Calls overlap freely: allow more parallel connections than libsoup's default of two per host.
  impl_->session = GRef<SoupSession>(soup_session_new_with_options("max-conns", 32, "max-conns-per-host", 16, nullptr));
  soup_session_set_timeout(impl_->session.get(), static_cast<unsigned>((timeout.count() + 999) / 1000));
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

SoupSession* HttpSession::soup() const { return impl_->session.get(); }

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

std::string HttpSession::decodeUtf8Lossy(std::string bytes) {
  // The length of the well-formed sequence at i (1 to 4), or 0 with the
  // length of its maximal ill-formed prefix in bad (at least 1), which is
  // replaced by one U+FFFD as the Unicode standard recommends.
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  auto sequence = [s, n](std::size_t i, std::size_t& bad) -> std::size_t {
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
  };
  std::size_t i = 0;
  // Most texts are well-formed: only copy once the first fault is found.
  for (;;) {
    while (i < n && s[i] < 0x80) ++i;
    if (i == n) return bytes;
    std::size_t bad = 0;
    const std::size_t length = sequence(i, bad);
    if (length == 0) break;
    i += length;
  }
  std::string text;
  text.reserve(n + 16);
  text.append(bytes, 0, i);
  while (i < n) {
    if (s[i] < 0x80) {
      text.push_back(static_cast<char>(s[i++]));
      continue;
    }
    std::size_t bad = 0;
    const std::size_t length = sequence(i, bad);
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
