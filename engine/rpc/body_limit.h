#pragma once

// How much of an answer's body is taken: at most a limit, and exactly the
// length that its headers announce. Every reader of answers (the downloads,
// the remote calls) counts its body through one of these, piece by piece, so
// that a body over the limit is refused as it arrives, before anything is
// read when its length is announced, and one that ends short fails instead
// of passing for whole.

#include <cstdint>
#include <optional>
#include <string>

typedef struct _SoupMessageHeaders SoupMessageHeaders;

namespace engine::rpc {

class BodyLimit {
 public:
  // what names the body in failures ("the answer of tavrixStorage.find").
  // Throws BodyTooLargeError when the headers announce more than limit bytes.
  BodyLimit(SoupMessageHeaders* headers, std::uint64_t limit, std::string what);

  // A piece of the body arrived. Throws BodyTooLargeError once the body is
  // over the limit, TruncatedBodyError when it is longer than announced.
  void add(std::uint64_t bytes);
  // The body ended. Throws TruncatedBodyError when fewer bytes came than
  // the headers announced.
  void end() const;

  std::uint64_t received() const { return received_; }
  std::optional<std::uint64_t> announced() const { return announced_; }

 private:
  std::uint64_t limit_;
  std::string what_;
  std::optional<std::uint64_t> announced_;
  std::uint64_t received_ = 0;
};

}  // namespace engine::rpc
