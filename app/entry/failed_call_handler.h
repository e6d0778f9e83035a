#pragma once

// What the application does with a service call that failed: it logs the
// failure, after a refused connection it moves to the login page (unless a
// user is signed in), and it
// tells of a call that got no answer in time.

#include <functional>
#include <string>
#include <string_view>

#include "engine/rpc/rpc_client.h"

namespace tavrix {

// True for a socket-level failure whose operating-system error number is 111
// (connection refused).
bool isConnectionRefused(std::exception_ptr error);

// The failed-call hook of the service client. On a later micro-task it logs
// the error's text and then the stack trace at SEVERE on the "Main" logger.
// When the connection was refused, the root navigator is in the tree and no
// user is signed in, the page router above it moves to "/login" at once. A call that got no answer
// in time is told to the user in a toast.
void onFailedCall(const engine::rpc::CallContext& context, std::exception_ptr error, const std::string& stackTrace);

}  // namespace tavrix
