#pragma once

// The application's event bus: a broadcast stream of typed events.
//
// fire() hands an event to every listener present at that moment; each gets
// it later, as a micro-task, in firing order. on<E>() is the stream of the
// fired events that are an E (derived types included); on<Event>() carries
// all of them. Delivery goes by type: the listeners of one type share a
// stream, and an event reaches only the streams of the types it is (which
// those are is learnt once for each type of event fired), so a storm of one
// kind of event costs nothing to the listeners of the others. Of one event,
// the listeners of all events get it first, then those of each type in the
// order their types were first listened to.
//
// Components listen through registerHandler/unregisterHandler, which keep at
// most one subscription per owner and handler: registering the same pair
// again replaces the first subscription, and unregistering names the pair.
// The pair itself is the key, so two different pairs never share an entry.
// dispose() cancels every registration that is left. An owner unregisters
// its handlers in its own dispose; a handler is never called after its
// registration has been cancelled. An owner offers its lifetime
// (lifetimeGuard(), as models and view states do) and its handlers are bound
// to it: an owner destroyed without unregistering, even with an event on its
// way to it, is never called again. A handler that fails (throws) has its
// failure logged (SEVERE, logger "EventBus") and ends nothing else: it and
// the other handlers go on receiving events.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/reactive/event.h"
#include "engine/async/stream.h"

namespace tavrix {

using EventPtr = std::shared_ptr<const Event>;

// An owner of bus handlers: its handlers live no longer than its guard.
template <class Owner>
concept EventBusOwner = requires(Owner& owner) {
  { owner.lifetimeGuard() } -> std::same_as<engine::async::LifetimeGuard&>;
};

class EventBus {
 public:
  EventBus();
  // Cancels what is still registered (silently; dispose() reports it).
  ~EventBus();
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;

  // Fires an event; the listeners present now receive it later.
  template <class E>
    requires std::derived_from<std::remove_cvref_t<E>, Event>
  void fire(E&& event) {
    fireEvent(std::make_shared<const std::remove_cvref_t<E>>(std::forward<E>(event)));
  }
  void fireEvent(EventPtr event);

  // The fired events that are an E, derived types included.
  template <class E>
    requires std::derived_from<E, Event>
  engine::async::Stream<std::shared_ptr<const E>> on() const {
    if constexpr (std::is_same_v<E, Event>) {
      return all();
    } else {
      return ofType(typeid(E), &isA<E>).map([](const EventPtr& e) { return std::dynamic_pointer_cast<const E>(e); });
    }
  }
  engine::async::Stream<EventPtr> all() const { return controller_.stream(); }

  // Registers owner's member function as the handler of the events that are
  // an E. Returns the new subscription.
  template <class E, EventBusOwner Owner>
    requires std::derived_from<E, Event>
  engine::async::StreamSubscription registerHandler(Owner* owner, void (Owner::*handler)(const E&)) {
    return connect<E>(ownerIdentity(owner), handlerIdentity(handler), describeOwner(owner), describeHandler(handler),
                      owner->lifetimeGuard(), [owner, handler](const E& event) { (owner->*handler)(event); });
  }
  // The same for a callback that is not a member function; `name` tells the
  // owner's handlers apart.
  template <class E, EventBusOwner Owner>
    requires std::derived_from<E, Event>
  engine::async::StreamSubscription registerHandler(Owner* owner, std::string name,
                                                    std::function<void(const E&)> handler) {
    return connect<E>(ownerIdentity(owner), "named:" + name, describeOwner(owner), name, owner->lifetimeGuard(),
                      std::move(handler));
  }

  template <class E, class Owner>
  void unregisterHandler(Owner* owner, void (Owner::*handler)(const E&)) {
    disconnect(ownerIdentity(owner), handlerIdentity(handler), describeOwner(owner), describeHandler(handler));
  }
  template <class Owner>
  void unregisterHandler(Owner* owner, const std::string& name) {
    disconnect(ownerIdentity(owner), "named:" + name, describeOwner(owner), name);
  }

  // Cancels every registration and forgets the table; registering afterwards
  // starts a new one. The bus itself goes on carrying events.
  void dispose();

