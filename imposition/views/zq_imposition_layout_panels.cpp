// The distribution, fit box, flow and marks panels.

#include "core/text/text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "imposition/models/zq_imposition_panel_rules.h"
#include "imposition/models/zq_imposition_parameters_model.h"
#include "imposition/views/zq_imposition_panel_views.h"
#include "imposition/views/zq_imposition_view_parts.h"
#include "imposition/zq_imposition_texts.h"
#include "ui/components/input/zq_float_array_input.h"
#include "ui/components/input/zq_float_input.h"
#include "ui/components/input/zq_integer_input.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

namespace ev = engine::view;
namespace rules = imposition_rules;
using ev::ViewPtr;
using material::ZQIcons;
using LayoutModel = ZQImpositionParametersModel;
using namespace imposition_views;

namespace {

// These lists hold the model's own stored values, not display texts, which come from shownChoice.
// Their order is what nextInCycle works from, so reordering a list changes what a press on the
// button selects next.
const std::vector<std::string> kImpositionTypes{"single-sided", "double-sided"};
// Just two vertical positions are offered for choosing, while the header shows whatever the model
// holds.
const std::vector<std::string> kVerticalAnchors{"center", "bottom"};
const std::vector<std::string> kFitboxFacings{"head-to-foot", "head-to-head", "side-by-side"};
// Listed clockwise, so that successive presses turn the orientation by a quarter each time.
const std::vector<std::string> kFitboxOrientations{"north", "east", "south", "west"};
// Clockwise from the top left corner.
const std::vector<std::string> kFlowStarts{"top-left", "top-right", "bottom-right", "bottom-left"};
const std::vector<std::string> kFlowDirections{"horizontal", "vertical"};
// Each entry names a pair of opposite edges, so the choice is between two pairs and not four
// single edges.
const std::vector<std::string> kSluglinesLocations{"top-bottom", "left-right"};

// A stepper of the integer input within the range: the value's text at each press.
ViewPtr layoutStepper(const std::string& name, const std::string& text, rules::NumberRange<std::int64_t> range,
                std::function<void(const std::string&)> onChanged, bool readOnly = false) {
  // The name doubles as the view key, so it has to be unique among the fields of one form. The
  // range given here limits the widget; the callers pass the same range to their parsing as well,
  // except for the gutters, whose parser takes no range.
  return ZQIntegerInput::make({.key = ev::key(name),
                               .name = name,
                               .text = text,
                               .onChanged = std::move(onChanged),
                               .withSteppers = true,
                               .readOnly = readOnly,
                               .minimumValue = range.minimum,
                               .maximumValue = range.maximum});
}


}  // namespace

// ---- Distribution ----

ViewPtr ZQImpositionDistributionHeader::build(ev::BuildContext&) const {
  // Runs the builder with the parameters model, so the header line is composed from the model's
  // values and holds no state of its own.
  return withParameters([](ev::BuildContext& context, LayoutModel& m) {
    const auto t = ZQImpositionTexts::of(context);
    // Columns come first, then rows, in line with the "(x/y)" in the longer text: 2 columns and 3
    // rows read "2x3".
    const std::string grid = impositionNumberText(m.columns()) + "x" + impositionNumberText(m.rows());
    const std::string bleed = impositionNumberText(m.bleed());
    const auto type = shownChoice(t, m.impositionType(), [&m] { return m.impositionTypeIcon(); });
    // The two anchors are joined into one value before the lookup, so a horizontal "center" and a
    // vertical "bottom" are looked up as "center - bottom". Texts for that combined form are
    // needed besides those of the single anchors used in the form.
    const auto anchor = shownChoice(t, m.horizontalAnchor() + " - " + m.verticalAnchor(), [&m] { return m.anchorIcon(); });
    // Type and anchor show an icon with no text beside it, while grid, bleed and gutters carry
    // their value. The last argument of each item spells out label and value in full. The gutters
    // are already strings in the model and need no number formatting.
    return headerLine(
        std::string(t.layout()),
        {headerItem(type.icon, "", std::string(t.type()) + ": " + type.text),
         headerItem(anchor.icon, "", std::string(t.anchor()) + ": " + anchor.text),
         headerItem(ZQIcons::distribution, grid, std::string(t.grid()) + " (x/y): " + grid),
         headerItem(ZQIcons::bleed, bleed, std::string(t.bleed()) + ": " + bleed + "mm"),
         headerItem(ZQIcons::interspaceHorizontal, m.horizontalInterspace(),
                    std::string(t.guttersH()) + ": " + m.horizontalInterspace() + "mm"),
         headerItem(ZQIcons::interspaceVertical, m.verticalInterspace(),
                    std::string(t.guttersV()) + ": " + m.verticalInterspace() + "mm")});
  });
}

