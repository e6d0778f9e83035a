#pragma once

// The build version shown to users: "Build 2026-10-23 - 11:09:30", the date
// and time (UTC) at which the build was configured, with the revision (the
// number of commits) and the version of the build. Provided to the views.

#include <string>
#include <string_view>

namespace tavrix {

class ZQBuildVersion {
 public:
  explicit ZQBuildVersion(std::string text) : text_(std::move(text)) {}

  // The version of this build.
  static const ZQBuildVersion& current();

  const std::string& text() const { return text_; }
  // "50162", "1.0.187"
  static std::string_view revision();
  static std::string_view version();
  // The year of the build date (0 when the text holds none).
  int year() const;

 private:
  std::string text_;
};

}  // namespace tavrix
