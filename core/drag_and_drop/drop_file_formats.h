#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace tavrix {

// A kind of file that a drag source may offer as data, with the platform's
// names for it (MIME types on Linux). A kind without names cannot come from the
// desktop.
struct DropFileFormat {
  std::string_view name;
  std::span<const std::string_view> platformNames;
};

// The 54 kinds of file that a drop target reads as data, in the order of
// preference: when an item offers several, the earliest kind is read.
std::span<const DropFileFormat> knownDropFileFormats();

// The index in knownDropFileFormats() of the first kind that has the given
// platform name (compared without regard to ASCII case, parameters after ";"
// ignored); nothing when none has.
std::optional<std::size_t> decodeDropFileFormat(std::string_view platformName);

}  // namespace tavrix
