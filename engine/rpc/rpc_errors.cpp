#include "engine/rpc/rpc_errors.h"

#include <cerrno>

namespace engine::rpc {

bool ClientError::isConnectionRefused() const { return status_ == -1 && osErrorCode_ == ECONNREFUSED; }

BadRequestError::BadRequestError(const std::string& body)
    : ClientError(body.empty() ? std::string("Bad request") : "Bad request: " + body, 400) {}

BodyTooLargeError::BodyTooLargeError(const std::string& what, std::uint64_t limit)
    : HttpError("Refused " + what + ": larger than the limit of " + std::to_string(limit) + " bytes"),
      limit_(limit) {}

}  // namespace engine::rpc
