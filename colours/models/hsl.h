#pragma once

#include <cstdint>
#include <string>

namespace tavrix {

// A colour of hue (degrees), saturation and lightness (fractions 0..1) with an alpha.
class HSL {
 public:
  constexpr HSL(double hue, double saturation, double lightness, std::int64_t alpha = 255)
      : hue_(hue), saturation_(saturation), lightness_(lightness), alpha_(alpha) {}

  double hue() const { return hue_; }
  double saturation() const { return saturation_; }
  double lightness() const { return lightness_; }
  std::int64_t alpha() const { return alpha_; }

  std::string toValues() const;
  std::string toString() const;
  int compareTo(const HSL& other) const;
  // Equal when the components agree to six decimals and the alphas are equal.
  bool operator==(const HSL& other) const;

 private:
  double hue_;
  double saturation_;
  double lightness_;
  std::int64_t alpha_;
};

}  // namespace tavrix
