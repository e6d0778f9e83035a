/*
 * Turns a label's callbacks into views in steps: build evaluates the text and tooltip,
 * renderForViewType chooses between the form and the cell rendering, and these pick a tree, a
 * swatch or plain text. How a text is to be understood is decided by the label_text functions, so
 * the code here only arranges views. The label keeps no state, and its text is asked for anew at
 * each build.
 */
#include "ui/kit/material/zq_label.h"

#include "core/text/text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/kit/material/zq_label_text.h"
#include "ui/kit/material/zq_monospace_font.h"
#include "ui/kit/material/zq_tooltip.h"

namespace tavrix::material {

namespace ev = engine::view;

ev::ViewPtr ZQLabel::build(ev::BuildContext&) const {
  // Returns before the text and tooltip callbacks are run, so a hidden label does not evaluate
  // them.
  if (params.hidden) return ZQDisabled::make({.disabled = params.disabled, .child = ev::Empty()});
  const std::string text = params.text ? params.text() : std::string();
  // Decides both the green ink and the tooltip wrapper, so the two go together. The disabled
  // wrapper goes around the result last and takes in the tooltip as well.
  const bool withTooltip = params.tooltip && label_text::isTooltipWorthShowing(params.tooltip(), text);
  ev::ViewPtr shown = renderForViewType(text, withTooltip);
  if (withTooltip) shown = ZQTooltip::make({.message = params.tooltip, .child = std::move(shown)});
  return ZQDisabled::make({.disabled = params.disabled, .child = std::move(shown)});
}

ev::ViewPtr ZQLabel::renderForViewType(const std::string& text, bool withTooltip) const {
  // A copy, since the parameters are const and the tooltip's green is added to it below.
  ev::TextStyle style = params.style.value_or(ev::TextStyle{});
  // A label with a tooltip is green, unless it was given a colour of its own.
  if (withTooltip && !style.color) style.color = kGreen;
  // Shop and tile labels fall back to a width of 220, while table and grid labels pass their width
  // on as it is, possibly unset. A width of 100 is used as 100 in all four.
  switch (params.viewType) {
    case ViewType::form:
      return renderAsForm(text, style);
    case ViewType::shop:
    case ViewType::tile:
      return renderAsCell(text, style, params.width.value_or(kTileWidth));
    case ViewType::table:
    case ViewType::grid:
      return renderAsCell(text, style, params.width);
    case ViewType::list:
    case ViewType::orderLine:
      break;
  }
  // Not shown in these view types.
  return ev::Empty();
}

ev::ViewPtr ZQLabel::renderAsForm(const std::string& text, const ev::TextStyle& style) const {
  ev::ViewPtr content;
  // The two tests cannot both hold, as JSON must start with a brace or bracket here and a colour
  // with "#". The dereference relies on toJsonObject returning a map even for text it cannot
  // decode, in which case the map has a single error entry.
  if (label_text::looksLikeJson(text)) {
    content = jsonTree(*label_text::toJsonObject(text));
  } else if (auto color = label_text::hexColor(text)) {
    content = colorSwatch(*color);
  } else {
    content = ZQText::make({.style = style,
                            .text = params.upperCase ? text::toUpper(text) : text,
                            .align = params.align,
                            .fade = params.fade.value_or(false),
                            .softWrap = params.fade ? std::optional<bool>(false) : params.softWrap});
  }
  return ev::SizedBox({.width = params.width, .height = params.height, .child = std::move(content)});
}

ev::ViewPtr ZQLabel::renderAsCell(const std::string& text, const ev::TextStyle& style,
                                  std::optional<double> width) const {
  ev::ViewPtr content;
  // Cells draw no tree: JSON goes through transformText and stays one line of text. The colour is
  // looked for in the text as given, before any shortening.
  if (auto color = label_text::hexColor(text)) {
    content = colorSwatch(*color);
  } else {
    const std::string shown = label_text::transformText(text, params.viewType);
    // Upper case is applied after the shortening, so the length limit is measured on the text in
    // its own letter case.
    content = ZQText::make({.style = style,
                            .text = params.upperCase ? text::toUpper(shown) : shown,
                            .align = params.align,
                            .fade = true,
                            .maxLines = 1});
  }
  return ev::SizedBox({.width = width, .height = params.height, .child = std::move(content)});
}

ev::ViewPtr colorSwatch(ev::Color color) {
  return ev::Row({.children = {ev::SizedBox({.width = 3}),
                               ev::SizedBox({.width = 18,
                                             .height = 18,
                                             .child = ev::DecoratedBox({.color = color,
                                                                        .borderColor = ev::Color{0, 0, 0, 1},
                                                                        .borderWidth = 2,
                                                                        .radius = 2.5})})},
                  .crossAlign = ev::CrossAlign::Center});
}

// Each line is indented by 16 per level: {"a":{"b":1}} gives "a" at 0 and "b: 1" at 16. A map or
// list shows its key alone, because its entries follow as lines of their own.
ev::ViewPtr jsonTree(const ValueMap& map) {
  std::vector<ev::ViewPtr> lines;
  for (const auto& line : label_text::jsonTreeLines(map)) {
    // A value of several lines stands beside its key, its lines below one
    // another.
    ev::ViewPtr shown = ev::Text(ev::TextParams{.text = line.scalar ? line.key + ": " : line.key, .selectable = true});
    if (line.scalar) {
      // The old view is copied into the row's children before the row is assigned back to the same
      // variable, so the key text ends up inside the row. Flexible limits the value to the room
      // left beside the key.
      shown = ev::Row({.children = {shown, ev::Flexible({.child = ev::Text(ev::TextParams{.text = line.value,
                                                                                          .selectable = true})})},
                       .crossAlign = ev::CrossAlign::Start});
    }
    lines.push_back(ev::Padding({.padding = {.left = 16.0 * line.depth}, .child = std::move(shown)}));
  }
  return ZQMonospaceFont::make({.child = ev::Column({.children = std::move(lines), .spacing = 2})});
}

}  // namespace tavrix::material
