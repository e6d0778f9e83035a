/*
 * Builds each imposition symbol as a short SVG text out of string pieces. The lowest helpers
 * return single elements, the next layer joins them into families such as anchors, facing pages or
 * flow arrows, and a table of functions picks family and arguments for each code point.
 * impositionIconSvg checks the range, calls the table entry and wraps the result in the svg
 * element, whose black stroke and empty fill the pieces inherit unless they set their own. Nothing
 * is kept between calls.
 */
#include "ui/kit/icons/imposition_icons.h"

#include <array>
#include <charconv>
#include <string>

namespace tavrix {
namespace {

// Lines, points and helpers on the 24 by 24 grid. The sheet is the square
// from 4 to 20; the three positions across it are 7, 12 and 17.
constexpr int kAt[3] = {7, 12, 17};

// to_chars ignores the locale, so the decimal mark is a point as SVG needs, and it writes the
// shortest form that reads back alike: 12.0 gives "12", 2.5 gives "2.5". The buffer holds the
// longest such form of a double.
std::string num(double v) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}
// An outlined box inherits the 1.6 wide stroke, which reaches 0.8 beyond its edges; a filled one
// drops the stroke and ends exactly at its size. The same numbers therefore look larger outlined
// than filled.
std::string rect(double x, double y, double w, double h, bool filled = false, bool dashed = false) {
  return "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) + "\"" +
         (filled ? " fill=\"black\" stroke=\"none\"" : "") + (dashed ? " stroke-dasharray=\"2 2\"" : "") + "/>";
}
std::string line(double x1, double y1, double x2, double y2, bool dashed = false) {
  return "<path d=\"M" + num(x1) + " " + num(y1) + "L" + num(x2) + " " + num(y2) + "\"" +
         (dashed ? " stroke-dasharray=\"2 2\"" : "") + "/>";
}
std::string path(const std::string& d, bool filled = false) {
  return "<path d=\"" + d + "\"" + (filled ? " fill=\"black\" stroke=\"none\"" : "") + "/>";
}
std::string dot(double x, double y, double r = 1.8) {
  return "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"" + num(r) + "\" fill=\"black\" stroke=\"none\"/>";
}
std::string sheet(bool dashed = false) { return rect(4, 4, 16, 16, false, dashed); }
// An arrow head at (x, y) pointing along (dx, dy), a unit direction.
std::string head(double x, double y, double dx, double dy) {
  // (bx, by) lies 3 back from the tip, and the two barbs end 2.5 to either side of it, at right
  // angles to the direction. head(19, 17, 1, 0) runs from 16 19.5 over the tip at 19 17 to 16
  // 14.5.
  const double bx = x - dx * 3, by = y - dy * 3;
  return path("M" + num(bx - dy * 2.5) + " " + num(by + dx * 2.5) + "L" + num(x) + " " + num(y) + "L" +
              num(bx + dy * 2.5) + " " + num(by - dx * 2.5));
}
std::string arrow(double x1, double y1, double x2, double y2) {
  // Only the sign of each difference counts, so a level or upright arrow gets a unit direction,
  // and the same size of head, whatever its length.
  const double dx = x2 > x1 ? 1 : x2 < x1 ? -1 : 0, dy = y2 > y1 ? 1 : y2 < y1 ? -1 : 0;
  return line(x1, y1, x2, y2) + head(x2, y2, dx, dy);
}
std::string twoWay(double x1, double y1, double x2, double y2) {
  const double dx = x2 > x1 ? 1 : x2 < x1 ? -1 : 0, dy = y2 > y1 ? 1 : y2 < y1 ? -1 : 0;
  return line(x1, y1, x2, y2) + head(x2, y2, dx, dy) + head(x1, y1, -dx, -dy);
}

// Column 0..2 from the left, row 0..2 from the top.
enum Col { L, C, R };
// Both enumerations count from 0 and serve as indexes into kAt, so their order is part of the
// geometry: B is 2 and gives y = 17.
enum Row { T, M, B };

std::string anchor(Col c, Row r) { return sheet() + dot(kAt[c], kAt[r]); }
// at is an index into kAt for either direction: 0 is the left line when vertical, the top one when
// not.
std::string anchorLine(bool vertical, int at) {
  return sheet() + (vertical ? line(kAt[at], 6, kAt[at], 18) : line(6, kAt[at], 18, kAt[at]));
}
// The square is centred on its position: at L it spans 4.5 to 9.5 and so meets the sheet's
// outline, which covers 3.2 to 4.8.
std::string placed(Col c, Row r) { return sheet() + rect(kAt[c] - 2.5, kAt[r] - 2.5, 5, 5, true); }
// A letter other than the four edges, such as the table's 'C', gives the block in the middle.
std::string along(char edge) {
  switch (edge) {
    case 'L':
      return sheet() + rect(6, 6, 5, 12, true);
    case 'R':
      return sheet() + rect(13, 6, 5, 12, true);
    case 'T':
      return sheet() + rect(6, 6, 12, 5, true);
    case 'B':
      return sheet() + rect(6, 13, 12, 5, true);
    default:
      return sheet() + rect(8, 8, 8, 8, true);
  }
}
// Two pages, portrait or landscape, one above the other or side by side,
// each with a mark at its head; the second one turned when head to head.
std::string facing(bool wide, bool sideBySide, bool headToHead) {
  std::string out;
  if (sideBySide) {
    // Half a unit stays free on each side of the centre line x = 12: portrait pages span 4.5 to
    // 11.5 and 12.5 to 19.5. headToHead plays no part in this branch.
    const double w = wide ? 9 : 7, h = wide ? 7 : 12, y = 12 - h / 2;
    out += rect(12 - w - 0.5, y, w, h) + rect(12.5, y, w, h);
    out += path("M" + num(12 - w / 2 - 2) + " " + num(y + 2.5) + "h4", false) +
           path("M" + num(12.5 + w / 2 - 2) + " " + num(y + 2.5) + "h4");
    return out;
  }
  const double w = wide ? 14 : 9, h = wide ? 8 : 9.5, x = 12 - w / 2;
  out += rect(x, 12 - h - 0.5, w, h) + rect(x, 12.5, w, h);
  out += path("M10 " + num(12 - h + 2) + "h4");
  // Head to head puts the second mark 2 above the lower page's bottom edge (y = 20 in portrait),
  // otherwise it sits 2 below that page's top edge at 12.5.
  out += headToHead ? path("M10 " + num(12.5 + h - 2) + "h4") : path("M10 14.5h4");
  return out;
}
// The vertical path is the horizontal one with x and y swapped. The head's tip repeats the path's
// last point, so the two must change together.
std::string flowDirection(bool horizontal) {
  return horizontal ? path("M5 7H17L7 12H17L7 17H19") + head(19, 17, 1, 0)
                    : path("M7 5V17L12 7V17L17 7V19") + head(17, 19, 0, 1);
}
std::string flowStart(Col c, Row r, bool grid) {
  std::string out = sheet();
  if (grid) out += line(12, 4, 12, 20) + line(4, 12, 20, 12);
  // Anything but L counts as right and anything but T as bottom, so C and M have no place of their
  // own here.
  const double x = c == L ? 7 : 17, y = r == T ? 7 : 17;
  out += dot(x, y, 2);
  out += arrow(x, y, c == L ? 12.5 : 11.5, y);
  return out;
}
std::string distribution(char kind, bool black) {
  std::string out;
  if (kind == 'c') {
    for (double x : {4.0, 10.5, 17.0}) out += rect(x, 5, 3, 14, black);
  } else if (kind == 'r') {
    for (double y : {4.0, 10.5, 17.0}) out += rect(5, y, 14, 3, black);
  } else {
    for (double x : {5.0, 13.0})
      for (double y : {5.0, 13.0}) out += rect(x, y, 6, 6, black);
  }
  return out;
}
std::string interspace(char kind) {
  std::string out;
  if (kind != 'v') out += rect(3, 6, 5, 12) + rect(16, 6, 5, 12) + twoWay(9.5, 12, 14.5, 12);
  if (kind == 'v') out += rect(6, 3, 12, 5) + rect(6, 16, 12, 5) + twoWay(12, 9.5, 12, 14.5);
  // Kind 'b' has already passed the first test and holds the level drawing, so this line assigns
  // instead of adding; with += both would be drawn over each other.
  if (kind == 'b') out = rect(3, 3, 7, 7) + rect(14, 14, 7, 7) + twoWay(11.5, 11.5, 12.5, 12.5) + line(10, 14, 14, 10, true);
  return out;
}
// Colour bars of the sheet at its sides: 'h' left and right, 'v' top and bottom, 'n' none.
std::string location(char where, bool big, bool light) {
  // light means outlined strips in place of filled ones. With 'n' there are no strips, so light
  // shows as a dashed sheet, and the other 'n' gets a diagonal.
  std::string out = sheet(light && where == 'n');
  // The right and bottom strips start at 18 - t, so a thicker one grows inwards and its outer edge
  // stays at 18: 14 to 18 when big, 16 to 18 when not.
  const double t = big ? 4 : 2;
  if (where == 'h') out += rect(6, 6, t, 12, !light) + rect(18 - t, 6, t, 12, !light);
  if (where == 'v') out += rect(6, 6, 12, t, !light) + rect(6, 18 - t, 12, t, !light);
  if (where == 'n' && !light) out += line(6, 18, 18, 6);
  return out;
}
// y grows downwards, so north runs from 16 to 8. Another letter leaves the page without an arrow.
std::string orientate(char to) {
  std::string out = rect(6, 4, 12, 16);
  if (to == 'N') out += arrow(12, 16, 12, 8);
  if (to == 'S') out += arrow(12, 8, 12, 16);
  if (to == 'E') out += arrow(8, 12, 16, 12);
  if (to == 'W') out += arrow(16, 12, 8, 12);
  return out;
}
std::string pageboxes(bool none) {
  std::string out = rect(3, 3, 18, 18) + rect(6, 6, 12, 12, false, true) + rect(9, 9, 6, 6);
  if (none) out += line(3, 21, 21, 3);
  return out;
}
std::string rotate(bool left) {
  return left ? path("M18 14A6.5 6.5 0 1 1 13 6.2") + head(13, 6.2, 1, 0) + rect(9, 10, 5, 5)
              : path("M6 14A6.5 6.5 0 1 0 11 6.2") + head(11, 6.2, -1, 0) + rect(10, 10, 5, 5);
}
// Of the rear page only the right and bottom edges are drawn, 3 beyond those of the front page:
// boxes are not filled, so a full one would show through.
std::string sides(bool doubleSided) {
  return doubleSided ? rect(5, 3, 11, 15) + path("M19 7V21H8") + line(8, 7, 13, 7) + line(8, 10, 13, 10)
                     : rect(6, 3, 12, 18) + line(9, 7, 15, 7) + line(9, 10, 15, 10) + line(9, 13, 13, 13);
}

using Drawing = std::string (*)();
// In code point order, from 0xF101.
constexpr std::array<Drawing, 77> kDrawings = {
    [] { return anchor(C, B); },  // anchorCenterBottom
    [] { return anchor(C, M); },  // anchorCenterCenter
    [] { return anchor(C, T); },  // anchorCenterTop
    [] { return anchorLine(true, 1); },   // anchorHCenter
    [] { return anchorLine(true, 0); },   // anchorHLeft
    [] { return anchorLine(true, 2); },   // anchorHRight
    [] { return anchor(L, B); },  // anchorLeftBottom
    [] { return anchor(L, M); },  // anchorLeftCenter
    [] { return anchor(L, T); },  // anchorLeftTop
    [] { return anchor(R, B); },  // anchorRightBottom
    [] { return anchor(R, M); },  // anchorRightCenter
    [] { return anchor(R, T); },  // anchorRightTop
    [] { return anchorLine(false, 2); },  // anchorVBottom
    [] { return anchorLine(false, 1); },  // anchorVCenter
    [] { return anchorLine(false, 0); },  // anchorVTop
    [] { return rect(7, 7, 10, 10) + rect(3, 3, 18, 18, false, true); },  // bleed
    [] { return rect(6, 6, 12, 12) + line(3, 21, 21, 3); },               // cropmarksOff
    [] {  // cropmarksOn
      // Eight marks of length 3, two for each corner, in line with the box's edges at 7 and 17 but
      // ending 2 away from it (2 to 5 and 19 to 22).
      return rect(7, 7, 10, 10) + path("M2 7H5M7 2V5M19 7H22M17 2V5M2 17H5M7 19V22M19 17H22M17 19V22");
    },
    [] { return distribution('c', true); },   // distributionBlackColumns
    [] { return distribution('r', true); },   // distributionBlackRows
    [] { return distribution('g', true); },   // distributionBlack
    [] { return distribution('c', false); },  // distributionColumns
    [] { return distribution('r', false); },  // distributionRows
    [] { return distribution('g', false); },  // distribution
    [] { return facing(false, false, false); },  // facingHeadToFoot
    [] { return facing(false, false, true); },   // facingHeadToHead
    [] { return facing(false, true, false); },   // facingSideBySide
    [] { return facing(true, false, false); },   // facingWideHeadToFoot
    [] { return facing(true, false, true); },    // facingWideHeadToHead
    [] { return facing(true, true, false); },    // facingWideSideBySide
    [] { return flowDirection(true); },   // flowdirectionHorizontal
    [] { return flowDirection(false); },  // flowdirectionVertical
    [] { return flowStart(L, B, false); },  // flowstartBottomLeft
    [] { return flowStart(R, B, false); },  // flowstartBottomRight
    [] { return flowStart(L, B, true); },   // flowstartGridBottomLeft
    [] { return flowStart(R, B, true); },   // flowstartGridBottomRight
    [] { return flowStart(L, T, true); },   // flowstartGridTopLeft
    [] { return flowStart(R, T, true); },   // flowstartGridTopRight
    [] { return flowStart(L, T, false); },  // flowstartTopLeft
    [] { return flowStart(R, T, false); },  // flowstartTopRight
    [] { return along('B'); },      // impositionBottom
    [] { return placed(C, B); },    // impositionCenterBottom
    [] { return placed(C, M); },    // impositionCenterCenter
    [] { return placed(C, T); },    // impositionCenterTop
    [] { return along('C'); },      // impositionCenter
    [] { return placed(L, B); },    // impositionLeftBottom
    [] { return placed(L, M); },    // impositionLeftCenter
    [] { return placed(L, T); },    // impositionLeftTop
    [] { return along('L'); },      // impositionLeft
    [] { return placed(R, B); },    // impositionRightBottom
    [] { return placed(R, M); },    // impositionRightCenter
    [] { return placed(R, T); },    // impositionRightTop
    [] { return along('R'); },      // impositionRight
    [] { return along('T'); },      // impositionTop
    [] { return interspace('h'); },  // interspaceHorizontal
    [] { return interspace('v'); },  // interspaceVertical
    [] { return interspace('b'); },  // interspace
    [] { return location('h', true, false); },   // locationBigLeftRight
    [] { return location('v', true, false); },   // locationBigTopBottom
    [] { return location('h', false, false); },  // locationLeftRight
    [] { return location('h', false, true); },   // locationLightLeftRight
    [] { return location('n', false, true); },   // locationLightNone
    [] { return location('v', false, true); },   // locationLightTopBottom
    [] { return location('n', false, false); },  // locationNone
    [] { return location('v', false, false); },  // locationTopBottom
    [] { return orientate('E'); },  // orientateEast
    [] { return orientate('N'); },  // orientateNorth
    [] { return orientate('S'); },  // orientateSouth
    [] { return orientate('W'); },  // orientateWest
    [] { return pageboxes(true); },   // pageboxesNo
    [] { return pageboxes(false); },  // pageboxes
    [] { return rect(3, 6, 18, 12); },  // positionLandscape
    [] { return rect(6, 3, 12, 18); },  // positionPortrait
    [] { return rotate(true); },   // rotateLeft
    [] { return rotate(false); },  // rotateRight
    [] { return sides(true); },    // typeDoubleSided
    [] { return sides(false); },   // typeSingleSided
};

}  // namespace

std::string impositionIconSvg(char32_t codePoint) {
  // The distance from the first code point is the index: 0xF110 gives 15, bleed. The range spans
  // 77 points, the size of kDrawings, so bounds and table must change together; a list shorter
  // than the declared size still compiles and leaves null functions at its end. An entry put in
  // the middle shifts the code points of those after it.
  if (codePoint < kFirstImpositionIcon || codePoint > kLastImpositionIcon) return "";
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\" fill=\"none\" "
         "stroke=\"black\" stroke-width=\"1.6\" stroke-linecap=\"round\" stroke-linejoin=\"round\">" +
         kDrawings[codePoint - kFirstImpositionIcon]() + "</svg>";
}

}  // namespace tavrix
