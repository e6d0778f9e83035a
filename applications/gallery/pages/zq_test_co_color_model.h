#pragma once

// What the colour page holds: one current colour and one current colour
// book, shared by all eight colour components. The handlers trace what they
// are told and answer whether the page must be rebuilt.

#include <string>
#include <vector>

#include "colours/enums/colorspace.h"

namespace tavrix {

class ZQTestCoColorModel {
 public:
  // The first 24 colours of the Named book, in book order.
  static const std::vector<std::string>& swatches();
  // As many matches as four rows of a 430 wide list of 52 wide cells hold.
  static constexpr int kMatchCount = 430 / 52 * 4;

  const std::string& hex() const { return hex_; }
  Colorspace colorspace() const { return colorspace_; }
  // "000000, Named": the key of the components that read colour and book
  // only when they are made.
  std::string componentKey() const;

  bool ON_ColorTableNameChanged(Colorspace colorspace);
  bool ON_ColorClick();
  // The drop-down list and the book dialog.
  bool ON_ColorChanged(const std::string& hex);
  bool ON_ColorRangeChanged(const std::string& hex);
  bool ON_ColorRangeChanging(const std::string& hex);
  bool ON_ColorPaletteChanged(const std::string& hex);
  bool ON_ColorPaletteChanging(const std::string& hex);
  bool ON_ColorMatchesChanged(const std::string& hex);
  bool ON_ColorSwatchesChanged(const std::string& hex);

 private:
  std::string hex_ = "000000";
  Colorspace colorspace_ = Colorspace::Named;
};

}  // namespace tavrix
