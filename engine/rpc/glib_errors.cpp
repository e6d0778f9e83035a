/*
 * Sorts a GError by domain and code into the exception that a failed exchange ends with. The errno
 * lookup feeds both the message text and the ClientError built from it. The error is only read, so
 * freeing it stays with the caller.
 */
#include "engine/rpc/glib_errors.h"

#include <gio/gio.h>

#include "engine/rpc/rpc_errors.h"

#include <cerrno>
#include <charconv>

namespace engine::rpc::detail {

int osErrorCode(const GError* error) {
  // Codes are numbered per domain, so the switch means nothing until the domain is known.
  if (!error || error->domain != G_IO_ERROR) return 0;
  switch (error->code) {
    case G_IO_ERROR_CONNECTION_REFUSED:
      return ECONNREFUSED;
    case G_IO_ERROR_HOST_UNREACHABLE:
      return EHOSTUNREACH;
    case G_IO_ERROR_NETWORK_UNREACHABLE:
      return ENETUNREACH;
    // GLib gives G_IO_ERROR_BROKEN_PIPE this same value, so a broken pipe also yields ECONNRESET.
    case G_IO_ERROR_CONNECTION_CLOSED:
      return ECONNRESET;
    case G_IO_ERROR_TIMED_OUT:
      return ETIMEDOUT;
    case G_IO_ERROR_NOT_CONNECTED:
      return ENOTCONN;
    case G_IO_ERROR_ADDRESS_IN_USE:
      return EADDRINUSE;
    default:
      return 0;
  }
}

std::string socketErrorText(const GError* error) {
  std::string text = error && error->message ? error->message : "unknown socket error";
  if (int code = osErrorCode(error)) {
    char digits[16];
    // to_chars writes no terminating null, hence the append up to end; on Linux a refused
    // connection adds " (errno = 111)".
    auto end = std::to_chars(digits, digits + sizeof digits, code).ptr;
    text.append(" (errno = ").append(digits, end).append(")");
  }
  return text;
}

std::exception_ptr transportFailure(const GError* error, bool timedOut) {
  // Must precede the domain test, since G_IO_ERROR_TIMED_OUT would otherwise become a ClientError.
  // A null error is allowed only with timedOut set.
  if (timedOut || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) {
    return std::make_exception_ptr(TimeoutError("No answer from the service in time"));
  }
  if (error->domain == G_IO_ERROR || error->domain == G_RESOLVER_ERROR) {
    // Resolver errors get code 0 and no errno suffix.
    return std::make_exception_ptr(ClientError(socketErrorText(error), -1, osErrorCode(error)));
  }
  // The HTTP library's own failure to read an answer's head (its error
  // domain, code 0: parsing).
  static const GQuark httpLibrary = g_quark_from_static_string("soup-session-error-quark");
  if (error->domain == httpLibrary && error->code == 0) {
    return std::make_exception_ptr(UnreadableHeadError(error->message ? error->message : "An unreadable answer"));
  }
  return std::make_exception_ptr(HttpError(error->message ? error->message : "HTTP failure"));
}

}  // namespace engine::rpc::detail
