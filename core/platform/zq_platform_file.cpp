/*
 * Gives a file's description value semantics: comparison, a matching hash and a printable form
 * that shows content only by its size. A helper cuts the name from a path.
 */
#include "core/platform/zq_platform_file.h"

#include <charconv>
#include <functional>
#include <utility>

namespace tavrix {

ZQPlatformFile::ZQPlatformFile(Params params)
    : path_(std::move(params.path)),
      name_(std::move(params.name)),
      bytes_(std::move(params.bytes)),
      readStream_(std::move(params.readStream)),
      size_(params.size) {}

// Content and stream are compared by pointer, not by what they hold: two files made separately for
// the same path have different streams and are unequal. hash() uses the same pointers, so equal
// files hash alike.
bool ZQPlatformFile::operator==(const ZQPlatformFile& other) const {
  return path_ == other.path_ && name_ == other.name_ && bytes_ == other.bytes_ &&
         readStream_ == other.readStream_ && size_ == other.size_;
}

std::size_t ZQPlatformFile::hash() const {
  return std::hash<std::optional<std::string>>{}(path_) ^ std::hash<std::string>{}(name_) ^
         std::hash<const void*>{}(bytes_.get()) ^ std::hash<const void*>{}(readStream_.get()) ^
         std::hash<std::int64_t>{}(size_);
}

namespace {

std::string number(std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room and ec needs no check.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

}  // namespace

std::string ZQPlatformFile::toString() const {
  std::string text = "ZQPlatformFile(path: ";
  text += path_ ? *path_ : "null";
  text += ", name: " + name_;
  text += ", bytes: " + (bytes_ ? "<" + number(static_cast<std::int64_t>(bytes_->size())) + " bytes>" : "null");
  text += ", readStream: ";
  text += readStream_ ? "<stream>" : "null";
  text += ", size: " + number(size_) + ")";
  return text;
}

std::string fileNameFromPath(std::string_view path) {
  // "/tmp/a.txt" gives "a.txt", a path without "/" is returned whole, and one ending in "/" gives
  // an empty name.
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace tavrix
