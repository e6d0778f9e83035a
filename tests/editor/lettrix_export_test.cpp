// The PDF export: the token tree's JSON forms, the element primitives, the
// page boxes and the document's fonts and colours.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/types/not_implemented_exception.h"
#include "editor/pdflib_tokens/pdflib_tokens.h"
#include "tests/editor/lettrix_fixture.h"

namespace tavrix::lettrix {
namespace {

using namespace pdflib;
using testing::Canvas;
using Json = nlohmann::ordered_json;

// Json is ordered_json, so parsing keeps the keys in the order the token wrote them. With plain
// nlohmann::json they would come back sorted by name, and the key-order checks below would mean
// nothing.
Json json(const IToken& token) { return Json::parse(token.toJson()); }

std::vector<std::string> keys(const Json& object) {
  std::vector<std::string> out;
  for (const auto& [k, v] : object.items()) out.push_back(k);
  return out;
}

// The page is A4 in millimetres. pageExtra lands straight after the size object, so a non-empty
// value has to begin with its own comma. Several children are joined with commas by the caller; an
// empty string gives an empty children array.
std::string onePage(const std::string& children, const std::string& pageExtra = "") {
  return R"({"type":"lettrix","children":[{"type":"page","id":"p","size":{"width":210,"height":297})" + pageExtra +
         R"(,"children":[)" + children + "]}]}";
}

// The tokens of the first element on the first page.
Json elementTokens(Canvas& canvas) {
  // The empty second argument names no font files. The path is by position: the page is the
  // document's child 5, and inside the page's first branch the element comes at 4, after the white
  // background (1) and the clip rectangle (2). A token added before either place shifts these
  // indices and the tests that use them.
  const auto tree = json(*canvas.model.toPdflib(canvas.context(), {}));
  const auto& page = tree["children"][0]["children"][5];
  // The result is a copy, because Json is returned by value; page only refers into the local tree,
  // which ends with this call.
  return page["children"][0]["children"][0]["children"][4];
}

TEST(PdfTokens, JsonFormsAndKeyOrder) {
  EXPECT_EQ(Save({}).toJson(), R"({"type":"Save","children":[]})");
  EXPECT_EQ(Cdata("x").toJson(), R"({"type":"CDATA","text":"x","children":[]})");
  EXPECT_EQ(keys(json(Makelayer("Info"))), (std::vector<std::string>{"type", "name", "children"}));
  // An optional value that is not given leaves its key out altogether instead of writing null or
  // an empty string; compare the layer without options just above.
  EXPECT_EQ(keys(json(Makelayer("Snij-file", "o"))), (std::vector<std::string>{"type", "name", "options", "children"}));
  EXPECT_EQ(keys(json(Rectangle({.urx = 1, .ury = 1}))), (std::vector<std::string>{"type", "llx", "lly", "urx", "ury", "clip", "children"}));
  // radius and comment show up only when set, each in its own place among the keys, while clip is
  // written in both cases.
  EXPECT_EQ(keys(json(Rectangle({.urx = 1, .ury = 1, .radius = 2.0, .comment = std::string("c")}))),
            (std::vector<std::string>{"type", "llx", "lly", "urx", "ury", "radius", "clip", "comment", "children"}));
  // Comparing raw text also pins the number format: the doubles keep a decimal point (595.0),
  // while masterpage is written as a bare 1.
  EXPECT_EQ(Page().toJson(),
            R"({"type":"Page","width":595.0,"height":842.0,"master":"","masterpage":1,"masterpages":"","template":"",)"
            R"("templatepage":1,"options":"topdown=true","mediabox":"","cropbox":"","trimbox":"","bleedbox":"","artbox":"","children":[]})");
  EXPECT_EQ(Stroke({.color = "black", .weight = 1}).toJson(),
            R"({"type":"Stroke","weight":1.0,"linecap":"butt","linejoin":"miter","miterLimit":4.0,"alpha":1.0,"tint":1.0,)"
            R"("color":"black","dashArray":"","children":[]})");
  EXPECT_EQ(Makespotcolor("black", "0.0", "0.0", "0.0", "1.0").toJson(),
            R"({"type":"Makespotcolor","name":"black","c":"0.0","m":"0.0","y":"0.0","k":"1.0","spot":"","alpha":1.0,"children":[]})");
  // Dumped to text because a numeric comparison would accept 1.0 as well as 1.
  EXPECT_EQ(json(Pdf({.filename = "f"}, 1, "trim"))["page"].dump(), "1");
  EXPECT_EQ(toString(TokenType::Arc), "TokenType.Arc");
  EXPECT_EQ(toString(BlockSubType::PDF), "BlockSubType.PDF");
  EXPECT_EQ(Loadfont("Roboto-Bold", "Roboto-Bold.ttf").toString(), "Roboto-Bold: Roboto-Bold.ttf");
  // Small numbers have to stay in plain decimal form, where nlohmann's own dump would write 1e-06.
  // Only the raw string shows this, since parsing would make both forms equal.
  EXPECT_EQ(Translate(0.000001, -0.5).toJson(), R"({"type":"Translate","tx":0.000001,"ty":-0.5,"children":[]})");
}

// With nothing loaded the model still yields a complete document. The test relies on the places of
// the document's children: fonts at 0, colours at 1, layers at 3 and the first page at 5.
TEST(PdfExport, AnEmptyCanvasHasTheDefaultPageArialAndThreeColours) {
  Canvas canvas;
  const auto tree = json(*canvas.model.toPdflib(canvas.context(), {}));
  EXPECT_EQ(tree["type"], "Pdflib");
  // Ten millimetres in points, 10 * 72 / 25.4, at full precision. The coordinates in the tests
  // below are the same conversion rounded to six decimals.
  EXPECT_EQ(tree["gridsize"].get<double>(), 28.34645669291339);
  const auto& doc = tree["children"][0];
  EXPECT_EQ(doc["author"], Document::kAuthor);
  EXPECT_EQ(doc["children"][0]["children"].size(), 1u);
  EXPECT_EQ(doc["children"][0]["children"][0]["name"], "Arial");
  std::vector<std::string> colours;
  for (const auto& c : doc["children"][1]["children"]) colours.push_back(c["name"]);
  EXPECT_EQ(colours, (std::vector<std::string>{"black", "gray62", "white"}));
  EXPECT_EQ(doc["children"][5]["type"], "Page");
  EXPECT_EQ(doc["children"][5]["width"], 595.0);
  std::vector<std::string> layers;
  for (const auto& l : doc["children"][3]["children"]) layers.push_back(l["name"]);
  EXPECT_EQ(layers, (std::vector<std::string>{"Pagina", "Register", "Snij-file", "Info", "Cut-marks"}));
}

TEST(PdfExport, FontsWithSubstitutes) {
  Canvas canvas;
  canvas.load(onePage(R"({"type":"text","id":"t","usedFonts":["Roboto"]})"));
  // The capture starts after load, so the count below covers only what the export itself logs.
  tavrix::testing::LogCapture logs;
  const auto tree = json(*canvas.model.toPdflib(canvas.context(), {"Roboto-Regular.ttf", "Roboto-Bold.ttf"}));
  std::vector<std::string> fonts;
  for (const auto& f : tree["children"][0]["children"][0]["children"]) fonts.push_back(f["name"].get<std::string>() + " " + f["filename"].get<std::string>());
  // The family needs four styles but only two files are on offer. Italic and bold italic keep
  // their own names and both take the regular file; bold italic does not fall back to the bold
  // one. Arial closes the list although the document does not use it.
  EXPECT_EQ(fonts, (std::vector<std::string>{"Roboto-Regular Roboto-Regular.ttf", "Roboto-Bold Roboto-Bold.ttf",
                                             "Roboto-Italic Roboto-Regular.ttf", "Roboto-BoldItalic Roboto-Regular.ttf",
                                             "Arial Arial.ttf"}));
  EXPECT_EQ(logs.messages("CanvasModel", engine::log::Level::INFO).size(), 2u);
  Canvas arial;
  arial.load(onePage(R"({"type":"text","id":"t","usedFonts":["Arial"]})"));
  tavrix::testing::LogCapture warnings;
  const auto arialTree = json(*arial.model.toPdflib(arial.context(), {}));
  // Four styles of the used family plus the closing default entry make five, so the default Arial
  // is not merged with the family's own.
  EXPECT_EQ(arialTree["children"][0]["children"][0]["children"].size(), 5u);
  EXPECT_EQ(warnings.messages("CanvasModel", engine::log::Level::WARNING).size(), 8u);
}

TEST(PdfExport, SpotColoursNameFlaggedBookEntriesPantoneAndSortByCodeUnits) {
  Canvas canvas;
  canvas.load(onePage(R"({"type":"rectangle","id":"r","fillColors":["FF215878"],"strokeColor":"transparent"},)"
                       R"({"type":"rectangle","id":"s","fillColors":["FF12AB34"],"strokeColor":"#000000"})"));
  const auto tree = json(*canvas.model.toPdflib(canvas.context(), {}));
  std::vector<std::string> colours;
  for (const auto& c : tree["children"][0]["children"][1]["children"]) colours.push_back(c["name"]);
  // Sorting by code units puts digits before capitals and capitals before small letters: '1' is
  // 0x31, 'P' 0x50, 'b' 0x62, 'w' 0x77. FF12AB34 loses its alpha pair, #000000 is listed as black,
  // and transparent adds no entry.
  EXPECT_EQ(colours, (std::vector<std::string>{"12AB34", "PANTONE 2935 C", "black", "white"}));
  // The element refers to the flagged entry by its short name: kept as the export has always named it.
  const auto page = tree["children"][0]["children"][5];
  const auto fill = page["children"][0]["children"][0]["children"][4]["children"][4]["children"][0];
  EXPECT_EQ(fill["color"], "2935 C");
}

TEST(PdfExport, RectangleFrameStrokeAndFill) {
  Canvas canvas;
  canvas.load(onePage(R"({"type":"rectangle","id":"r","offset":{"dx":5,"dy":5},"size":{"width":20,"height":10}})"));
  const auto save = elementTokens(canvas);
  // The origin first moves to the element's centre: 5 + 20/2 = 15 mm gives 42.519685 points. The y
  // axis runs up from the page's bottom, so 297 - 5 - 10/2 = 287 mm gives 813.543307.
  EXPECT_EQ(save["children"][0]["tx"], 42.519685);
  EXPECT_EQ(save["children"][0]["ty"], 813.543307);
  // After the steps around the centre, the origin goes back by half the size, 10 mm and 5 mm, so
  // that the shape can be drawn from 0,0.
  EXPECT_EQ(save["children"][3]["tx"], -28.346457);
  EXPECT_EQ(save["children"][3]["ty"], -14.173228);
  const auto& paint = save["children"][4]["children"];
  EXPECT_EQ(paint[0]["type"], "Fill");
  EXPECT_EQ(paint[1]["urx"], 56.692913);
  EXPECT_EQ(paint[1]["radius"], 0.0);
  Canvas stroked;
  stroked.load(onePage(R"({"type":"rectangle","id":"r","offset":{"dx":5,"dy":5},"size":{"width":20,"height":10},"strokeWidth":1,"angle":30,"fillTints":[128]})"));
  const auto s = elementTokens(stroked);
  EXPECT_EQ(s["children"][0]["tx"], 42.519685);
  // The angle changes sign on export, in keeping with the y axis that points up.
  EXPECT_EQ(s["children"][1]["angle"], -30.0);
  // The stroke lies inside the frame. A 1 mm line takes half its width off each side, so the shape
  // is 20 - 1 = 19 mm wide (53.858268 points) and the step back is 19/2 = 9.5 mm. The centre stays
  // where it was without a stroke.
  EXPECT_EQ(s["children"][3]["tx"], -26.929134);
  EXPECT_EQ(s["children"][4]["children"][0]["weight"], 2.834646);
  // A tint is a byte scaled to 0..1: 128 / 255.
  EXPECT_EQ(s["children"][4]["children"][1]["tint"], 0.5019607843137255);
  EXPECT_EQ(s["children"][4]["children"][2]["urx"], 53.858268);
}

TEST(PdfExport, KeptFormsOfChildrenOfUnpaintedAndCircularElements) {
  Canvas canvas;
  canvas.load(onePage(R"({"type":"rectangle","id":"r","fillColors":["transparent"],"children":[{"type":"rectangle","id":"c"}]})"));
  EXPECT_EQ(elementTokens(canvas)["children"].size(), 4u) << "an element neither stroked nor filled leaves out its children";
  Canvas circle;
  circle.load(onePage(R"({"type":"circle","id":"o","strokeWidth":1,"children":[{"type":"rectangle","id":"c"}]})"));
  const auto arcs = elementTokens(circle);
  // A circle is painted as two arcs, and each arc carries the element's children, so the single
  // child is exported twice.
  EXPECT_EQ(arcs["children"][4]["children"][1]["children"].size(), 1u);
  EXPECT_EQ(circle.model.toPdflib(circle.context(), {})->toJson().find(R"("closed":true)") != std::string::npos, true);
  const auto whole = json(*circle.model.toPdflib(circle.context(), {})).dump();
  std::size_t rectangles = 0;
  // Counts the frames by their text: a Save whose first child is a Translate. This works because
  // the ordered dump keeps type directly before children and writes no spaces.
  for (auto at = whole.find(R"("type":"Save","children":[{"type":"Translate")"); at != std::string::npos;
       at = whole.find(R"("type":"Save","children":[{"type":"Translate")", at + 1)) {
    ++rectangles;
  }
  EXPECT_EQ(rectangles, 4u) << "the page, the circle, and its child twice: once in each arc";
}

TEST(PdfExport, A4PageBoxesAndCropMarks) {
  Canvas canvas;
  canvas.load(onePage(""));
  const auto tree = json(*canvas.model.toPdflib(canvas.context(), {}));
  const auto page = tree["children"][0]["children"][5];
  // The sheet adds 10 mm on every side of the page: 210 + 20 = 230 mm wide and 297 + 20 = 317 mm
  // high.
  EXPECT_EQ(page["width"], 651.968504);
  EXPECT_EQ(page["height"], 898.582677);
  EXPECT_EQ(page["mediabox"], "0.0 0.0 651.968504 898.582677");
  // The trim box is the page itself inside that margin, from 10 mm to 220 mm across and to 307 mm
  // up. The bleed box below reaches 3 mm further, from 7 mm to 223 mm and to 310 mm.
  EXPECT_EQ(page["trimbox"], "28.346457 28.346457 623.622047 870.23622");
  EXPECT_EQ(page["bleedbox"], "19.84252 19.84252 632.125984 878.740157");
  EXPECT_EQ(page["options"], "topdown=false");
  const auto& pagina = page["children"][0]["children"][0]["children"];
  // The background covers the bleed as well: 210 + 2 * 3 = 216 mm.
  EXPECT_EQ(pagina[1]["children"][1]["urx"], 612.283465) << "the page's white background";
  EXPECT_EQ(pagina[2]["clip"], true);
  const auto& marks = page["children"][1]["children"][0]["children"][0]["children"];
  ASSERT_EQ(marks.size(), 9u);
  // A mark runs along a trim edge but ends at the bleed box, 7 mm from the sheet's edge, so it
  // stays out of the printed area.
  EXPECT_EQ(marks[1].dump(), R"({"type":"Line","llx":0.0,"lly":870.23622,"urx":19.84252,"ury":870.23622,"children":[]})");
  EXPECT_EQ(marks[8]["llx"], 623.622047);
  EXPECT_EQ(marks[8]["ury"], 19.84252);
  const auto& cut = page["children"][2]["children"][0]["children"];
  EXPECT_EQ(cut[1]["color"], "cmyk(0,1,0,0)");
  EXPECT_EQ(cut[2]["comment"], "trimbox");
}

TEST(PdfExport, TextFlow) {
  Canvas canvas;
  canvas.load(onePage(R"({"type":"text","id":"t","size":{"width":50,"height":100},"verticalAlignment":"bottom","textOffsetsY":[14.111111],)"
                       R"("textPdflib":["<fillcolor={spotname {black} 1}><save fontname={Roboto-Regular} encoding=unicode>Hi"]})"));
  const auto save = elementTokens(canvas);
  // The flow sits at 6 because the box takes 4 and the shift for the alignment takes 5. In the
  // second canvas the transparent fill removes the box, and the flow moves up to 5.
  const auto& flow = save["children"][6];
  EXPECT_EQ(flow["type"], "Textflow");
  // The font options in the text's save tag are repeated here for the flow as a whole. Text
  // without such a tag leaves the string ending in a space, as checked at the end of this test.
  EXPECT_EQ(flow["textoptions"], "begoptlistchar=0x3c maxspacing=5000 fixedleading=true alignment=left fontname={Roboto-Regular} encoding=unicode");
  EXPECT_EQ(flow["ury"], 283.464567);
  EXPECT_EQ(flow["options"], "showborder=false firstlinedist=xheight lastlinedist=0.0 verticalalign=bottom");
  EXPECT_EQ(flow["children"][0]["text"], "<fillcolor={spotname {black} 1}><save fontname={Roboto-Regular} encoding=unicode>Hi");
  EXPECT_EQ(save["children"][4]["type"], "Strokefillcontext") << "its grey box";
  // Bottom alignment shifts the text by the frame height less the text offset: 100 mm is
  // 283.464567 points and 14.111111 mm is 40 points.
  EXPECT_DOUBLE_EQ(save["children"][5]["ty"].get<double>(), -(283.464567 - 40.0));
  Canvas empty;
  empty.load(onePage(R"({"type":"text","id":"t","fillColors":["transparent"]})"));
  const auto plain = elementTokens(empty);
  EXPECT_EQ(plain["children"][5]["textoptions"], "begoptlistchar=0x3c maxspacing=5000 fixedleading=true alignment=left ");
  EXPECT_EQ(plain["children"][5]["children"].size(), 0u);
}

TEST(PdfExport, ImagesNeedTheServiceProvider) {
  const std::string pdf = R"({"type":"image","id":"i","size":{"width":50,"height":30},"imageIsPdf":true,"imageId":7,"pageCount":3,)"
                          R"("imageSize":{"width":50,"height":30},"fillColors":["transparent"]})";
  Canvas without;
  without.load(onePage(pdf));
  // Without a provider in the view tree the export of an image fails with an exception instead of
  // leaving the image out.
  EXPECT_THROW(without.model.toPdflib(without.context(), {}), ProviderNotFoundException);
  Canvas service({.images = std::make_shared<testing::ServiceImageProvider>()});
  service.load(onePage(pdf));
  const auto save = elementTokens(service);
  const auto& token = save["children"][4];
  EXPECT_EQ(token["type"], "Pdf");
  EXPECT_EQ(token["filename"], R"({"imageId":7,"pageIndex":0,"pageCount":3})");
  // The token counts pages from 1, while the pageIndex in the file reference counts from 0.
  EXPECT_EQ(token["page"], 1);
  EXPECT_EQ(token["width"], 141.732283);
  EXPECT_EQ(token["height"], 85.03937);
  EXPECT_EQ(token["pdiusebox"], "trim");
  EXPECT_EQ(token["options"], "showborder=false position={center} fitmethod=auto");
  Canvas none({.images = std::make_shared<testing::ServiceImageProvider>()});
  none.load(onePage(R"({"type":"image","id":"i","size":{"width":35.27777777777778,"height":17.63888888888889},"imageFit":"none",)"
                     R"("imageScale":2,"imageSize":{"width":70.55555555555556,"height":35.27777777777778}})"));
  // The frame is 100 by 50 points and the image 200 by 100. At scale 2 the frame shows 50 by 25
  // points of the image, taken from its top left corner; with y running up, that is 0 to 50 across
  // and 75 to 100 in height.
  EXPECT_EQ(elementTokens(none)["children"][5]["options"], "matchbox={clipping={0.0 75.0 50.0 100.0}}");
}

}  // namespace
}  // namespace tavrix::lettrix
