#include "ui/kit/shell/zq_card.h"

#include "engine/view/default_text_style.h"
#include "engine/view/layout_views.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {

namespace view = engine::view;

double ZQCard::radiusOf(view::BuildContext& context) {
  const ZQShellMetrics& metrics = ZQShellTheme::of(context).metrics;
  // The kit's radius is in units of 16 logical pixels.
  return metrics.radius * 16 * metrics.scaling;
}

view::ViewPtr ZQCard::build(view::BuildContext& context) const {
  const ZQShellColors& colors = ZQShellTheme::of(context).colors;
  std::optional<view::ColorRef> fill;
  if (params.filled) fill = params.color.value_or(colors.card);
  // Without a fill the page shows through, and so does its text colour.
  const view::ColorRef text = params.foreground.value_or(params.filled ? colors.cardForeground : colors.foreground);
  view::ViewPtr box = view::DecoratedBox({
      .color = fill,
      .borderColor = params.borderColor.value_or(colors.border),
      .borderWidth = 1,
      .radius = radiusOf(context),
      .padding = params.padding,
      .child = view::DefaultTextStyle(
          {.style = {.color = text}, .child = params.child}),
  });
  if (!params.width) return box;
  return view::SizedBox({.width = *params.width, .child = std::move(box)});
}

}  // namespace tavrix
