/*
 * Composes the texts of the failures that carry details, once at construction, and keeps the
 * sizes, limits or cause beside the text so that a handler need not parse it.
 */
#include "engine/rpc/rpc_errors.h"

#include <cerrno>
#include <utility>

namespace engine::rpc {

// Both tests count: an error built with an HTTP status is never a refused connection, whatever its
// error number.
bool ClientError::isConnectionRefused() const { return status_ == -1 && osErrorCode_ == ECONNREFUSED; }

BadRequestError::BadRequestError(const std::string& body)
    : ClientError(body.empty() ? std::string("Bad request") : "Bad request: " + body, 400) {}

BodyTooLargeError::BodyTooLargeError(const std::string& what, std::uint64_t limit)
    : HttpError("Refused " + what + ": larger than the limit of " + std::to_string(limit) + " bytes"),
      limit_(limit) {}

TruncatedBodyError::TruncatedBodyError(const std::string& what, std::uint64_t received, std::uint64_t announced)
    : HttpError("Refused " + what + ": " + std::to_string(received) + " bytes came where " +
                std::to_string(announced) + " were announced"),
      received_(received),
      announced_(announced) {}

namespace {
// An exception_ptr can be read only by rethrowing it; a null one, or one not derived from
// std::exception, yields the fallback text.
std::string causeText(const std::exception_ptr& cause) {
  try {
    if (cause) std::rethrow_exception(cause);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown failure";
}
}  // namespace

// The base is initialized before cause_, so the text is read before the pointer is moved from.
UnreadableElementError::UnreadableElementError(std::exception_ptr cause)
    : RpcError("Unreadable stream element: " + causeText(cause)), cause_(std::move(cause)) {}

MessageTooLargeError::MessageTooLargeError(std::uint64_t size, std::uint64_t limit)
    : RpcError("The service sent a message of " + std::to_string(size) + " bytes, larger than the limit of " +
               std::to_string(limit) + " bytes"),
      size_(size),
      limit_(limit) {}

}  // namespace engine::rpc