ViewPtr ZQImpositionDistributionForm::build(ev::BuildContext&) const {
  // The callbacks below capture the model by reference and run long after this builder has
  // returned, so the model must outlive the form. Captured locals such as key and range go in by
  // value for the same reason.
  return withParameters([](ev::BuildContext& context, LayoutModel& m) {
    const auto t = ZQImpositionTexts::of(context);
    const auto type = shownChoice(t, m.impositionType(), [&m] { return m.impositionTypeIcon(); });
    // The horizontal anchor is for display: its button is given an empty callback and a final
    // true, whereas the vertical one steps through kVerticalAnchors.
    const auto horizontal = shownChoice(t, m.horizontalAnchor(), [&m] { return m.horizontalAnchorIcon(); });
    const auto vertical = shownChoice(t, m.verticalAnchor(), [&m] { return m.verticalAnchorIcon(); });
    // Makes the change handler for a numeric field addressed by key, so columns, rows and bleed
    // share one path. For the grid, number(columns, kGridRange) returns a function that parses the
    // typed text and stores the result under columns.
    auto number = [&m](LayoutModel::Key key, rules::NumberRange<std::int64_t> range) {
      // The current value is read from the model when the text changes, not when the form was
      // built, so the parser works with the latest number even if several edits come between two
      // builds.
      return [&m, key, range](const std::string& text) { m.set(key, rules::parsedNumber(text, m.number(key), range)); };
    };
    return ev::Column({.children = {
        formRow(std::string(t.type()),
                iconButton(type.icon, type.text,
                           [&m] { m.setImpositionType(rules::nextInCycle(kImpositionTypes, m.impositionType())); })),
        formRow(std::string(t.anchor()) + " H", iconButton(horizontal.icon, horizontal.text, {}, true)),
        formRow(std::string(t.anchor()) + " V",
                iconButton(vertical.icon, vertical.text,
                           [&m] { m.setVerticalAnchor(rules::nextInCycle(kVerticalAnchors, m.verticalAnchor())); })),
        formRow(std::string(t.gridX()), layoutStepper("gridx", impositionNumberText(m.columns()), rules::kGridRange,
                                                        number(LayoutModel::Key::columns, rules::kGridRange))),
        formRow(std::string(t.gridY()), layoutStepper("gridy", impositionNumberText(m.rows()), rules::kGridRange,
                                                        number(LayoutModel::Key::rows, rules::kGridRange))),
        formRow(std::string(t.bleed()), layoutStepper("bleed", impositionNumberText(m.bleed()), rules::kBleedRange,
                                                        number(LayoutModel::Key::bleed, rules::kBleedRange))),
        formRow(std::string(t.guttersH()),
                layoutStepper("gutterx", m.horizontalInterspace(), rules::kGutterRange, [&m](const std::string& text) {
                  // Gutters are kept as text in the model, so they go through parsedGutter with
                  // the current text instead of the keyed number path above.
                  m.setHorizontalInterspace(rules::parsedGutter(text, m.horizontalInterspace()));
                })),
        formRow(std::string(t.guttersV()),
                layoutStepper("guttery", m.verticalInterspace(), rules::kGutterRange, [&m](const std::string& text) {
                  // The vertical gutter is stored on its own; changing it leaves the horizontal
                  // one as it is.
                  m.setVerticalInterspace(rules::parsedGutter(text, m.verticalInterspace()));
                }),
                ZQFormFieldDividerLines::both)}});
  });
}

