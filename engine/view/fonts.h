#pragma once

// Fonts added at run time. registerFontFile makes the faces of a font file
// usable by family name for the rest of the run, in TextStyle::family and
// everywhere else text is laid out: it adds the file to the application's
// fonts and gives Pango a new default font map that knows them, which
// measuring uses at once and back ends hand to their widgets (Pango's worker
// threads may still be using the old map, so it is not reset under them).
// The file must stay where it is for the rest of the run. Loop thread only.

#include <string>
#include <vector>

#include "engine/view/listenable.h"

namespace engine::view {

// The family names the file's faces give (the first name of each face,
// without repeats); none, adding nothing, when the file is no font that
// fontconfig reads.
std::vector<std::string> registerFontFile(const std::string& path);

// Notifies after each registration that added fonts, once Pango's default
// font map is the new one.
Listenable& fontRegistrations();

}  // namespace engine::view
