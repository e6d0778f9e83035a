#pragma once

// Colour text forms and conversions between the colour models.

#include "colours/models/cmyk.h"
#include "colours/models/hsl.h"
#include "colours/models/rgb.h"
#include "colours/vo/color_distance.h"
#include "colours/vo/color_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

// The hex key of a colour text: "transparent" for any spelling of that word;
// else upper-cased, the part after the first "#", its last six characters.
std::string shortHex(std::string_view text);

// Tolerant hex reader: "null" gives opaque black; else the text's hex key is
// read as RRGGBB, each pair that is missing or does not read giving 0. A key
// that is not six characters long is logged. Alpha is 255. Never fails.
RGB HEX2RGB(std::string_view text);

HSL RGB2HSL(const RGB& rgb);
RGB HSL2RGB(const HSL& hsl);

// Moves the lightness by amount / 255 (clamped to 0..1); the result is opaque.
RGB lighten(const RGB& rgb, std::int64_t amount);
RGB darken(const RGB& rgb, std::int64_t amount);

// Process values rounded to four decimals; pure black gives the whole numbers 0, 0, 0, 1.
CMYK RGB2CMYKv2(const RGB& rgb);

// Rounded to four decimals (halves away from zero).
double toFixed(double value);

// The six built-in books in search order: Named, Formula_Guide_Coated,
// Formula_Guide_Uncoated, CMYK_Coated, CMYK_Uncoated, RAL. The first read
// builds them all, in that order, and upper-cases every entry's hex in place
// (the maps keep their keys).
const std::vector<const ColorTable*>& aCOLORS();
// Builds the books now, where a caller wants their cost paid before a
// first look-up.
void colorsInit();
// Whether the six books have been built (by colorsInit or a first look-up).
bool colorBooksBuilt();

// Look-ups over aCOLORS; the first book that answers wins. By hex the text's
// hex key is used; names and book names match exactly. A miss gives nullptr
// or the empty text; none fails.
const ColorTable* name2table(std::string_view name);
std::string name2hex(std::string_view name);
const ColorTable* hex2table(std::string_view text);
std::string hex2name(std::string_view text);
// The book's own entry, or a new one whose hex, name and short name are the
// text as given, flag false.
ColorEntryPtr hex2entry(std::string_view text);
const ColorTable* colorspace2table(std::string_view bookName);

// 0.5 dr² + 0.2 dg² + 0.1 db² of the clamped channels; alpha plays no part.
double colorDistanceRgb(const RGB& a, const RGB& b);
// The nearest entry's hex (count 1), or the hexes of count consecutive
// entries around it, in the book's order. The nearest is the first entry of
// the least exact distance. The run stays inside the book: a count beyond
// the book gives the whole book, an empty book or a count below 1 nothing.
std::vector<std::string> findNearestV3(const ColorTable& table, const RGB& rgb, std::int64_t count);
std::vector<std::string> findNearest(const ColorTable& table, const RGB& rgb, std::int64_t count);

}  // namespace tavrix
