// The element primitives of the PDF export: every element, with its
// subtree, as PDF tokens. Each primitive but the page places its element in
// a frame (T1, R, S, T2): translated to the element's centre in the parent's
// frame with the y axis flipped, rotated by the negated angle, scaled, and
// translated to the inner box's bottom-left corner. Lengths are millimetres
// times k points, rounded to six decimals where the tokens take them.

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/extensions/color_extension.h"
#include "core/extensions/number_extension.h"
#include "core/reactive/zq_provider.h"
#include "core/text/text.h"
#include "editor/lettrix/extensions/colour_book_lookup.h"
#include "editor/lettrix/extensions/lettrix_numbers.h"
#include "editor/lettrix/models/element_model.h"
#include "editor/lettrix/providers/lettrix_providers.h"
#include "editor/pdflib_tokens/pdflib_tokens.h"

namespace tavrix::lettrix {

using namespace pdflib;

namespace {

constexpr double k = kMillimetreToPoint;
// 3 mm of bleed, in points.
constexpr double kBleed = 8.503937007874017;

template <class T, class... A>
TokenPtr token(A&&... args) {
  // The result is the base pointer, ready for a Tokens list. Because the arguments pass through a
  // template pack, a braced list needs its type written out, as in StrokeArgs{...}.
  return std::make_unique<T>(std::forward<A>(args)...);
}


std::string colourName(const Color& c) {
  const std::string hex = ColorExtension::toHtmlHex(c);
  std::string name = hex2name(hex);
  // A colour that no book holds is named by its hex text.
  return name.empty() ? hex : name;
}

double colourAlpha(const Color& c) { return tp(c.a); }

// The cast goes by number, so StrokeCap and LineCap must list their members in the same order.
LineCap lineCapOf(StrokeCap cap) { return static_cast<LineCap>(static_cast<int>(cap)); }

bool isStroked(const ElementProperties& p) { return p.strokeWidth > 0; }
// Only the first fill colour counts; an empty list or a fully transparent first colour means no
// fill.
bool isFilled(const ElementProperties& p) { return !p.fillColors.empty() && p.fillColors.front().a > 0; }

// Width turns from millimetres into points, and the tint from 0 to 255 into 0 to 1: a strokeTint
// of 51 gives 0.2.
TokenPtr strokeOf(const ElementProperties& p, LineCap cap) {
  return token<Stroke>(StrokeArgs{.color = colourName(p.strokeColor),
                                  .weight = tp(p.strokeWidth * k),
                                  .alpha = colourAlpha(p.strokeColor),
                                  .linecap = cap,
                                  .tint = static_cast<double>(p.strokeTint) / 255});
}

// Call this only when isFilled holds, because front() on an empty fillColors is undefined. A
// missing tint counts as 1.0.
TokenPtr fillOf(const ElementProperties& p) {
  const double tint = p.fillTints.empty() ? 1.0 : static_cast<double>(p.fillTints.front()) / 255;
  return token<Fill>(colourAlpha(p.fillColors.front()), tint, colourName(p.fillColors.front()));
}

// Stroke and fill, where the element has them.
void addPaint(Tokens& out, const ElementProperties& p, LineCap cap) {
  // Callers add the shape after this, so the paint tokens stand ahead of the shape they apply to.
  if (isStroked(p)) out.push_back(strokeOf(p, cap));
  if (isFilled(p)) out.push_back(fillOf(p));
}

// Holds the inner size in unrounded millimetres; the methods return points, rounded once after the
// conversion. W and H are the full sides, X and Y the halves, which are also the centre seen from
// the bottom-left corner.
struct InnerBox {
  double iw, ih;
  double W() const { return tp(iw * k); }
  double H() const { return tp(ih * k); }
  double X() const { return tp(iw / 2 * k); }
  double Y() const { return tp(ih / 2 * k); }
};

// T1, R, S and T2 of the element's frame; inset shapes draw inside their stroke.
InnerBox frame(const ElementModel& element, bool inset, Tokens& out) {
  const auto& p = element.properties();
  // An inset box loses half the stroke width on each side, so a stroke centred on its edge ends at
  // the element's outer edge.
  const double s = inset ? p.strokeWidth : 0;
  const double iw = p.size.width - s, ih = p.size.height - s;
  const double ix = p.offset.dx + s / 2, iy = p.offset.dy + s / 2;
  const double parentHeight = element.parent() ? element.parent()->properties().size.height : 0;
  // An element of 40 by 20 at (10, 30) in a parent 100 high has cx = 10 + 20 = 30 and cy = 100 -
  // 50 + 10 = 60. With a stroke of 2 and inset, the box is 38 by 18 at (11, 31), and the centre is
  // still (30, 60).
  const double cx = ix + iw / 2, cy = parentHeight - (iy + ih) + ih / 2;
  out.push_back(token<Translate>(tp(cx * k), tp(cy * k)));
  out.push_back(token<Rotate>(-p.angle));
  out.push_back(token<Scale>(p.scale, p.scale));
  // This shift has to follow the rotation and the scale; put before them, the element would no
  // longer turn and grow about its centre.
  out.push_back(token<Translate>(-tp(iw / 2 * k), -tp(ih / 2 * k)));
  return {iw, ih};
}

Tokens childrenTokens(const ElementModel& element, BuildContext& context) {
  Tokens out;
  // Each child builds its own subtree through toPdflib, in list order; children whose type has no
  // PDF form are left out.
  for (const auto& child : element.children()) {
    if (auto t = child->toPdflib(context)) out.push_back(std::move(t));
  }
  return out;
}

// Wrapping a primitive in a Save keeps its frame from carrying over to the next sibling, whose own
// frame starts from the parent again.
TokenPtr saveOf(Tokens children) { return token<Save>(std::move(children)); }
TokenPtr contextOf(Tokens children) { return token<Strokefillcontext>(std::move(children)); }

// Rectangle, triangle and ellipse: the frame, then the shape with its paint;
// an element neither stroked nor filled keeps the frame alone, without its children.
TokenPtr paintedShape(const ElementModel& e, LineCap cap, const std::function<TokenPtr(const InnerBox&)>& shape) {
  const auto& p = e.properties();
  Tokens out;
  const auto box = frame(e, true, out);
  if (!isStroked(p) && !isFilled(p)) return saveOf(std::move(out));
  Tokens paint;
  addPaint(paint, p, cap);
  // The callback runs only for a painted element, and it is what brings in the children.
  paint.push_back(shape(box));
  out.push_back(contextOf(std::move(paint)));
  return saveOf(std::move(out));
}

TokenPtr pdflibRectangle(const ElementModel& e, BuildContext& context) {
  // The lambda may hold references to e and context because paintedShape calls it before
  // returning.
  return paintedShape(e, LineCap::butt, [&](const InnerBox& box) {
    return token<Rectangle>(RectangleArgs{.urx = box.W(), .ury = box.H(), .radius = tp(e.properties().radius * k),
                                          .children = childrenTokens(e, context)});
  });
}

TokenPtr pdflibTriangle(const ElementModel& e, BuildContext& context) {
  return paintedShape(e, LineCap::butt, [&](const InnerBox& box) {
    return token<Triangle>(box.X(), box.H(), box.W(), childrenTokens(e, context));
  });
}

TokenPtr pdflibEllipse(const ElementModel& e, BuildContext& context) {
  return paintedShape(e, lineCapOf(e.properties().strokeCap), [&](const InnerBox& box) {
    // The half sides serve twice, as the centre and as the radii, since the frame's origin is the
    // box's bottom-left corner.
    return token<Ellipse>(box.X(), box.Y(), box.X(), box.Y(), false, childrenTokens(e, context));
  });
}

// The children go into each arc that is drawn, as the circle has always been exported.
TokenPtr pdflibCircle(const ElementModel& e, BuildContext& context) {
  const auto& p = e.properties();
  Tokens out;
  const auto box = frame(e, true, out);
  const double s = p.strokeWidth;
  // Stroke and fill get separate contexts because their arcs have different radii.
  if (isStroked(p)) {
    Tokens paint;
    paint.push_back(strokeOf(p, lineCapOf(p.strokeCap)));
    // The shorter half side is the radius, so the circle fits a box that is not square. The angles
    // are negated to suit the flipped y axis.
    paint.push_back(token<Arc>(box.X(), box.Y(), tp(std::min(box.iw / 2, box.ih / 2) * k), -p.startAngle, -p.endAngle,
                               false, childrenTokens(e, context)));
    out.push_back(contextOf(std::move(paint)));
  }
  if (isFilled(p)) {
    Tokens paint;
    paint.push_back(fillOf(p));
    // The fill stops at the inner edge of the stroke. For a size of 40 by 40 and a stroke of 2,
    // the stroke's arc has radius 19 and covers 18 to 20, and the fill has radius (40 - 4) / 2 =
    // 18.
    const double radius = std::min((p.size.width - 2 * s) / 2, (p.size.height - 2 * s) / 2);
    paint.push_back(token<Arc>(box.X(), box.Y(), tp(radius * k), -p.startAngle, -p.endAngle, true,
                               childrenTokens(e, context)));
    out.push_back(contextOf(std::move(paint)));
  }
  return saveOf(std::move(out));
}

TokenPtr pdflibLine(const ElementModel& e) {
  const auto& p = e.properties();
  Tokens out;
  // Lines are not inset: they run over the full size of the element, whatever the stroke width.
  frame(e, false, out);
  if (!isStroked(p) && !isFilled(p)) return saveOf(std::move(out));
  const double Wf = tp(p.size.width * k), Hf = tp(p.size.height * k);
  const double Xf = tp(p.size.width / 2 * k), Yf = tp(p.size.height / 2 * k);
  Tokens paint;
  if (isStroked(p)) paint.push_back(strokeOf(p, lineCapOf(p.strokeCap)));
  // The y axis points up here, so north_east rises from the bottom-left corner and south_east
  // falls from the top-left one. The north and east lines pass through the middle of the box.
  switch (p.lineMode) {
    case LineMode::north: paint.push_back(token<Line>(Xf, 0.0, Xf, Hf)); break;
    case LineMode::north_east: paint.push_back(token<Line>(0.0, 0.0, Wf, Hf)); break;
    case LineMode::east: paint.push_back(token<Line>(0.0, Yf, Wf, Yf)); break;
    case LineMode::south_east: paint.push_back(token<Line>(0.0, Hf, Wf, 0.0)); break;
  }
  out.push_back(contextOf(std::move(paint)));
  return saveOf(std::move(out));
}

TokenPtr pdflibPlaceholder(const ElementModel& e, BuildContext& context) {
  const auto& p = e.properties();
  Tokens out;
  const auto box = frame(e, true, out);
  const double Wf = tp(p.size.width * k), Hf = tp(p.size.height * k);
  Tokens paint;
  // The outline and the diagonals have a fixed colour and weight, so they show even on an element
  // without a stroke. The element's own stroke width still narrows the box through frame.
  paint.push_back(token<Stroke>(StrokeArgs{.color = colourName(Color::rgb(0x000000)), .weight = 0.566929}));
  if (isFilled(p)) paint.push_back(fillOf(p));
  paint.push_back(token<Rectangle>(RectangleArgs{.urx = box.W(), .ury = box.H(), .children = childrenTokens(e, context)}));
  paint.push_back(token<Line>(0.0, 0.0, Wf, Hf));
  paint.push_back(token<Line>(Wf, 0.0, 0.0, Hf));
  out.push_back(contextOf(std::move(paint)));
  return saveOf(std::move(out));
}

TokenPtr pdflibGroup(const ElementModel& e, BuildContext& context) {
  Tokens out;
  frame(e, false, out);
  // Children sit directly in the group's frame and so move, turn and scale with it. The group's
  // own stroke and fill are not drawn.
  for (auto& child : childrenTokens(e, context)) out.push_back(std::move(child));
  return saveOf(std::move(out));
}

// ---- Page ----

struct BoxRect {
  double left, top, right, bottom;
};

std::string boxText(const BoxRect& r) {
  std::string out;
  // The order is left, top, right, bottom, which puts the lower-left corner first. The media box
  // of a page of 100 by 100 mm reads "0.0 0.0 340.15748 340.15748". A value that is no real throws
  // and ends the export.
  for (double v : {r.left, r.top, r.right, r.bottom}) {
    if (!out.empty()) out += ' ';
    appendPdflibReal(out, tp(v), "a page box");
  }
  return out;
}

TokenPtr pdflibPage(const ElementModel& e, BuildContext& context) {
  const auto& p = e.properties();
  const double w = p.size.width, h = p.size.height;
  // The sheet is 10 mm larger than the page on each side. Along a side of 100 mm, M runs from 0 to
  // 120 mm, T from 10 to 110 and B from 7 to 113.
  const BoxRect M{0, 0, (w + 20) * k, (h + 20) * k};
  const BoxRect T{10 * k, 10 * k, w * k + 10 * k, h * k + 10 * k};
  const BoxRect B{T.left - kBleed, T.top - kBleed, T.right + kBleed, T.bottom + kBleed};
  const double BW = tp(B.right - B.left), BH = tp(B.bottom - B.top);

  Tokens content;
  // This is 7 mm in points, the corner of the bleed box: 10 mm of margin less 3 mm of bleed.
  content.push_back(token<Translate>(19.84252, 19.84252));
  if (isFilled(p)) {
    Tokens paint;
    paint.push_back(fillOf(p));
    // The background covers the whole bleed box, so its colour runs on past the trim edge.
    paint.push_back(token<Rectangle>(RectangleArgs{.urx = BW, .ury = BH}));
    content.push_back(contextOf(std::move(paint)));
  }
  // The clip comes after the background and before the children, which are thereby cut off at the
  // bleed edge.
  content.push_back(token<Rectangle>(RectangleArgs{.urx = BW, .ury = BH, .clip = true}));
  // Another 3 mm lead to the corner of the trim box, from which the children's frames are
  // measured.
  content.push_back(token<Translate>(8.503937, 8.503937));
  for (auto& child : childrenTokens(e, context)) content.push_back(std::move(child));

  Tokens marks;
  marks.push_back(token<Stroke>(StrokeArgs{.color = "black", .weight = 0.283465}));
  // Two marks per corner, each in line with a trim edge and running from the sheet's edge to the
  // bleed box. They are 7 mm long and never enter the bleed: the first goes from x = 0 to 7 mm at
  // the height T.bottom.
  const double lines[8][4] = {
      {M.left, T.bottom, B.left, T.bottom}, {T.left, M.bottom, T.left, B.bottom},
      {B.right, T.bottom, M.right, T.bottom}, {T.right, M.bottom, T.right, B.bottom},
      {M.left, T.top, B.left, T.top}, {T.left, M.top, T.left, B.top},
      {B.right, T.top, M.right, T.top}, {T.right, M.top, T.right, B.top}};
  for (const auto& l : lines) marks.push_back(token<Line>(tp(l[0]), tp(l[1]), tp(l[2]), tp(l[3])));

  Tokens cut;
  cut.push_back(token<Graphicsstate>());
  cut.push_back(token<Stroke>(StrokeArgs{.color = "cmyk(0,1,0,0)", .weight = 0.283465}));
  // These outlines use the same T and B as the page boxes below, so the drawn contour and the
  // declared boxes agree.
  cut.push_back(token<Rectangle>(RectangleArgs{.llx = tp(T.left), .lly = tp(T.bottom), .urx = tp(T.right),
                                               .ury = tp(T.top), .comment = std::string("trimbox")}));
  cut.push_back(token<Rectangle>(RectangleArgs{.llx = tp(B.left), .lly = tp(B.bottom), .urx = tp(B.right),
                                               .ury = tp(B.top), .comment = std::string("bleedbox")}));

  // The marks and the cut contour follow the content in layers of their own, so each can be shown
  // or hidden without the page picture.
  Tokens layers;
  Tokens pagina;
  pagina.push_back(saveOf(std::move(content)));
  layers.push_back(token<Layer>("Pagina", std::move(pagina)));
  Tokens registerMarks;
  Tokens registerSave;
  registerSave.push_back(contextOf(std::move(marks)));
  registerMarks.push_back(saveOf(std::move(registerSave)));
  layers.push_back(token<Layer>("Register", std::move(registerMarks)));
  Tokens cutContour;
  cutContour.push_back(contextOf(std::move(cut)));
  layers.push_back(token<Layer>("Snij-file", std::move(cutContour)));

  return token<Page>(PageArgs{.width = tp(M.right - M.left),
                              .height = tp(M.bottom - M.top),
                              .options = "topdown=false",
                              .mediabox = boxText(M),
                              .trimbox = boxText(T),
                              .bleedbox = boxText(B),
                              .children = std::move(layers)});
}

// ---- Text ----

std::string alignmentOption(const ElementProperties& p) { return "alignment=" + std::string(name(p.textAlign)); }

// The options of the first option list whose content begins with "save".
std::string defaultTextFormatting(const ElementProperties& p, char16_t b) {
  if (p.textPdflib.empty()) return "";
  // The search works on a UTF-16 copy because the opening character is a char16_t; the element's
  // own text stays unchanged.
  std::u16string item = text::toUtf16(p.textPdflib.front());
  // Each pass looks at the first option list and erases it if it does not begin with "save". From
  // "<fontsize=9><save leading=12>Hi" the first pass removes "<fontsize=9>" and the second returns
  // "leading=12". An erased list takes at least two characters with it, so the loop ends.
  for (;;) {
    const auto open = item.find(b);
    if (open == std::u16string::npos || item.find(u'>') == std::u16string::npos) return "";
    const auto close = item.find(u'>', open + 1);
    // A list that is never closed reaches to the end of the text.
    const std::u16string content = item.substr(open + 1, close == std::u16string::npos ? std::u16string::npos : close - open - 1);
    if (content.rfind(u"save", 0) == 0) return text::trim(text::toUtf8(content.substr(4)));
    if (close == std::u16string::npos) return "";
    item.erase(open, close - open + 1);
  }
}

TokenPtr pdflibText(const ElementModel& e, BuildContext& context) {
  const auto& p = e.properties();
  const double s = p.strokeWidth, sp = p.spacing;
  Tokens out;
  const auto box = frame(e, true, out);
  // Stroke and spacing are taken off on both sides: a width of 100 with a stroke of 1 and a
  // spacing of 2 leaves 94 mm.
  const double tbw = tp((p.size.width - 2 * s - 2 * sp) * k), tbh = tp((p.size.height - 2 * s - 2 * sp) * k);
  // The last text offset in points, or 0 when there are none; it sets the height of the text flow.
  const double c = p.textOffsetsY.empty() ? 0 : tp(p.textOffsetsY.back() * k);
  // The first character of the first piece opens the option lists, and the text options pass it on
  // as begoptlistchar. Without text it is '<', written as 0x3c.
  char16_t b = u'<';
  if (!p.textPdflib.empty() && !p.textPdflib.front().empty()) b = text::toUtf16(p.textPdflib.front()).front();
  char hex[8];
  std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(b));
  // The alignment is the TextAlign name itself, so a change to that name table also changes the
  // PDF options.
  const std::string textoptions = std::string("begoptlistchar=0x") + hex + " maxspacing=5000 fixedleading=true " +
                                  alignmentOption(p) + " " + defaultTextFormatting(p, b);
  // The flow starts out against the top of the box. With tbh 100 and c 40 it spans the heights 60
  // to 100; middle shifts it by -30 to 30 to 70, and bottom by -60 to 0 to 40.
  double d = 0;
  if (p.verticalAlignment == VerticalAlignment::middle) d = -(tbh - c) / 2;
  if (p.verticalAlignment == VerticalAlignment::bottom) d = -(tbh - c);
  if (isStroked(p) || isFilled(p)) {
    Tokens paint;
    addPaint(paint, p, LineCap::butt);
    paint.push_back(token<Rectangle>(RectangleArgs{.urx = box.W(), .ury = box.H(), .radius = tp(p.radius * k),
                                                   .children = childrenTokens(e, context)}));
    out.push_back(contextOf(std::move(paint)));
  }
  // The inner box already begins half a stroke inside the element, so the other half plus the
  // spacing brings the text to s + sp from the outer edge. d is in points already and must not be
  // multiplied by k.
  out.push_back(token<Translate>(tp((s / 2 + sp) * k), tp((s / 2 + sp) * k + d)));
  Tokens pieces;
  for (const auto& line : p.textPdflib) pieces.push_back(token<Cdata>(line));
  out.push_back(token<Textflow>(tbh - c, tp(tbw - kBleed), tp(tbh), textoptions,
                                "showborder=false firstlinedist=xheight lastlinedist=0.0 verticalalign=bottom",
                                std::move(pieces)));
  return saveOf(std::move(out));
}

// ---- Image ----

std::string imageOptions(const ElementProperties& p, double ibw, double ibh, double psw, double psh) {
  // This guards the divisions by the picture's size and by imageScale below; such a picture gets
  // no options.
  if (psw == 0 || psh == 0 || p.imageScale <= 0) return "";
  const std::string P = "showborder=false position={center} ";
  // The proportions of box and picture are compared after rounding, so that a tiny difference does
  // not switch the fitting method.
  const double a = DoubleExtension::toPrecisionV1(ibw / ibh, 2), b = DoubleExtension::toPrecisionV1(psw / psh, 2);
  auto boxsize = [&](double factor) {
    return P + "boxsize={" + pdflibRealText(ibw * factor, "an image box") + " " +
           pdflibRealText(ibh * factor, "an image box") + "} fitmethod=slice";
  };
  std::string options;
  switch (p.imageFit) {
    case ImageFit::fill: options = P + "fitmethod=entire"; break;
    case ImageFit::contain: options = P + "fitmethod=auto"; break;
    case ImageFit::cover: options = P + "fitmethod=slice"; break;
    // A box that is wider in proportion than the picture needs slicing to be filled across. A box
    // of 200 by 100 points and a picture of 100 by 100 give a factor of 2 and "boxsize={400.0
    // 200.0}".
    case ImageFit::fitWidth: options = a > b ? boxsize(ibw / psw) : P + "fitmethod=auto"; break;
    // The mirrored case: slicing applies when the box is narrower in proportion, with the factor
    // taken from the heights.
    case ImageFit::fitHeight: options = a < b ? boxsize(ibh / psh) : P + "fitmethod=auto"; break;
    case ImageFit::none: {
      // The clip is measured in the unscaled picture from its bottom edge, while imageOffset
      // counts from the top. With a scale of 2, a box of 200 by 100, a picture 300 high and no
      // offset, q is 0.5 and the clip is "0.0 250.0 100.0 300.0", the picture's top-left part.
      const double q = 1 / p.imageScale;
      const double x1 = p.imageOffset.dx * k, y1 = psh - ibh * q - p.imageOffset.dy * k;
      options = "matchbox={clipping={" + pdflibRealText(x1, "an image clip") + " " + pdflibRealText(y1, "an image clip") +
                " " + pdflibRealText(ibw * q + x1, "an image clip") + " " + pdflibRealText(ibh * q + y1, "an image clip") +
                "}}";
      break;
    }
    case ImageFit::scaleDown: options = P + "fitmethod=auto"; break;
  }
  return text::trim(options);
}

TokenPtr pdflibImage(const ElementModel& e, BuildContext& context) {
  auto& provider = ZQProvider<LettrixImageProvider>::of(context);
  const auto& p = e.properties();
  const double s = p.strokeWidth, sp = p.spacing;
  Tokens out;
  const auto box = frame(e, true, out);
  // The spacing is not yet taken off here; the placement and the round clip subtract it
  // themselves, while the fitting options use this larger box.
  const double ibw = tp((p.size.width - 2 * s) * k), ibh = tp((p.size.height - 2 * s) * k);
  const double psw = tp(p.imageSize.width * k), psh = tp(p.imageSize.height * k);
  const bool round = p.imageClipMode == ImageClipMode::round;
  // The children belong to the background shape, so they are exported only when the image has a
  // stroke or a fill.
  if (isStroked(p) || isFilled(p)) {
    Tokens paint;
    addPaint(paint, p, round ? lineCapOf(p.strokeCap) : LineCap::butt);
    if (round) {
      paint.push_back(token<Ellipse>(box.X(), box.Y(), box.X(), box.Y(), false, childrenTokens(e, context)));
    } else {
      paint.push_back(token<Rectangle>(RectangleArgs{.urx = box.W(), .ury = box.H(), .radius = tp(p.radius * k),
                                                     .children = childrenTokens(e, context)}));
    }
    out.push_back(contextOf(std::move(paint)));
  }
  // Half the stroke plus the spacing, counted from the inner box, as for text.
  const double place = tp((s / 2 + sp) * k);
  PlacementArgs placement{.filename = provider.exportReference(e),
                          .x = place,
                          .y = place,
                          .width = ibw - 2 * sp * k,
                          .height = ibh - 2 * sp * k,
                          .alpha = static_cast<double>(p.imageAlpha) / 255,
                          .scale = p.imageScale,
                          .options = imageOptions(p, ibw, ibh, psw, psh)};
  // pageIndex counts from 0 and the token's page from 1. Only one branch runs, so placement is
  // moved once.
  TokenPtr picture = p.imageIsPdf ? token<Pdf>(std::move(placement), p.pageIndex + 1, p.useTrimbox ? "trim" : "")
                                  : token<Image>(std::move(placement));
  if (round) {
    Tokens clip;
    // The ellipse must come before the picture it clips, and the Save around both ends the clip
    // with the picture. Its radii are the half sides of the picture area without the spacing.
    clip.push_back(token<Ellipse>(box.X(), box.Y(), tp((ibw - 2 * sp * k) / 2), tp((ibh - 2 * sp * k) / 2), true, Tokens{}));
    clip.push_back(std::move(picture));
    out.push_back(saveOf(std::move(clip)));
  } else {
    out.push_back(std::move(picture));
  }
  return saveOf(std::move(out));
}

}  // namespace

// Chooses the primitive by type. The primitives reach their children through childrenTokens, which
// calls this again for each child, so one call exports a whole subtree.
std::unique_ptr<IToken> ElementModel::toPdflib(BuildContext& context) const {
  switch (type()) {
    case ElementType::circle: return pdflibCircle(*this, context);
    case ElementType::ellipse: return pdflibEllipse(*this, context);
    case ElementType::group: return pdflibGroup(*this, context);
    case ElementType::image: return pdflibImage(*this, context);
    case ElementType::line: return pdflibLine(*this);
    case ElementType::page: return pdflibPage(*this, context);
    case ElementType::placeholder: return pdflibPlaceholder(*this, context);
    case ElementType::rectangle: return pdflibRectangle(*this, context);
    case ElementType::text: return pdflibText(*this, context);
    case ElementType::triangle: return pdflibTriangle(*this, context);
    case ElementType::container:
    case ElementType::grid:
    case ElementType::none:
    // These types have no PDF form, and their children are not visited either; callers must check
    // for null.
    case ElementType::lettrix: return nullptr;
  }
  // Reached only by a value outside the enumeration. Having no default case lets the compiler warn
  // when a new type is not handled.
  return nullptr;
}

}  // namespace tavrix::lettrix
