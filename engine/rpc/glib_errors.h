#pragma once

// Reading GLib's errors (internal to the runtime's .cpp files).

#include <glib.h>

#include <exception>
#include <string>

namespace engine::rpc::detail {

// The operating system's error number behind a socket-level GIO error, or 0.
int osErrorCode(const GError* error);

// The error's own text, with the operating system's error number when known.
std::string socketErrorText(const GError* error);

// The runtime's failure for an exchange that got no answer: TimeoutError
// (timedOut: the runtime's own time-out cancelled it), ClientError with status
// -1 at the socket level, else HttpError.
std::exception_ptr transportFailure(const GError* error, bool timedOut = false);

}  // namespace engine::rpc::detail
