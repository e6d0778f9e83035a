// The extension points: placeholder filling, the price strike-through and
// the demonstration transparency hooks.

#include <gtest/gtest.h>

#include "core/extensions/color_extension.h"
#include "editor/app/zq_lettrix_providers.h"
#include "editor/lettrix/events/lettrix_events.h"
#include "tests/editor/lettrix_fixture.h"

namespace tavrix::lettrix {
namespace {

using testing::Canvas;

TEST(LettrixInterpolation, PlaceholderSelectors) {
  ValueMap data;
  data.set("code", Value("ABC123"));
  // Each pair is a template and its result. A lone number is a start, and a negative one counts
  // from the end, so 3 and -3 both give "123" of six characters. A second number past the text is
  // cut to its length, and a start past it gives nothing. A quoted last argument is the fallback;
  // after a lone 0 it wins over the value, so [0,'x'] gives x while [2,'x'] gives C123. An unknown
  // name keeps its placeholder, and brackets after the closing brace are plain text.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"${code[3]}", "123"},      {"${code[-3]}", "123"},     {"${code[0,3]}", "ABC"},        {"${code[0,10]}", "ABC123"},
      {"${code[10]}", ""},        {"${code['x']}", "ABC123"}, {"${code[2,'x']}", "C123"},     {"${code[0,'x']}", "x"},
      {"${code[0,3,'x']}", "ABC"}, {"${code[4,6,'x']}", "23"}, {"${code[x]}", "ABC123"},      {"${other}", "${other}"},
      {"a--b", "a\u00ADb"},       {"${code}] and [x]", "ABC123] and [x]"}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(LettrixInterpolationProvider::interpolate(text, data), expected) << text;
  // A name that is set but holds an empty string takes the fallback too, in either kind of quotes.
  ValueMap empty;
  empty.set("code", Value(""));
  EXPECT_EQ(LettrixInterpolationProvider::interpolate("${code['x']}", empty), "x");
  EXPECT_EQ(LettrixInterpolationProvider::interpolate("${code[\"x\"]}", empty), "x");
  // Null turns into nothing and a number into its digits. The value of nested is itself a
  // placeholder, so it has to be filled in turn.
  ValueMap kinds;
  kinds.set("n", Value(nullptr));
  kinds.set("i", Value(42));
  kinds.set("nested", Value("${i}"));
  EXPECT_EQ(LettrixInterpolationProvider::interpolate("[${n}] ${i} ${nested}", kinds), "[] 42 42");
  EXPECT_EQ(LettrixInterpolationProvider::stripQuotes("'x"), "'x");
  EXPECT_EQ(LettrixInterpolationProvider::stripQuotes("''"), "");
  ValueMap markup;
  markup.set("v", Value("a<b>&c"));
  EXPECT_EQ(LettrixInterpolationProvider::interpolate("${v}", markup), "a&lt;b&gt;&amp;c") << "values are text inside markup";
}

std::string priceDocument() {
  return R"({"type":"lettrix","children":[{"type":"page","id":"p","size":{"width":210,"height":297},"children":[)"
         R"({"type":"text","id":"e","name":"prijsEuros","offset":{"dx":10,"dy":10},"size":{"width":20,"height":10},"textOffsetsX":[2]},)"
         R"({"type":"text","id":"c","name":"prijsCenten","offset":{"dx":30,"dy":10},"size":{"width":10,"height":6},)"
         R"("textOffsetsX":[1],"textWidths":[5],"textAscents":[4],"textDescents":[1]},)"
         R"({"type":"line","id":"l","name":"prijsLijn","strokeWidth":0.4},)"
         R"({"type":"placeholder","id":"ph","offset":{"dx":0,"dy":148.5},"fillColors":["FF0000FF"]}]}]})";
}

TEST(LettrixScripting, ThePriceLineIsLaidAcrossAndASecondRunChangesNothing) {
  Canvas canvas;
  canvas.load(priceDocument());
  int changes = 0;
  canvas.element("l").addListener([&] { ++changes; });
  LettrixScriptingProvider::doPrijsDoorhaling(canvas.context(), canvas.model);
  const auto first = canvas.element("l").properties();
  EXPECT_EQ(first.lineMode, LineMode::north_east);
  EXPECT_FALSE(first.withMove);
  // The euros' text begins at 10 + 2 = 12 and the cents' text ends at 30 + 1 + 5 = 36. The line
  // runs from 11.2 to 11.2 + 26 = 37.2, so it sticks out on both sides.
  EXPECT_DOUBLE_EQ(first.offset.dx, 11.2);
  EXPECT_DOUBLE_EQ(first.offset.dy, 12.2);
  EXPECT_DOUBLE_EQ(first.size.width, 26.0);
  const int afterFirst = changes;
  LettrixScriptingProvider::doPrijsDoorhaling(canvas.context(), canvas.model);
  EXPECT_EQ(canvas.element("l").properties().offset, first.offset);
  EXPECT_EQ(canvas.element("l").properties().size, first.size);
  EXPECT_EQ(changes, afterFirst) << "the second run announces nothing";
}

TEST(LettrixScripting, PlaceholdersGetOpaquerDownTheirPage) {
  Canvas canvas;
  canvas.load(priceDocument());
  LettrixScriptingProvider::doDemoTransparentPlaceholder(canvas.model);
  // The placeholder lies at 148.5 on a page 297 high, which is half, so its alpha becomes half of
  // 255, cut to 127 or 7F. The other bytes stay.
  EXPECT_EQ(ColorExtension::toHex(canvas.element("ph").properties().fillColors[0]), "7F0000FF");
}

TEST(LettrixScripting, HooksRunBeforeTheChangeEventAndAfterTheFrame) {
  auto hooks = std::make_shared<ZQLettrixScriptingProvider>();
  Canvas canvas({.hooks = hooks});
  canvas.load(priceDocument());
  std::vector<std::string> events;
  auto sub = canvas.bus.on<LettrixEvent>().listen([&](const std::shared_ptr<const LettrixEvent>& e) { events.push_back(e->toString()); });
  canvas.element("e").setOffset(canvas.context(), {11, 10});
  // Draining the micro-tasks shows that the event waits for a frame and is not merely queued
  // behind the current call.
  canvas.time.scheduler.drainMicrotasks();
  EXPECT_TRUE(events.empty()) << "with hooks the change event follows the next frame";
  EXPECT_EQ(canvas.element("l").properties().lineMode, LineMode::north_east) << "the hooks ran at once";
  canvas.settle();
  EXPECT_FALSE(events.empty());
  // The listener writes into a local vector, so it is cancelled while that vector still exists.
  sub.cancel();
}

}  // namespace
}  // namespace tavrix::lettrix
