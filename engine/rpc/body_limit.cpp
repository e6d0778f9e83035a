#include "engine/rpc/body_limit.h"

#include <utility>

#include "engine/rpc/rpc_errors.h"
#include "engine/rpc/soup_library.h"

namespace engine::rpc {

BodyLimit::BodyLimit(SoupMessageHeaders* headers, std::uint64_t limit, std::string what)
    : limit_(limit), what_(std::move(what)) {
  // Headers come from the HTTP library, which is then open.
  const SoupLibrary* soup = headers ? soupLibrary() : nullptr;
  if (soup && soup->encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH) {
    announced_ = static_cast<std::uint64_t>(soup->contentLength(headers));
    if (*announced_ > limit_) throw BodyTooLargeError(what_, limit_);
  }
}

void BodyLimit::add(std::uint64_t bytes) {
  received_ += bytes;
  if (received_ > limit_) throw BodyTooLargeError(what_, limit_);
  if (announced_ && received_ > *announced_) throw TruncatedBodyError(what_, received_, *announced_);
}

void BodyLimit::end() const {
  if (announced_ && received_ != *announced_) throw TruncatedBodyError(what_, received_, *announced_);
}

}  // namespace engine::rpc
