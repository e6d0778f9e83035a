#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

// A colour of red, green and blue channels with an alpha. The channels are
// stored as given and read clamped to 0..255; alpha is 0 (fully transparent)
// to 255 (opaque) and read unchanged.
class RGB {
 public:
  constexpr RGB(std::int64_t red, std::int64_t green, std::int64_t blue, std::int64_t alpha = 255)
      : red_(red), green_(green), blue_(blue), alpha_(alpha) {}

  static constexpr RGB transparent() { return RGB(0, 0, 0, 0); }
  static constexpr RGB black() { return RGB(0, 0, 0, 255); }
  // An opaque colour from hexadecimal text: after one leading "#", three
  // digits (each doubled) or the first six digits as red, green and blue
  // pairs. Throws FormatException for a text it cannot read so.
  static RGB fromHex(std::string_view text);
  // A colour text: "transparent", a hex text with or without "#", the short
  // name of a book colour, or a list of channels ("rgb(255, 0, 50%)"); an
  // absent or empty text is opaque black. What does not read gives 0.
  static RGB fromString(std::optional<std::string_view> text);

  std::int64_t red() const { return clamp(red_); }
  std::int64_t green() const { return clamp(green_); }
  std::int64_t blue() const { return clamp(blue_); }
  std::int64_t alpha() const { return alpha_; }
  // The channels as stored.
  std::int64_t storedRed() const { return red_; }
  std::int64_t storedGreen() const { return green_; }
  std::int64_t storedBlue() const { return blue_; }

  // Clamped channels all 0 and alpha 0.
  bool isTransparent() const;
  // The hex key: RRGGBB in upper case, or "transparent".
  std::string toHex() const;
  // "255, 0, 128" (clamped channels, no alpha) and "RGB(255, 0, 128)".
  std::string toValues() const;
  std::string toString() const;
  // Clamped red, green, blue, then alpha: -1, 0 or 1.
  int compareTo(const RGB& other) const;

  // The grey of the colour (0.299 red + 0.587 green + 0.114 blue, truncated)
  // with the colour's alpha.
  RGB monochrome() const;
  // Opaque white for a grey below 161, else opaque black.
  RGB mostContrastingBlackOrWhite() const;
  // Per channel 255 below 128, else 0; opaque.
  RGB mostContrastingColor() const;

  bool operator==(const RGB& other) const {
    return red() == other.red() && green() == other.green() && blue() == other.blue() && alpha_ == other.alpha_;
  }

 private:
  static constexpr std::int64_t clamp(std::int64_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

  std::int64_t red_;
  std::int64_t green_;
  std::int64_t blue_;
  std::int64_t alpha_;
};

}  // namespace tavrix
