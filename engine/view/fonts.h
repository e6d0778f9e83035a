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

// Registers every font file of a folder (and its subfolders) at once, as
// registerFontFile does one: the paths of the files whose faces were added,
// none when the folder holds no font. Pango gets one new font map for all of
// them, and fontconfig reads the folder through its cache, which it writes on
// the first registration and reads on later ones instead of opening every
// font again. The files must stay where they are for the rest of the run.
std::vector<std::string> registerFontFolder(const std::string& folder);

// The family names of the fonts registered so far, in the order they were
// registered, each once.
std::vector<std::string> registeredFontFamilies();

// Has Pango start reading the font configuration on its thread now, so that
// the reading overlaps with what the caller does until it needs fonts (the
// first font map starts it; registering a font or measuring text waits for
// it). Once, early, on the loop thread, after the environment is settled
// (the reading looks at it). Later calls do nothing.
void beginFontConfiguration();

// Notifies after each registration that added fonts, once Pango's default
// font map is the new one.
Listenable& fontRegistrations();

}  // namespace engine::view
