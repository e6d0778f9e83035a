/*
 * Builds the small view pieces that the panels are put together from, and turns stored parameter
 * values into something that can be shown. The view functions keep no state: they take their texts
 * and children, and return a new tree. The two functions for stored values catch the exception of
 * a value that can't be read and return a marked text in its place, so a panel's build goes on.
 */
#include "imposition/views/zq_imposition_view_parts.h"

#include "core/reactive/zq_consumer.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "imposition/models/zq_imposition_parameters_model.h"
#include "imposition/zq_imposition_texts.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_tooltip.h"

namespace tavrix::imposition_views {

namespace ev = engine::view;
using ev::ViewPtr;

// The spacer takes up the free width and so pushes the items to the right end. Gaps go between
// items only: two items give title, spacer, item, gap, item.
ViewPtr headerLine(const std::string& title, std::vector<ViewPtr> items) {
  std::vector<ViewPtr> children{ev::Text(title, {.weight = 700}), ev::Spacer()};
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) children.push_back(ev::SizedBox({.width = 20}));
    children.push_back(std::move(items[i]));
  }
  return ev::Row({.children = std::move(children), .crossAlign = ev::CrossAlign::Center});
}

// An empty text leaves out the gap as well, so an icon alone isn't followed by blank space; the
// tooltip stays.
ViewPtr headerItem(material::ZQIcons icon, const std::string& text, const std::string& tooltip) {
  std::vector<ViewPtr> children{material::ZQIcon::make({.icon = icon, .size = 24})};
  if (!text.empty()) {
    children.push_back(ev::SizedBox({.width = 10}));
    children.push_back(ev::Text(text));
  }
  return material::ZQTooltip::make(
      {.message = [tooltip] { return tooltip; },
       .child = ev::Row({.children = std::move(children), .crossAlign = ev::CrossAlign::Center})});
}

ViewPtr formRow(const std::string& label, ViewPtr child, ZQFormFieldDividerLines lines) {
  // The panels' column keeps its width: a long label (in Dutch) shortens.
  return ZQTavrixFormField::make(
      {.label = [label] { return label; }, .child = std::move(child), .dividerLines = lines, .ellipsizeLabel = true});
}

// The gesture takes a copy of onPressed here, and the button below takes the original by move. The
// picture has to be built first, since a moved-from function can't be relied on to hold the
// callback.
ViewPtr iconButton(material::ZQIcons icon, const std::string& label, std::function<void()> onPressed, bool disabled) {
  // The kit's labelled button shows no icon: the icon is pressed with it.
  ViewPtr pictured = ev::Opacity({.opacity = disabled ? 0.5 : 1.0,
                                  .ignoreInput = disabled,
                                  .child = ev::Gesture({.child = material::ZQIcon::make({.icon = icon, .size = 24}),
                                                        .onTap = onPressed})});
  return ev::Row({.children = {pictured,
                               material::ZQIconButton::make({.onPressed = std::move(onPressed),
                                                             .label = [label] { return label; },
                                                             .disabled = disabled}),
                               ev::Spacer()},
                  .spacing = 4,
                  .crossAlign = ev::CrossAlign::Center});
}

ShownChoice shownChoice(const ZQImpositionTexts& texts, const std::string& value,
                        const std::function<material::ZQIcons()>& icon) {
  // The icon is asked for inside the try, because that call is what tells a known value from an
  // unknown one. A known value is shown as it is stored.
  try {
    return {icon(), value};
  } catch (const std::exception&) {
    return {material::ZQIcons::help, texts.unknownValue(value)};
  }
}

ShownLines shownLines(const ZQImpositionTexts& texts, const ZQImpositionParametersModel& model, bool horizontal) {
  try {
    return {horizontal ? model.horizontalLines() : model.verticalLines(), ""};
  } catch (const std::exception&) {
    // The parsed lines are out of reach after the exception, so the raw text is fetched by the key
    // of the same direction.
    const auto key = horizontal ? ZQImpositionParametersModel::Key::horizontal_lines
                                : ZQImpositionParametersModel::Key::vertical_lines;
    return {{}, texts.unknownValue(model.text(key))};
  }
}

std::string bulleted(const std::string& text) { return "\u2022\u2003" + text; }

ViewPtr withParameters(std::function<ViewPtr(ev::BuildContext&, ZQImpositionParametersModel&)> builder) {
  return ZQConsumer<ZQImpositionParametersModel>({.builder = std::move(builder)});
}

}  // namespace tavrix::imposition_views
