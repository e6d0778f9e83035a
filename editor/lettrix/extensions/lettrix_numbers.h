#pragma once

// Number texts of the template document and of the PDF token tree: a real is
// written in fixed notation in the shortest form that reads back as the same
// real, a whole value keeping ".0" ("0.0", "595.0", "0.000001"; never an
// exponent). Stored and exported reals are rounded to six decimals first
// (DoubleExtension::toPrecision, halves away from zero).

#include <string>

namespace tavrix::lettrix {

// The real in fixed notation, shortest round trip, ".0" on whole values.
std::string realText(double value);
// Appends realText(value) to the text.
void appendReal(std::string& out, double value);
// realText of the value rounded to six decimals.
std::string roundedText(double value);
// Rounded to six decimals, halves away from zero.
double tp(double value);

}  // namespace tavrix::lettrix
