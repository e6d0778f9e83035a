// Rich text: the style model, the markup writer and reader, the controller's
// edits and toggles, the renderer's text form and the layout metrics.

#include <gtest/gtest.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "core/extensions/color_extension.h"
#include "editor/lettrix/providers/lettrix_providers.h"
#include "editor/rich_text_editor/controllers/zq_rich_text_controller.h"
#include "tests/core/reactive/reactive_test_support.h"

namespace tavrix {
namespace {

// Sets just the font size and leaves the rest at the defaults, so a test can tell its own size
// from the default of 14.
SpannableStyle styled(double size = 5) {
  SpannableStyle s;
  s.fontSize = size;
  return s;
}

// A display controller of the markup.
std::unique_ptr<ZQRichTextController> display(const std::string& markup, ZQRichTextControllerParams params = {}) {
  // The markup and the display mode overrule whatever the caller put into the parameters; the
  // other settings pass through.
  params.text = markup;
  params.editing = false;
  return std::make_unique<ZQRichTextController>(std::move(params));
}

TEST(SpannableStyle, EqualityHashAndForms) {
  SpannableStyle a, b;
  // Sizes are compared with a tolerance: a difference of 1e-10 counts as equal and one of 1e-6
  // does not. The hash has to follow the same rule, or equal styles would land in different
  // buckets.
  b.fontSize = 14 + 1e-10;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash()) << "equal styles hash alike";
  b.fontSize = 14 + 1e-6;
  EXPECT_FALSE(a == b);
  SpannableStyle red;
  red.foregroundColor = Color::rgb(0xFF0000);
  // The searched text spans neighbouring keys, so it pins their order and number format as well as
  // their values.
  EXPECT_NE(red.toMapJson().find(R"("foregroundColor":"FF0000","backgroundColor":"transparent")"), std::string::npos);
  EXPECT_NE(a.toMapJson().find(R"("height":1.2,"fontSize":14.0,"fontFamily":"Roboto")"), std::string::npos);
  // Equal neighbours are folded into one group: two default styles and a red one give groups of
  // length 2 and 1.
  SpannableList list({a, SpannableStyle(a), red});
  ASSERT_EQ(list.groups().size(), 2u);
  EXPECT_EQ(list.groups()[0].length, 2u);
  EXPECT_EQ(SpannableList::generate(2).toJson(true), SpannableList::generate(2).toJson(false));
}

TEST(RichTextMarkup, WritingNestsTagsAndEscapes) {
  ZQRichTextController controller({.text = "Hi you"});
  // The cast reaches the controller's own list, so styles can be set per character without going
  // through selections and toggles. The list must keep its length, one style for each UTF-16 unit
  // of the text.
  auto& styles = const_cast<SpannableList&>(controller.styles()).styles();
  for (auto& s : styles) s = styled();
  // Indices 3 to 5 are the letters of "you".
  for (int i = 3; i < 6; ++i) styles[i].bold = true;
  EXPECT_EQ(controller.getText({.interpolated = true}),
            R"(<span><ff value="Roboto"><fs value="5.0"><h value="1.2">Hi <b>you</b></h></fs></ff></span>)");
  ZQRichTextController nested({.text = "xy"});
  auto& ns = const_cast<SpannableList&>(nested.styles()).styles();
  // Italic goes on from x to y but is nested inside bold, so closing bold means closing italic
  // first and opening it again for y.
  ns[0].bold = ns[0].italic = true;
  ns[1].italic = true;
  EXPECT_EQ(nested.getText({.interpolated = true}),
            R"(<span><ff value="Roboto"><fs value="14.0"><h value="1.2"><b><i>x</i></b><i>y</i></h></fs></ff></span>)");
  ZQRichTextController amp({.text = "a&amp;b"});
  EXPECT_EQ(amp.getText({.interpolated = true}).find("a&amp;amp;b") != std::string::npos, true)
      << "a literal \"&amp;\" is written escaped, so that it reads back as it was";
}

TEST(RichTextMarkup, ReadingBackWhatWasWritten) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a<b", "a<b"},  {"a & b", "a & b"}, {"R&D", "R&D"}, {"a&amp;b", "a&amp;b"}, {"line\nnext", "line\nnext"}, {"a&lt;b", "a&lt;b"}};
  // The typed text goes through the writer and back through a display controller. Typed entities
  // such as "&lt;" must survive as the characters that were typed and not turn into the sign they
  // name.
  for (const auto& [typed, expected] : cases) {
    ZQRichTextController writer({.text = typed});
    const std::string markup = writer.getText({.interpolated = true});
    auto reader = display(markup);
    EXPECT_EQ(reader->text(), expected) << markup;
  }
  // Characters of two, three and four bytes, a style starting after each.
  ZQRichTextController wide({.text = "é€😀x > y"});
  // The units are é at 0, € at 1, the emoji at 2 and 3, x at 4, then a space, >, a space and y,
  // which makes 9. Markup is stored in bytes and styles are counted in units, so a mix-up of the
  // two would shift the styles.
  auto& ws = const_cast<SpannableList&>(wide.styles()).styles();
  ASSERT_EQ(ws.size(), 9u) << "the emoji is two UTF-16 units";
  // Both halves of the emoji get the same style, so no tag falls between them.
  ws[1].bold = ws[2].bold = ws[3].bold = true;
  ws[4].italic = true;
  const std::string markup = wide.getText({.interpolated = true});
  EXPECT_NE(markup.find("é<b>€😀</b><i>x</i> &gt; y"), std::string::npos) << markup;
  auto read = display(markup);
  EXPECT_EQ(read->text(), "é€😀x > y");
  ASSERT_EQ(read->styles().size(), 9u);
  // Index 3 is the second half of the emoji and 4 is the x, so these two lines check that the
  // change of style lies right behind the four-byte character.
  EXPECT_TRUE(read->styles().styles()[3].bold);
  EXPECT_TRUE(read->styles().styles()[4].italic);
  EXPECT_EQ(display("<span>a&amp;b</span>")->text(), "a&b") << "old documents read the same";
  EXPECT_EQ(display("<span>x &y z</span>")->text(), "x &y z") << "a bare ampersand stays";
}

