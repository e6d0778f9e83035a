#pragma once

// A rectangle of a PDF page box, in points (1/72 inch).

#include <string>

#include "core/values/value.h"

namespace tavrix {

class PdfRect {
 public:
  PdfRect(double llx, double lly, double urx, double ury) : llx_(llx), lly_(lly), urx_(urx), ury_(ury) {}

  // From a map with "llx", "lly", "urx" and "ury": each value's text form read
  // as a real; a missing key or an unreadable value gives 0.0.
  static PdfRect fromJson(const Value& map);
  ValueMapPtr toJson() const;

  double llx() const { return llx_; }
  double lly() const { return lly_; }
  double urx() const { return urx_; }
  double ury() const { return ury_; }

  double width() const;
  double height() const;
  bool isEmpty() const { return llx_ == 0 && lly_ == 0 && urx_ == 0 && ury_ == 0; }
  bool isNotEmpty() const { return !isEmpty(); }

  // The size in millimetres, each side rounded to a half: "210x297", "148.5x210".
  std::string toDimensionsInMm() const;
  // PdfRect(llx=…, lly=…, urx=…, ury=…, size: WxH)
  std::string toString() const;

 private:
  double llx_, lly_, urx_, ury_;
};

}  // namespace tavrix
