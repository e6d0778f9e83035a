// The colour texts that documents, settings and the colour pickers read:
// any text is a colour (a free colour text, the tolerant hex reader) or
// fails as documented (the strict hex readers: FormatException); every
// colour read has channels of 0 to 255, and its hex key reads back to the
// same colour. The text is also looked up in the colour books, whose
// nearest colours to it are books' own.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "colours/colors/colors.h"
#include "colours/models/color.h"
#include "colours/models/rgb.h"
#include "colours/vo/color_table.h"
#include "core/extensions/color_extension.h"
#include "core/values/errors.h"

using namespace tavrix;

namespace {

void checkChannels(const RGB& rgb) {
  for (std::int64_t c : {rgb.red(), rgb.green(), rgb.blue()}) {
    if (c < 0 || c > 255) std::abort();
  }
}

void checkHexRoundTrip(const RGB& rgb) {
  if (rgb.isTransparent()) return;
  const std::string hex = rgb.toHex();
  const RGB again = RGB::fromHex(hex);
  if (again.red() != rgb.red() || again.green() != rgb.green() || again.blue() != rgb.blue()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const RGB free = RGB::fromString(text);
  checkChannels(free);
  checkHexRoundTrip(free);
  const RGB tolerant = HEX2RGB(text);
  checkChannels(tolerant);
  try {
    const RGB strict = RGB::fromHex(text);
    checkChannels(strict);
    checkHexRoundTrip(strict);
  } catch (const FormatException&) {
  }
  try {
    const Color color = ColorExtension::fromHex(text);
    const std::string hex = ColorExtension::toHex(color);
    if (ColorExtension::toHex(ColorExtension::fromHex(hex)) != hex) std::abort();
  } catch (const FormatException&) {
  }
  const std::string bookHex = name2hex(text);
  if (const ColorTable* book = name2table(text); book != nullptr && size < 64) {
    for (const auto& nearest : findNearest(*book, free, 3)) {
      if (book->hex2entry.find(nearest) == nullptr) std::abort();
    }
  }
  (void)bookHex;
  hex2name(text);
  return 0;
}