TEST(RichTextMarkup, ReaderHandlers) {
  // Bold is a flag and not a depth count: the inner closing tag turns it off, so z is plain
  // although the outer b is still open.
  auto c = display("<span><b>x<b>y</b>z</b></span>");
  EXPECT_TRUE(c->styles().styles()[0].bold);
  EXPECT_FALSE(c->styles().styles()[2].bold) << "closing b turns bold off";
  // An empty colour value falls back to black for the foreground and white for the background.
  auto colours = display(R"(<span><fg value="">a</fg><bg value="">b</bg></span>)");
  EXPECT_EQ(ColorExtension::toHtmlHex(colours->styles().styles()[0].foregroundColor), "000000");
  EXPECT_EQ(ColorExtension::toHtmlHex(colours->styles().styles()[1].backgroundColor), "FFFFFF");
  // An unknown tag and a closing tag that doesn't match the open one are both errors and not
  // skipped.
  EXPECT_THROW(display("<span><em>x</em></span>"), XmlMarkupError);
  EXPECT_THROW(display("<span><b>x</i></span>"), XmlMarkupError);
  // The capture has to exist before the comment is read, since it is the reading that logs. The
  // comment itself is dropped and the text after it is kept.
  tavrix::testing::LogCapture logs;
  EXPECT_EQ(display("<span><!-- note -->x</span>")->text(), "x");
  EXPECT_FALSE(logs.messages("SpannableTextParserSync", engine::log::Level::SEVERE).empty());
  // A self-closing b turns bold on and nothing turns it off again, so it still holds for the
  // second letter.
  auto selfClosing = display("<span><b/>xy</span>");
  EXPECT_TRUE(selfClosing->styles().styles()[1].bold);
  // Text without a span around it is taken as plain text, with its leading space and stray bracket
  // kept and the default size applied.
  auto wrapped = display(" plain <x");
  EXPECT_EQ(wrapped->text(), " plain <x");
  EXPECT_DOUBLE_EQ(wrapped->styles().styles()[0].fontSize, 14);
}

