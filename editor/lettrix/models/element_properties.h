#pragma once

// The properties of one element of a template document: one field per key of
// the element object, with the key's default. Lengths are millimetres, angles
// degrees, "trimbox" and "mediabox" points.
//
// fromMap reads an element object (every missing key takes its default, the
// children are parsed too) and fails on a value of the wrong kind, an unknown
// enumeration text, a colour text that is not hexadecimal or a number-list
// item that is no number; toMap writes the object in the fixed key order,
// numbers rounded to six decimals, whole reals keeping their real form. The
// sparse form leaves out every key whose written value equals the default's
// (ElementModel::toMap).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "colours/models/color.h"
#include "core/extensions/geometry_extension.h"
#include "core/values/value.h"
#include "editor/lettrix/enums/lettrix_enums.h"

namespace tavrix::lettrix {

// A PDF page box in points: lower-left and upper-right corners.
struct BoxPt {
  double llx = 0, lly = 0, urx = 0, ury = 0;
  bool operator==(const BoxPt&) const = default;
  bool isNotEmpty() const { return !(llx == 0 && lly == 0 && urx == 0 && ury == 0); }
};

struct ElementProperties;
using ElementPropertiesPtr = std::shared_ptr<ElementProperties>;

struct ElementProperties {
  ElementType type = ElementType::none;
  std::string id;
  std::string name;
  double angle = 0;
  double endAngle = 360;
  std::vector<Color> fillColors{Color::rgb(0x9E9E9E)};
  std::vector<std::int64_t> fillTints{255};
  ImageClipMode imageClipMode = ImageClipMode::square;
  ImageFit imageFit = ImageFit::contain;
  bool imageIsPdf = false;
  Value imageId = Value("default");  // a text or an integer
  Size imageSize{0, 0};
  Offset imageOffset{0, 0};
  double imageScale = 1;
  std::int64_t imageAlpha = 255;
  LineMode lineMode = LineMode::east;
  bool locked = false;
  bool lockMovementX = false;
  bool lockMovementY = false;
  bool lockRotation = false;
  bool lockScaling = false;
  bool lockSizing = false;
  Offset offset{0, 0};
  std::int64_t pageCount = 1;
  std::int64_t pageIndex = 0;
  std::int64_t positioningDuration = 0;
  std::int64_t rotationDuration = 0;
  Size size{50, 50};
  double spacing = 0;
  double startAngle = 0;
  double radius = 0;
  double scale = 1;
  std::int64_t scaleDuration = 0;
  StrokeCap strokeCap = StrokeCap::butt;
  Color strokeColor = Color::rgb(0x000000);
  std::int64_t strokeTint = 255;
  double strokeWidth = 0;
  std::string text;
  TextAlign textAlign = TextAlign::left;
  std::vector<double> textAscents;
  std::vector<double> textDescents;
  std::string textInterpolated;
  std::vector<std::string> textPdflib;
  std::string textStatic;
  std::vector<double> textOffsetsX;
  std::vector<double> textOffsetsY;
  std::vector<std::int64_t> textPositions;
  std::vector<double> textWidths;
  double textComputedOffsetTop = 0;
  double textComputedOffsetBottom = 0;
  BoxPt trimbox;
  BoxPt mediabox;
  std::vector<std::string> usedColors;  // ordered set
  std::vector<std::string> usedFonts;   // ordered set
  bool useTrimbox = true;
  VerticalAlignment verticalAlignment = VerticalAlignment::top;
  bool withAspectRatio = false;
  bool withMove = true;
  bool withRotate = true;
  bool withSelect = true;
  bool withSize = true;
  // The parsed children (the element views' properties), in document order.
  std::vector<ElementPropertiesPtr> children;
  std::vector<std::string> childOrder;

  // Reads an element object; the children are parsed by parseElements.
  static ElementPropertiesPtr fromMap(const ValueMap& map);
  // Writes the object with "children" made of the given child objects; sparse
  // leaves out the keys whose value equals the default's ("children" stays).
  ValueMapPtr toMap(std::vector<Value> children, bool sparse = false) const;
  // The object of the properties and their parsed children, sparse at every
  // level (the document as it was read, without run-time models).
  ValueMapPtr toSparseTree() const;
};

// The properties of the entries of a list of element objects, in order; an
// entry whose "type" is missing, no known name, "none" or "lettrix" is
// dropped with its subtree. Fails on an entry that is not an object and on an
// element without a text "id".
std::vector<ElementPropertiesPtr> parseElements(const ValueList& list);

// Adds the text to an ordered set kept as a list (a repeated text keeps its
// first place).
void addDistinct(std::vector<std::string>& set, const std::string& text);

}  // namespace tavrix::lettrix
