#pragma once

// The build version shown to users: "Build 2026-10-23 - 11:09:30", the date
// and time (UTC) at which the build was configured. Provided to the views.

#include <string>

namespace tavrix {

class ZQBuildVersion {
 public:
  explicit ZQBuildVersion(std::string text) : text_(std::move(text)) {}

  // The version of this build.
  static const ZQBuildVersion& current();

  const std::string& text() const { return text_; }
  // The year of the build date (0 when the text holds none).
  int year() const;

 private:
  std::string text_;
};

}  // namespace tavrix
