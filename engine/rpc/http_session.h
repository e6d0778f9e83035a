#pragma once

// The client's one HTTP session: the remote calls, their WebSocket and the
// plain downloads of links that the service hands out (font files, files for
// the downloads folder, thumbnails) share its connections, its time-out, its
// logging and its rule for the authorization key: the key travels only to the
// service's own scheme, host and port, never to another host a link names.
//
// A download's body is limited by its kind (DownloadLimits); a larger body is
// refused with BodyTooLargeError, before anything is read when the answer
// announces its length. Only a 2xx answer counts. download() streams the body
// into a file, which is created once the answer has come and removed again
// when the transfer fails; fetch() holds the (small) body in memory.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"

typedef struct _SoupSession SoupSession;

namespace engine::rpc {

class AuthenticationKeyManager;

// What a download is for; each kind has its own limit.
enum class DownloadKind { fontFile, download, thumbnail };

// The largest body of each kind, in bytes.
struct DownloadLimits {
  std::uint64_t fontFile = std::uint64_t{64} << 20;  // the largest font families stay well below
  std::uint64_t download = std::uint64_t{8} << 30;   // print-ready documents, streamed to disk
  std::uint64_t thumbnail = std::uint64_t{16} << 20;

  std::uint64_t of(DownloadKind kind) const;
};

class HttpSession {
 public:
  // (bytes received, total bytes when the answer announced them)
  using Progress = std::function<void(std::uint64_t received, std::optional<std::uint64_t> total)>;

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
  async::Future<std::vector<std::uint8_t>> fetch(std::string url, DownloadKind kind);
  // Streams the body of a GET into the file at path (replaced when it exists);
  // progress is told after every piece.
  async::Future<void> download(std::string url, std::string path, DownloadKind kind, Progress progress = nullptr);

  // The libsoup session, for the calls and the WebSocket of the client.
  SoupSession* soup() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine::rpc
