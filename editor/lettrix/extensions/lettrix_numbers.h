#pragma once

// Number texts of the template document and of the PDF token tree: a real is
// written in fixed notation in the shortest form that reads back as the same
// real, a whole value keeping ".0" ("0.0", "595.0", "0.000001"; never an
// exponent). Stored and exported reals are rounded to six decimals first
// (DoubleExtension::toPrecision, halves away from zero).

#include <string>
#include <string_view>

#include "core/values/errors.h"

namespace tavrix::lettrix {

// A number of the PDF token tree that is no real (NaN or an infinity, as a
// length beyond the largest real gives once turned into points): the tree
// cannot hold it, and nothing is written.
class PdflibNumberError : public RangeError {
 public:
  explicit PdflibNumberError(std::string_view what);
};

// The real in fixed notation, shortest round trip, ".0" on whole values.
std::string realText(double value);
// Appends realText(value) to the text.
void appendReal(std::string& out, double value);
// As realText and appendReal, for the PDF token tree: NaN and the
// infinities throw PdflibNumberError naming what they stood for.
std::string pdflibRealText(double value, std::string_view what);
void appendPdflibReal(std::string& out, double value, std::string_view what);
// realText of the value rounded to six decimals.
std::string roundedText(double value);
// Rounded to six decimals, halves away from zero.
double tp(double value);

}  // namespace tavrix::lettrix
