#pragma once

// A logging hook for an HTTP client that talks to the back office directly:
// the client calls it for every outgoing request, every response and every
// error, and it passes each on to the next step. At level `none` it writes
// nothing; at `basic` it writes one line per event to the logger
// "HttpLoggingInterceptor":
//
//   [soup] --> GET https://host/path?a=1
//   [soup] <-- 200 OK
//   [soup] <-- HTTP FAILED: <the error's text>
//
// No line carries a secret: the user and password part of an address, the
// values of query parameters that name a key, password, token, secret,
// session or signature, and authorization values are replaced by "***".

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrix::trevano {

class HttpLoggingInterceptor {
 public:
  enum class Level { none, basic };

  struct RequestOptions {
    std::string method{};
    std::string url{};  // the request's full address
    std::vector<std::pair<std::string, std::string>> headers{};
  };
  struct Response {
    int statusCode = 0;
    std::optional<std::string> statusMessage{};
  };
  struct Error {
    std::string message{};  // the error's text form
  };

  template <class T>
  using Next = std::function<void(T)>;

  explicit HttpLoggingInterceptor(Level level = Level::none) : level_(level) {}

  Level level() const { return level_; }

  void onRequest(RequestOptions options, const Next<RequestOptions>& next) const;
  void onResponse(Response response, const Next<Response>& next) const;
  void onError(Error error, const Next<Error>& next) const;

  // The lines the hook writes, secrets masked.
  static std::string requestLine(const RequestOptions& options);
  static std::string responseLine(const Response& response);
  static std::string errorLine(const Error& error);
  // Masks the secrets of a text that may quote addresses or headers.
  static std::string redact(std::string_view text);

 private:
  void write(const std::string& line) const;

  Level level_;
};

}  // namespace tavrix::trevano
