#pragma once

// Fonts added at run time. registerFontFile makes the faces of a font file
// usable by family name for the rest of the run, in TextStyle::family and
// everywhere else text is laid out: it adds the file to the application's
// fonts and tells Pango's font map, so texts laid out from then on find it.
// Loop thread only.

#include <string>
#include <vector>

namespace engine::view {

// The family names the file's faces give (the first name of each face,
// without repeats); none, adding nothing, when the file is no font that
// fontconfig reads.
std::vector<std::string> registerFontFile(const std::string& path);

}  // namespace engine::view
