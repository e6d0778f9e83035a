/*
 * Keeps one Formula_Guide_Uncoated book for all callers; aCOLORS upper-cases its hex texts in
 * place, so the table is shared state.
 */
#include "colours/color/books.h"

namespace tavrix {

const ColorRow<16> kPGuideUncoatedRows[] = {
#include "colours/color/p_guide_uncoated_rows.inc"
};

const ColorTable& p_guide_uncoated() {
  static const ColorTable book = makeBook(kPGuideUncoatedRows, std::size(kPGuideUncoatedRows), "Formula_Guide_Uncoated", 6, 10, Colorspace::Formula_Guide_Uncoated);
  return book;
}

}  // namespace tavrix
