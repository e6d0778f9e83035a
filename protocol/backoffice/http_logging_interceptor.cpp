/*
 * Logs HTTP requests, responses and errors as single lines and hands each event on to the next
 * step. The three hooks build their line through a static function that runs its free text through
 * redact, then write it. The level decides only whether a line is written; next is called either
 * way.
 */
#include "protocol/backoffice/http_logging_interceptor.h"

#include <regex>

#include "engine/log/logger.h"

namespace tavrix::trevano {
namespace {

constexpr std::string_view kTag = "[soup] ";

const std::regex& userInfo() {
  static const std::regex re(R"(([A-Za-z][A-Za-z0-9+.\-]*://)[^/?#@\s]+@)");
  return re;
}

// A parameter whose name mentions a secret, in a query or a "name=value" text.
const std::regex& secretParameter() {
  // Groups 1 and 2, the separator and the whole name, are put back by redact. The value ends
  // before the next "&", leaving it to start another match: "?a=1&apiToken=xyz&b=2" becomes
  // "?a=1&apiToken=***&b=2".
  static const std::regex re(
      R"(([?&;\s,]|^)([A-Za-z0-9_.\-]*(key|pass|pwd|token|secret|session|signature|auth|credential)[A-Za-z0-9_.\-]*)=([^&;\s#,]*))",
      std::regex::icase);
  return re;
}

// "Authorization: Basic abc" and the like, up to the end of the line.
const std::regex& authorizationHeader() {
  static const std::regex re(R"(((proxy-)?authorization|cookie|set-cookie)(\s*[:=]\s*)[^\r\n]*)", std::regex::icase);
  return re;
}

}  // namespace

std::string HttpLoggingInterceptor::redact(std::string_view text) {
  std::string out(text);
  out = std::regex_replace(out, userInfo(), "$1***@");
  out = std::regex_replace(out, secretParameter(), "$1$2=***");
  // Group 2 is the inner "proxy-", so the separator is group 3: "Cookie: a=b" becomes "Cookie:
  // ***".
  out = std::regex_replace(out, authorizationHeader(), "$1$3***");
  return out;
}

std::string HttpLoggingInterceptor::requestLine(const RequestOptions& options) {
  return std::string(kTag) + "--> " + options.method + " " + redact(options.url);
}

std::string HttpLoggingInterceptor::responseLine(const Response& response) {
  return std::string(kTag) + "<-- " + std::to_string(response.statusCode) + " " +
         redact(response.statusMessage.value_or(""));
}

std::string HttpLoggingInterceptor::errorLine(const Error& error) {
  return std::string(kTag) + "<-- HTTP FAILED: " + redact(error.message);
}

void HttpLoggingInterceptor::write(const std::string& line) const {
  engine::log::Logger::get("HttpLoggingInterceptor").info(line);
}

void HttpLoggingInterceptor::onRequest(RequestOptions options, const Next<RequestOptions>& next) const {
  // The line must be built before the move below empties options.
  if (level_ != Level::none) write(requestLine(options));
  next(std::move(options));
}

void HttpLoggingInterceptor::onResponse(Response response, const Next<Response>& next) const {
  if (level_ != Level::none) write(responseLine(response));
  next(std::move(response));
}

void HttpLoggingInterceptor::onError(Error error, const Next<Error>& next) const {
  if (level_ != Level::none) write(errorLine(error));
  next(std::move(error));
}

}  // namespace tavrix::trevano
