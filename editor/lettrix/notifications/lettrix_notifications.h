#pragma once

// Tree notifications: messages an element view dispatches from its place in
// the view tree, travelling to the ancestors that listen, nearest first,
// until one answers that it handled it. A listener is a view state that also
// derives from LettrixNotificationListener (the canvas, the page layout).

#include <optional>
#include <string>

#include "core/extensions/geometry_extension.h"
#include "engine/view/build_context.h"

namespace tavrix::lettrix {

class LettrixNotification {
 public:
  virtual ~LettrixNotification() = default;
};

class PageMoveNotification final : public LettrixNotification {
 public:
  explicit PageMoveNotification(std::optional<std::string> pageId = std::nullopt) : pageId(std::move(pageId)) {}
  const std::optional<std::string> pageId;
};

class PageSwapNotification final : public LettrixNotification {
 public:
  PageSwapNotification(std::int64_t fromIndex, std::int64_t toIndex) : fromIndex(fromIndex), toIndex(toIndex) {}
  const std::int64_t fromIndex, toIndex;
};

// Moves an element into another page; `position` is its new top-left
// corner in that page's coordinates.
class ElementReparentNotification final : public LettrixNotification {
 public:
  ElementReparentNotification(std::string elementId, std::string parentId, Offset position)
      : elementId(std::move(elementId)), parentId(std::move(parentId)), position(position) {}
  const std::string elementId, parentId;
  const Offset position;
};

class ContainerReparentNotification final : public LettrixNotification {};

class LettrixNotificationListener {
 public:
  virtual ~LettrixNotificationListener() = default;
  // True when the notification was handled: it travels no further.
  virtual bool onLettrixNotification(const LettrixNotification& notification) = 0;
};

// Hands the notification to the listening ancestors of the context, nearest
// first, until one handles it.
void dispatchNotification(const engine::view::BuildContext& context, const LettrixNotification& notification);

}  // namespace tavrix::lettrix
