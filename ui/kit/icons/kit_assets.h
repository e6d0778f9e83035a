#pragma once

// The files that the UI kits bring along: icon drawings and fonts, copied by
// the build from the icon sets' and fonts' packages (scripts/copy-kit-assets)
// into the program's assets, "assets/kit" beside the program, else the
// build's own folder.

#include <string>
#include <string_view>

namespace tavrix::KitAssets {

// The folder that holds "fonts", "icons" and "licences".
const std::string& directory();

// The full path of a file below the folder ("icons/lucide-static/x.svg").
std::string path(std::string_view relative);

// The text of a file below the folder; empty when it cannot be read.
std::string readText(std::string_view relative);

// Makes every font of the kits usable by family name (the icon fonts, Geist
// Sans and Mono, Roboto Mono). The first call registers them, later calls do
// nothing. Loop thread only.
void registerFonts();

}  // namespace tavrix::KitAssets
