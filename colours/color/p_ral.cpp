/*
 * Holds the RAL book, last in aCOLORS, so look-ups reach it after the others.
 */
#include "colours/color/books.h"

namespace tavrix {

const ColorRow<9> kPRalRows[] = {
#include "colours/color/p_ral_rows.inc"
};

const ColorTable& p_ral() {
  static const ColorTable book = makeBook(kPRalRows, std::size(kPRalRows), "RAL", 8, 2, Colorspace::RAL);
  return book;
}

}  // namespace tavrix
