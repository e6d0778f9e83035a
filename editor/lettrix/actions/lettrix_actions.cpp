/*
 * Defines the LoadAction constructor, which replaces a null document by an empty map, and the zoom
 * action's text form.
 */
#include "editor/lettrix/actions/lettrix_actions.h"

#include "editor/lettrix/extensions/lettrix_numbers.h"

namespace tavrix::lettrix {

LoadAction::LoadAction(ValueMapPtr json) : json(json ? std::move(json) : ValueMap::make()) {}

std::string CanvasZoomAction::toString() const { return "action: CanvasZoomAction(delta: " + realText(delta) + ")"; }

}  // namespace tavrix::lettrix