  // Entries of the registration table (0 when there is none).
  std::size_t registrationCount() const { return table_ ? table_->size() : 0; }
  template <class E, class Owner>
  bool isRegistered(Owner* owner, void (Owner::*handler)(const E&)) const {
    return table_ && table_->contains(Key{ownerIdentity(owner), handlerIdentity(handler)});
  }

  // "EventBus(<n>)", n unique for each bus of the run.
  std::string name() const;

 private:
  using Key = std::pair<const void*, std::string>;

  template <class Owner>
  static const void* ownerIdentity(Owner* owner) {
    // The address of the whole object, so that an owner seen through one of
    // its bases is still the same owner.
    if constexpr (std::is_polymorphic_v<Owner>) {
      return dynamic_cast<const void*>(owner);
    } else {
      return static_cast<const void*>(owner);
    }
  }
  template <class M>
  static std::string handlerIdentity(M handler) {
    std::string id(typeid(M).name());
    id.push_back(':');
    char bytes[sizeof(M)];
    std::memcpy(bytes, &handler, sizeof(M));
    id.append(bytes, sizeof(M));
    return id;
  }
  template <class Owner>
  static std::string describeOwner(Owner* owner) {
    return describeObject(typeid(Owner), ownerIdentity(owner));
  }
  template <class M>
  static std::string describeHandler(M) {
    return demangle(typeid(M));
  }
  static std::string describeObject(const std::type_info& type, const void* address);
  static std::string demangle(const std::type_info& type);

  template <class E>
  static bool isA(const Event& event) {
    return dynamic_cast<const E*>(&event) != nullptr;
  }
  // The stream of the events that pass `matches`, made at the first listen
  // to the type `type`.
  engine::async::Stream<EventPtr> ofType(const std::type_info& type, bool (*matches)(const Event&)) const;
  template <class E>
  engine::async::Stream<EventPtr> streamOf() const {
    if constexpr (std::is_same_v<E, Event>) {
      return all();
    } else {
      return ofType(typeid(E), &isA<E>);
    }
  }

  // Only the check of the event's type depends on E; the subscription is
  // made by connectEvents, to the stream of E's events.
  template <class E, class F>
  engine::async::StreamSubscription connect(const void* owner, std::string handler, const std::string& ownerText,
                                            const std::string& handlerText, engine::async::LifetimeGuard& guard,
                                            F fn) {
    return connectEvents(streamOf<E>(), Key{owner, std::move(handler)}, ownerText, handlerText, guard,
                         [fn = std::move(fn)](const Event& event) mutable {
                           if constexpr (std::is_same_v<E, Event>) {
                             fn(event);
                           } else {
                             fn(static_cast<const E&>(event));
                           }
                         });
  }
  engine::async::StreamSubscription connectEvents(engine::async::Stream<EventPtr> events, Key key,
                                                  const std::string& ownerText, const std::string& handlerText,
                                                  engine::async::LifetimeGuard& guard,
                                                  std::function<void(const Event&)> fn);
  // Logs a handler's failure; the bus goes on delivering to it and to the
  // other handlers.
  static void reportHandlerFailure(const std::string& ownerText, const std::string& handlerText,
                                   std::exception_ptr error);
  void prepareConnect(const Key& key, const std::string& ownerText, const std::string& handlerText);
  void finishConnect(Key key, engine::async::StreamSubscription sub, const std::string& ownerText,
                     const std::string& handlerText);
  void disconnect(const void* owner, std::string handler, const std::string& ownerText,
                  const std::string& handlerText);

  // The listeners of one type of event.
  struct Listeners {
    bool (*matches)(const Event&);
    engine::async::StreamController<EventPtr> controller;
  };

  engine::async::StreamController<EventPtr> controller_;
  // By the type listened to, in the order of the first listen.
  mutable std::vector<std::pair<std::type_index, std::shared_ptr<Listeners>>> typed_;
  // By the type of event fired: the listeners it reaches. Forgotten when a
  // new type is listened to.
  mutable std::unordered_map<std::type_index, std::vector<std::shared_ptr<Listeners>>> targets_;
  std::optional<std::map<Key, engine::async::StreamSubscription>> table_;
  std::uint64_t serial_;
};

}  // namespace tavrix
