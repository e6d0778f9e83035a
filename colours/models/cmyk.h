#pragma once

#include <cstdint>
#include <string>

namespace tavrix {

// A component of a CMYK colour: it keeps whether it was built as a whole
// number, which prints without a fraction (1), or as a real (1.0).
struct ColorNumber {
  double value = 0;
  bool isInteger = false;

  static constexpr ColorNumber integer(std::int64_t v) { return {static_cast<double>(v), true}; }
  static constexpr ColorNumber real(double v) { return {v, false}; }
  std::string toString() const;
};

// A colour of cyan, magenta, yellow and black (fractions 0..1) with an alpha.
class CMYK {
 public:
  constexpr CMYK(ColorNumber cyan, ColorNumber magenta, ColorNumber yellow, ColorNumber black, std::int64_t alpha = 255)
      : cyan_(cyan), magenta_(magenta), yellow_(yellow), black_(black), alpha_(alpha) {}
  constexpr CMYK(double cyan, double magenta, double yellow, double black, std::int64_t alpha = 255)
      : CMYK(ColorNumber::real(cyan), ColorNumber::real(magenta), ColorNumber::real(yellow), ColorNumber::real(black),
             alpha) {}

  const ColorNumber& cyan() const { return cyan_; }
  const ColorNumber& magenta() const { return magenta_; }
  const ColorNumber& yellow() const { return yellow_; }
  const ColorNumber& black() const { return black_; }
  std::int64_t alpha() const { return alpha_; }

  std::string toValues() const;
  std::string toString() const;
  int compareTo(const CMYK& other) const;
  // Numerically equal components (reals to six decimals) and equal alphas.
  bool operator==(const CMYK& other) const;

 private:
  ColorNumber cyan_;
  ColorNumber magenta_;
  ColorNumber yellow_;
  ColorNumber black_;
  std::int64_t alpha_;
};

}  // namespace tavrix
