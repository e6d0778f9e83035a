/*
 * Holds the build's text, put together once on first use from macros that the build may define,
 * and reads the year back out of it.
 */
#include "core/platform/zq_build_version.h"

#include <charconv>

#ifndef TAVRIX_BUILD_TIME
#define TAVRIX_BUILD_TIME "1970-01-01 - 00:00:00"
#endif
#ifndef TAVRIX_REVISION
#define TAVRIX_REVISION "0"
#endif
#ifndef TAVRIX_VERSION
#define TAVRIX_VERSION "0"
#endif

namespace tavrix {

const ZQBuildVersion& ZQBuildVersion::current() {
  static const ZQBuildVersion version(std::string("Build ") + TAVRIX_BUILD_TIME);
  return version;
}

std::string_view ZQBuildVersion::revision() { return TAVRIX_REVISION; }
std::string_view ZQBuildVersion::version() { return TAVRIX_VERSION; }

int ZQBuildVersion::year() const {
  const std::string_view prefix = "Build ";
  if (text_.size() < prefix.size() + 4 || text_.compare(0, prefix.size(), prefix) != 0) return 0;
  int year = 0;
  const char* begin = text_.data() + prefix.size();
  // The number must fill all four characters: "Build 2026-10-23" gives 2026, while "Build 20x6"
  // stops after "20" and gives 0.
  const auto result = std::from_chars(begin, begin + 4, year);
  return result.ec == std::errc() && result.ptr == begin + 4 ? year : 0;
}

}  // namespace tavrix
