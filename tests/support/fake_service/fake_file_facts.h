#pragma once

// What the service reads from stored files for the viewers: the pages of a
// PDF drawn as PNG pictures, and the facts of a font file.

#include <optional>
#include <string>
#include <vector>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

// The pages of a PDF as PNG pictures of the given width; none when the bytes
// are no PDF.
std::vector<std::string> drawPdfPages(const std::string& pdf, int width = 1000);

// A TavrixFontInfoResult of a font file (family, style and weight as the
// font names them and as the service parses them: "italic" or "normal",
// "bold" or "normal"); none when the bytes are no font.
std::optional<Json> fontFacts(const std::string& font);

}  // namespace tavrix::fake
