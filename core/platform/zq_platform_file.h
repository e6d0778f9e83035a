#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/stream.h"

namespace tavrix {

// One chunk of a file's content.
using ByteChunk = std::vector<std::uint8_t>;
using ByteStream = engine::async::Stream<ByteChunk>;

// A local file chosen by the user, picked in the file-selection dialog or
// dropped onto the window. Immutable; the content and its stream are shared
// and compare by identity.
class ZQPlatformFile {
 public:
  struct Params {
    std::optional<std::string> path = std::nullopt;  // absent for a file dropped as data
    std::string name{};
    std::shared_ptr<const ByteChunk> bytes = nullptr;     // only for a file dropped as data
    std::shared_ptr<const ByteStream> readStream = nullptr;  // absent for a file dropped by path
    std::int64_t size = 0;                         // 0 for a file dropped by path
  };

  explicit ZQPlatformFile(Params params);

  const std::optional<std::string>& path() const { return path_; }
  const std::string& name() const { return name_; }
  const std::shared_ptr<const ByteChunk>& bytes() const { return bytes_; }
  const std::shared_ptr<const ByteStream>& readStream() const { return readStream_; }
  std::int64_t size() const { return size_; }

  // Equal when every field is: texts and size by value, bytes and stream by identity.
  bool operator==(const ZQPlatformFile& other) const;
  std::size_t hash() const;

  // ZQPlatformFile(path: ..., name: ..., bytes: ..., readStream: ..., size: ...); an
  // absent field reads null, bytes read as <N bytes> and a stream as <stream>.
  std::string toString() const;

 private:
  std::optional<std::string> path_;
  std::string name_;
  std::shared_ptr<const ByteChunk> bytes_;
  std::shared_ptr<const ByteStream> readStream_;
  std::int64_t size_;
};

// The part of a path after its last "/"; the whole path when it has none, and
// an empty text for an empty path.
std::string fileNameFromPath(std::string_view path);

}  // namespace tavrix

template <>
struct std::hash<tavrix::ZQPlatformFile> {
  std::size_t operator()(const tavrix::ZQPlatformFile& file) const { return file.hash(); }
};
