/*
 * Makes the CMYK_Uncoated book out of its included rows on the first call; later calls return that
 * same table.
 */
#include "colours/color/books.h"

namespace tavrix {

const ColorRow<11> kPCmykUncoatedRows[] = {
#include "colours/color/p_cmyk_uncoated_rows.inc"
};

const ColorTable& p_cmyk_uncoated() {
  static const ColorTable book = makeBook(kPCmykUncoatedRows, std::size(kPCmykUncoatedRows), "CMYK_Uncoated", 6, 10, Colorspace::CMYK_Uncoated);
  return book;
}

}  // namespace tavrix
