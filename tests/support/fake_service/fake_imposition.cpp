/*
 * Turns a template definition, given as JSON text with lengths in millimetres, into one SVG
 * string. Settings that are missing or of another type take a default, so a drawing comes out even
 * when the text is not JSON. The small readers fetch settings, the formatters build single
 * elements, and drawImposition appends these in painting order, so later ones cover earlier ones.
 * The createSvg handler only passes the call's arguments on. giveImpositionTemplate works at the
 * other end and stores a definition in the metadata rows of a file record. Nothing is kept between
 * drawings.
 */
#include "tests/support/fake_service/fake_imposition.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace tavrix::fake {

namespace {

// Only a JSON number counts: a quoted "3" is treated like a missing key and gives the fallback.
double number(const Json& definition, const char* key, double fallback) {
  const auto it = definition.find(key);
  return it != definition.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string text(const Json& definition, const char* key, const std::string& fallback) {
  const auto it = definition.find(key);
  return it != definition.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool flag(const Json& definition, const char* key, bool fallback) {
  const auto it = definition.find(key);
  return it != definition.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string fixed(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string out = buffer;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

std::string rect(double x, double y, double w, double h, const std::string& style) {
  return "<rect x=\"" + fixed(x) + "\" y=\"" + fixed(y) + "\" width=\"" + fixed(w) + "\" height=\"" + fixed(h) +
         "\" style=\"" + style + "\"/>";
}

std::string line(double x1, double y1, double x2, double y2, const std::string& style) {
  return "<line x1=\"" + fixed(x1) + "\" y1=\"" + fixed(y1) + "\" x2=\"" + fixed(x2) + "\" y2=\"" + fixed(y2) +
         "\" style=\"" + style + "\"/>";
}

// Centres the text on the point in both directions. The content goes in as markup, which lets the
// arrow entities through, and extra lands inside the opening tag, so it has to bring its own
// leading space.
std::string label(double x, double y, double size, const std::string& content, const std::string& extra = "") {
  return "<text x=\"" + fixed(x) + "\" y=\"" + fixed(y) + "\" font-size=\"" + fixed(size) +
         "\" text-anchor=\"middle\" dominant-baseline=\"middle\" style=\"fill:#37474f;font-family:sans-serif\"" +
         extra + ">" + content + "</text>";
}

// The place of the n-th page of the flow on a grid of columns by rows.
std::pair<int, int> cellOf(int n, int columns, int rows, const std::string& start, bool vertical) {
  // Horizontal flow fills a row before it moves down, vertical flow a column before it moves
  // right. With 3 columns and 2 rows, n = 4 lands in column 1, row 1 horizontally, but in column
  // 2, row 0 vertically.
  int c = vertical ? n / rows : n % columns;
  int r = vertical ? n % rows : n / columns;
  // The start corner mirrors each axis on its own: in that grid, column 1, row 1 becomes column 1,
  // row 0 from "bottom-left". An unknown corner name leaves the top-left order.
  if (start == "top-right" || start == "bottom-right") c = columns - 1 - c;
  if (start == "bottom-left" || start == "bottom-right") r = rows - 1 - r;
  return {c, r};
}

}  // namespace

std::string drawImposition(const std::string& templateDefinition, bool showDebugInfo, bool showDimensions,
                           bool showPageBoxes) {
  // With exceptions switched off, bad text yields a discarded value. That is no object either, so
  // it ends up as an empty definition made of defaults.
  Json d = Json::parse(templateDefinition, nullptr, false);
  if (!d.is_object()) d = Json::object();
  double sheetW = std::max(1.0, number(d, "sheet-width", 210));
  double sheetH = std::max(1.0, number(d, "sheet-height", 297));
  const double pageW = std::max(1.0, number(d, "page-width", 105));
  const double pageH = std::max(1.0, number(d, "page-height", 148));
  // A fraction is cut off before the clamp, so 2.9 gives 2 columns. The limits ensure at least one
  // page and at most 64 by 64.
  const int columns = std::clamp(static_cast<int>(number(d, "columns", 1)), 1, 64);
  const int rows = std::clamp(static_cast<int>(number(d, "rows", 1)), 1, 64);
  const double bleed = std::max(0.0, number(d, "bleed", 3));
  // The interspaces are read as strings, so a JSON number here falls back to "0". Text without a
  // leading number also gives 0.
  const double gapX = std::max(0.0, std::atof(text(d, "horizontal-interspace", "0").c_str()));
  const double gapY = std::max(0.0, std::atof(text(d, "vertical-interspace", "0").c_str()));
  const bool doubleSided = text(d, "imposition-type", "single-sided") == "double-sided";
  const std::string start = text(d, "flow-start", "top-left");
  const bool vertical = text(d, "flow-direction", "horizontal") == "vertical";
  const std::string orientation = text(d, "fitbox-orientation", "north");
  const std::string vAnchor = text(d, "vertical-anchor", "center");

  // A cell is the page plus bleed on both sides, and gutters lie only between cells. A 74 by 105
  // page with bleed 3 makes a cell of 80 by 111, and a 2 by 2 grid with gutters of 4 a block of
  // 164 by 226.
  const double cellW = pageW + 2 * bleed;
  const double cellH = pageH + 2 * bleed;
  const double blockW = columns * cellW + (columns - 1) * gapX;
  const double blockH = rows * cellH + (rows - 1) * gapY;
  const double margin = 20;
  // On a 210 by 297 sheet that block starts at 20 + 46 / 2 = 43 from the left and 20 + 71 / 2 =
  // 55.5 from the top, or at 91 when anchored to the bottom. A block larger than the sheet gives a
  // negative difference and spills over the edge; it is not scaled down.
  const double left = margin + (sheetW - blockW) / 2;
  const double top = margin + (vAnchor == "bottom" ? sheetH - blockH : (sheetH - blockH) / 2);
  const double totalW = sheetW + 2 * margin;
  const double totalH = sheetH + 2 * margin;

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"svg2\" class=\"ZQSvgComponent\" width=\"" +
                    fixed(totalW) + "\" height=\"" + fixed(totalH) + "\" viewBox=\"0 0 " + fixed(totalW) + " " +
                    fixed(totalH) + "\">";
  svg += rect(0, 0, totalW, totalH, "fill:#eceff1");
  svg += rect(margin, margin, sheetW, sheetH, "fill:#ffffff;stroke:#455a64;stroke-width:0.6");
  const double font = std::clamp(std::min(pageW, pageH) / 4, 4.0, 40.0);
  const char* arrow = orientation == "east" ? "&#8594;" : orientation == "south" ? "&#8595;"
                      : orientation == "west" ? "&#8592;" : "&#8593;";
  for (int n = 0; n < columns * rows; ++n) {
    const auto [c, r] = cellOf(n, columns, rows, start, vertical);
    const double x = left + c * (cellW + gapX);
    const double y = top + r * (cellH + gapY);
    // The bleed covers the whole cell and has to come first: the page drawn over it leaves only a
    // rim as wide as the bleed.
    if (bleed > 0) svg += rect(x, y, cellW, cellH, "fill:#ffcdd2;stroke:none");
    svg += rect(x + bleed, y + bleed, pageW, pageH, "fill:#e3f2fd;stroke:#1565c0;stroke-width:0.5");
    const double cx = x + cellW / 2;
    const double cy = y + cellH / 2;
    svg += label(cx, cy - font * 0.4, font, std::to_string(n + 1) + (doubleSided ? "/" + std::to_string(n + 1) + "b" : ""));
    svg += label(cx, cy + font * 0.7, font * 0.8, arrow);
    if (showPageBoxes) {
      svg += rect(x + bleed + 5, y + bleed + 5, pageW - 10, pageH - 10,
                  "fill:none;stroke:#2e7d32;stroke-width:0.4;stroke-dasharray:2,1");
    }
    if (flag(d, "cropmarks-add", true)) {
      const double length = std::max(0.5, number(d, "cropmarks-length", 3));
      const std::string style = "stroke:#000000;stroke-width:" + fixed(std::max(0.1, number(d, "cropmarks-width", 0.2)));
      // Marks line up with the page's edges but start at the cell's edge, outside the bleed, and
      // run away from the page into the gutter or the sheet's border.
      for (double px : {x + bleed, x + bleed + pageW}) {
        svg += line(px, y - length, px, y, style);
        svg += line(px, y + cellH, px, y + cellH + length, style);
      }
      for (double py : {y + bleed, y + bleed + pageH}) {
        svg += line(x - length, py, x, py, style);
        svg += line(x + cellW, py, x + cellW + length, py, style);
      }
    }
  }
  if (flag(d, "sluglines-add", true)) {
    const std::string style = "fill:#78909c";
    // Any other location counts as "top-bottom". The bars are 3 wide, lie 2 inside the sheet's
    // edge and stop 10 short of each end.
    if (text(d, "sluglines-location", "top-bottom") == "left-right") {
      svg += rect(margin + 2, margin + 10, 3, sheetH - 20, style);
      svg += rect(margin + sheetW - 5, margin + 10, 3, sheetH - 20, style);
    } else {
      svg += rect(margin + 10, margin + 2, sheetW - 20, 3, style);
      svg += rect(margin + 10, margin + sheetH - 5, sheetW - 20, 3, style);
    }
  }
  if (showDimensions) {
    svg += label(margin + sheetW / 2, margin / 2, 8, fixed(sheetW) + " mm");
    // The label is turned about its own centre, so it stays in the middle of the left margin and
    // reads upwards.
    svg += label(margin / 2, margin + sheetH / 2, 8, fixed(sheetH) + " mm",
                 " transform=\"rotate(-90 " + fixed(margin / 2) + " " + fixed(margin + sheetH / 2) + ")\"");
  }
  if (showDebugInfo) {
    svg += label(totalW / 2, totalH - margin / 2, 6,
                 std::to_string(columns) + "x" + std::to_string(rows) + " " + start + (vertical ? " vertical" : " horizontal"));
  }
  return svg + "</svg>";
}

void handleImpositionDrawing(FakeService& service) {
  service.handle("tavrixImpositionGenerator", "createSvg", [](const CallRequest& r) -> Json {
    r.requireUser();
    // An argument that is missing or no boolean means off, whereas crop marks and slug lines in
    // the definition are on by default.
    const auto flagArgument = [&r](const char* name) {
      const auto it = r.arguments.find(name);
      return it != r.arguments.end() && it->is_boolean() && it->get<bool>();
    };
    return drawImposition(r.textArgument("templateDefinition"), flagArgument("showDebugInfo"),
                          flagArgument("showDimensions"), flagArgument("showPageBoxes"));
  });
}

}  // namespace tavrix::fake

namespace tavrix::fake {

void giveImpositionTemplate(Json& file) {
  const std::int64_t id = file.value("id", std::int64_t{0});
  // The interspaces have to be strings here, because drawImposition would take numbers as 0. Keys
  // left out, such as the flow and the anchor, use its defaults.
  const Json definition = {{"bleed", 3},          {"columns", 2},         {"rows", 2},
                           {"sheet-width", 210},  {"sheet-height", 297},  {"page-width", 74},
                           {"page-height", 105.0}, {"horizontal-interspace", "4"}, {"vertical-interspace", "4"}};
  Json rows = Json::array();
  for (const auto& [key, value] : {std::pair<const char*, std::string>{"_templateDefinition", definition.dump()},
                                   {"_filenameComposer", "{}"}}) {
    rows.push_back(Json{{"customerId", file.value("customerId", Json(0))},
                        {"belongsToId", id},
                        {"key", key},
                        {"value", value},
                        {"type", "String"}});
  }
  // Replaces whatever metadata the record had; rows are not merged.
  file["metadata"] = std::move(rows);
}

}  // namespace tavrix::fake