// ---- Fit box and flow ----

ViewPtr ZQImpositionFitboxHeader::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext& context, LayoutModel& m) {
    const auto t = ZQImpositionTexts::of(context);
    // The degree sign is added for display, so a stored 90 reads as 90 degrees here, while the
    // form's field shows the bare number.
    const std::string rotation = impositionNumberText(m.fitboxRotation()) + "\u00b0";
    const auto facing = shownChoice(t, m.fitboxFacing(), [&m] { return m.fitboxFacingIcon(); });
    const auto orientation = shownChoice(t, m.fitboxOrientation(), [&m] { return m.fitboxOrientationIcon(); });
    // The two choices appear as icons with their wording in the longer text; rotation is the one
    // item that also shows its value beside the icon.
    return headerLine(std::string(t.pagePositioning()),
                      {headerItem(facing.icon, "", std::string(t.facing()) + ": " + facing.text),
                       headerItem(orientation.icon, "", std::string(t.orientation()) + ": " + orientation.text),
                       headerItem(ZQIcons::rotateRight, rotation, std::string(t.rotation()) + ": " + rotation)});
  });
}

ViewPtr ZQImpositionFitboxForm::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext& context, LayoutModel& m) {
    const auto t = ZQImpositionTexts::of(context);
    // The text and icon come from the model at build time, whereas the button handlers read the
    // model again on a press. The icon is passed as a function, leaving it to shownChoice when to
    // ask for it.
    const auto facing = shownChoice(t, m.fitboxFacing(), [&m] { return m.fitboxFacingIcon(); });
    const auto orientation = shownChoice(t, m.fitboxOrientation(), [&m] { return m.fitboxOrientationIcon(); });
    return ev::Column({.children = {
        formRow(std::string(t.facing()),
                iconButton(facing.icon, facing.text,
                           [&m] { m.setFitboxFacing(rules::nextInCycle(kFitboxFacings, m.fitboxFacing())); })),
        formRow(std::string(t.orientation()),
                iconButton(orientation.icon, orientation.text, [&m] {
                  // Works from the value held at the moment of the press: with "east" in the
                  // model, the entry that follows in the list is "south".
                  m.setFitboxOrientation(rules::nextInCycle(kFitboxOrientations, m.fitboxOrientation()));
                })),
        formRow(std::string(t.rotation()),
                layoutStepper("rotation", impositionNumberText(m.fitboxRotation()), rules::kRotationRange,
                        [&m](const std::string& text) {
                          // This field is read-only with its steppers left on, unlike the other
                          // steppers in these panels. The handler still parses text, as a step
                          // arrives as the value's text, and limits it to the same range the
                          // widget was given.
                          m.setFitboxRotation(rules::parsedNumber(text, m.fitboxRotation(), rules::kRotationRange));
                        },
                        true),
                ZQFormFieldDividerLines::both)}});
  });
}

ViewPtr ZQImpositionFlowHeader::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext& context, LayoutModel& m) {
    const auto t = ZQImpositionTexts::of(context);
    // Looks up wording and icon for the stored start corner the same way the flow form does, so
    // the closed panel's line and the open form agree.
    const auto start = shownChoice(t, m.flowStart(), [&m] { return m.flowStartIcon(); });
    const auto direction = shownChoice(t, m.flowDirection(), [&m] { return m.flowDirectionIcon(); });
    // Neither item has a value beside its icon, so the wording appears just in the longer text.
    return headerLine(std::string(t.pageFlow()),
                      {headerItem(start.icon, "", std::string(t.start()) + ": " + start.text),
                       headerItem(direction.icon, "", std::string(t.direction()) + ": " + direction.text)});
  });
}

