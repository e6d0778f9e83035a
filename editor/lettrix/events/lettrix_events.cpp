/*
 * Builds the text forms that must look at a model or controller pointer; an element event without
 * a model leaves the place after "model: " empty.
 */
#include "editor/lettrix/events/lettrix_events.h"

#include "editor/lettrix/models/element_model.h"

namespace tavrix::lettrix {

std::string LettrixElementEvent::describe(const char* name) const {
  std::string text = "event:  " + std::string(name) + "(model: ";
  if (model) text += model->id() + ", " + lettrix::toString(model->type());
  return text + ")";
}

std::string TextEditingControllerEvent::toString() const {
  return std::string("event:  TextEditingControllerEvent(controller: ") + (controller ? "ZQRichTextController" : "null") + ")";
}

}  // namespace tavrix::lettrix
