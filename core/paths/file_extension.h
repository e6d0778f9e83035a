#pragma once

// Names and paths of local files, identified by their path text.

#include <string>
#include <string_view>

namespace tavrix::FileExtension {

// The platform's separator ("/" here); makes the ZQPaths instance first.
std::string pathSeparator();
// The separator that the path itself uses: "\" for a Windows path, else "/".
std::string getPathSeparator(std::string_view path);
// The last part of the path: the whole path without separator, "" after a trailing one.
std::string getName(std::string_view path);
// The absolute path with empty, "." and ".." segments resolved; a ".." with
// nothing before it stays at the front.
std::string resolvedPath(std::string_view path);

}  // namespace tavrix::FileExtension
