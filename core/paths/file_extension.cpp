#include "core/paths/file_extension.h"

#include "core/paths/zq_paths.h"

#include <filesystem>
#include <vector>

namespace tavrix::FileExtension {

namespace {

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (true) {
    const std::size_t found = text.find(separator, pos);
    if (found == std::string_view::npos) break;
    parts.emplace_back(text.substr(pos, found - pos));
    pos = found + separator.size();
  }
  parts.emplace_back(text.substr(pos));
  return parts;
}

constexpr std::string_view kPlatformSeparator = "/";

}  // namespace

std::string pathSeparator() {
  ZQPaths::instance();
  return std::string(kPlatformSeparator);
}

std::string getPathSeparator(std::string_view path) {
  if (path.find('\\') != std::string_view::npos && kPlatformSeparator != "\\") return "\\";
  if (path.find('/') != std::string_view::npos && kPlatformSeparator != "/") return "/";
  return std::string(kPlatformSeparator);
}

std::string getName(std::string_view path) { return split(path, getPathSeparator(path)).back(); }

std::string resolvedPath(std::string_view path) {
  const std::string separator = pathSeparator();
  std::string absolute(path);
  if (!std::string_view(absolute).starts_with(separator)) {
    absolute = std::filesystem::current_path().string() + separator + absolute;
  }
  std::vector<std::string> segments;
  for (std::string& s : split(absolute, separator)) {
    if (s != "." && !s.empty()) segments.push_back(std::move(s));
  }
  std::size_t from = 0;
  while (true) {
    std::size_t i = from;
    while (i < segments.size() && segments[i] != "..") ++i;
    if (i == segments.size()) break;
    if (i > 0) {
      segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(i) - 1,
                     segments.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      from = 0;
    } else {
      from = i + 1;
    }
  }
  std::string out;
  for (const std::string& s : segments) out += separator + s;
  return out.empty() ? separator : out;
}

}  // namespace tavrix::FileExtension
