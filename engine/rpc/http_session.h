#pragma once

// The client's one HTTP session: the remote calls and the plain downloads of
// links that the service hands out (font files, files for the downloads
// folder, thumbnails) share its connections, its time-out, its logging and its rule for the authorization key: the key travels only to the
// service's own scheme, host and port, never to another host a link names.
//
// Every answer's body is read piece by piece and counted (body_limit.h): a
// body over its limit is refused with BodyTooLargeError, before anything is
// read when the answer announces its length, and one that ends before its
// announced length fails with TruncatedBodyError instead of passing for
// whole. A download's limit is its kind's (DownloadLimits), and only a 2xx
// answer counts; download() streams the body into a file, which is created
// once the answer has come and removed again when the transfer fails;
// fetch() holds the body in memory, and fetchText() gives it as UTF-8 text
// in which every ill-formed sequence reads U+FFFD. A fetch may wait for the
// answer and for each piece no longer than its receive time-out: when
// nothing comes within it, the transfer is cancelled and fails with
// TimeoutError. post() sends a body (the remote calls, the uploads of file
// bodies) and gives the answer whatever its status, within the limit and the
// time-outs that the request names.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/future.h"

namespace engine::rpc {

class AuthenticationKeyManager;

// What a download is for; each kind has its own limit.
// content: a file's content shown in a viewer (its text, its picture, one
// of its preview pages), held in memory.
enum class DownloadKind { fontFile, download, thumbnail, content };

// The largest body of each kind, in bytes.
struct DownloadLimits {
  std::uint64_t fontFile = std::uint64_t{64} << 20;  // the largest font families stay well below
  std::uint64_t download = std::uint64_t{8} << 30;   // print-ready documents, streamed to disk
  std::uint64_t thumbnail = std::uint64_t{16} << 20;
  std::uint64_t content = std::uint64_t{256} << 20;

  std::uint64_t of(DownloadKind kind) const;
};

// (bytes received, total bytes when the answer announced them)
using DownloadProgress = std::function<void(std::uint64_t received, std::optional<std::uint64_t> total)>;

struct FetchOptions {
  // The longest wait for the answer and for each piece of its body; none:
  // only the session's own time-out.
  std::optional<async::Millis> receiveTimeout{};
  // Told after every piece.
  DownloadProgress progress{};
};

// The answer of a POST: its status and its whole body.
struct HttpAnswer {
  unsigned status = 0;
  std::string body;
};

// How a POST goes.
struct PostOptions {
  // Names the exchange in failures ("the answer of tavrixStorage.find").
  std::string what{};
  std::string contentType = "application/octet-stream";
  // Further request headers, in this order.
  std::vector<std::pair<std::string, std::string>> headers{};
  // The "authorization" header carries the key when the address is the
  // service's own origin; with this set it also goes, empty, when there is
  // no key to send.
  bool alwaysSendAuthorization = false;
  // The largest answer body taken.
  std::uint64_t maxAnswerBytes = std::uint64_t{1} << 20;
  // The exchange fails with TimeoutError when it has not ended this long
  // after it began, or when nothing went out or came in for idle (0: no
  // limit of that kind).
  async::Millis deadline{0};
  async::Millis idle{0};
  // Told as the request body goes out: (bytes sent, total bytes).
  std::function<void(std::uint64_t sent, std::uint64_t total)> sent{};
  // The exchange may go over a connection that an earlier one left open,
  // instead of a new connection each time. Where that connection turns out
  // to be closed before any of the answer came, the request is sent once
  // more, on a new connection.
  bool reuseConnection = false;
};

class HttpSession {
 public:
  using Progress = DownloadProgress;

  // serviceHost: the service address, the origin that may receive the key.
  // timeout: for connecting and for each wait on the network.
  HttpSession(std::string serviceHost, async::Millis timeout, DownloadLimits limits = {});
  // Cancels the downloads in flight: they fail.
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  void setAuthenticationKeyManager(std::shared_ptr<AuthenticationKeyManager> keys);
  const std::shared_ptr<AuthenticationKeyManager>& authenticationKeyManager() const;

  // Whether the address has the service's scheme, host and port.
  bool isServiceOrigin(const std::string& url) const;

  // The body of a GET, in memory.
  async::Future<std::vector<std::uint8_t>> fetch(std::string url, DownloadKind kind, FetchOptions options = {});
  // The body of a GET as text, decoded as UTF-8 (see decodeUtf8Lossy).
  async::Future<std::string> fetchText(std::string url, DownloadKind kind, FetchOptions options = {});
  // The bytes as UTF-8 text: every ill-formed sequence becomes U+FFFD, the
  // rest stays as it is.
  static std::string decodeUtf8Lossy(std::string bytes);
  // Streams the body of a GET into the file at path (replaced when it exists);
  // progress is told after every piece.
  async::Future<void> download(std::string url, std::string path, DownloadKind kind, Progress progress = nullptr);

  // A POST of the bytes to url; the answer whatever its status.
  async::Future<HttpAnswer> post(std::string url, std::string body, PostOptions options);
  // The same with the body read from the file at path while it is sent, so
  // that a large file is never held in memory. A file that cannot be read
  // fails the exchange before anything is sent.
  async::Future<HttpAnswer> postFile(std::string url, std::string path, PostOptions options);

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine::rpc
