#pragma once

namespace tavrix {

// Base of every event that travels over an EventBus. A listener for a type
// receives the events of that type and of every type derived from it; a
// listener for Event itself receives all events.
class Event {
 public:
  virtual ~Event() = default;

 protected:
  Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;
};

}  // namespace tavrix
