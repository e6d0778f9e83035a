// The colour page: the eight colour components one below the other, bound to
// the page's colour and book (ZQTestCoColorModel).

#include <memory>
#include <string>

#include "applications/gallery/pages/zq_test_co_color_model.h"
#include "applications/gallery/pages/zq_test_entry_column.h"
#include "applications/gallery/zq_test_pages.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/components/color/zq_color.h"
#include "ui/components/color/zq_color_combo_box.h"
#include "ui/components/color/zq_color_matches.h"
#include "ui/components/color/zq_color_palette.h"
#include "ui/components/color/zq_color_popup.h"
#include "ui/components/color/zq_color_range.h"
#include "ui/components/color/zq_color_swatches.h"
#include "ui/components/color/zq_color_table_name_combo_box.h"
#include "ui/components/form/zq_tavrix_form_field.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using material::ZQColor;
using material::ZQColorComboBox;
using material::ZQColorMatches;
using material::ZQColorPalette;
using material::ZQColorPopup;
using material::ZQColorRange;
using material::ZQColorSwatches;
using material::ZQColorTableNameComboBox;

// The view holds no colour of its own, so a single constant instance can serve the gallery; the
// state below holds what changes.
class ZQTestCoColor final : public ev::StatefulView {
 public:
  ZQTestCoColor() : StatefulView(nullptr) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  static ev::ViewPtr create() {
    // Made on the first call and returned by later ones.
    static const ev::ViewPtr page = std::make_shared<const ZQTestCoColor>();
    return page;
  }
};

// Connects the components through one model. Picking 0000FF in the swatches calls the model's
// handler, which stores the colour and answers true; setState then runs, and the next build passes
// 0000FF to the components that take a colour. Components do not talk to each other directly.
class ZQTestCoColorState final : public ev::State<ZQTestCoColor> {
 public:
  ev::ViewPtr build(ev::BuildContext&) override {
    // The builder captures this and reads the model when it runs, not when it is made.
    return entryColumn([this](ev::BuildContext&) {
      // Colour and book are read once per run, so the components of one build show the same pair.
      const std::string hex = model_.hex();
      const Colorspace book = model_.colorspace();
      // Puts a component at the start of a row and lets the spacer take the rest. It sets no key
      // itself: the caller gives the component its key().
      const auto keyed = [&](ev::ViewPtr component) {
        return ev::Row({.children = {std::move(component), ev::Spacer()}});
      };
      // The label is kept as a pointer and turned into a string later, after this call has
      // returned. That works for string literals, which last as long as the program; the text of a
      // temporary string would be gone by then.
      const auto entry = [](const char* label, ev::ViewPtr control, bool first = false) {
        return ZQTavrixFormField::make({.label = [label] { return std::string(label); },
                                        .child = std::move(control),
                                        .dividerLines = first ? ZQFormFieldDividerLines::both
                                                              : ZQFormFieldDividerLines::bottomOnly});
      };
      // The key changes with the colour or the book, for example from "000000, Named" to "0000FF,
      // Named", and a component with a new key is made anew instead of being updated. Six
      // components carry the same key without clashing, because each sits in a row of its own. The
      // book list and the colour viewer go without one and take their values from each build.
      const auto key = [&] { return ev::key(model_.componentKey()); };
      // The handlers take a copy of this function, since they run after the builder has returned
      // and a reference to a local would dangle. It holds nothing but this, so the copy works as
      // long as the state exists.
      const auto rebuild = [this](bool changed) {
        // The model's handler has already run as the argument of the call, so the new colour or
        // book is stored before the rebuild is asked for.
        if (changed) setState();
      };
      return ev::Column({.children = {
          entry("color table name",
                ZQColorTableNameComboBox::make(
                    {.colorspace = book,
                     .onChanged = [this, rebuild](Colorspace c) { rebuild(model_.ON_ColorTableNameChanged(c)); }})),
          entry("color viewer",
                ev::Row({.children = {ZQColor::make({.onTap = [this] { model_.ON_ColorClick(); },
                                                     .width = 42, .height = 31.5, .hex = hex, .framed = true}),
                                      ev::Spacer()}}),
                true),
          entry("color combo box",
                keyed(ZQColorComboBox::make({.key = key(), .colorspace = book, .hex = hex,
                                             .onChanged = [this, rebuild](const std::string& h) {
                                               // The combo box and the popup report to the same
                                               // handler, so a colour picked in either has the same
                                               // effect.
                                               rebuild(model_.ON_ColorChanged(h));
                                             }}))),
          entry("color popup", keyed(ZQColorPopup::make({.key = key(), .colorspace = book, .hex = hex,
                                                         .onChanged = [this, rebuild](const std::string& h) {
                                                           // Storing the colour also changes the key, so this
                                                           // popup is itself replaced in the rebuild that its
                                                           // answer causes.
                                                           rebuild(model_.ON_ColorChanged(h));
                                                         }}))),
          entry("color range",
                keyed(ZQColorRange::make({.key = key(), .hex = hex, .width = 215, .height = 20,
                                          .onChanged = [this](const std::string& h) { model_.ON_ColorRangeChanged(h); },
                                          .onChanging = [this](const std::string& h) {
                                            // The answer is dropped because it is false and the
                                            // colour stays as it was. Moving along the strip
                                            // therefore neither rebuilds the page nor replaces the
                                            // strip during the movement; the palette below works
                                            // the same way.
                                            model_.ON_ColorRangeChanging(h);
                                          }}))),
          entry("color palette",
                keyed(ZQColorPalette::make(
                    {.key = key(), .hex = hex, .width = 215, .height = 60,
                     .onChanged = [this](const std::string& h) { model_.ON_ColorPaletteChanged(h); },
                     .onChanging = [this](const std::string& h) { model_.ON_ColorPaletteChanging(h); }}))),
          entry("color matches",
                keyed(ZQColorMatches::make({.key = key(), .hex = hex, .colorspace = book, .width = 430,
                                            .count = ZQTestCoColorModel::kMatchCount,
                                            .onChanged = [this, rebuild](const std::string& h) {
                                              // A picked match becomes the page's colour, and the
                                              // new key makes the list start again from it. The
                                              // width of 430 goes with kMatchCount: 430 / 52 is 8
                                              // in whole cells, and four rows of 8 give 32
                                              // matches.
                                              rebuild(model_.ON_ColorMatchesChanged(h));
                                            }}))),
          entry("color swatches",
                keyed(ZQColorSwatches::make({.key = key(), .colors = ZQTestCoColorModel::swatches(), .width = 430,
                                             .hex = hex, .framed = false,
                                             .onChanged = [this, rebuild](const std::string& h) {
                                               // Picking the colour that is already current still
                                               // asks for a rebuild, but the key stays the same, so
                                               // the components are not replaced.
                                               rebuild(model_.ON_ColorSwatchesChanged(h));
                                             }}))),
      }});
    });
  }

 private:
  // Part of the state, so colour and book outlast rebuilds; a new state starts at 000000 in the
  // Named book.
  ZQTestCoColorModel model_;
};

// Defined here and not in the class, because the state class has to be complete first.
std::unique_ptr<ev::StateBase> ZQTestCoColor::createState() const { return std::make_unique<ZQTestCoColorState>(); }

// The classes above are local to this file, so the gallery reaches the page only through the
// function pointer handed over here.
const ZQTestPages::Registration kCoColorPage("CO color", &ZQTestCoColor::create);

}  // namespace
}  // namespace tavrix
