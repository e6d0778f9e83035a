#pragma once

// The service's push messages as events on the application's bus. The
// session puts every message of the notification streams on the bus
// unchanged; wrapServiceMessage gives each known message class its own event
// type, so that a listener subscribes to exactly the messages it handles.

#include <memory>

#include "core/reactive/event.h"
#include "core/values/value.h"

namespace tavrix {

// The untyped form: any service message.
class AnyServiceMessageEvent : public Event {
 public:
  explicit AnyServiceMessageEvent(ModelPtr model) : model(std::move(model)) {}
  const ModelPtr model;
};

// A message of the class M.
template <class M>
class ServiceMessageEvent final : public AnyServiceMessageEvent {
 public:
  explicit ServiceMessageEvent(std::shared_ptr<M> message)
      : AnyServiceMessageEvent(message), message(std::move(message)) {}
  const std::shared_ptr<M> message;
};

// The event that carries the message: a ServiceMessageEvent of its class for
// the classes the stores listen to, else an AnyServiceMessageEvent.
std::shared_ptr<const Event> wrapServiceMessage(const ModelPtr& model);

}  // namespace tavrix
