// The shop view of the item order button on the screen: the quantity's
// label, the amount input in the width it is given and the cart button, in a
// row as narrow as a tile's value cell, in both languages, with and without
// steppers.

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <algorithm>
#include <string>

#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/view/layout_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/metadata/input_types/viewers/viewer_test_support.h"

namespace tavrix::testing {
namespace {

namespace ev = engine::view;
namespace ts = engine::view::gtk::test_support;

struct RowCase {
  bool steppers;
  bool dutch;
};

class ShopOrderRowGtkTest : public ts::GtkHost, public ::testing::WithParamInterface<RowCase> {
 protected:
  // The viewer of a record whose field holds 250, in a cell of the width.
  ev::ViewPtr cell(double width) {
    auto record = recordWith("order", Value(250));
    const std::string settings = GetParam().steppers ? R"({"withSteppers":true})" : "{}";
    auto viewer = viewerOf("zq-metadata-viewer-shop-item-order-button",
                           viewerParameters(record, viewerDefinition("order", settings), ViewType::shop));
    auto texts = std::shared_ptr<const TavrixText>(std::shared_ptr<void>(), GetParam().dutch ? &appTextNL() : &appTextEN());
    return std::make_shared<TavrixTextScope>(
        texts, ev::Align({.x = 0, .y = 0, .child = ev::SizedBox({.width = width, .child = viewer})}));
  }
  ev::Rect at(Gtk::Widget& widget) { return ts::placeOf(window, widget); }
};

TEST_P(ShopOrderRowGtkTest, TheLabelStaysOnOneLineAndTheInputKeepsItsWidth) {
  open(cell(240));
  const std::string caption = GetParam().dutch ? "Aantal:" : "Quantity:";
  Gtk::Label* label = ts::withText<Gtk::Label>(window, caption);
  ASSERT_NE(label, nullptr);
  int minimum = 0, natural = 0;
  label->get_preferred_width(minimum, natural);
  EXPECT_GE(label->get_allocated_width(), natural) << "the label has its natural width";
  EXPECT_EQ(label->get_layout()->get_line_count(), 1) << "the label is one line";

  // The quantity part: the entry, or the steppers' buttons and number.
  const double given = GetParam().steppers ? 100 : 50;
  double left = 1e9, right = -1e9;
  auto span = [&](Gtk::Widget& w) {
    const auto r = at(w);
    left = std::min(left, r.x);
    right = std::max(right, r.x + r.width);
  };
  Gtk::Widget* cart = nullptr;
  for (auto* w : ts::find<Gtk::Widget>(window)) {
    if (!w->get_mapped()) continue;
    if (w->get_has_tooltip() && w->get_tooltip_text() == (GetParam().dutch ? "Toevoegen aan winkelwagen" : "Add to shop cart")) {
      cart = w;
    } else if (GetParam().steppers ? (dynamic_cast<Gtk::Button*>(w) != nullptr) : (dynamic_cast<Gtk::Entry*>(w) != nullptr)) {
      span(*w);
    }
  }
  ASSERT_NE(cart, nullptr);
  ASSERT_LT(left, right) << "no quantity input";
  const auto labelAt = at(*label);
  EXPECT_NEAR(left - (labelAt.x + labelAt.width), 5, 1) << "5 pixels after the label";
  if (GetParam().steppers) {
    EXPECT_LE(right - left, given) << "the steppers within their width";
  } else {
    EXPECT_EQ(right - left, given) << "the entry as wide as it is given";
  }
  EXPECT_LE(right, at(*cart).x) << "the cart button after the input";
}

INSTANTIATE_TEST_SUITE_P(Looks, ShopOrderRowGtkTest,
                         ::testing::Values(RowCase{false, false}, RowCase{true, false}, RowCase{false, true},
                                           RowCase{true, true}),
                         [](const auto& info) {
                           return std::string(info.param.steppers ? "Steppers" : "Plain") +
                                  (info.param.dutch ? "Dutch" : "English");
                         });

}  // namespace
}  // namespace tavrix::testing
