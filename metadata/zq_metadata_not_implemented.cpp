/*
 * Composes the label's text once in the constructor and keeps it in a display object, which both
 * the built view and the drawn tables read. `build` lays that display out for the view type and
 * aligns it in its place only when full width was asked for.
 */
#include "metadata/zq_metadata_not_implemented.h"

#include "engine/view/layout_views.h"

namespace tavrix {

namespace ev = engine::view;

ZQMetadataNotImplemented::ZQMetadataNotImplemented(std::string tag, ViewType viewType, bool fullWidth)
    : display_{.text = textFor(tag, viewType), .color = kColor}, viewType_(viewType), fullWidth_(fullWidth) {
  // Set in the body, since the text has to exist before it can be copied.
  display_.tooltip = display_.text;
}

ev::ViewPtr ZQMetadataNotImplemented::make(std::string tag, ViewType viewType, bool fullWidth) {
  return std::make_shared<const ZQMetadataNotImplemented>(std::move(tag), viewType, fullWidth);
}

std::string ZQMetadataNotImplemented::textFor(std::string_view tag, ViewType viewType) {
  return "Not implemented yet (1): " + std::string(tag) + "(" + std::string(name(viewType)) + ")";
}

ev::ViewPtr ZQMetadataNotImplemented::build(ev::BuildContext&) const {
  ev::ViewPtr label = metadataDisplayView(display_, viewType_);
  // As wide as its place allows: the label starts at the place's left edge.
  return fullWidth_ ? ev::Align({.x = 0, .y = 0.5, .child = label}) : label;
}

}  // namespace tavrix
