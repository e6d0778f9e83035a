/*
 * Checks an event bus that delivers by type and later: fire() only queues, and handlers run when
 * the microtasks are flushed. A registration is identified by its owner together with a method or
 * a name, and it ends by unregistering, by disposing the bus or when the owner is destroyed. The
 * fixture's two owners write into one shared vector, so a test registers, fires, flushes and then
 * compares that vector to see who was called and in what order. Captured log records show the
 * warnings and failures.
 */
#include "core/reactive/event_bus.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "reactive_test_support.h"

namespace tavrix {
namespace {

using engine::log::Level;

struct NamedEvent : Event {
  explicit NamedEvent(std::string n) : name(std::move(n)) {}
  std::string name;
};
// Is also a NamedEvent, so handlers of either type receive it.
struct DerivedEvent : NamedEvent {
  using NamedEvent::NamedEvent;
};
struct OtherEvent : Event {};

// Has no destructor that unregisters; the guard simply ends with the object, and lifetimeGuard()
// gives access to it.
struct Owner {
  std::vector<std::string>* log;
  std::string id;
  engine::async::LifetimeGuard guard{};
  void EB_Named(const NamedEvent& e) { log->push_back(id + ":" + e.name); }
  void EB_Other(const OtherEvent&) { log->push_back(id + ":other"); }
  engine::async::LifetimeGuard& lifetimeGuard() { return guard; }
};

class EventBusTest : public ::testing::Test {
 protected:
  // The order of these members matters: they are destroyed in reverse, so the owners go before the
  // bus and the vector they write to, and the virtual clock goes last.
  testing::VirtualTime time;
  testing::LogCapture logs;
  EventBus bus;
  std::vector<std::string> seen;
  Owner a{&seen, "a"};
  Owner b{&seen, "b"};
};

TEST_F(EventBusTest, DeliversLaterInFiringOrderAndOnlyToTheMatchingType) {
  bus.registerHandler(&a, &Owner::EB_Named);
  bus.registerHandler(&a, &Owner::EB_Other);
  bus.fire(NamedEvent("1"));
  bus.fire(OtherEvent());
  bus.fire(DerivedEvent("2"));
  EXPECT_TRUE(seen.empty()) << "handlers run after fire() has returned";
  time.scheduler.flushMicrotasks();
  // Events of different types keep their common firing order when one owner listens to both.
  EXPECT_EQ(seen, (std::vector<std::string>{"a:1", "a:other", "a:2"}));
}

// An owner that dies without unregistering, with an event already on its
// way to it, is never called: neither by that event nor by later ones.
TEST_F(EventBusTest, AnOwnerDestroyedWithAnEventInFlightIsNeverCalled) {
  std::unique_ptr<Owner> doomed(new Owner{&seen, "doomed"});
  bus.registerHandler(doomed.get(), &Owner::EB_Named);
  // The lambda holds a raw pointer, so a late call would touch a destroyed owner. The form with a
  // name needs the same protection as the one with a method.
  bus.registerHandler<NamedEvent>(doomed.get(), "named",
                                  [owner = doomed.get()](const NamedEvent& e) { owner->EB_Named(e); });
  bus.registerHandler(&a, &Owner::EB_Named);
  bus.fire(NamedEvent("in flight"));
  // The owner goes after the event was fired and before it is delivered.
  doomed.reset();
  time.scheduler.flushMicrotasks();
  bus.fire(NamedEvent("later"));
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(seen, (std::vector<std::string>{"a:in flight", "a:later"}));
}

TEST_F(EventBusTest, ARepeatedRegistrationReplacesTheFirstAndWarns) {
  bus.registerHandler(&a, &Owner::EB_Named);
  bus.registerHandler(&a, &Owner::EB_Named);
  EXPECT_EQ(bus.registrationCount(), 1u);
  bus.fire(NamedEvent("x"));
  time.scheduler.flushMicrotasks();
  // Replaced, not added: the event arrives once.
  EXPECT_EQ(seen, (std::vector<std::string>{"a:x"}));
  EXPECT_TRUE(logs.contains("EventBusExtension", Level::WARNING, " already listens to "));
  EXPECT_TRUE(logs.contains("EventBusExtension", Level::WARNING, bus.name()));
}

TEST_F(EventBusTest, OwnersAndHandlersAreKeptApart) {
  // Two owners with the same handler, and one owner with two handlers: each
  // pair is its own entry; unregistering one leaves the others working.
  bus.registerHandler(&a, &Owner::EB_Named);
  bus.registerHandler(&b, &Owner::EB_Named);
  bus.registerHandler(&a, &Owner::EB_Other);
  EXPECT_EQ(bus.registrationCount(), 3u);
  bus.fire(NamedEvent("1"));
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(seen, (std::vector<std::string>{"a:1", "b:1"}));

  seen.clear();
  // Removes just this pair; the same owner's other handler and the other owner's entry for the
  // same method stay.
  bus.unregisterHandler(&a, &Owner::EB_Named);
  EXPECT_FALSE(bus.isRegistered(&a, &Owner::EB_Named));
  EXPECT_TRUE(bus.isRegistered(&a, &Owner::EB_Other));
  bus.fire(NamedEvent("2"));
  bus.fire(OtherEvent());
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(seen, (std::vector<std::string>{"b:2", "a:other"}));
}

TEST_F(EventBusTest, AnEventFiredBeforeCancellingIsNotDeliveredAfterIt) {
  bus.registerHandler(&a, &Owner::EB_Named);
  bus.fire(NamedEvent("pending"));
  // Cancelling also covers events already queued, so an owner can rely on silence once this call
  // returns.
  bus.unregisterHandler(&a, &Owner::EB_Named);
  time.scheduler.flushMicrotasks();
  EXPECT_TRUE(seen.empty());
}

TEST_F(EventBusTest, AHandlerRegisteredAfterFiringDoesNotGetTheEvent) {
  // Who receives an event is settled when it is fired, not when the queue is flushed.
  bus.fire(NamedEvent("early"));
  bus.registerHandler(&a, &Owner::EB_Named);
  time.scheduler.flushMicrotasks();
  EXPECT_TRUE(seen.empty());
}

TEST_F(EventBusTest, UnregisteringUnknownPairs) {
  // No table yet: nothing happens, nothing is logged.
  bus.unregisterHandler(&a, &Owner::EB_Named);
  EXPECT_TRUE(logs.messages("EventBusExtension", Level::WARNING).empty());
  // With a table: a warning for the unknown pair.
  bus.registerHandler(&b, &Owner::EB_Named);
  bus.unregisterHandler(&a, &Owner::EB_Named);
  EXPECT_TRUE(logs.contains("EventBusExtension", Level::WARNING, "## No handler stored for "));
  // The failed attempt for a leaves b's entry alone.
  EXPECT_EQ(bus.registrationCount(), 1u);
}

TEST_F(EventBusTest, DisposeCancelsWhatIsLeftAndTheBusCanBeUsedAgain) {
  // With no registrations there is nothing to cancel, and the log says so.
  bus.dispose();
  EXPECT_TRUE(logs.contains("EventBusExtension", Level::FINEST, "All clear, nothing to dispose for " + bus.name()));

  bus.registerHandler(&a, &Owner::EB_Named);
  bus.registerHandler(&b, &Owner::EB_Named);
  bus.registerHandler(&a, &Owner::EB_Other);
  // Queued before dispose() and dropped by it, like the one fired afterwards.
  bus.fire(NamedEvent("in flight"));
  bus.dispose();
  EXPECT_TRUE(logs.contains("EventBusExtension", Level::FINEST,
                            "Unregistering 3 handlers, check your code, there should have been none on " + bus.name()));
  EXPECT_TRUE(logs.contains("EventBusExtension", Level::FINEST, "Disposed handlers for " + bus.name()));
  EXPECT_EQ(bus.registrationCount(), 0u);
  bus.fire(NamedEvent("after"));
  time.scheduler.flushMicrotasks();
  EXPECT_TRUE(seen.empty());

  // Registering again after dispose() works as on a new bus.
  bus.registerHandler(&a, &Owner::EB_Named);
  bus.fire(NamedEvent("again"));
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(seen, (std::vector<std::string>{"a:again"}));
}

TEST_F(EventBusTest, NamedCallbacksAndStreams) {
  std::vector<std::string> all;
  // Listening to the base type brings in every event fired here, as a pointer to the base, so a
  // cast is needed to tell them apart.
  auto sub = bus.on<Event>().listen([&](const EventPtr& e) {
    all.push_back(dynamic_cast<const NamedEvent*>(e.get()) ? "named" : "other");
  });
  // The name is part of the key, so one owner can have two handlers for the same event type.
  bus.registerHandler<NamedEvent>(&a, "first", [&](const NamedEvent& e) { seen.push_back("first:" + e.name); });
  bus.registerHandler<NamedEvent>(&a, "second", [&](const NamedEvent& e) { seen.push_back("second:" + e.name); });
  bus.fire(DerivedEvent("d"));
  bus.fire(OtherEvent());
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(seen, (std::vector<std::string>{"first:d", "second:d"}));
  EXPECT_EQ(all, (std::vector<std::string>{"named", "other"}));
  bus.unregisterHandler(&a, "first");
  // Just "second" is left in the count; the stream subscription above is still active but is not a
  // registration.
  EXPECT_EQ(bus.registrationCount(), 1u);
  // The listener refers to the local vector, so it is cancelled before the vector goes.
  sub.cancel();
}

// Delivery goes by type: each listener keeps its events in firing order, an
// event reaches the listeners of every type it is, and a type listened to
// only after events of its kind went by still gets the later ones.
TEST_F(EventBusTest, EachTypeGetsItsEventsInFiringOrderWhenTypesComeAndGo) {
  std::vector<std::string> all;
  auto everything = bus.on<Event>().listen([&](const EventPtr& e) {
    const auto* named = dynamic_cast<const NamedEvent*>(e.get());
    all.push_back(named ? named->name : "other");
  });
  bus.registerHandler(&a, &Owner::EB_Named);
  bus.fire(DerivedEvent("1"));
  bus.fire(OtherEvent());
  time.scheduler.flushMicrotasks();
  // Added after "1" went by, so the first event it gets is "2".
  bus.registerHandler<DerivedEvent>(&b, "derived", [&](const DerivedEvent& e) {
    seen.push_back("derived:" + e.name);
    // A type first listened to while an event is delivered.
    bus.registerHandler(&b, &Owner::EB_Other);
  });
  bus.fire(DerivedEvent("2"));
  bus.fire(NamedEvent("3"));
  bus.fire(OtherEvent());
  bus.fire(DerivedEvent("4"));
  time.scheduler.flushMicrotasks();
  bus.fire(OtherEvent());
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(all, (std::vector<std::string>{"1", "other", "2", "3", "other", "4", "other"}));
  // b's handler for OtherEvent is first registered while "2" is delivered, when the second
  // OtherEvent was already fired, so it gets only the last one. Delivering "4" registers it again,
  // which replaces the entry and gives no second call. "3" is a plain NamedEvent and so does not
  // reach the derived handler.
  EXPECT_EQ(seen, (std::vector<std::string>{"a:1", "a:2", "derived:2", "a:3", "a:4", "derived:4", "b:other"}));
  everything.cancel();
}

// A listener is never handed the events of other types: one that is paused
// holds none of a storm of other events.
TEST_F(EventBusTest, APausedListenerOfOneTypeHoldsNoEventsOfOthers) {
  std::vector<std::string> others;
  auto other =
      bus.on<OtherEvent>().listen([&](const std::shared_ptr<const OtherEvent>&) { others.push_back("other"); });
  other.pause();
  bus.registerHandler(&a, &Owner::EB_Named);
  // Watches the last event of the loop without keeping it alive, so it shows whether anything else
  // still holds it.
  std::weak_ptr<const Event> fired;
  for (int i = 0; i < 1000; ++i) {
    auto event = std::make_shared<const NamedEvent>(std::to_string(i));
    fired = event;
    // Hands over the test's own reference, leaving the bus and its listeners as the possible
    // holders.
    bus.fireEvent(std::move(event));
  }
  bus.fire(OtherEvent());
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(seen.size(), 1000u);
  EXPECT_TRUE(fired.expired()) << "the paused listener of other events keeps the storm";
  // The one event of its own type was kept during the pause and arrives now.
  other.resume();
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(others, (std::vector<std::string>{"other"}));
  other.cancel();
}

TEST_F(EventBusTest, AFailingHandlerIsLoggedAndEndsNothingElse) {
  bus.registerHandler<NamedEvent>(&a, "fails", [&](const NamedEvent& e) {
    seen.push_back("fails:" + e.name);
    if (e.name == "bad") throw std::logic_error("Cannot handle " + e.name + ".");
  });
  bus.registerHandler(&b, &Owner::EB_Named);
  bus.fire(NamedEvent("bad"));
  bus.fire(NamedEvent("good"));
  time.scheduler.flushMicrotasks();
  // The exception stops neither b from getting the same event nor the failing handler from getting
  // the next one.
  EXPECT_EQ(seen, (std::vector<std::string>{"fails:bad", "b:bad", "fails:good", "b:good"}));
  auto severe = logs.messages("EventBus", Level::SEVERE);
  ASSERT_EQ(severe.size(), 1u);
  // The record names the handler, here by the name given at registration, and carries the text of
  // the exception.
  EXPECT_NE(severe[0].find("fails of "), std::string::npos) << severe[0];
  EXPECT_NE(severe[0].find(" failed: Cannot handle bad."), std::string::npos) << severe[0];
  // A handler that throws stays registered.
  EXPECT_EQ(bus.registrationCount(), 2u);
}

}  // namespace
}  // namespace tavrix
