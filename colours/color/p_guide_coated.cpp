/*
 * The included rows become the Formula_Guide_Coated book when first asked for, and each caller
 * shares that one table.
 */
#include "colours/color/books.h"

namespace tavrix {

const ColorRow<16> kPGuideCoatedRows[] = {
#include "colours/color/p_guide_coated_rows.inc"
};

const ColorTable& p_guide_coated() {
  static const ColorTable book = makeBook(kPGuideCoatedRows, std::size(kPGuideCoatedRows), "Formula_Guide_Coated", 6, 10, Colorspace::Formula_Guide_Coated);
  return book;
}

}  // namespace tavrix
