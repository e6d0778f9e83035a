// The demonstration template end to end: its texts laid out as the text
// views lay them out, the token tree of its two pages written, and the
// development service's PDF rendering answering it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/json/json_blob.h"
#include "core/json/json_text.h"
#include "editor/pdflib_tokens/pdflib_tokens.h"
#include "editor/rich_text_editor/controllers/zq_rich_text_controller.h"
#include "protocol/client/client.h"
#include "tests/editor/lettrix_fixture.h"
#include "tests/support/fake_service/fake_lettrix.h"
#include "tests/support/fake_service/loop_runner.h"

namespace tavrix::lettrix {
namespace {

// What a text element's view stores after its layout: the line metrics and
// the renderer's text, one item a line.
void layOutText(ElementModel& element) {
  // A reference, so the results are written straight into the element.
  auto& p = element.properties();
  ZQRichTextController controller({.availableFonts = {"Roboto-Regular", "Roboto-Bold"},
                                   .editing = false,
                                   .text = p.text,
                                   .textAlign = p.textAlign,
                                   .useLettrixFixes = true,
                                   .useSpotcolors = true});
  // Stroke and spacing are taken off on both sides: a width of 200 with a stroke of 1 and a
  // spacing of 5 leaves 188 for the lines.
  controller.layoutWidth = p.size.width - 2 * p.strokeWidth - 2 * p.spacing;
  // Must come before the reads below, which return the results of this layout.
  controller.layout();
  p.textPositions = controller.linePositions();
  p.textWidths = controller.lineWidths();
  p.textAscents = controller.lineAscents();
  p.textDescents = controller.lineDescents();
  // These two lists are filled by appending, so they are emptied first; a second layout would
  // otherwise double them.
  p.textOffsetsX.clear();
  p.textOffsetsY.clear();
  for (const auto& o : controller.lineOffsets()) {
    p.textOffsetsX.push_back(o.dx);
    // The last line's descent is added to each line alike: offsets of 12 and 26 with a last
    // descent of 3 are stored as 15 and 29.
    p.textOffsetsY.push_back(o.dy + controller.lineDescents().back());
  }
  p.textComputedOffsetTop = controller.computedOffsetTop();
  p.textComputedOffsetBottom = controller.computedOffsetBottom();
  p.textInterpolated = controller.interpolatedText();
  p.textPdflib.clear();
  const std::string& pdflib = controller.pdflibText();
  // Splits at carriage returns and keeps empty pieces: "a\rb" gives two items, "a\r" gives "a" and
  // an empty one, and an empty text gives one empty item.
  for (std::size_t start = 0;;) {
    const auto cr = pdflib.find('\r', start);
    p.textPdflib.push_back(pdflib.substr(start, cr == std::string::npos ? std::string::npos : cr - start));
    if (cr == std::string::npos) break;
    start = cr + 1;
  }
  // Adds to the fonts already listed without repeating one; the list is not emptied first.
  for (const auto& font : controller.fonts()) addDistinct(p.usedFonts, font);
}

TEST(LettrixDemo, TheTwoPageTemplateRendersThroughTheService) {
  testing::Canvas canvas({.images = std::make_shared<testing::ServiceImageProvider>()});
  fake::FakeService service;
  fake::FakeLettrix lettrix(service);
  Client client{service.address(), [](auto&&...) {}};

  canvas.load(fake::FakeLettrix::demoTemplate());
  // No text view runs here, so the line metrics have to be stored before the tokens are written.
  for (const auto& model : canvas.model.objectModels()) {
    if (model->type() == ElementType::text) layOutText(*model);
  }
  const std::string tokens = canvas.model.toPdflib(canvas.context(), {"Roboto-Regular.ttf", "Roboto-Bold.ttf"})->toJson();
  const auto tree = nlohmann::ordered_json::parse(tokens);
  const auto& document = tree["children"][0]["children"];
  // Stops the test on a wrong count, since the entries at 5 and 6 are read next. The five shared
  // entries come first, so the pages sit at those indices.
  ASSERT_EQ(document.size(), 7u) << "fonts, colours, graphics states, layers, style sheet and two pages";
  EXPECT_EQ(document[5]["type"], "Page");
  EXPECT_EQ(document[6]["type"], "Page");
  // Searched in the raw text and not in the tree, so the order of the keys matters, as with name
  // before filename.
  for (const char* kind : {R"("type":"Textflow")", R"("type":"Image")", R"("type":"Ellipse")", R"("type":"Triangle")",
                           R"("type":"Arc")", R"("type":"Line")", R"("name":"Roboto-Bold","filename":"Roboto-Bold.ttf")", "fakebold"}) {
    EXPECT_NE(tokens.find(kind), std::string::npos) << kind;
  }
  // The spaces around the ampersand are no-break spaces in the tokens; a search with plain ones
  // would not match.
  EXPECT_NE(tokens.find("Prices\u00A0&\u00A0offers"), std::string::npos) << "the escaped ampersand reads back as one";

  auto answer = client.tavrixLettrix.toPDF(7, 1, 42, JsonBlob::fromMap(jsonDecode(tokens)));
  // Runs the canvas's scheduler until the answer is there, so the rendering is recorded before it
  // is read.
  EXPECT_TRUE(fake::settleWithMicrotasks(canvas.time.scheduler, answer));
  // The pages are looked up by the 42 passed to toPDF; at() throws if nothing was rendered under
  // it.
  EXPECT_EQ(lettrix.renderedPages.at(42), 2u);
}

}  // namespace
}  // namespace tavrix::lettrix
