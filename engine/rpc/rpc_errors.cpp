#include "engine/rpc/rpc_errors.h"

#include <cerrno>

namespace engine::rpc {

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

}  // namespace engine::rpc
