// The layout section: one catalogue page shown twice, in a wide pane and in a
// narrow one; the page puts its navigation beside its products when it has
// the width, above them when not. Drag the dividers to see it switch.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "tests/engine/view_gtk/demo_views.h"

namespace demo {

using namespace engine::view;

namespace {

const Color kLine = Color::rgb(0x8a94a6, 0.6);

ViewPtr chip(const std::string& text) {
  return DecoratedBox({.borderColor = kLine, .borderWidth = 1, .radius = 11,
                       .child = Padding({.padding = EdgeInsets::symmetric(9, 3), .child = Text(text)})});
}

// A product card with a badge in its top right corner.
ViewPtr productCard(int n) {
  ViewPtr card = DecoratedBox({.borderColor = kLine, .borderWidth = 1, .radius = 6,
                               .child = Padding({.padding = EdgeInsets::all(10),
                                                 .child = Column({.children = {Text({.text = "Poster " + std::to_string(n),
                                                                                     .style = {.weight = 700}}),
                                                                               Text("A2, matt"), Text("from 12.50")},
                                                                  .spacing = 2})})});
  // Every third card gets a badge, starting with the first: of the nine cards, numbers 1, 4 and 7.
  // The others are returned without a Stack around them.
  if (n % 3 != 1) return card;
  ViewPtr badge = DecoratedBox({.color = Color::rgb(0xd9480f), .radius = 8,
                                .child = Padding({.padding = EdgeInsets::symmetric(6, 1),
                                                  .child = Text({.text = "NEW",
                                                                 .style = {.color = Color::rgb(0xffffff), .size = 9, .weight = 700}})})});
  // The badge comes after the card in the list so that it lies over it, and it is placed 6 pixels
  // from the top and right edges.
  return Stack({.children = {card, Positioned({.top = 6, .right = 6, .child = badge})}});
}

class CataloguePage final : public StatefulView {
 public:
  std::unique_ptr<StateBase> createState() const override;
};

// Each mounted page has a state of its own, so hiding the filters in one pane leaves them open in
// the other.
class CataloguePageState final : public State<CataloguePage> {
 public:
  ViewPtr build(BuildContext&) override {
    // The size given here is the room the page has in its pane, not that of the window. That is
    // why the same page can take both shapes at once, and why dragging a divider is enough to
    // switch it.
    return LayoutBuilder({.builder = [this](BuildContext&, Size size) {
      std::vector<std::string> sections{"Posters", "Flyers", "Banners", "Cards"};
      // At exactly 520 the side navigation is used: 110 for the names and 12 of spacing leave 398
      // for the products.
      if (size.width >= 520) {
        std::vector<ViewPtr> items;
        for (auto& s : sections) items.push_back(Text(s));
        return Row({.children = {SizedBox({.width = 110, .child = Column({.children = items, .spacing = 8})}),
                                 Expanded({.child = body()})},
                    .spacing = 12});
      }
      std::vector<ViewPtr> chips;
      for (auto& s : sections) chips.push_back(chip(s));
      // Expanded gives the body the height left under the chips. The body holds an Expanded scroll
      // view of its own, which needs a limited height to scroll within.
      return Column({.children = {Wrap({.children = chips, .spacing = 6, .runSpacing = 6}), Expanded({.child = body()})},
                     .spacing = 10});
    }});
  }

 private:
  // Both layouts call this, so the products look the same beside the navigation and below it. It
  // reads filtersOpen_, and each call makes new views.
  ViewPtr body() {
    // The Spacer takes the free width and pushes the button to the right end. The button's label
    // says what a press will do, so it changes together with filtersOpen_.
    ViewPtr header = Row({.children = {Text({.text = "Products", .style = {.size = 17, .weight = 700}}), Spacer(),
                                       Button({.label = filtersOpen_ ? "Hide filters" : "Filters",
                                               .onPressed = [this] { setState([this] { filtersOpen_ = !filtersOpen_; }); }})},
                          .crossAlign = CrossAlign::Center});
    // The filters are part of each build, open or not; only the revealed flag changes. Leaving
    // them out while closed would take the check boxes, and the ticks made in them, out of the
    // tree.
    ViewPtr filters = Revealer({.revealed = filtersOpen_,
                                .child = Padding({.padding = EdgeInsets{0, 6, 0, 0},
                                                  .child = Wrap({.children = {CheckBox({.value = true, .label = "In stock"}),
                                                                              CheckBox({.label = "On sale"}),
                                                                              CheckBox({.label = "Recycled paper"})},
                                                                 .spacing = 12})})});
    // As many columns of at least 150 pixels as fit.
    ViewPtr grid = LayoutBuilder({.builder = [](BuildContext&, Size size) {
      // This inner builder measures the width left for the grid, after the navigation and the
      // paddings, which differs from the page width tested above.
      std::vector<ViewPtr> cards;
      for (int i = 1; i <= 9; ++i) cards.push_back(productCard(i));
      // The division drops the remainder: 398 pixels give 2 columns. Below 150 it gives 0, which
      // max raises to 1 so that the grid has a column to put its cards in.
      return Grid({.columns = std::max(1, static_cast<int>(size.width) / 150), .spacing = 8, .children = cards});
    }});
    return Column({.children = {header, filters, Expanded({.child = ScrollView({.child = grid})})}, .spacing = 8});
  }
  // The flag lives in the state and not in the builders, so it survives the switch between the
  // wide and the narrow layout.
  bool filtersOpen_ = true;
};

std::unique_ptr<StateBase> CataloguePage::createState() const { return std::make_unique<CataloguePageState>(); }

ViewPtr pane(ViewPtr child) { return Padding({.padding = EdgeInsets::all(10), .child = std::move(child)}); }

ViewPtr layoutSection(std::shared_ptr<DemoModel>) {
  ViewPtr hint = pane(Column({.children = {Text(TextParams{
                                  .text = "The same page in a narrow pane: navigation above the products, fewer "
                                          "columns. Drag the dividers to see it switch.",
                                  .wrap = true})}}));
  // The outer split puts one page above a second split, which holds the other page and the hint.
  // With its divider at 380, the lower page has about 360 pixels after 10 of padding on each side.
  // That is under 520, so it starts with the chips on top.
  return SplitView({.axis = Axis::Vertical,
                    .first = pane(std::make_shared<CataloguePage>()),
                    .second = SplitView({.first = pane(std::make_shared<CataloguePage>()), .second = hint, .position = 380,
                                         .firstMinimum = 200, .secondMinimum = 120}),
                    .position = 330,
                    .firstMinimum = 150,
                    .secondMinimum = 150});
}

const DemoSection layout("layout", layoutSection);

}  // namespace

}  // namespace demo
