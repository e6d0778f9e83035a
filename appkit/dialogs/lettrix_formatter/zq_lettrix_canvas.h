#pragma once

// What the Lettrix formatter asks of the template editor's canvas, which
// lives beside it on a bus of their own (the dialog's private event bus):
//
//   dialog                          canvas
//   LoadAction{document}     -->    loads the document
//                            <--    CanvasLoadReadyEvent
//   ReformatAction{ready}    -->    reformats every text element against the
//                                   record of the ZQDatabaseObjectModel above
//                                   it, then calls ready()
//   (ready fires)                   ReformatReadyEvent
//
// and, through the canvas key, the canvas state as an ILettrixCanvas: the
// document as a map and the PDF token tree of the document.
//
// The canvas itself is the template editor's; it puts its maker in place
// with ZQLettrixCanvas::setFactory. Until it does, the slot shows nothing
// and has no state, and the formatter says so for each record.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/reactive/event.h"
#include "core/values/value.h"
#include "engine/view/key.h"
#include "engine/view/view.h"

namespace tavrix {

class LoadAction final : public Event {
 public:
  explicit LoadAction(ValueMapPtr document) : document(std::move(document)) {}
  const ValueMapPtr document;
};

class CanvasLoadReadyEvent final : public Event {};

class ReformatAction final : public Event {
 public:
  explicit ReformatAction(std::function<void()> ready) : ready(std::move(ready)) {}
  const std::function<void()> ready;
};

class ReformatReadyEvent final : public Event {};

// The canvas state, as the key of the canvas finds it.
class ILettrixCanvas {
 public:
  virtual ~ILettrixCanvas() = default;
  // The document as it stands (empty when nothing is loaded).
  virtual ValueMapPtr toMap() const = 0;
  // The PDF token tree of the document, set with the fonts available.
  virtual Value toPdflib(const std::vector<std::string>& availableFonts) const = 0;
};

namespace ZQLettrixCanvas {
// Makes the canvas keyed by the key, at scale 1, filling its place.
using Factory = std::function<engine::view::ViewPtr(std::shared_ptr<engine::view::GlobalKey> key)>;
void setFactory(Factory factory);
// The canvas, or an empty view while no canvas is in place.
engine::view::ViewPtr make(std::shared_ptr<engine::view::GlobalKey> key);
}  // namespace ZQLettrixCanvas

}  // namespace tavrix
