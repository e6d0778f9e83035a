// The "style" section: a component that takes its colours from the theme's
// palette (a button switches between the light and the dark scheme, and the
// component is not rebuilt), text styles, a font added at run time, rich text
// with a link, a painted area with measured text, a tooltip and cursor shapes.

#include <cairo.h>

#include <cmath>
#include <string>

#include "engine/view/basic_views.h"
#include "engine/view/fonts.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "engine/view/palette.h"
#include "engine/view/pointer_views.h"
#include "engine/view/rich_text.h"
#include "engine/view/text_metrics.h"
#include "tests/engine/view_gtk/demo_views.h"

namespace demo {

using namespace engine::view;

namespace {

// Both schemes define the same six names, so a name used in this section resolves under either of
// them. A name added to one belongs in the other too: gauge() skips a shape whose colour it cannot
// find.
const Palette::Colors lightScheme = {
    {"primary", Color::rgb(0x005cb2)}, {"onPrimary", Color::rgb(0xffffff)}, {"surface", Color::rgb(0xf4f6fa)},
    {"onSurface", Color::rgb(0x1b1f27)}, {"outline", Color::rgb(0x9aa3b2)}, {"error", Color::rgb(0xb3261e)},
};
// The light and dark roles swap in pairs: primary is a dark blue under white text in the light
// scheme, and a pale blue under dark text here. A new pair has to keep that contrast.
const Palette::Colors darkScheme = {
    {"primary", Color::rgb(0x90caf9)}, {"onPrimary", Color::rgb(0x0d2a44)}, {"surface", Color::rgb(0x242a33)},
    {"onSurface", Color::rgb(0xe3e7ee)}, {"outline", Color::rgb(0x5c6574)}, {"error", Color::rgb(0xf2b8b5)},
};

// The demonstration starts in the scheme that suits the window's theme.
ViewPtr heading(const std::string& text) { return Text(text, {.size = 15, .weight = 700}); }

// Takes every colour from the palette, and counts its builds to show that a
// new scheme does not rebuild it.
class ThemedCard final : public StatelessView {
 public:
  // The counter belongs to the caller and is written through this pointer, so it has to live as
  // long as the card can still be built.
  explicit ThemedCard(int* builds) : builds(builds) {}
  ViewPtr build(BuildContext&) const override {
    // Counting comes before the text is made, so the first build already reads "Built 1 time(s)".
    // The method is const, but the count lies outside the object and can still change.
    ++*builds;
    // The label is drawn in "onPrimary" whatever the badge's own colour, so "error" must contrast
    // with "onPrimary" in both schemes as well.
    auto badge = [](const std::string& label, const char* colour) {
      return DecoratedBox({.color = themeColor(colour),
                           .radius = 9,
                           .padding = EdgeInsets::symmetric(8, 2),
                           .child = Text(label, {.color = themeColor("onPrimary"), .size = 12, .weight = 600})});
    };
    // Colours are asked for by role name. A fixed Color::rgb here would tie the card to one scheme
    // until its next build.
    return DecoratedBox(
        {.color = themeColor("surface"),
         .borderColor = themeColor("outline"),
         .borderWidth = 1,
         .radius = 8,
         .padding = EdgeInsets::all(12),
         .child = Column({.children = {Text("Order 1042", {.color = themeColor("onSurface"), .size = 18, .weight = 700}),
                                       Text("Built " + std::to_string(*builds) + " time(s)", {.color = themeColor("onSurface"), .size = 12}),
                                       Row({.children = {badge("Printed", "primary"), badge("Late", "error")}, .spacing = 6})},
                          .spacing = 6})});
  }
  int* builds;
};

// A bar of the share with its percentage centred on it.
ViewPtr gauge(double share) {
  // The painter runs after gauge() has returned, so it captures the share by value. The share is
  // taken as a fraction from 0 to 1.
  return Paint({.painter = [share](cairo_t* cr, double w, double h) {
                  // The palette is read while painting, not when the view is made, so each paint
                  // uses the scheme then in force. A missing role leaves out its shape and the
                  // rest is still drawn.
                  if (auto outline = Palette::current().find("outline")) {
                    cairo_set_source_rgb(cr, outline->r, outline->g, outline->b);
                    // A line one unit wide is centred on its path. The half-unit inset puts it on
                    // whole pixels at scale 1 and keeps it inside the area: at 320 wide it runs
                    // from 0.5 to 319.5.
                    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
                    cairo_set_line_width(cr, 1);
                    cairo_stroke(cr);
                  }
                  if (auto primary = Palette::current().find("primary")) {
                    cairo_set_source_rgb(cr, primary->r, primary->g, primary->b);
                    // With a share of 0.62 and a width of 320 the bar is 198.4 wide. It is filled
                    // after the outline and covers the outline's left part.
                    cairo_rectangle(cr, 0, 0, w * share, h);
                    cairo_fill(cr);
                  }
                  // lround rounds halves away from zero: 0.62 gives "62 % printed", and 0.625
                  // would give 63.
                  const std::string label = std::to_string(std::lround(share * 100)) + " % printed";
                  // One style serves both measuring and drawing. If they differed, the plate would
                  // no longer fit the text.
                  const TextStyle style{.color = themeColor("onSurface"), .size = 17, .weight = 700};
                  TextMetrics m = measureText(label, style);
                  // The label on a plate of its measured size.
                  const double x = (w - m.width) / 2, y = (h - m.height) / 2;
                  // The centred label can straddle the end of the bar, where its "onSurface"
                  // colour would lie partly on "primary". The plate gives it one even background.
                  // For a label measured at 120 by 20 in an area of 320 by 28, x is 100 and y is
                  // 4, and the plate runs from 96 to 224.
                  if (auto surface = Palette::current().find("surface")) {
                    cairo_set_source_rgb(cr, surface->r, surface->g, surface->b);
                    cairo_rectangle(cr, x - 4, y, m.width + 8, m.height);
                    cairo_fill(cr);
                  }
                  // Drawn last, since cairo paints each shape over the earlier ones and the plate
                  // would otherwise hide the text.
                  drawText(cr, x, y, label, style);
                },
                .width = 320,
                .height = 28});
}

class StyleDemo final : public StatefulView {
 public:
  std::unique_ptr<StateBase> createState() const override;
};

// Holds what must outlast a rebuild: the card, its build count, the scheme flag and the last link
// followed. build() makes the other views anew from these.
class StyleDemoState final : public State<StyleDemo> {
 public:
  void initState() override {
    dark_ = demoDark();
    // The palette is shared through Palette::current(), so this replaces the colours for whatever
    // else reads it, not just for this section. It is set from the same flag that labels the
    // button, which keeps the two in step from the first build.
    Palette::current().set(dark_ ? darkScheme : lightScheme);
    // Once for the run: the family stays registered.
    static const std::vector<std::string> families = registerFontFile(TAVRIX_FIXTURE_FONT);
    families_ = families;
    // The card is made once and kept. Making it in build() would hand over a new component each
    // time, and its count would no longer show what a change of scheme does.
    card_ = std::make_shared<ThemedCard>(&cardBuilds_);
  }

