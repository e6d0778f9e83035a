#pragma once

// The canvas's handling of the editor's actions and of the tree
// notifications: loading and reformatting, adding elements and pages, the
// structural edits, selection, image editing, zoom, snapping and colours.

#include <string>

#include "core/values/value.h"

namespace tavrix::lettrix {

class LettrixCanvasState;
class LettrixNotification;

class LettrixCanvasActions {
 public:
  // Subscribes the canvas to its actions on its bus.
  static void subscribe(LettrixCanvasState& canvas);
  static bool notification(LettrixCanvasState& canvas, const LettrixNotification& notification);

  // The element templates of the add actions (by type name) for a page of
  // the size, and the blank page.
  static ValueMapPtr elementTemplate(const std::string& type, double pageWidth, double pageHeight, std::string id);
  static ValueMapPtr blankPage(std::string id);
};

}  // namespace tavrix::lettrix
