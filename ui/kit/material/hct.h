#pragma once

// Colours by hue, chroma and tone, and the tonal palettes and colour schemes
// made from one seed colour.
//
// Hue and chroma are those of the CAM16 colour appearance model under the
// standard viewing conditions (D65 white, an adapting luminance of 200/π
// times the luminance of tone 50, a background of tone 50, an average
// surround); tone is the L* of CIELAB. Tone alone decides contrast, so a
// palette of one hue and chroma runs from black (tone 0) to white (tone 100)
// with predictable contrast between its tones.

#include <cstdint>

namespace tavrix {

class Hct {
 public:
  // The hue, chroma and tone of an sRGB colour (0xAARRGGBB; alpha is ignored).
  static Hct fromArgb(std::uint32_t argb);
  // The sRGB colour of the hue and tone with the chroma asked for or, where
  // sRGB has no such colour, with the highest chroma it has at that hue and
  // tone. A hue outside 0..360 is taken modulo 360; the tone is clamped to
  // 0..100.
  static Hct from(double hue, double chroma, double tone);

  double hue() const { return hue_; }  // degrees, 0 to below 360
  double chroma() const { return chroma_; }
  double tone() const { return tone_; }
  // Opaque.
  std::uint32_t toArgb() const { return argb_; }

 private:
  Hct(std::uint32_t argb);
  double hue_ = 0;
  double chroma_ = 0;
  double tone_ = 0;
  std::uint32_t argb_ = 0xFF000000;
};

// The colours of one hue and chroma at every tone.
class TonalPalette {
 public:
  TonalPalette(double hue, double chroma) : hue_(hue), chroma_(chroma) {}
  std::uint32_t tone(double tone) const { return Hct::from(hue_, chroma_, tone).toArgb(); }

 private:
  double hue_;
  double chroma_;
};

}  // namespace tavrix