ViewPtr ZQImpositionFlowForm::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext& context, LayoutModel& m) {
    const auto t = ZQImpositionTexts::of(context);
    // Start corner and direction are independent settings; a press on one button leaves the
    // other's value alone.
    const auto start = shownChoice(t, m.flowStart(), [&m] { return m.flowStartIcon(); });
    const auto direction = shownChoice(t, m.flowDirection(), [&m] { return m.flowDirectionIcon(); });
    return ev::Column({.children = {
        formRow(std::string(t.start()), iconButton(start.icon, start.text, [&m] {
                  // Follows the clockwise list, so from "top-right" the next corner is
                  // "bottom-right", not the one diagonally opposite.
                  m.setFlowStart(rules::nextInCycle(kFlowStarts, m.flowStart()));
                })),
        formRow(std::string(t.direction()), iconButton(direction.icon, direction.text, [&m] {
                  // With two entries in the list, this button switches between running along rows
                  // and running along columns.
                  m.setFlowDirection(rules::nextInCycle(kFlowDirections, m.flowDirection()));
                }),
                ZQFormFieldDividerLines::both)}});
  });
}

// ---- Marks ----

ViewPtr ZQImpositionMarksHeader::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext& context, LayoutModel& m) {
    const auto t = ZQImpositionTexts::of(context);
    // Formatted before it is known whether crop marks are on; the texts are used just in the
    // branch that shows them.
    const std::string length = impositionNumberText(m.cropmarksLength());
    const std::string width = impositionNumberText(m.cropmarksWidth());
    // With marks on, the item shows length and width joined by a multiplication sign, so 5 and 2
    // read as 5 by 2, with units in the longer text. With marks off, it shows a different icon and
    // no numbers, even though the model may still hold them.
    ViewPtr crop = m.cropmarksAdd()
                       ? headerItem(ZQIcons::cropmarksOn, length + "\u2a09" + width,
                                    std::string(t.cropMarks()) + ", " + std::string(t.length()) + ": " + length +
                                        "mm, " + std::string(t.width()) + ": " + width + "mm")
                       : headerItem(ZQIcons::cropmarksOff, "", std::string(t.noCropMarks()));
    const auto location = shownChoice(t, m.sluglinesLocation(), [&m] { return m.sluglinesLocationIcon(); });
    // The location wording is used while slug lines are on; otherwise a neutral icon and the "no
    // slug lines" text take its place, whatever location is stored.
    ViewPtr slug = m.sluglinesAdd() ? headerItem(location.icon, "", std::string(t.slugLines()) + ": " + location.text)
                                    : headerItem(ZQIcons::locationLightNone, "", std::string(t.noSlugLines()));
    return headerLine(std::string(t.marks()), {crop, slug});
  });
}

