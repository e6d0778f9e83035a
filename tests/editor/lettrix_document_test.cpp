// The template document: reading and writing it, the canvas and element
// models, anchors, snapping and page placement.

#include <gtest/gtest.h>

#include "editor/lettrix/models/element_properties.h"

#include "core/extensions/color_extension.h"
#include "core/json/json_text.h"
#include "editor/lettrix/actions/lettrix_actions.h"
#include "editor/lettrix/events/lettrix_events.h"
#include "editor/lettrix/extensions/lettrix_numbers.h"
#include "tests/editor/lettrix_fixture.h"

namespace tavrix::lettrix {
namespace {

using testing::Canvas;

// The extra text is spliced in between the size and the children, so it must begin with a comma,
// as in ,"fillColors":[...]. The children are given as elements separated by commas, without the
// brackets.
std::string page(const std::string& children, const std::string& extra = "") {
  return R"({"type":"page","id":"p1","size":{"width":210,"height":297})" + extra + R"(,"children":[)" + children + "]}";
}
std::string document(const std::string& pages) { return R"({"type":"lettrix","children":[)" + pages + "]}"; }

TEST(LettrixNumbers, RealsKeepTheirFractionInFixedNotation) {
  // Whole numbers still get ".0", and neither very small nor very large values switch to an
  // exponent.
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "0.0"}, {595, "595.0"}, {1.234568, "1.234568"}, {0.000001, "0.000001"}, {-47, "-47.0"}, {1e21, "1000000000000000000000.0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(realText(value), text);
  // Rounds to six decimals and drops trailing zeros: 0.0000004 is 0.4 of the last place and
  // becomes 0.0, while 0.0000005 is half of it and goes up.
  EXPECT_EQ(roundedText(1.23456789), "1.234568");
  EXPECT_EQ(roundedText(0.0000004), "0.0");
  EXPECT_EQ(roundedText(0.0000005), "0.000001") << "halves away from zero";
}

TEST(LettrixDocument, WritingAndReadingRestoresEveryProperty) {
  Canvas canvas;
  // The input mixes the accepted forms on purpose: colours with and without "#" or alpha, numbers
  // as text, and whole numbers for reals.
  const std::string rect =
      R"({"type":"rectangle","id":"r1","name":"box","angle":12.3456789,"endAngle":180,"fillColors":["FFFF0000","#00FF00"],)"
      R"("fillTints":[128],"imageClipMode":"round","imageFit":"cover","imageIsPdf":true,"imageId":42,)"
      R"("imageSize":{"width":10,"height":20},"imageOffset":{"dx":1,"dy":2},"imageScale":2,"imageAlpha":100,)"
      R"("lineMode":"north","locked":true,"lockMovementX":true,"lockMovementY":true,"lockRotation":true,)"
      R"("lockScaling":true,"lockSizing":true,"offset":{"dx":5.5,"dy":6.25},"pageCount":3,"pageIndex":2,)"
      R"("positioningDuration":200,"rotationDuration":100,"size":{"width":20,"height":10},"spacing":1.5,)"
      R"("startAngle":30,"radius":2,"scale":1.5,"scaleDuration":200,"strokeCap":"square","strokeColor":"FF0000FF",)"
      R"("strokeTint":128,"strokeWidth":0.5,"text":"<span>x</span>","textAlign":"justify","textAscents":["12.5",3],)"
      R"("textDescents":[1],"textInterpolated":"i","textPdflib":["<x"],"textStatic":"s","textOffsetsX":[1],)"
      R"("textOffsetsY":[2],"textPositions":["7",8],"textWidths":[3],"textComputedOffsetTop":1.0,)"
      R"("textComputedOffsetBottom":2.0,"trimbox":{"llx":1,"lly":2,"urx":3,"ury":4},"mediabox":{"llx":5,"lly":6,"urx":7,"ury":8},)"
      R"("usedColors":["FF0000","FF0000","00FF00"],"usedFonts":["Roboto"],"useTrimbox":false,"verticalAlignment":"bottom",)"
      R"("withAspectRatio":true,"withMove":false,"withRotate":false,"withSelect":false,"withSize":false,"children":[]})";
  canvas.load(document(page(rect)));
  // The first writing brings the mixed forms into one, so the comparison below is between two
  // writings and not with the input.
  const auto written = jsonEncode(Value(canvas.model.toMap()));
  Canvas again;
  again.load(written);
  // Compared as text, so the order of the keys has to survive the round trip as well.
  EXPECT_EQ(jsonEncode(Value(again.model.toMap())), written);
  const auto& p = again.element("r1").properties();
  // Six decimals are kept in writing, so 12.3456789 comes back as 12.345679.
  EXPECT_DOUBLE_EQ(p.angle, 12.345679);
  EXPECT_EQ(p.textAscents, (std::vector<double>{12.5, 3.0}));
  EXPECT_EQ(p.textPositions, (std::vector<std::int64_t>{7, 8}));
  // The repeated colour is dropped on reading, and the first occurrence keeps its place.
  EXPECT_EQ(p.usedColors, (std::vector<std::string>{"FF0000", "00FF00"}));
  // A colour of six digits is read as opaque, with FF put in front as its alpha.
  EXPECT_EQ(ColorExtension::toHex(p.fillColors[1]), "FF00FF00");
  // The id was given as a number and must not turn into text on the way.
  EXPECT_TRUE(p.imageId.isInt());
  // Goes from the root to its first page and on to that page's first element.
  const auto object = jsonDecode(written).asMap()->find("children")->asList()->items[0].asMap()->find("children")->asList()->items[0];
  // Values equal to their default are left out in writing, so the input above sets each property
  // to something else. A new property has to be added both there and to this count.
  EXPECT_EQ(object.asMap()->keys().size(), 63u - 1u) << "every key but the empty childOrder differs from its default";
}

TEST(LettrixDocument, AnAllDefaultElementWritesTypeIdAndChildrenOnly) {
  Canvas canvas;
  // The angle rounds to 0.0 at six decimals, equals its default and is therefore left out.
  canvas.load(document(page(R"({"type":"rectangle","id":"r1","angle":0.0000004})")));
  EXPECT_EQ(jsonEncode(Value(canvas.element("r1").toMap())), R"({"type":"rectangle","id":"r1","children":[]})");
}

// An element may hold an empty text as its id: it keeps it when written, so
// that the document it was saved in reads again.
TEST(LettrixDocument, AnEmptyIdIsWrittenAndReadsAgain) {
  // Parsed without a canvas: parseElements takes the list of elements itself, and the page here is
  // not wrapped in a document.
  const Value element = jsonDecode(R"({"type":"page","id":"","children":[{"type":"text","id":""}]})");
  const auto read = parseElements(*ValueList::make({element}));
  ASSERT_EQ(read.size(), 1u);
  const std::string written = jsonEncode(Value(read.front()->toSparseTree()));
  // The text gains an empty children list, which is written even where the input had none.
  EXPECT_EQ(written, R"({"type":"page","id":"","children":[{"type":"text","id":"","children":[]}]})");
  const auto again = parseElements(*ValueList::make({jsonDecode(written)}));
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(jsonEncode(Value(again.front()->toSparseTree())), written);
}

TEST(LettrixDocument, TheEmptyDocument) {
  Canvas canvas;
  // With true the defaults are written too, so this text pins the root's default values; toMap()
  // without it leaves them out.
  EXPECT_EQ(jsonEncode(Value(canvas.model.toMap(true))),
            R"({"type":"lettrix","id":"lettrix","name":"","angle":0.0,"fillColors":["#FF9E9E9E"],)"
            R"("offset":{"dx":0.0,"dy":0.0},"size":{"width":999.0,"height":999.0},"spacing":5.0,)"
            R"("withAspectRatio":false,"withMove":true,"withRotate":true,"withSelect":true,"withSize":true,)"
            R"("children":[],"skipLayout":true,"withSnap":true,"scale":1.0,"usedColors":["#FF9E9E9E"],"usedFonts":[]})");
  canvas.load(document(""));
  EXPECT_TRUE(canvas.model.isEmpty()) << "a document without pages has no root model";
}

TEST(LettrixDocument, RefusalsAndAcceptedForms) {
  // One document and whether it can be read; both ways of asking below must agree with the flag.
  struct Case {
    std::string json;
    bool loads;
  };
  // The number rules differ by property: the root's scale must be written as a real, so 1 is
  // refused and 1.0 accepted, while an element's angle may be 90. Positions and the image alpha
  // take whole numbers only. In text items, 1e400 exceeds a double and 99999999999999999999 a
  // 64-bit integer. An element of an unknown type is no reason for refusal.
  const std::vector<Case> cases = {
      {R"({"type":"lettrix","scale":1,"children":[]})", false},
      {R"({"type":"lettrix","scale":1.0,"children":[]})", true},
      {document(page(R"({"type":"rectangle","id":"r","angle":90})")), true},
      {document(page(R"({"type":"rectangle","id":"r","textPositions":[3.0]})")), false},
      {document(page(R"({"type":"rectangle","id":"r","imageAlpha":1.0})")), false},
      {document(page(R"({"type":"rectangle","id":"r","locked":"yes"})")), false},
      {document(page(R"({"type":"rectangle","id":"r","imageFit":"stretch"})")), false},
      {document(page(R"({"type":"rectangle","id":"r","fillColors":["XYZ"]})")), false},
      {document(page(R"({"type":"rectangle","id":"r","textAscents":["abc"]})")), false},
      // A number list's text items: numbers as written, nothing that is none.
      {document(page(R"({"type":"rectangle","id":"r","textAscents":[" 1.5","-2","1e3"]})")), true},
      {document(page(R"({"type":"rectangle","id":"r","textAscents":["nan"]})")), false},
      {document(page(R"({"type":"rectangle","id":"r","textWidths":["inf"]})")), false},
      {document(page(R"({"type":"rectangle","id":"r","textOffsetsX":["1e400"]})")), false},
      {document(page(R"({"type":"rectangle","id":"r","textOffsetsY":["--"]})")), false},
      {document(page(R"({"type":"rectangle","id":"r","textDescents":[""]})")), false},
      {document(page(R"({"type":"rectangle","id":"r","textDescents":["3px"]})")), false},
      {document(page(R"({"type":"rectangle","id":"r","textPositions":["-5","12"]})")), true},
      {document(page(R"({"type":"rectangle","id":"r","textPositions":["99999999999999999999"]})")), false},
      {document(page(R"({"type":"rectangle","id":"r","textPositions":["0x10"]})")), false},
      {document(page(R"({"type":"rectangle","id":"r","textPositions":["7 apples"]})")), false},
      {document(page(R"({"type":"rectangle"})")), false},
      {document(page(R"(3)")), false},
      {document(page(R"({"type":"unknown"},{"type":"lettrix","id":"x"})")), true},
  };
  for (const auto& c : cases) {
    // A new canvas for each case, so that a load broken off halfway leaves nothing behind for the
    // next one.
    Canvas canvas;
    bool loaded = true;
    try {
      // A refusal shows as an exception; a document that is read returns normally.
      canvas.model.fromMap(canvas.context(), *jsonDecode(c.json).asMap());
    } catch (const std::exception&) {
      loaded = false;
    }
    EXPECT_EQ(loaded, c.loads) << c.json;
    // The editor asks before it loads: the same answer, without a canvas.
    EXPECT_EQ(!CanvasModel::unreadable(*jsonDecode(c.json).asMap()).has_value(), c.loads) << c.json;
  }
  // Another type loads nothing, so it is no template the editor may save over.
  EXPECT_EQ(CanvasModel::unreadable(*jsonDecode(R"({"type":"page","id":"p"})").asMap()),
            std::optional<std::string>(R"(the document is of type "page", not "lettrix")"));
  // A map with content but no type is refused with a reason, unlike the map without any keys
  // below, which counts as the empty document.
  EXPECT_EQ(CanvasModel::unreadable(*jsonDecode(R"({"children":[]})").asMap()),
            std::optional<std::string>(R"(the document has no "type")"));
  EXPECT_EQ(CanvasModel::unreadable(ValueMap()), std::nullopt) << "the empty document";
}

TEST(LettrixDocument, ReadingFillsDefaultsAndDropsWhatIsNoElement) {
  Canvas canvas;
  // The second argument of page is not used here: the loose rectangle is appended after the closed
  // page and so becomes a direct child of the root.
  canvas.load(document(page(
      R"({"type":"rectangle","id":"r","size":{"width":100},"fillColors":["#FFFFFF","FFFFFF","FFFFFFFF","transparent","#0","0"]},)"
      R"({"type":"page","id":"inner"})") + R"(,{"type":"rectangle","id":"loose"})"));
  const auto& p = canvas.element("r").properties();
  // The width is kept and the missing height filled with the default of 50.
  EXPECT_EQ(p.size, (Size{100, 50}));
  EXPECT_EQ(p.imageSize, (Size{0, 0}));
  // Three spellings of opaque white, with and without "#" and alpha, give the same colour.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ColorExtension::toHex(p.fillColors[i]), "FFFFFFFF");
  // The word "transparent" and a lone 0, with or without "#", are all read as transparent.
  for (int i = 3; i < 6; ++i) EXPECT_EQ(ColorExtension::toHex(p.fillColors[i]), "transparent");
  EXPECT_NE(canvas.model.objectModel("inner"), nullptr) << "a page inside a page stays as an element";
  EXPECT_EQ(canvas.model.objectModel("loose"), nullptr) << "a rectangle under the root is dropped";
  Canvas other;
  other.load(document(page("")));
  // Loading over a filled canvas shows that the other type is passed over quietly: nothing is
  // thrown and the page stays.
  other.model.fromMap(other.context(), *jsonDecode(R"({"type":"page","children":[]})").asMap());
  EXPECT_EQ(other.model.pageWidgets().size(), 1u) << "a document of another type changes nothing";
}

TEST(LettrixDocument, UsedAndDocumentColours) {
  Canvas canvas;
  canvas.load(document(page(R"({"type":"rectangle","id":"r","fillColors":["FFFF0000"]})", R"(,"fillColors":["#FFFFFFFF"])")));
  // The used colours have eight digits with alpha and come in tree order, the page's before the
  // rectangle's.
  const auto used = canvas.model.toMap()->find("usedColors")->asList()->items;
  ASSERT_EQ(used.size(), 2u);
  EXPECT_EQ(used[0].asString(), "FFFFFFFF");
  EXPECT_EQ(used[1].asString(), "FFFF0000") << "no default black stroke";
  // Here the colours have six digits without alpha and each appears once; the grey in front is the
  // root's default fill.
  EXPECT_EQ(canvas.model.getDocumentColors(), (std::vector<std::string>{"9E9E9E", "000000", "FFFFFF", "FF0000"}))
      << "the root's and the rectangle's default stroke and fill count too";
}

TEST(LettrixCanvasModel, SettersNotifyOnlyOnChange) {
  Canvas canvas;
  tavrix::testing::LogCapture logs;
  int notified = 0;
  canvas.model.addListener([&] { ++notified; });
  // These three set what a new canvas already has, a scale of 1.0, skipLayout and snapping on, so
  // no listener is called.
  canvas.model.setScale(canvas.context(), 1.0);
  canvas.model.setSkipLayout(canvas.context());
  canvas.model.setWithSnap(canvas.context(), true);
  EXPECT_EQ(notified, 0);
  // Setting the selection notifies even though it was empty and stays empty; with the real change
  // of scale that makes two calls.
  canvas.model.setSelected(canvas.context(), {});
  canvas.model.setScale(canvas.context(), 2.0);
  EXPECT_EQ(notified, 2);
  // Each of the two notifying setters also leaves one message in the log, while the three without
  // a change leave none.
  EXPECT_EQ(logs.messages("CanvasModel", engine::log::Level::INFO).size(), 2u);
  EXPECT_NE(logs.messages("CanvasModel", engine::log::Level::INFO)[0].find("No scripting provider found."), std::string::npos);
}

TEST(LettrixElementModel, ChangeEventsAndGestureEvents) {
  Canvas canvas;
  canvas.load(document(page(R"({"type":"rectangle","id":"r"})")));
  std::vector<std::string> events;
  // Events are kept as text, in the order of their arrival, so that the comparisons show both kind
  // and element.
  auto sub = canvas.bus.on<LettrixEvent>().listen([&](const std::shared_ptr<const LettrixEvent>& e) { events.push_back(e->toString()); });
  auto& r = canvas.element("r");
  r.setOffset(canvas.context(), {1, 1});
  // The same offset a second time is no change and sends nothing, so a single event is expected.
  r.setOffset(canvas.context(), {1, 1});
  // The events reach the listener while the canvas settles, so the list is read after that.
  canvas.settle();
  EXPECT_EQ(events, (std::vector<std::string>{"event:  ElementChangedEvent(model: r, ElementType.rectangle)"}));
  // The same setter now sends a moving event, because the element is selected: a change to a
  // selected element counts as a gesture.
  canvas.model.setSelected(canvas.context(), {canvas.model.objectModel("r")});
  events.clear();
  r.setOffset(canvas.context(), {2, 2});
  canvas.settle();
  // Looks at the first event alone; others may follow it.
  EXPECT_EQ(events.front(), "event:  ElementMovingEvent(model: r, ElementType.rectangle)");
  EXPECT_EQ(ElementModel::getPage(&r)->id(), "p1");
  // The first element model stands above the pages, so no page is found for it.
  EXPECT_EQ(ElementModel::getPage(canvas.model.elementModels().front().get()), nullptr);
  EXPECT_EQ(r.toString(), "ElementType.rectangle, r");
  // The listener writes to the local list, so it is ended before that list goes out of scope.
  sub.cancel();
}

TEST(LettrixPlacement, KeepOnPage) {
  // Offsets and where they end up on a page 210 wide. From 300 the rectangle is pulled back to
  // 207, which leaves 3 units of it on the page; at -60 it stops at -47. At 190 it hangs over the
  // edge but is still within the limits, so it stays.
  const std::vector<std::pair<double, double>> cases = {{300, 207}, {-60, -47}, {190, 190}};
  for (const auto& [x, expected] : cases) {
    Canvas canvas;
    canvas.load(document(page(R"({"type":"rectangle","id":"r","offset":{"dx":)" + realText(x) + R"(,"dy":10}})")));
    canvas.element("r").keepOnPage(canvas.context());
    EXPECT_DOUBLE_EQ(canvas.element("r").properties().offset.dx, expected) << x;
  }
}

TEST(LettrixPlacement, NearestSnap) {
  // The result is the shift to apply, guide minus own coordinate: 10 - 12 is -2 and 20 - 18.5 is
  // 1.5, and the smaller distance wins.
  EXPECT_DOUBLE_EQ(findNearestSnap({10, 20}, {12, 18.5}), 1.5);
  // 15 lies equally far from both, and the first one is taken.
  EXPECT_DOUBLE_EQ(findNearest({10, 20}, 15), 10);
  // A distance of 6 is out of reach and gives 0, whereas 5 in the next line still snaps.
  EXPECT_DOUBLE_EQ(findNearestSnap({10}, {16}), 0);
  EXPECT_DOUBLE_EQ(findNearestSnap({10}, {15}), -5);
  // Without guides there is nothing to snap to, so the shift is 0 and not an error.
  EXPECT_DOUBLE_EQ(findNearestSnap({}, {15}), 0);
}

TEST(LettrixPlacement, AnchorsOfGridsAndTexts) {
  Canvas canvas;
  // Elements without a size take the default height of 50, which puts the middle of t at 100 + 25
  // = 125.
  canvas.load(document(page(R"({"type":"grid","id":"g","size":{"width":10,"height":35},"spacing":10},)"
                            R"({"type":"text","id":"t","offset":{"dx":0,"dy":100},"textOffsetsY":[5]},)"
                            R"({"type":"rectangle","id":"a","offset":{"dx":100,"dy":100},"size":{"width":10,"height":10}},)"
                            R"({"type":"rectangle","id":"b","offset":{"dx":112,"dy":130},"size":{"width":10,"height":10}})")));
  const auto grid = canvas.element("g").getAnchorOffsets(false);
  // After the right-hand corners, the left edge gets a point each 10 units of spacing: 0, 10, 20
  // and 30. The next would be 40, beyond the height of 35.
  EXPECT_EQ(grid, (std::vector<Offset>{{10, 0}, {10, 35}, {0, 0}, {0, 10}, {0, 20}, {0, 30}}));
  const auto text = canvas.element("t").getAnchorOffsets(false);
  EXPECT_EQ(text.size(), 6u) << "five base points and one line point more (the first is the top-left corner); no inner edges";
  canvas.model.setSelected(canvas.context(), {canvas.model.objectModel("b")});
  // Both shifts are guide minus edge: 110 - 112 = -2 and 125 - 130 = -5, the latter just within
  // the snapping distance.
  EXPECT_EQ(canvas.element("b").getSnap(), (Offset{-2, -5})) << "b snaps left to a (110) and up to the text centre (125)";
  // With a in the selection too, its edge at 110 is no longer a guide, and nothing else is near
  // enough to b horizontally.
  canvas.model.setSelected(canvas.context(), {canvas.model.objectModel("a"), canvas.model.objectModel("b")});
  EXPECT_EQ(canvas.element("b").getSnap().dx, 0) << "a selected element adds no guides";
  // Switching snapping off must win over the text's guide at 125, which is still in reach.
  canvas.model.setWithSnap(canvas.context(), false);
  EXPECT_EQ(canvas.element("b").getSnap(), (Offset{0, 0}));
  EXPECT_TRUE(canvas.model.elementModels().front()->getAnchorCoords().xs.empty());
}

TEST(LettrixPlacement, MovingToAnotherPageSendsTheTopLeftCorner) {
  Canvas canvas;
  // The second page starts at x 220 and the rectangle at 230, so it still belongs to p1 but lies
  // wholly on p2.
  canvas.load(document(page(R"({"type":"rectangle","id":"r","offset":{"dx":230,"dy":10},"size":{"width":20,"height":10}})",
                            R"(,"offset":{"dx":0,"dy":0})") +
                       R"(,{"type":"page","id":"p2","offset":{"dx":220,"dy":0},"size":{"width":210,"height":297}})"));
  auto& r = canvas.element("r");
  EXPECT_TRUE(r.canMoveToPage());
  r.moveToPage(canvas.context());
  // The move is read from the request that the probe recorded; the count is asserted first because
  // its entry is used next.
  ASSERT_EQ(canvas.probe().reparents.size(), 1u);
  EXPECT_EQ(canvas.probe().reparents[0].parentId, "p2");
  // The position is relative to the new page: 230 - 220 = 10 across and 10 - 0 = 10 down.
  EXPECT_EQ(canvas.probe().reparents[0].position, (Offset{10, 10})) << "the top-left corner, not the centre (20, 15)";
  // 220 + 210 = 430 is the first x that no longer belongs to the page.
  EXPECT_FALSE(canvas.element("p2").containsAllGlobalOffsets({{430, 5}})) << "the right edge is outside";
}

TEST(LettrixDocument, CopiesOfElementsTakeFreshIds) {
  // Nested two deep, so that the test sees whether ids below the first level are replaced as well.
  const auto original = jsonDecode(page(R"({"type":"group","id":"g","children":[{"type":"rectangle","id":"r"}]})"));
  const auto copy = CanvasModel::copyWithFreshIds(*original.asMap());
  const auto& group = *copy->find("children")->asList()->items[0].asMap();
  const auto& rect = *group.find("children")->asList()->items[0].asMap();
  std::vector<std::string> ids = {copy->find("id")->asString(), group.find("id")->asString(), rect.find("id")->asString()};
  for (const auto& id : ids) {
    // 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(id.size(), 36u) << "a version 4 UUID";
    EXPECT_NE(id, "p1");
    EXPECT_NE(id, "g");
    EXPECT_NE(id, "r");
  }
  // Elements of one copy must not share an id, or a lookup by id would become ambiguous.
  EXPECT_NE(ids[1], ids[2]);
  // The copy is a map of its own; writing the new ids into the source would rename the elements
  // being copied.
  EXPECT_EQ(original.asMap()->find("id")->asString(), "p1") << "the original keeps its ids";
}

TEST(LettrixVocabulary, TextForms) {
  // The texts are compared to the character, down to the two spaces after "event:". The null
  // arguments show that the text of an action doesn't read its JSON and that an event without a
  // model prints an empty one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {LoadAction(nullptr).toString(), "action: LoadAction(json: json))"},
      {SelectByIdAction("a").toString(), "action: SelectByIdAction(id: a)"},
      {EditByIdAction("a").toString(), "action: EditByIdAction(id: a)"},
      {ReformatByIdAction("a", nullptr).toString(), "action: ReformatByIdAction(id: a)"},
      {UnselectAllAction().toString(), "action: UnselectAllAction()"},
      {CanvasLoadReadyEvent().toString(), "event:  CanvasLoadReadyEvent()"},
      {CanvasPageCountEvent(2).toString(), "event:  CanvasPageCountEvent(count: 2)"},
      {CanvasWithSnapChangedEvent(false).toString(), "event:  CanvasWithSnapChangedEvent(snap: false)"},
      {ElementSizingEvent(nullptr).toString(), "event:  ElementSizingEvent(model: )"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace tavrix::lettrix
