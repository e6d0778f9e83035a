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

const std::vector<std::string> kImpositionTypes{"single-sided", "double-sided"};
const std::vector<std::string> kVerticalAnchors{"center", "bottom"};
const std::vector<std::string> kFitboxFacings{"head-to-foot", "head-to-head", "side-by-side"};
const std::vector<std::string> kFitboxOrientations{"north", "east", "south", "west"};
// Clockwise from the top left corner.
const std::vector<std::string> kFlowStarts{"top-left", "top-right", "bottom-right", "bottom-left"};
const std::vector<std::string> kFlowDirections{"horizontal", "vertical"};
const std::vector<std::string> kSluglinesLocations{"top-bottom", "left-right"};

// A layoutStepper of the integer input: the value's text at each press.
ViewPtr layoutStepper(const std::string& name, const std::string& text, std::int64_t minimum, std::int64_t maximum,
                std::function<void(const std::string&)> onChanged, bool readOnly = false) {
  return ZQIntegerInput::make({.key = ev::key(name),
                               .name = name,
                               .text = text,
                               .onChanged = std::move(onChanged),
                               .withSteppers = true,
                               .readOnly = readOnly,
                               .minimumValue = minimum,
                               .maximumValue = maximum});
}


}  // namespace

// ---- Distribution ----

ViewPtr ZQImpositionDistributionHeader::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext& context, LayoutModel& m) {
    const auto t = ZQImpositionTexts::of(context);
    const std::string grid = impositionNumberText(m.columns()) + "x" + impositionNumberText(m.rows());
    const std::string bleed = impositionNumberText(m.bleed());
    return headerLine(
        std::string(t.layout()),
        {headerItem(m.impositionTypeIcon(), "", std::string(t.type()) + ": " + m.impositionType()),
         headerItem(m.anchorIcon(), "", std::string(t.anchor()) + ": " + m.horizontalAnchor() + " - " + m.verticalAnchor()),
         headerItem(ZQIcons::distribution, grid, std::string(t.grid()) + " (x/y): " + grid),
         headerItem(ZQIcons::bleed, bleed, std::string(t.bleed()) + ": " + bleed + "mm"),
         headerItem(ZQIcons::interspaceHorizontal, m.horizontalInterspace(),
                    std::string(t.guttersH()) + ": " + m.horizontalInterspace() + "mm"),
         headerItem(ZQIcons::interspaceVertical, m.verticalInterspace(),
                    std::string(t.guttersV()) + ": " + m.verticalInterspace() + "mm")});
  });
}

ViewPtr ZQImpositionDistributionForm::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext& context, LayoutModel& m) {
    const auto t = ZQImpositionTexts::of(context);
    const std::string type = m.impositionType();
    auto number = [&m](LayoutModel::Key key) {
      return [&m, key](const std::string& text) { m.set(key, rules::parsedNumber(text, m.number(key))); };
    };
    return ev::Column({.children = {
        formRow(std::string(t.type()),
                iconButton(type == "double-sided" ? ZQIcons::typeDoubleSided : ZQIcons::typeSingleSided, type,
                           [&m] { m.setImpositionType(rules::nextInCycle(kImpositionTypes, m.impositionType())); })),
        formRow(std::string(t.anchor()) + " H", iconButton(m.horizontalAnchorIcon(), m.horizontalAnchor(), {}, true)),
        formRow(std::string(t.anchor()) + " V",
                iconButton(m.verticalAnchorIcon(), m.verticalAnchor(),
                           [&m] { m.setVerticalAnchor(rules::nextInCycle(kVerticalAnchors, m.verticalAnchor())); })),
        formRow(std::string(t.gridX()), layoutStepper("gridx", impositionNumberText(m.columns()), 1, 255, number(LayoutModel::Key::columns))),
        formRow(std::string(t.gridY()), layoutStepper("gridy", impositionNumberText(m.rows()), 1, 255, number(LayoutModel::Key::rows))),
        formRow(std::string(t.bleed()), layoutStepper("bleed", impositionNumberText(m.bleed()), 0, 255, number(LayoutModel::Key::bleed))),
        formRow(std::string(t.guttersH()), layoutStepper("gutterx", m.horizontalInterspace(), 0, 255,
                                                   [&m](const std::string& text) { m.setHorizontalInterspace(text); })),
        formRow(std::string(t.guttersV()),
                layoutStepper("guttery", m.verticalInterspace(), 0, 255,
                        [&m](const std::string& text) { m.setVerticalInterspace(text); }),
                ZQFormFieldDividerLines::both)}});
  });
}