ViewPtr ZQImpositionMarksForm::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext& context, LayoutModel& m) {
    const auto t = ZQImpositionTexts::of(context);
    // Both switches are read once, so the check boxes, the dependent rows and the divider choice
    // within one build agree with each other.
    const bool crop = m.cropmarksAdd();
    const bool slug = m.sluglinesAdd();
    // Made as owned strings here because the hint closures copy them and may be called after the
    // translations object of this build is gone.
    const std::string lengthHint = text::toLower(t.length());
    const std::string weightHint = text::toLower(t.weight());
    // The rows are collected in a vector instead of a fixed list, since their number depends on
    // the two switches: 4 with both off, 6 with crop marks on, 5 with slug lines on and 7 with
    // both.
    std::vector<ViewPtr> rows{formRow(std::string(t.cropMarks()),
                                      material::ZQCheckBox::make({.value = crop, .onChanged = [&m](bool v) { m.setCropmarksAdd(v); }}))};
    // Switching crop marks off removes the length and weight rows from the form but does not touch
    // their values here, so these come back unchanged when the marks are switched on again.
    if (crop) {
      // The bullet marks the row as belonging to the check box above it. The field has no
      // steppers, unlike the numbers of the distribution panel.
      rows.push_back(formRow(bulleted(std::string(t.length()) + " (mm)"),
                             ZQIntegerInput::make({.key = ev::key("length"),
                                                   .name = "length",
                                                   .text = impositionNumberText(m.cropmarksLength()),
                                                   .hint = [lengthHint] { return lengthHint; },
                                                   .onChanged =
                                                       [&m](const std::string& text) {
                                                         // The same range limits the widget and the parser,
                                                         // so both have to be changed together; using the one
                                                         // constant in both places ensures that.
                                                         m.setCropmarksLength(
                                                             rules::parsedNumber(text, m.cropmarksLength(), rules::kCropmarksLengthRange));
                                                       },
                                                   .minimumValue = rules::kCropmarksLengthRange.minimum,
                                                   .maximumValue = rules::kCropmarksLengthRange.maximum})));
      // The label says weight, but the value is the model's cropmarksWidth, which the panel's
      // header shows under the width label. It uses the float input, so fractions of a millimetre
      // can be entered, whereas the length takes whole numbers.
      rows.push_back(formRow(bulleted(std::string(t.weight()) + " (mm)"),
                             ZQFloatInput::make({.key = ev::key("weight"),
                                                 .name = "weight",
                                                 .text = impositionNumberText(m.cropmarksWidth()),
                                                 .hint = [weightHint] { return weightHint; },
                                                 .onChanged =
                                                     [&m](const std::string& text) {
                                                       m.setCropmarksWidth(
                                                           rules::parsedNumber(text, m.cropmarksWidth(), rules::kCropmarksWidthRange));
                                                     },
                                                 .minimumValue = rules::kCropmarksWidthRange.minimum,
                                                 .maximumValue = rules::kCropmarksWidthRange.maximum})));
    }
    // A stored value that is no list of numbers shows as unknown under an
    // empty list, which a new entry replaces.
    auto lines = [&](bool horizontal) {
      // Splits the stored value into numbers to edit and a text to show when it cannot be read as
      // numbers. This helper captures by reference and is called during this build alone.
      const auto shown = shownLines(t, m, horizontal);
      ViewPtr input = ZQFloatArrayInput::make(
          {.key = ev::key(horizontal ? "horizontal-lines" : "vertical-lines"),
           .maximumValue = (horizontal ? m.pageWidth() : m.pageHeight()).asNum(),
           .values = shown.values,
           .onChanged = [&m, horizontal](const std::vector<double>& v) {
             // The direction is captured by value because it is a parameter of the helper, which
             // has returned by the time an edit arrives. The whole list is handed over on a
             // change, not a single entry.
             if (horizontal) m.setHorizontalLines(v);
             else m.setVerticalLines(v);
           }});
      // A null view means there is nothing to report, and the column below is given it as a child
      // in that case.
      ViewPtr unknown = shown.unknown.empty() ? nullptr : ev::Text(shown.unknown, {.color = ev::themeColor("material-error")});
      return ev::Column({.children = {input, unknown}, .spacing = 4, .crossAlign = ev::CrossAlign::Start});
    };
    // The two line lists do not depend on the crop mark switch and are present in either state.
    rows.push_back(formRow(std::string(t.horizontal()), lines(true)));
    rows.push_back(formRow(std::string(t.vertical()), lines(false)));
    // The last row of a form draws both dividers. With slug lines on, the location row follows and
    // takes that part, so this one draws its top line alone and the border between them is not
    // doubled.
    rows.push_back(formRow(std::string(t.slugLines()),
                           material::ZQCheckBox::make({.value = slug, .onChanged = [&m](bool v) { m.setSluglinesAdd(v); }}),
                           slug ? ZQFormFieldDividerLines::topOnly : ZQFormFieldDividerLines::both));
    // The location row exists just while slug lines are on; as with the crop mark rows, hiding it
    // leaves the stored location alone.
    if (slug) {
      const auto location = shownChoice(t, m.sluglinesLocation(), [&m] { return m.sluglinesLocationIcon(); });
      rows.push_back(formRow(bulleted(std::string(t.location())),
                             iconButton(location.icon, location.text,
                                        [&m] {
                                          // Switches between the two edge pairs, starting from the
                                          // location held when the button is pressed.
                                          m.setSluglinesLocation(rules::nextInCycle(kSluglinesLocations, m.sluglinesLocation()));
                                        }),
                             ZQFormFieldDividerLines::both));
    }
    return ev::Column({.children = std::move(rows)});
  });
}

}  // namespace tavrix
