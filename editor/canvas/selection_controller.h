#pragma once

// The editor's rules of selecting: which element may join the selection
// (only elements of one parent together; a page alone), how a selection of
// several elements becomes one temporary element "container" that moves as
// one, how that container is taken apart again (its turn passed on to its
// children), how it becomes a permanent group, and the stacking order of the
// selected elements. The selection itself is the canvas model's. Structural
// changes write the document anew and load it through LoadAction; what is
// to be selected afterwards is selected at the next CanvasLoadReadyEvent.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/extensions/geometry_extension.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/build_context.h"

namespace tavrix {
class EventBus;
}

namespace tavrix::lettrix {

class CanvasModel;
class ElementModel;
struct ElementProperties;
using engine::view::BuildContext;

// The z-order edits of an order of sibling ids (bottom to top) for the moved ids.
namespace zorder {
std::vector<std::string> raiseToTop(std::vector<std::string> order, const std::vector<std::string>& moved);
std::vector<std::string> lowerToBottom(std::vector<std::string> order, const std::vector<std::string>& moved);
std::vector<std::string> raise(std::vector<std::string> order, const std::vector<std::string>& moved);
std::vector<std::string> lower(std::vector<std::string> order, const std::vector<std::string>& moved);
}  // namespace zorder

class SelectionController {
 public:
  // context: the canvas's context while it is mounted (null afterwards), for
  // the work that runs later.
  SelectionController(CanvasModel& model, EventBus& bus, std::function<BuildContext*()> context);

  void select(BuildContext& context, ElementModel& element);
  void selectById(BuildContext& context, const std::string& id);
  void unselect(BuildContext& context, ElementModel& element);
  void unselectAll(BuildContext& context);
  // True when no selected element is a page.
  bool selectionNotContainsType() const;
  // Turns the container into a group with a new id and reloads; the new id,
  // or none without a container.
  std::optional<std::string> group(BuildContext& context);
  // Moves the container's (or a group's) children back onto its page, in
  // the models only; unwrapContainerAndReload reloads afterwards.
  void unwrapContainer(BuildContext& context, ElementModel& container);
  void unwrapContainerAndReload(BuildContext& context, ElementModel& container);
  void raiseElementsToTop(BuildContext& context);
  void raiseElements(BuildContext& context);
  void lowerElementsToBottom(BuildContext& context);
  void lowerElements(BuildContext& context);

  // The properties of the container of a selection with this bounding box.
  static std::shared_ptr<ElementProperties> createContainerProps(Offset offset, Size size, bool withRotate);

 private:
  void updateMultipleSelection(BuildContext& context);
  void wrapInitialMultipleSelection(BuildContext& context);
  void wrapExtendedMultipleSelection(BuildContext& context);
  // Wraps the elements of the page (page order) into a new container and reloads.
  void wrapInto(BuildContext& context, ElementModel& page, const std::vector<ElementModel*>& elements, bool unselectFirst);
  void zOrder(BuildContext& context,
              std::vector<std::string> (*change)(std::vector<std::string>, const std::vector<std::string>&));
  void updateChildOrder(BuildContext& context, ElementModel& element);
  void selectIdAfterCanvasLoad(const std::string& id);
  void selectIdsAfterCanvasLoad(std::vector<std::string> ids);
  void reload();

  CanvasModel& model_;
  EventBus& bus_;
  std::function<BuildContext*()> context_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix::lettrix