// ---- Fit box and flow ----

ViewPtr ZQImpositionFitboxHeader::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext& context, LayoutModel& m) {
    const auto t = ZQImpositionTexts::of(context);
    const std::string rotation = impositionNumberText(m.fitboxRotation()) + "\u00b0";
    return headerLine(std::string(t.pagePositioning()),
                      {headerItem(m.fitboxFacingIcon(), "", std::string(t.facing()) + ": " + m.fitboxFacing()),
                       headerItem(m.fitboxOrientationIcon(), "", std::string(t.orientation()) + ": " + m.fitboxOrientation()),
                       headerItem(ZQIcons::rotateRight, rotation, std::string(t.rotation()) + ": " + rotation)});
  });
}

ViewPtr ZQImpositionFitboxForm::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext& context, LayoutModel& m) {
    const auto t = ZQImpositionTexts::of(context);
    return ev::Column({.children = {
        formRow(std::string(t.facing()),
                iconButton(m.fitboxFacingIcon(), m.fitboxFacing(),
                           [&m] { m.setFitboxFacing(rules::nextInCycle(kFitboxFacings, m.fitboxFacing())); })),
        formRow(std::string(t.orientation()),
                iconButton(m.fitboxOrientationIcon(), m.fitboxOrientation(), [&m] {
                  m.setFitboxOrientation(rules::nextInCycle(kFitboxOrientations, m.fitboxOrientation()));
                })),
        formRow(std::string(t.rotation()),
                layoutStepper("rotation", impositionNumberText(m.fitboxRotation()), 0, 255,
                        [&m](const std::string& text) { m.setFitboxRotation(rules::parsedNumber(text, m.fitboxRotation())); },
                        true),
                ZQFormFieldDividerLines::both)}});
  });
}

ViewPtr ZQImpositionFlowHeader::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext& context, LayoutModel& m) {
    const auto t = ZQImpositionTexts::of(context);
    return headerLine(std::string(t.pageFlow()),
                      {headerItem(m.flowStartIcon(), "", std::string(t.start()) + ": " + m.flowStart()),
                       headerItem(m.flowDirectionIcon(), "", std::string(t.direction()) + ": " + m.flowDirection())});
  });
}

ViewPtr ZQImpositionFlowForm::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext& context, LayoutModel& m) {
    const auto t = ZQImpositionTexts::of(context);
    return ev::Column({.children = {
        formRow(std::string(t.start()), iconButton(m.flowStartIcon(), m.flowStart(), [&m] {
                  m.setFlowStart(rules::nextInCycle(kFlowStarts, m.flowStart()));
                })),
        formRow(std::string(t.direction()), iconButton(m.flowDirectionIcon(), m.flowDirection(), [&m] {
                  m.setFlowDirection(rules::nextInCycle(kFlowDirections, m.flowDirection()));
                }),
                ZQFormFieldDividerLines::both)}});
  });
}

// ---- Marks ----

