#include "engine/rpc/body_limit.h"

#include <libsoup/soup.h>

#include <utility>

#include "engine/rpc/rpc_errors.h"

namespace engine::rpc {

BodyLimit::BodyLimit(SoupMessageHeaders* headers, std::uint64_t limit, std::string what)
    : limit_(limit), what_(std::move(what)) {
  if (headers && soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH) {
    announced_ = static_cast<std::uint64_t>(soup_message_headers_get_content_length(headers));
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
