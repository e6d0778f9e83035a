/*
 * Carries each fired event to the stream of all events and then to the streams of the listened-to
 * types it matches. typed_ holds one broadcast controller per listened-to type, and targets_
 * caches which of them each fired type reaches, so a new entry in the first must empty the second.
 * Registering runs prepareConnect(), listen and finishConnect() in that order, which cancels a
 * former subscription of the pair before the new one is stored. Cleanup goes through table_, so a
 * subscription made directly on a stream is not cancelled by it.
 */
#include "core/reactive/event_bus.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "engine/async/error_text.h"
#include "engine/log/logger.h"
#include "engine/log/type_name.h"

namespace tavrix {

namespace {

engine::log::Logger& eventBusLogger() {
  static engine::log::Logger& instance = engine::log::Logger::get("EventBusExtension");
  return instance;
}

bool finestOn() { return eventBusLogger().isLoggable(engine::log::Level::FINEST); }

// Counts up from 1; atomic, so buses created on different threads still get different numbers.
std::uint64_t nextSerial() {
  static std::atomic<std::uint64_t> serial{0};
  return ++serial;
}

}  // namespace

EventBus::EventBus() : controller_(engine::async::StreamController<EventPtr>::broadcast()), serial_(nextSerial()) {}

EventBus::~EventBus() {
  if (table_) {
    for (auto& [key, sub] : *table_) sub.cancel();
  }
}

void EventBus::fireEvent(EventPtr event) {
  if (!event) return;
  const Event& fired = *event;
  // typeid of a reference to a polymorphic object gives its dynamic type, so a derived event gets
  // its own entry even though it arrives as an EventPtr.
  auto [it, learnt] = targets_.try_emplace(std::type_index(typeid(fired)));
  if (learnt) {
    for (const auto& [type, listeners] : typed_) {
      // Walking typed_ in order gives the cached list the order of first listening. An empty list
      // is cached too, so a type nobody listens to is matched only once.
      if (listeners->matches(fired)) it->second.push_back(listeners);
    }
  }
  if (controller_.hasListener()) controller_.add(event);
  // Adding only schedules the delivery, so nothing listens anew meanwhile.
  for (const auto& listeners : it->second) {
    if (listeners->controller.hasListener()) listeners->controller.add(event);
  }
}

engine::async::Stream<EventPtr> EventBus::ofType(const std::type_info& type, bool (*matches)(const Event&)) const {
  const std::type_index key(type);
  for (const auto& [known, listeners] : typed_) {
    if (known == key) return listeners->controller.stream();
  }
  auto listeners = std::make_shared<Listeners>(
      Listeners{matches, engine::async::StreamController<EventPtr>::broadcast()});
  typed_.emplace_back(key, listeners);
  // Cached lists lack the new type. With only A listened to, firing a B derived from A caches [A];
  // after a first listen to B, the next B must find [A, B].
  targets_.clear();
  return listeners->controller.stream();
}

std::string EventBus::name() const { return "EventBus(" + std::to_string(serial_) + ")"; }

std::string EventBus::demangle(const std::type_info& type) {
  return engine::log::demangledTypeName(type);
}

std::string EventBus::describeObject(const std::type_info& type, const void* address) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "@%p", address);
  return demangle(type) + buffer;
}

void EventBus::reportHandlerFailure(const std::string& ownerText, const std::string& handlerText,
                                    std::exception_ptr error) {
  engine::log::Logger::get("EventBus")
      .severe(handlerText + " of " + ownerText + " failed: " + engine::async::errorText(error));
}

void EventBus::prepareConnect(const Key& key, const std::string& ownerText, const std::string& handlerText) {
  if (!table_) {
    table_.emplace();
    if (finestOn()) eventBusLogger().finest(ownerText + " create handlers on " + name());
  }
  if (table_->contains(key)) {
    if (eventBusLogger().isLoggable(engine::log::Level::WARNING)) {
      eventBusLogger().warning(ownerText + " already listens to " + handlerText + " on " + name());
    }
    if (finestOn()) eventBusLogger().finest("## listener count: " + std::to_string(table_->size()) + " on " + name());
    // The old subscription must be cancelled here: overwriting its handle in finishConnect() would
    // leave it listening, and the handler would run twice per event.
    disconnect(key.first, key.second, ownerText, handlerText);
  }
}

void EventBus::finishConnect(Key key, engine::async::StreamSubscription sub, const std::string& ownerText,
                             const std::string& handlerText) {
  // disconnect() never drops the table, so it is still there.
  (*table_)[std::move(key)] = std::move(sub);
  if (finestOn()) eventBusLogger().finest(ownerText + " listens to " + handlerText + " on " + name());
}

engine::async::StreamSubscription EventBus::connectEvents(engine::async::Stream<EventPtr> events, Key key,
                                                         const std::string& ownerText,
                                                         const std::string& handlerText,
                                                         engine::async::LifetimeGuard& guard,
                                                         std::function<void(const Event&)> fn) {
  prepareConnect(key, ownerText, handlerText);
  // The listener outlives this call, so it holds its own copies of the texts. Catching here,
  // around the one handler, is what lets the log name the owner and handler that failed.
  auto sub = events.listen(guard.bind([fn = std::move(fn), ownerText, handlerText](const EventPtr& event) {
    try {
      fn(*event);
    } catch (...) {
      reportHandlerFailure(ownerText, handlerText, std::current_exception());
    }
  }));
  finishConnect(std::move(key), sub, ownerText, handlerText);
  return sub;
}

void EventBus::disconnect(const void* owner, std::string handler, const std::string& ownerText,
                          const std::string& handlerText) {
  // Without a table, before the first registration or after dispose(), unregistering is a silent
  // no-op; a pair missing from an existing table is logged as a warning.
  if (!table_) return;
  auto it = table_->find(Key{owner, std::move(handler)});
  if (it != table_->end()) {
    it->second.cancel();
    table_->erase(it);
    if (finestOn()) eventBusLogger().finest("## Cancelling listener for " + ownerText + ", " + handlerText + " on " + name());
  } else if (eventBusLogger().isLoggable(engine::log::Level::WARNING)) {
    eventBusLogger().warning("## No handler stored for " + ownerText + ", " + handlerText + " on " + name());
  }
  if (finestOn()) eventBusLogger().finest("## listener count: " + std::to_string(table_->size()) + " on " + name());
}

void EventBus::dispose() {
  if (!table_) {
    if (finestOn()) eventBusLogger().finest("All clear, nothing to dispose for " + name());
    return;
  }
  if (!table_->empty() && finestOn()) {
    eventBusLogger().finest("Unregistering " + std::to_string(table_->size()) +
                    " handlers, check your code, there should have been none on " + name());
  }
  // The table is detached before the first cancel, so code that runs while cancelling finds no
  // table, and a registration made then starts a new one instead of changing the map being walked.
  auto table = std::move(*table_);
  table_.reset();
  for (auto& [key, sub] : table) sub.cancel();
  if (finestOn()) eventBusLogger().finest("Disposed handlers for " + name());
}

}  // namespace tavrix