  ViewPtr build(BuildContext&) override {
    // The same card_ object goes into each new tree, while the button beside it is made anew and
    // takes its label from dark_. The label names the scheme that a press leads to, not the
    // present one.
    ViewPtr themed = Column({.children = {heading("A themed component"),
                                          Row({.children = {card_, Button({.label = dark_ ? "Light scheme" : "Dark scheme",
                                                                           .onPressed = [this] { switchScheme(); }})},
                                               .spacing = 12,
                                               .crossAlign = CrossAlign::Start})},
                             .spacing = 6});
    // Each sample sets just the fields it shows, and the others keep the defaults of the text
    // style. The wrapping paragraph sits in a box 460 wide because it needs a given width to break
    // its lines against.
    ViewPtr styles = Column(
        {.children = {heading("Text styles"),
                      Row({.children = {Text("12 px", {.size = 12}), Text("16 px", {.size = 16}), Text("24 px", {.size = 24})},
                           .spacing = 12,
                           .crossAlign = CrossAlign::End}),
                      Row({.children = {Text("Light", {.size = 16, .weight = 300}), Text("Regular", {.size = 16, .weight = 400}),
                                        Text("Bold", {.size = 16, .weight = 700}), Text("Black", {.size = 16, .weight = 900}),
                                        Text("Italic", {.size = 16, .italic = true}),
                                        Text("Underlined", {.size = 16, .underline = true}),
                                        Text("Serif", {.family = "DejaVu Serif", .size = 16}),
                                        Text("Error", {.color = themeColor("error"), .size = 16, .weight = 700})},
                           .spacing = 12}),
                      SizedBox({.width = 460,
                                .child = Text({.text = "A paragraph with a line height of 1.6 wraps between its words at the "
                                                       "width it is given, as measured text does.",
                                               .style = {.size = 13, .lineHeight = 1.6},
                                               .wrap = true})})},
         .spacing = 6});
    // The sample asks for the family by the name fixed at build time, while the line below prints
    // the names that registration returned. The two can thus be compared on screen, and "none"
    // means that no name came back.
    ViewPtr font = Column({.children = {heading("A font added at run time"),
                                        Text("Tavrix Fixture Mono: iiii MMMM 0123", {.family = TAVRIX_FIXTURE_FONT_FAMILY, .size = 18}),
                                        Text("Registered families: " + join(families_), {.size = 12})},
                           .spacing = 6});
    // The span with angle brackets and an ampersand shows that span text is not read as markup.
    // The link span carries its target, "guide", apart from its visible words, and it is the
    // target that the handler stores and the line below prints.
    ViewPtr rich = Column(
        {.children = {heading("Rich text"),
                      SizedBox({.width = 460,
                                .child = RichText({.spans = {{.text = "Proofs are "},
                                                             {.text = "due on Friday", .style = {.weight = 700}},
                                                             {.text = "; read "},
                                                             {.text = "the print guide", .link = "guide"},
                                                             {.text = " first. Span texts stay text: "},
                                                             {.text = "<b>not bold</b> & co", .style = {.italic = true}},
                                                             {.text = ". "},
                                                             {.text = "Themed span.", .style = {.color = themeColor("primary")}}},
                                                   .style = {.size = 14},
                                                   .selectable = true,
                                                   .onLink = [this](const std::string& target) {
                                                     // The target is copied into the closure, so the
                                                     // change does not depend on how long the caller's
                                                     // string lives.
                                                     setState([this, target] { lastLink_ = target; });
                                                   }})}),
                      Text("Last link: " + (lastLink_.empty() ? std::string("none") : lastLink_), {.size = 12})},
         .spacing = 6});
    ViewPtr painted = Column({.children = {heading("A painted area with measured text"), gauge(0.62)}, .spacing = 6});
    // The message contains angle brackets and an ampersand to show that a tooltip takes them as
    // plain text. Cursor encloses Tooltip, which encloses the box, so one hover area shows both
    // effects.
    ViewPtr pointer = Column(
        {.children = {heading("Tooltips and cursors"),
                      Row({.children = {Cursor({.shape = CursorShape::Pointer,
                                                .child = Tooltip({.message = "Opens the order <1042> & its proofs",
                                                                  .child = DecoratedBox({.color = themeColor("primary"),
                                                                                         .radius = 6,
                                                                                         .padding = EdgeInsets::symmetric(10, 6),
                                                                                         .child = Text("Hover: hand and tooltip",
                                                                                                       {.color = themeColor("onPrimary")})})})}),
                                        Cursor({.shape = CursorShape::NotAllowed, .child = Text("Not allowed here")}),
                                        Cursor({.shape = CursorShape::ResizeHorizontal, .child = Text("Resize")})},
                           .spacing = 16,
                           .crossAlign = CrossAlign::Center})},
         .spacing = 6});
    return ScrollView({.child = Padding({.padding = EdgeInsets::all(16),
                                         .child = Column({.children = {themed, styles, font, rich, painted, pointer},
                                                          .spacing = 18})})});
  }

 private:
  // Relies on setState running its function at once: the next line reads the new dark_ to choose
  // the scheme. setState also brings the rebuild that renames the button.
  void switchScheme() {
    setState([this] { dark_ = !dark_; });
    Palette::current().set(dark_ ? darkScheme : lightScheme);
  }
  // The separator goes in front of a name once something has been written, so two names "A" and
  // "B" give "A, B" with nothing trailing. An empty list gives "none".
  static std::string join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
  }

  std::shared_ptr<ThemedCard> card_;
  // Written by the card through the pointer it received in initState().
  int cardBuilds_ = 0;
  std::vector<std::string> families_;
  std::string lastLink_;
  bool dark_ = false;
};

// Defined down here because make_unique needs the complete StyleDemoState, which the class above
// could not yet see.
std::unique_ptr<StateBase> StyleDemo::createState() const { return std::make_unique<StyleDemoState>(); }

// Constructing this object registers the section. The model is ignored, as the section keeps its
// whole state itself.
const DemoSection style("style", [](std::shared_ptr<DemoModel>) { return std::make_shared<StyleDemo>(); });

}  // namespace

}  // namespace demo
