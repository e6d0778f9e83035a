/*
 * Holds the Named book, first in the order of aCOLORS, so its match wins over later books.
 */
#include "colours/color/books.h"

namespace tavrix {

const ColorRow<21> kPNamedRows[] = {
#include "colours/color/p_named_rows.inc"
};

const ColorTable& p_named() {
  static const ColorTable book = makeBook(kPNamedRows, std::size(kPNamedRows), "Named", 8, 3, Colorspace::Named);
  return book;
}

}  // namespace tavrix
