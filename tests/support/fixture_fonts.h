#pragma once

// Fonts that no system has, made by the build for the tests. Their family
// names come with the build; their files with the test's environment
// (TAVRIX_FIXTURE_FONT, TAVRIX_LATE_FIXTURE_FONT), so that no compile depends
// on where the build folder lies.

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace tavrix::fixture_fonts {

inline const std::string kFamily = TAVRIX_FIXTURE_FONT_FAMILY;
// A second font, for a test that shows a text before its font comes.
inline const std::string kLateFamily = TAVRIX_LATE_FIXTURE_FONT_FAMILY;

inline std::string fromEnvironment(const char* name) {
  const char* path = std::getenv(name);
  if (path == nullptr || *path == '\0') throw std::runtime_error(std::string(name) + " is not set: run the test through CTest");
  return path;
}
inline std::string path() { return fromEnvironment("TAVRIX_FIXTURE_FONT"); }
inline std::string latePath() { return fromEnvironment("TAVRIX_LATE_FIXTURE_FONT"); }

}  // namespace tavrix::fixture_fonts
