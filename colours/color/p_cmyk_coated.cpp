/*
 * Builds the CMYK_Coated table from its included rows once, under the name that colorspace2table
 * is asked for.
 */
#include "colours/color/books.h"

namespace tavrix {

const ColorRow<11> kPCmykCoatedRows[] = {
#include "colours/color/p_cmyk_coated_rows.inc"
};

const ColorTable& p_cmyk_coated() {
  static const ColorTable book = makeBook(kPCmykCoatedRows, std::size(kPCmykCoatedRows), "CMYK_Coated", 6, 10, Colorspace::CMYK_Coated);
  return book;
}

}  // namespace tavrix