// A size or height that no text can have leaves the inherited one: the
// defaults (14 points, 1.2) here.
TEST(RichTextMarkup, SizesOutsideTheirRangeKeepTheInheritedOnes) {
  struct Case {
    const char* value;
    double fontSize, height;
  };
  // Each value is tried as a size and as a height, and the expected results differ where the
  // ranges do: 500 is accepted as a size but is too large for a height, while 100 is accepted for
  // both. An exponent is read, a unit behind the number spoils the whole value, and 1e400 is
  // beyond what a double can hold.
  for (const auto& c : std::vector<Case>{{"20", 20, 20},
                                         {"7.5", 7.5, 7.5},
                                         {"1e2", 100, 100},
                                         {"", 14, 1.2},
                                         {"--", 14, 1.2},
                                         {"-5", 14, 1.2},
                                         {"99999999999999999999", 14, 1.2},
                                         {"12pt", 14, 1.2},
                                         {"nan", 14, 1.2},
                                         {"inf", 14, 1.2},
                                         {"1e400", 14, 1.2},
                                         {"500", 500, 1.2}}) {
    auto size = display(std::string(R"(<span><fs value=")") + c.value + R"(">x</fs></span>)");
    EXPECT_DOUBLE_EQ(size->styles().styles()[0].fontSize, c.fontSize) << c.value;
    auto height = display(std::string(R"(<span><h value=")") + c.value + R"(">x</h></span>)");
    EXPECT_DOUBLE_EQ(height->styles().styles()[0].height, c.height) << c.value;
  }
}

TEST(RichTextController, EditsKeepOneStylePerCharacter) {
  ZQRichTextController c({.text = "abc"});
  auto& s = const_cast<SpannableList&>(c.styles()).styles();
  s[1].italic = true;
  // The composing style is what newly typed characters get when they replace nothing.
  SpannableStyle composing;
  composing.underline = true;
  c.setComposingStyle(composing);
  // The controller compares old and new text: "a" and "c" stay, and "b" gives way to "XY". X takes
  // over the italic of b, and Y, which has no counterpart, gets the composing style.
  c.setValue("aXYc");
  ASSERT_EQ(c.styles().size(), 4u);
  EXPECT_TRUE(c.styles().styles()[1].italic) << "the first pasted character keeps the replaced one's style";
  EXPECT_TRUE(c.styles().styles()[2].underline) << "one composing style inserted at index 2";
  c.setValue("aZYc");
  EXPECT_TRUE(c.styles().styles()[1].italic) << "a character replaced by one keeps its style";
  // Removing two characters has to remove their two styles as well, or the styles behind the cut
  // would belong to the wrong letters.
  c.setValue("ac");
  EXPECT_EQ(c.styles().size(), 2u);
}

TEST(RichTextController, TogglesAndSelectionStyle) {
  ZQRichTextController c({.text = "abcd"});
  // With an empty selection there is nothing to restyle, so the toggle goes to the composing style
  // and waits for the next typed character.
  c.setSelection({2, 2});
  c.toggleBold();
  for (const auto& s : c.styles().styles()) EXPECT_FALSE(s.bold) << "a caret changes no character";
  EXPECT_TRUE(c.composingStyle().bold);
  // The selection's end is exclusive: 0 to 3 covers indices 0, 1 and 2 and leaves 3 alone.
  c.setSelection({0, 3});
  c.toggleItalic();
  EXPECT_TRUE(c.styles().styles()[2].italic);
  EXPECT_FALSE(c.styles().styles()[3].italic);
  // A disabled controller applies the toggle to its whole text without a selection.
  ZQRichTextController all({.enabled = false, .text = "ab"});
  all.toggleBold();
  EXPECT_TRUE(all.styles().styles()[1].bold);
  int notified = 0;
  c.addListener([&] { ++notified; });
  // Setting a value that is already in place must not notify, or listeners would rebuild for
  // nothing.
  c.setComposingStyle(c.composingStyle());
  c.setCursorColor(std::nullopt);
  EXPECT_EQ(notified, 0);
}

TEST(RichTextController, InterpolatedValuesStayText) {
  ValueMap data;
  data.set("name", Value("<b>Tom & Jerry</b>"));
  // Interpolation runs before the markup is read. It escapes the value's brackets and ampersand,
  // and the reader turns them back into characters, so the tags never act as tags.
  ZQRichTextController c({.editing = false,
                          .onInterpolate = [&data](const std::string& t) { return lettrix::LettrixInterpolationProvider::interpolate(t, data); },
                          .text = "<span>Hi ${name}</span>"});
  EXPECT_EQ(c.text(), "Hi <b>Tom & Jerry</b>") << "the value's tags are text, not markup";
  EXPECT_FALSE(c.styles().styles().back().bold);
}

TEST(RichTextController, PlainTextIsShownOnlyAfterItsFirstLoad) {
  ZQRichTextController c({.editing = false, .text = "plain"});
  // Construction alone doesn't mark the markup as loaded; forceUpdate() does that.
  EXPECT_FALSE(c.markupLoaded());
  c.forceUpdate();
  EXPECT_TRUE(c.markupLoaded());
  EXPECT_EQ(c.text(), "plain");
  EXPECT_DOUBLE_EQ(c.styles().styles()[0].fontSize, 14);
  auto escaped = display("a < b");
  EXPECT_EQ(escaped->text(), "a < b");
  ZQRichTextController controls({.text = std::string("a\u0001b")});
  EXPECT_NE(controls.getText({.interpolated = true}).find("a&lt;b"), std::string::npos);
}

TEST(RichTextController, FontsAndEditingRoundTrip) {
  auto c = display(R"(<span><ff value="Roboto">ab</ff><ff value="Arial">c</ff></span>)");
  // Fonts are listed in the order in which the text first uses them.
  EXPECT_EQ(c->fonts(), (std::vector<std::string>{"Roboto", "Arial"}));
  ZQRichTextController editing({.text = "<span>x${v}</span>"});
  // Without the interpolated option the placeholder is written as it stands, and sourceMarkup()
  // gives back the same string afterwards.
  const std::string markup = editing.getText();
  EXPECT_EQ(editing.sourceMarkup(), markup);
  EXPECT_NE(markup.find("x${v}"), std::string::npos);
}

TEST(RichTextPdflib, OptionListsOfTheRenderer) {
  ZQRichTextController c({.text = "ab", .useSpotcolors = true});
  for (auto& s : const_cast<SpannableList&>(c.styles()).styles()) s = styled();
  // Sizes are converted from millimetres to points, 72 / 25.4 for each: the default 14 gives
  // 39.685 and the style's 5 gives 14.173. Leading is the size times the line height of 1.2, so
  // 47.622 and 17.008. The default's three lists come first and the run's three are nested inside,
  // and each save has its restore at the end.
  const std::string expected = "<fillcolor={spotname {black} 1}>"
                               "<save fontname={Roboto-Regular} encoding=unicode><save fontsize=39.685039><save leading=47.622047>"
                               "<save fontname={Roboto-Regular} encoding=unicode><save fontsize=14.173228><save leading=17.007874>"
                               "ab<restore><restore><restore><restore><restore><restore>";
  std::string want = expected;
  // The closing lists are written D "restore>".
  for (std::size_t at = want.find("<restore>"); at != std::string::npos; at = want.find("<restore>", at + 1)) want.replace(at, 9, "<restore>");
  EXPECT_EQ(c.getText({.forPdflib = true, .interpolated = true}), want);
  ZQRichTextController less({.text = "a<b"});
  // Text that contains "<" needs another sign to open the option lists, and the output's first
  // character names it. It is ";" here, and ":" below, where the text uses ";" as well.
  EXPECT_EQ(less.getText({.forPdflib = true, .interpolated = true})[0], ';');
  ZQRichTextController both({.text = "a<;b"});
  EXPECT_EQ(both.getText({.forPdflib = true, .interpolated = true})[0], ':');
  ZQRichTextController red({.text = "rb"});
  const_cast<SpannableList&>(red.styles()).styles()[0].foregroundColor = Color::rgb(0xFF0000);
  const auto redText = red.getText({.forPdflib = true, .interpolated = true});
  // Without spot colours, red is written as full magenta and yellow. The b after it goes back to
  // black through the restore that closes the red run.
  EXPECT_NE(redText.find("fillcolor={cmyk 0.0 1.0 1.0 0.0 }"), std::string::npos) << redText;
  EXPECT_NE(redText.find("<restore fillcolor={cmyk 0 0 0 1}>"), std::string::npos);
  ZQRichTextController blank({.text = "a b"});
  // A blank is written as a no-break space in the renderer's form.
  EXPECT_NE(blank.getText({.forPdflib = true, .interpolated = true}).find("a\u00A0b"), std::string::npos);
}

TEST(RichTextLayout, LinesOfAWrappedText) {
  ZQRichTextControllerParams params;
  params.text = "<span><fs value=\"5.0\">alpha beta gamma</fs></span>";
  params.editing = false;
  int finished = 0;
  params.onComputationsFinished = [&] { ++finished; };
  ZQRichTextController c(std::move(params));
  // At this width each of the three words gets a line of its own. The positions tell where each
  // line starts, so the first is 0.
  c.layoutWidth = 23;
  c.layout();
  ASSERT_EQ(c.linePositions().size(), 3u) << c.interpolatedText();
  EXPECT_EQ(c.linePositions()[0], 0);
  EXPECT_GT(c.linePositions()[1], 0);
  EXPECT_EQ(finished, 1);
  EXPECT_NE(c.interpolatedText().find("\r<?metrics pos=\""), std::string::npos);
  // Returns stand between lines, so three lines have two of them.
  EXPECT_EQ(std::count(c.pdflibText().begin(), c.pdflibText().end(), '\r'), 2);
  // Nothing has changed since the first layout, so the second one must not compute or report
  // again.
  c.layout();
  EXPECT_EQ(finished, 1);

  ZQRichTextControllerParams justified;
  justified.text = params.text.empty() ? "<span><fs value=\"5.0\">alpha beta gamma</fs></span>" : params.text;
  justified.editing = false;
  justified.textAlign = lettrix::TextAlign::justify;
  ZQRichTextController j(std::move(justified));
  j.layoutWidth = 23;
  j.layout();
  EXPECT_EQ(j.lineWidths().size(), 3u);
  // Justified lines report the full layout width, the last one included.
  for (double w : j.lineWidths()) EXPECT_DOUBLE_EQ(w, 23);
  auto single = display("<span>short</span>");
  single->layoutWidth = 200;
  single->layout();
  EXPECT_EQ(single->linePositions(), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(single->interpolatedText().find('\r'), std::string::npos);
}

// The colour of the picture's pixel at (x, y) in units, four pixels a unit.
std::uint32_t pixelAt(cairo_surface_t* surface, double x, double y) {
  // Rows are found by the stride in bytes, because cairo may pad them; only then is the pointer
  // read as pixels. The point has to lie inside the picture, as nothing is checked here.
  const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                           static_cast<int>(y * 4) * cairo_image_surface_get_stride(surface));
  // The mask drops the top byte, which cairo leaves unused in this format.
  return row[static_cast<int>(x * 4)] & 0xFFFFFF;
}

TEST(RichTextPicture, ARaisedRunIsAPieceDrawnIntoItsBoxAboveTheBaseline) {
  auto text = display(R"(<span><ff value="Roboto"><fs value="10.0"><h value="1.2">E = mc<sup>2</sup> and H<sub>2</sub>O</h></fs></ff></span>)");
  text->layoutWidth = 120;
  text->layout();
  const auto pieces = text->inlinePieces();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_TRUE(pieces[0].raised);
  EXPECT_FALSE(pieces[1].raised);
  // A raised run is drawn at 0.7 of its surrounding size: 10 * 0.7 = 7.
  EXPECT_DOUBLE_EQ(pieces[0].fontSize, 7.0);
  // The caller owns this layout and releases it with g_object_unref at the end.
  PangoLayout* layout = text->createPangoLayout();
  // Each piece keeps a box in the line: a raised one ends on the baseline,
  // a lowered one reaches below it.
  const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
  PangoRectangle raised, lowered;
  // Pango addresses text by byte, hence startByte and not the UTF-16 index that the styles use.
  pango_layout_index_to_pos(layout, static_cast<int>(pieces[0].startByte), &raised);
  pango_layout_index_to_pos(layout, static_cast<int>(pieces[1].startByte), &lowered);
  EXPECT_NEAR(static_cast<double>(raised.y + raised.height) / PANGO_SCALE, baseline, 0.05);
  EXPECT_GT(static_cast<double>(lowered.y + lowered.height) / PANGO_SCALE, baseline + 0.5);
  // Four pixels a unit: 480 pixels hold the layout width of 120 units, and 80 pixels hold 20 units
  // of height.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 480, 80);
  cairo_t* cr = cairo_create(surface);
  // A fresh surface is black in this format, so without the white ground the search for black ink
  // below would succeed on an empty picture.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, 4, 4);
  cairo_set_source_rgb(cr, 0, 0, 0);
  paintRichText(cr, *text, layout);
  cairo_destroy(cr);
  // Drawing has to be flushed before the pixels are read straight from memory.
  cairo_surface_flush(surface);
  // The raised box outlined in red, its "2" inked inside it.
  const double left = static_cast<double>(raised.x) / PANGO_SCALE, top = static_cast<double>(raised.y) / PANGO_SCALE;
  const double width = static_cast<double>(raised.width) / PANGO_SCALE, height = static_cast<double>(raised.height) / PANGO_SCALE;
  // The limits let through red that is blended with white at an edge, but neither white nor black.
  auto reddish = [](std::uint32_t rgb) { return (rgb >> 16 & 0xFF) > 0xC0 && (rgb >> 8 & 0xFF) < 0xA0 && (rgb & 0xFF) < 0xA0; };
  bool outlined = false;
  // The search covers half a unit on either side of the foot, in steps of one pixel, because the
  // outline may fall on either side of it.
  for (double y = top + height - 0.5; y <= top + height + 0.5; y += 0.25) outlined = outlined || reddish(pixelAt(surface, left + width / 2, y));
  EXPECT_TRUE(outlined) << "the box's foot outlined in red";
  bool inked = false;
  // The search keeps half a unit away from the left and right edges and accepts pure black alone,
  // so the red outline can't pass for ink.
  for (double y = top - 2; y < top + height; y += 0.25) {
    for (double x = left + 0.5; x < left + width - 0.5; x += 0.25) inked = inked || pixelAt(surface, x, y) == 0;
  }
  EXPECT_TRUE(inked) << "the piece's figure";
  cairo_surface_destroy(surface);
  g_object_unref(layout);
  // While editing the runs are plain text: no pieces, no boxes.
  text->setEditing(true);
  EXPECT_TRUE(text->inlinePieces().empty());
}

}  // namespace
}  // namespace tavrix