ViewPtr ZQImpositionMarksHeader::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext& context, LayoutModel& m) {
    const auto t = ZQImpositionTexts::of(context);
    const std::string length = impositionNumberText(m.cropmarksLength());
    const std::string width = impositionNumberText(m.cropmarksWidth());
    ViewPtr crop = m.cropmarksAdd()
                       ? headerItem(ZQIcons::cropmarksOn, length + "\u2a09" + width,
                                    std::string(t.cropMarks()) + ", " + std::string(t.length()) + ": " + length +
                                        "mm, " + std::string(t.width()) + ": " + width + "mm")
                       : headerItem(ZQIcons::cropmarksOff, "", std::string(t.noCropMarks()));
    ViewPtr slug = m.sluglinesAdd()
                       ? headerItem(m.sluglinesLocation() == "left-right" ? ZQIcons::locationLeftRight
                                                                          : ZQIcons::locationTopBottom,
                                    "", std::string(t.slugLines()) + ": " + m.sluglinesLocation())
                       : headerItem(ZQIcons::locationLightNone, "", std::string(t.noSlugLines()));
    return headerLine(std::string(t.marks()), {crop, slug});
  });
}

ViewPtr ZQImpositionMarksForm::build(ev::BuildContext&) const {
  return withParameters([](ev::BuildContext& context, LayoutModel& m) {
    const auto t = ZQImpositionTexts::of(context);
    const bool crop = m.cropmarksAdd();
    const bool slug = m.sluglinesAdd();
    const std::string lengthHint = text::toLower(t.length());
    const std::string weightHint = text::toLower(t.weight());
    std::vector<ViewPtr> rows{formRow(std::string(t.cropMarks()),
                                      material::ZQCheckBox::make({.value = crop, .onChanged = [&m](bool v) { m.setCropmarksAdd(v); }}))};
    if (crop) {
      rows.push_back(formRow(bulleted(std::string(t.length()) + " (mm)"),
                             ZQIntegerInput::make({.key = ev::key("length"),
                                                   .name = "length",
                                                   .text = impositionNumberText(m.cropmarksLength()),
                                                   .hint = [lengthHint] { return lengthHint; },
                                                   .onChanged =
                                                       [&m](const std::string& text) {
                                                         m.setCropmarksLength(rules::parsedNumber(text, m.cropmarksLength()));
                                                       },
                                                   .minimumValue = 1,
                                                   .maximumValue = 50})));
      rows.push_back(formRow(bulleted(std::string(t.weight()) + " (mm)"),
                             ZQFloatInput::make({.key = ev::key("weight"),
                                                 .name = "weight",
                                                 .text = impositionNumberText(m.cropmarksWidth()),
                                                 .hint = [weightHint] { return weightHint; },
                                                 .onChanged =
                                                     [&m](const std::string& text) {
                                                       m.setCropmarksWidth(rules::parsedNumber(text, m.cropmarksWidth()));
                                                     },
                                                 .minimumValue = 0.1,
                                                 .maximumValue = 5.0})));
    }
    rows.push_back(formRow(std::string(t.horizontal()),
                           ZQFloatArrayInput::make({.key = ev::key("horizontal-lines"),
                                                    .maximumValue = m.pageWidth().asNum(),
                                                    .values = m.horizontalLines(),
                                                    .onChanged = [&m](const std::vector<double>& v) { m.setHorizontalLines(v); }})));
    rows.push_back(formRow(std::string(t.vertical()),
                           ZQFloatArrayInput::make({.key = ev::key("vertical-lines"),
                                                    .maximumValue = m.pageHeight().asNum(),
                                                    .values = m.verticalLines(),
                                                    .onChanged = [&m](const std::vector<double>& v) { m.setVerticalLines(v); }})));
    rows.push_back(formRow(std::string(t.slugLines()),
                           material::ZQCheckBox::make({.value = slug, .onChanged = [&m](bool v) { m.setSluglinesAdd(v); }}),
                           slug ? ZQFormFieldDividerLines::topOnly : ZQFormFieldDividerLines::both));
    if (slug) {
      const std::string location = m.sluglinesLocation();
      rows.push_back(formRow(bulleted(std::string(t.location())),
                             iconButton(location == "left-right" ? ZQIcons::locationLeftRight : ZQIcons::locationTopBottom,
                                        location,
                                        [&m] {
                                          m.setSluglinesLocation(rules::nextInCycle(kSluglinesLocations, m.sluglinesLocation()));
                                        }),
                             ZQFormFieldDividerLines::both));
    }
    return ev::Column({.children = std::move(rows)});
  });
}

}  // namespace tavrix
