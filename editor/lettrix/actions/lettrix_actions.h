#pragma once

// The editor's actions: requests that travel over the editor bus, nearly all
// handled by the canvas. Small immutable values without equality of their
// own; those without fields are used as shared constant instances (`kUnselectAllAction`).
// The text forms, where the bus traffic is logged, read "action: " with the
// class name and the fields in parentheses.

#include <functional>
#include <string>

#include "core/reactive/event.h"
#include "core/values/value.h"

namespace tavrix::lettrix {

class LettrixAction : public Event {
 public:
  virtual std::string toString() const = 0;
};

// An action without fields; the text form is "action: Name()".
#define TAVRIX_LETTRIX_PLAIN_ACTION(Name)                                      \
  class Name final : public LettrixAction {                                    \
   public:                                                                     \
    std::string toString() const override { return "action: " #Name "()"; }   \
  };

TAVRIX_LETTRIX_PLAIN_ACTION(AddCircleAction)
TAVRIX_LETTRIX_PLAIN_ACTION(AddEllipseAction)
TAVRIX_LETTRIX_PLAIN_ACTION(AddGridAction)
TAVRIX_LETTRIX_PLAIN_ACTION(AddImageAction)
TAVRIX_LETTRIX_PLAIN_ACTION(AddLineAction)
TAVRIX_LETTRIX_PLAIN_ACTION(AddPageAction)
TAVRIX_LETTRIX_PLAIN_ACTION(AddPlaceholderAction)
TAVRIX_LETTRIX_PLAIN_ACTION(AddRectangleAction)
TAVRIX_LETTRIX_PLAIN_ACTION(AddTextAction)
TAVRIX_LETTRIX_PLAIN_ACTION(AddTriangleAction)
TAVRIX_LETTRIX_PLAIN_ACTION(CanvasToggleZoomAction)
TAVRIX_LETTRIX_PLAIN_ACTION(ClearCanvasAction)
TAVRIX_LETTRIX_PLAIN_ACTION(CloseFabAction)
TAVRIX_LETTRIX_PLAIN_ACTION(ConvertAction)
TAVRIX_LETTRIX_PLAIN_ACTION(GroupElementsAction)
TAVRIX_LETTRIX_PLAIN_ACTION(LowerElementsAction)
TAVRIX_LETTRIX_PLAIN_ACTION(LowerElementsToBottomAction)
TAVRIX_LETTRIX_PLAIN_ACTION(QueryCanvasWithSnapAction)
TAVRIX_LETTRIX_PLAIN_ACTION(RaiseElementsAction)
TAVRIX_LETTRIX_PLAIN_ACTION(RaiseElementsToTopAction)
TAVRIX_LETTRIX_PLAIN_ACTION(ReloadAction)
TAVRIX_LETTRIX_PLAIN_ACTION(ReloadAndSelectByIdAction)
TAVRIX_LETTRIX_PLAIN_ACTION(RemoveElementsAction)
TAVRIX_LETTRIX_PLAIN_ACTION(RemovePageAction)
TAVRIX_LETTRIX_PLAIN_ACTION(RestoreImageAspectRatioAction)
TAVRIX_LETTRIX_PLAIN_ACTION(StraightenElementsAction)
TAVRIX_LETTRIX_PLAIN_ACTION(UnselectAllAction)
TAVRIX_LETTRIX_PLAIN_ACTION(UnselectByIdAction)
TAVRIX_LETTRIX_PLAIN_ACTION(UpdateStaticTextByIdAction)

#undef TAVRIX_LETTRIX_PLAIN_ACTION

// An action that names one element by its id; "action: Name(id: <id>)".
class LettrixIdAction : public LettrixAction {
 public:
  explicit LettrixIdAction(std::string id) : id(std::move(id)) {}
  const std::string id;
};

class EditByIdAction final : public LettrixIdAction {
 public:
  using LettrixIdAction::LettrixIdAction;
  std::string toString() const override { return "action: EditByIdAction(id: " + id + ")"; }
};
class SelectByIdAction final : public LettrixIdAction {
 public:
  using LettrixIdAction::LettrixIdAction;
  std::string toString() const override { return "action: SelectByIdAction(id: " + id + ")"; }
};
class SelectByIdAfterCanvasLoadAction final : public LettrixIdAction {
 public:
  using LettrixIdAction::LettrixIdAction;
  std::string toString() const override { return "action: SelectByIdAfterCanvasLoadAction(id: " + id + ")"; }
};
class UngroupElementsByIdAction final : public LettrixIdAction {
 public:
  using LettrixIdAction::LettrixIdAction;
  std::string toString() const override { return "action: UngroupElementsByIdAction(id: " + id + ")"; }
};

class CanvasZoomAction final : public LettrixAction {
 public:
  explicit CanvasZoomAction(double delta) : delta(delta) {}
  std::string toString() const override;
  const double delta;
};

// Its one value has no meaning the canvas reads.
class DuplicateElementsAction final : public LettrixAction {
 public:
  explicit DuplicateElementsAction(Value value = {}) : value(std::move(value)) {}
  std::string toString() const override { return "action: DuplicateElementsAction()"; }
  const Value value;
};

// Loads a document: an empty object empties the canvas.
class LoadAction final : public LettrixAction {
 public:
  explicit LoadAction(ValueMapPtr json);
  std::string toString() const override { return "action: LoadAction(json: json))"; }
  const ValueMapPtr json;
};

class ReformatAction final : public LettrixAction {
 public:
  explicit ReformatAction(std::function<void()> readyCallback) : readyCallback(std::move(readyCallback)) {}
  std::string toString() const override { return "action: ReformatAction()"; }
  const std::function<void()> readyCallback;
};

class ReformatByIdAction final : public LettrixAction {
 public:
  ReformatByIdAction(std::string id, std::function<void()> readyCallback)
      : id(std::move(id)), readyCallback(std::move(readyCallback)) {}
  std::string toString() const override { return "action: ReformatByIdAction(id: " + id + ")"; }
  const std::string id;
  const std::function<void()> readyCallback;
};

class WithSnapAction final : public LettrixAction {
 public:
  explicit WithSnapAction(bool withSnap) : withSnap(withSnap) {}
  std::string toString() const override { return std::string("action: WithSnapAction(withSnap: ") + (withSnap ? "true" : "false") + ")"; }
  const bool withSnap;
};

}  // namespace tavrix::lettrix
