/*
 * Builds the icon buttons for a record's row actions in two steps: a plain description of what to
 * show, then the view made from it. When a button builds, it takes the description for its kind,
 * lets a surrounding frame override parts of it, and hands the result to the kit's button. The
 * frame travels down the tree as an inherited view, so callers of the buttons need not pass it
 * along.
 */
#include "ui/components/small/zq_item_icons.h"

#include "core/translations/tavrix_text.h"
#include "engine/view/layout_views.h"
#include "protocol/records/i_database_object.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_kit_colors.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

class RestyleView final : public ev::InheritedView {
 public:
  RestyleView(ZQItemIconRestyle restyle, ev::ViewPtr child) : InheritedView(std::move(child)), restyle(restyle) {}
  // Compares by value, so rebuilding the frame with an equal restyle does not notify the icons
  // that depend on it.
  bool updateShouldNotify(const InheritedView& old) const override {
    return !(static_cast<const RestyleView&>(old).restyle == restyle);
  }
  const ZQItemIconRestyle restyle;
};

class ZQItemIconView final : public ev::StatelessView {
 public:
  // The base is initialised before the members, so the key is copied out of the argument before
  // the argument is moved from.
  ZQItemIconView(ZQItemIconKind kind, ZQItemIconParams params) : StatelessView(params.key), kind(kind), params(std::move(params)) {}
  ev::ViewPtr build(ev::BuildContext& context) const override {
    const TavrixText& texts = TavrixText::of(context);
    // An icon without a record counts as active and keeps its colour.
    const bool active = params.record ? params.record->active : true;
    ZQItemIconLook look = ZQItemIcons::look(kind, active, params, texts);
    // One frame is looked up and applied; the restyles of nested frames are not merged here.
    if (const auto* frame = context.dependOnInheritedViewOfExactType<RestyleView>()) {
      look = ZQItemIcons::restyled(std::move(look), active, frame->restyle);
    }
    // An unset colour stays unset, which leaves the choice to the theme.
    std::optional<ev::ColorRef> color;
    if (look.color) color = ev::ColorRef(*look.color);
    return ev::SizedBox({.width = 24,
                         .height = 24,
                         .child = material::ZQIconButton::make({.onPressed = params.onPressed,
                                                                .icon = look.icon,
                                                                .tooltip = [t = look.tooltip] { return t; },
                                                                .color = color,
                                                                .iconSize = look.iconSize,
                                                                .disabled = look.disabled,
                                                                .upperCase = true})});
  }
  const ZQItemIconKind kind;
  const ZQItemIconParams params;
};

}  // namespace

ZQItemIconLook ZQItemIcons::look(ZQItemIconKind kind, bool active, const ZQItemIconParams& params,
                                 const TavrixText& texts) {
  ZQItemIconLook out;
  // Inactive wins over a given colour: an edit icon with a blue colour is blue on an active record
  // and grey on an inactive one. Passing nullopt, as the information icon does, means the theme's
  // colour while active.
  auto colorOr = [&](std::optional<Color> given) -> std::optional<Color> { return active ? given : material::kInactive; };
  switch (kind) {
    case ZQItemIconKind::edit:
      out = {material::ZQIcons::edit, colorOr(params.color.value_or(material::kRed)), std::string(texts.edit()), params.iconSize,
             params.disabled};
      break;
    case ZQItemIconKind::delete_:
      out = {material::ZQIcons::trash, colorOr(params.color.value_or(material::kRed)), std::string(texts.deleteLabel()),
             params.iconSize, false};
      break;
    // This kind and the temporary edit leave params.iconSize unread as well as the colour.
    case ZQItemIconKind::duplicate:
      out = {material::ZQIcons::duplicate, colorOr(material::kRed), std::string(texts.duplicate()), std::nullopt,
             params.disabled};
      break;
    // Shares its symbol with the edit kind; the tooltip tells them apart.
    case ZQItemIconKind::editVolatile:
      out = {material::ZQIcons::edit, colorOr(material::kRed), std::string(texts.temporaryEdit()), std::nullopt,
             params.disabled};
      break;
    case ZQItemIconKind::info:
      out = {material::ZQIcons::metadata, colorOr(std::nullopt), std::string(texts.information()), std::nullopt,
             false};
      break;
  }
  return out;
}

ZQItemIconLook ZQItemIcons::restyled(ZQItemIconLook look, bool active, const ZQItemIconRestyle& restyle) {
  // Size and disabled below apply to inactive records too; only the colour is held back.
  if (restyle.color && active) look.color = restyle.color;
  if (restyle.iconSize) look.iconSize = restyle.iconSize;
  // Tests whether the flag is set, not its value: a frame's false enables an icon whose params
  // disabled it, and its true disables even a delete icon.
  if (restyle.disabled) look.disabled = *restyle.disabled;
  return look;
}

ev::ViewPtr ZQItemIcons::restyle(ZQItemIconRestyle restyle, ev::ViewPtr child) {
  return std::make_shared<const RestyleView>(restyle, std::move(child));
}

ev::ViewPtr ZQItemIcons::make(ZQItemIconKind kind, ZQItemIconParams params) {
  return std::make_shared<const ZQItemIconView>(kind, std::move(params));
}

}  // namespace tavrix
