/*
 * Defines events whose payload is set once by the constructor and is const from then on. Two
 * macros generate the events without payload and the events about an element, and each is
 * undefined after its last use; the others are written out. An element event inherits its
 * constructor and hands its own class name to the shared describe. Models and controllers are held
 * by shared_ptr, so an event that is still held keeps them alive.
 */
#pragma once

// The editor's events: announcements on the editor bus. Text forms read
// "event:  " (two blanks), the class name and the fields in parentheses; an
// element is written as its id and its type's text form.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/reactive/event.h"

namespace tavrix {
// A forward declaration is enough because the header only stores shared pointers to the class;
// code that reads through the pointer needs the full definition.
class ZQRichTextController;
}

namespace tavrix::lettrix {

class ElementModel;

class LettrixEvent : public Event {
 public:
  virtual std::string toString() const = 0;
};

// #Name turns the class name into a literal that joins its neighbours, so CanvasTapEvent reads
// "event:  CanvasTapEvent()".
#define TAVRIX_LETTRIX_PLAIN_EVENT(Name)                                        \
  class Name final : public LettrixEvent {                                      \
   public:                                                                      \
    std::string toString() const override { return "event:  " #Name "()"; }    \
  };

TAVRIX_LETTRIX_PLAIN_EVENT(CanvasDoubleTapEvent)
TAVRIX_LETTRIX_PLAIN_EVENT(CanvasLoadReadyEvent)
TAVRIX_LETTRIX_PLAIN_EVENT(CanvasPointerUpEvent)
TAVRIX_LETTRIX_PLAIN_EVENT(CanvasTapEvent)
TAVRIX_LETTRIX_PLAIN_EVENT(ElementsRemovedEvent)
TAVRIX_LETTRIX_PLAIN_EVENT(ReformatReadyEvent)

#undef TAVRIX_LETTRIX_PLAIN_EVENT

class CanvasPageCountEvent final : public LettrixEvent {
 public:
  explicit CanvasPageCountEvent(std::int64_t count) : count(count) {}
  std::string toString() const override { return "event:  CanvasPageCountEvent(count: " + std::to_string(count) + ")"; }
  // The const member also makes the event impossible to assign to; a new count needs a new event.
  const std::int64_t count;
};

class CanvasWithSnapChangedEvent final : public LettrixEvent {
 public:
  explicit CanvasWithSnapChangedEvent(bool snap) : snap(snap) {}
  std::string toString() const override {
    return std::string("event:  CanvasWithSnapChangedEvent(snap: ") + (snap ? "true" : "false") + ")";
  }
  const bool snap;
};

// A colour picked by the user: six upper-case hex digits RRGGBB, or "transparent".
class ColorSelectedEvent final : public LettrixEvent {
 public:
  explicit ColorSelectedEvent(std::string color) : color(std::move(color)) {}
  // The text form leaves the colour out, so it has to be read from the field.
  std::string toString() const override { return "event:  ColorSelectedEvent()"; }
  const std::string color;
};

class DocumentColorsEvent final : public LettrixEvent {
 public:
  explicit DocumentColorsEvent(std::vector<std::string> colors) : colors(std::move(colors)) {}
  // Here too the payload is not part of the text.
  std::string toString() const override { return "event:  DocumentColorsEvent()"; }
  const std::vector<std::string> colors;
};

// An event about one element model.
class LettrixElementEvent : public LettrixEvent {
 public:
  explicit LettrixElementEvent(std::shared_ptr<ElementModel> model) : model(std::move(model)) {}
  // Only the pointer is const: the model behind it can still be changed by whoever receives the
  // event. It may be null, which describe allows for.
  const std::shared_ptr<ElementModel> model;

 protected:
  std::string describe(const char* name) const;
};

// Each generated class needs no more than its name. A text element with the id "12" makes
// ElementMovingEvent read "event:  ElementMovingEvent(model: 12, ElementType.text)".
#define TAVRIX_LETTRIX_ELEMENT_EVENT(Name)                                     \
  class Name final : public LettrixElementEvent {                              \
   public:                                                                     \
    using LettrixElementEvent::LettrixElementEvent;                            \
    std::string toString() const override { return describe(#Name); }         \
  };

TAVRIX_LETTRIX_ELEMENT_EVENT(ElementChangedEvent)
TAVRIX_LETTRIX_ELEMENT_EVENT(ElementMovingEvent)
TAVRIX_LETTRIX_ELEMENT_EVENT(ElementRotatingEvent)
TAVRIX_LETTRIX_ELEMENT_EVENT(ElementSelectedEvent)
TAVRIX_LETTRIX_ELEMENT_EVENT(ElementSizingEvent)
TAVRIX_LETTRIX_ELEMENT_EVENT(ElementUnselectedEvent)

#undef TAVRIX_LETTRIX_ELEMENT_EVENT

// The rich-text controller of the element that entered editing, or none.
class TextEditingControllerEvent final : public LettrixEvent {
 public:
  // Null is a valid argument and is written as "null" in the text form.
  explicit TextEditingControllerEvent(std::shared_ptr<ZQRichTextController> controller)
      : controller(std::move(controller)) {}
  std::string toString() const override;
  const std::shared_ptr<ZQRichTextController> controller;
};

}  // namespace tavrix::lettrix
