#pragma once

// Reading GLib's errors (internal to the runtime's .cpp files).

#include <glib.h>

#include <string>

namespace engine::rpc::detail {

// The operating system's error number behind a socket-level GIO error, or 0.
int osErrorCode(const GError* error);

// The error's own text, with the operating system's error number when known.
std::string socketErrorText(const GError* error);

}  // namespace engine::rpc::detail
