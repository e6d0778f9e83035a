/*
 * Lays out a dialog as a column of header, body and footer on a decorated card of a set size. Card
 * and header use the style's own decoration when it has one, and otherwise a rounded one in the
 * theme's colour; body and footer go by the theme's colours. Header and footer have a fixed
 * height, and the body takes what is left through its flex. Each of these three puts its material
 * variant around its content.
 */
#include "ui/kit/material/zq_dialog.h"

#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/element.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_animation_wrapper.h"
#include "ui/kit/material/zq_border_decoration.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "ui/kit/material/zq_heading.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix::material {

namespace view = engine::view;

// A missing root, missing bounds, or a width or height of 0 all give 1280 by 800, so that a caller
// taking a share never gets an empty size: half the room is then 640 by 400.
view::Size ZQDialog::windowRoom(view::BuildContext& context) {
  auto* root = context.owner().rootElement();
  if (auto bounds = root ? root->bounds() : std::nullopt; bounds && bounds->width > 0 && bounds->height > 0) {
    return {bounds->width, bounds->height};
  }
  return {1280, 800};
}

view::ViewPtr ZQDialog::build(view::BuildContext& context) const {
  const ZQMaterialStyle& style = ZQMaterialTheme::of(context);
  const ZQBoxDecoration decoration = style.dialogDecoration.value_or(ZQBorderDecoration::shadowRound(style.colors.dialogBackground));
  auto content = view::Column({.children = {params.header, params.body, params.footer}});
  view::ViewPtr busy = nullptr;
  // The indicator is a layer of its own, outside the Opacity, so it is not dimmed with the
  // content.
  if (params.busy) {
    busy = view::Center(params.busyIndicator ? params.busyIndicator
                                             : ZQCircularProgressIndicator::make({.color = view::Color::rgb(0x4CAF50), .size = 24, .strokeWidth = 4}));
  }
  // The Opacity is there when idle too, at 1, so the tree around the content keeps its shape as
  // busy comes and goes.
  auto layers = view::Stack({.children = {view::Opacity({.opacity = params.busy ? 0.8 : 1, .ignoreInput = params.busy, .child = content}),
                                          busy}});
  // For a width of 600 and a height of 400 the frame is 422 high and its key is made from 240000;
  // without a height the key is made from 600 and no height is set.
  auto frame = view::SizedBox({.key = view::key(std::to_string(frameKey(params.width, params.height))),
                               .width = params.width,
                               .height = frameHeight(params.height),
                               .child = decoration.decorate(layers)});
  return ZQAnimationWrapper::make({.child = frame, .enabled = params.animate, .kind = ZQAnimatedKind::dialog});
}

view::ViewPtr ZQDialogHeader::build(view::BuildContext& context) const {
  const ZQMaterialStyle& style = ZQMaterialTheme::of(context);
  const ZQBoxDecoration decoration = style.dialogHeaderDecoration.value_or(ZQBorderDecoration::topRound(style.colors.dialogHeader));
  // The expanded title takes the free width, which puts the actions at the right end in the order
  // given.
  std::vector<view::ViewPtr> row{view::Expanded({.child = ZQHeading::make({.text = params.title, .style = style.dialogTitleStyle})})};
  for (const auto& action : params.actions) row.push_back(action);
  auto bar = decoration.decorate(
      view::Row({.children = std::move(row), .spacing = 10, .crossAlign = view::CrossAlign::Center}),
      view::EdgeInsets::all(20));
  return ZQMaterialTheme::variant(ZQMaterialVariant::dialogHeader, view::SizedBox({.height = kHeight, .child = bar}));
}

view::ViewPtr ZQDialogBody::build(view::BuildContext& context) const {
  const ZQMaterialStyle& style = ZQMaterialTheme::of(context);
  auto column = view::Column({.children = params.children, .mainAlign = params.mainAlign, .crossAlign = view::CrossAlign::Start});
  auto box = view::DecoratedBox({.color = style.colors.dialogBody,
                                 .padding = params.padding.value_or(view::EdgeInsets::all(20)),
                                 .child = column});
  auto body = ZQMaterialTheme::variant(ZQMaterialVariant::dialogBody, box);
  // Without a fixed height the dialog has no height left over to share.
  return view::Expanded({.flex = params.flex, .child = body});
}

view::ViewPtr ZQDialogFooter::build(view::BuildContext& context) const {
  const ZQMaterialStyle& style = ZQMaterialTheme::of(context);
  // A copy, as params is const. The spacer after it keeps the children on the right even when
  // there is nothing on the left.
  std::vector<view::ViewPtr> row = params.leading;
  row.push_back(view::Spacer());
  for (const auto& child : params.children) row.push_back(child);
  auto bar = ZQBorderDecoration::bottomRound(style.colors.dialogFooter, params.borderRadius)
                 .decorate(view::Row({.children = std::move(row), .spacing = 20, .crossAlign = view::CrossAlign::Center}),
                           view::EdgeInsets::all(20));
  return ZQMaterialTheme::variant(ZQMaterialVariant::dialogFooter, view::SizedBox({.height = kHeight, .child = bar}));
}

}  // namespace tavrix::material
