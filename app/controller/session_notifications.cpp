/*
 * Keeps one push stream per row of kSources open and passes what arrives to the event bus.
 * subscribe() opens the streams missing from subscriptions_; a message then runs through
 * ON_Notify() or ON_Message() into forward(), and the counters are reported after it. ON_Error()
 * leaves the cause of a failure in the stream's entry, and ON_Done() reads it to choose between
 * giving up and a delayed subscribe(). The entry in subscriptions_ is the shared state: without
 * one, an end is ignored, which is how cancel() and cancelNow() keep cancelled streams from coming
 * back.
 */
#include "app/controller/session_notifications.h"

#include <algorithm>
#include <utility>

#include "core/events/app_events.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/reactive/event_bus.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/values/serializable_model.h"
#include "engine/rpc/rpc_errors.h"
#include "engine/rpc/stream_connection.h"
#include "protocol/client/client.h"

namespace tavrix {
namespace {

using Opener = engine::async::Stream<ModelPtr> (*)(Client&);

// One row of the table below. The openers are lambdas without captures, so that they convert to
// the plain function pointer Opener; notifications chooses the counter a message goes to.
struct StreamSource {
  std::string_view endpoint;
  Opener open;
  bool notifications;
};

// In the order of subscription.
const StreamSource kSources[] = {
    {"tavrixEntityLocks", [](Client& c) { return c.tavrixEntityLocks.notifications(); }, true},
    {"tavrixEntityNotifier", [](Client& c) { return c.tavrixEntityNotifier.notifications(); }, true},
    {"tavrixMachineMetrics", [](Client& c) { return c.tavrixMachineMetrics.notifications(); }, false},
    {"tavrixAdmin", [](Client& c) { return c.tavrixAdmin.notifications(); }, false},
    {"tavrixCampaign", [](Client& c) { return c.tavrixCampaign.notifications(); }, false},
    {"tavrixChat", [](Client& c) { return c.tavrixChat.notifications(); }, false},
    {"tavrixDnaUtilities", [](Client& c) { return c.tavrixDnaUtilities.notifications(); }, false},
    {"tavrixFilePersister", [](Client& c) { return c.tavrixFilePersister.notifications(); }, false},
    {"tavrixFolderPersister", [](Client& c) { return c.tavrixFolderPersister.notifications(); }, false},
    {"tavrixFutureCalls", [](Client& c) { return c.tavrixFutureCalls.notifications(); }, false},
    {"tavrixJsonImporter", [](Client& c) { return c.tavrixJsonImporter.notifications(); }, false},
    {"tavrixMailer", [](Client& c) { return c.tavrixMailer.notifications(); }, false},
    {"tavrixQueueMetrics", [](Client& c) { return c.tavrixQueueMetrics.notifications(); }, false},
    {"tavrixServerTime", [](Client& c) { return c.tavrixServerTime.notifications(); }, false},
    {"tavrixSpreadsheetProcessor", [](Client& c) { return c.tavrixSpreadsheetProcessor.notifications(); }, false},
    {"tavrixSimpleOrderProcessor", [](Client& c) { return c.tavrixSimpleOrderProcessor.notifications(); }, false},
    {"tavrixTempFile", [](Client& c) { return c.tavrixTempFile.notifications(); }, false},
    {"tavrixUserPersister", [](Client& c) { return c.tavrixUserPersister.notifications(); }, false},
};
// subscribeOrder() indexes kSources up to kStreamCount, so a row added or removed without changing
// that constant must stop the build.
static_assert(std::size(kSources) == SessionNotifications::kStreamCount);

const StreamSource* sourceOf(std::string_view endpoint) {
  for (const auto& source : kSources) {
    if (source.endpoint == endpoint) return &source;
  }
  return nullptr;
}

}  // namespace

const std::array<std::string_view, SessionNotifications::kStreamCount>& SessionNotifications::subscribeOrder() {
  static const auto order = [] {
    std::array<std::string_view, kStreamCount> out{};
    for (std::size_t i = 0; i < kStreamCount; ++i) out[i] = kSources[i].endpoint;
    return out;
  }();
  return order;
}

const std::array<std::string_view, SessionNotifications::kStreamCount>& SessionNotifications::cancelOrder() {
  // cancel() visits these names alone, so the list must hold the same names as kSources. The two
  // record streams, opened first, are closed last.
  static const std::array<std::string_view, kStreamCount> order = {
      "tavrixAdmin",          "tavrixCampaign",       "tavrixChat",
      "tavrixDnaUtilities",   "tavrixFilePersister",  "tavrixFolderPersister",
      "tavrixFutureCalls",    "tavrixJsonImporter",   "tavrixMachineMetrics",
      "tavrixMailer",         "tavrixQueueMetrics",   "tavrixServerTime",
      "tavrixSpreadsheetProcessor", "tavrixSimpleOrderProcessor", "tavrixTempFile",
      "tavrixUserPersister",  "tavrixEntityNotifier", "tavrixEntityLocks",
  };
  return order;
}

bool SessionNotifications::carriesNotifications(std::string_view endpoint) {
  const auto* source = sourceOf(endpoint);
  return source && source->notifications;
}

SessionNotifications::SessionNotifications(Client& client, EventBus& bus)
    : client_(client), bus_(bus), log_(engine::log::Logger::get("SessionNotifications")) {
  // Kept apart from subscriptions_, so that cancel() leaves it running and a later session on this
  // object still hears the connection open.
  openings_ = client_.streamConnection().openings().listen(guard_.bind([this](std::uint64_t) { ON_ConnectionOpened(); }));
}

SessionNotifications::~SessionNotifications() {
  openings_.cancel();
  cancelNow();
}

// The endpoint must be a name from kSources, since the lookup is used without a null check;
// subscribe() takes its names from there.
engine::async::Stream<ModelPtr> SessionNotifications::streamOf(std::string_view endpoint) {
  return sourceOf(endpoint)->open(client_);
}

void SessionNotifications::subscribe() {
  for (const auto& source : kSources) {
    // After a gap the streams that did not end are still in the map and are left alone: if 3 of 18
    // ended, 3 are opened.
    if (subscriptions_.contains(source.endpoint)) continue;
    const bool notifications = source.notifications;
    const std::string endpoint(source.endpoint);
    auto onData = guard_.bind([this, notifications](const ModelPtr& m) {
      if (notifications) {
        ON_Notify(m);
      } else {
        ON_Message(m);
      }
    });
    // The entry is in place before the stream can report anything.
    auto& entry = subscriptions_[endpoint];
    entry.subscription =
        streamOf(source.endpoint)
            .listen(std::move(onData), guard_.bind([this, endpoint](std::exception_ptr e) { ON_Error(endpoint, e); }),
                    guard_.bind([this, endpoint] { ON_Done(endpoint); }));
  }
  // The start of the uptime that subscribeAgainLater() measures. Each call sets it, even one that
  // opened a single stream.
  subscribedAt_ = engine::async::nowMillis();
}

engine::async::Future<void> SessionNotifications::cancel() {
  // Taken out first, so that a subscribe() meanwhile starts afresh and a
  // slow cancellation never leaves an old subscription behind.
  resumePending_ = false;
  again_.cancel();
  pause_ = kFirstPause;
  auto subscriptions = std::move(subscriptions_);
  subscriptions_.clear();
  for (auto endpoint : cancelOrder()) {
    auto it = subscriptions.find(endpoint);
    if (it == subscriptions.end()) continue;
    ZQTracerMixin::trace(log_, std::string("cancel ") + std::string(endpoint));
    it->second.subscription.cancel();
    // One cancellation at a time: the next one starts on a later micro-task.
    auto step = engine::async::Future<void>::value();
    co_await step;
  }
}

// Used where nothing can be awaited. The streams go in the map's order, sorted by name, instead of
// cancelOrder(), and without a micro-task between them.
void SessionNotifications::cancelNow() {
  resumePending_ = false;
  again_.cancel();
  pause_ = kFirstPause;
  auto subscriptions = std::move(subscriptions_);
  subscriptions_.clear();
  for (auto& [endpoint, entry] : subscriptions) entry.subscription.cancel();
}

void SessionNotifications::resetCounts() {
  messages_ = 0;
  notifications_ = 0;
}

void SessionNotifications::forward(const ModelPtr& message) {
  // Checked first because building the text calls toString() on the whole message, for every push
  // that arrives.
  if (log_.isLoggable(engine::log::Level::INFO)) {
    ZQTracerMixin::trace(log_, message->className() + ", " + message->toString());
  }
  bus_.fireEvent(wrapServiceMessage(message));
}

void SessionNotifications::ON_Notify(const ModelPtr& message) {
  if (!message) return;
  forward(message);
  // Counted before the info event is made, so the event includes this message: after 5 messages
  // and 2 notifications, the next notification reports 5 and 3.
  ++notifications_;
  bus_.fire(WebSocketInfoEvent(messages_, notifications_));
}

void SessionNotifications::ON_Message(const ModelPtr& message) {
  if (!message) return;
  forward(message);
  ++messages_;
  bus_.fire(WebSocketInfoEvent(messages_, notifications_));
}

void SessionNotifications::ON_Error(const std::string& endpoint, std::exception_ptr error) {
  auto it = subscriptions_.find(endpoint);
  try {
    std::rethrow_exception(error);
  } catch (const engine::rpc::WebSocketClosedError& closed) {
    ZQTracerMixin::trace(log_, closed.what());
    if (it != subscriptions_.end()) it->second.lost = true;
    // Fired for each stream that reports the close, so up to 18 times for one socket; sessionEnd()
    // returns early while an end is running.
    bus_.fireEvent(LostConnectionEvent::instance());
  } catch (const std::exception& other) {
    ZQTracerMixin::trace(log_, other.what());
    if (it != subscriptions_.end()) it->second.cause = other.what();
  } catch (...) {
    ZQTracerMixin::trace(log_, "unknown error");
  }
}

void SessionNotifications::ON_Done(const std::string& endpoint) {
  auto it = subscriptions_.find(endpoint);
  if (it == subscriptions_.end()) return;
  auto ended = std::move(it->second);
  // Erased before the new wait is planned, because subscribe() skips an endpoint that still has an
  // entry.
  subscriptions_.erase(it);
  // A lost connection ends the session, which cancels the rest.
  if (ended.lost) return;
  subscribeAgainLater(ended.cause.empty() ? endpoint + " was ended by the service" : ended.cause);
}

void SessionNotifications::subscribeAgainLater(const std::string& cause) {
  // The streams of one connection end together: one wait for all of them.
  if (again_.isActive()) return;
  // Streams that stayed up for the longest pause count as healthy again.
  if (engine::async::nowMillis() - subscribedAt_ >= kLongestPause.count()) pause_ = kFirstPause;
  log_.warning("Notification streams ended (" + cause + "); subscribing again in " +
               std::to_string(pause_.count()) + " ms");
  bus_.fireEvent(NotificationsGapEvent::instance());
  again_ = engine::async::Timer::run(pause_, guard_.bind([this] {
    subscribe();
    // A connection that stayed open takes the streams at once; else they
    // are up when it opens again (ON_ConnectionOpened), and a try that
    // fails waits for the next.
    resumePending_ = true;
    if (client_.streamConnection().state() == engine::rpc::StreamConnection::State::open) resumed();
  }));
  // The timer above already took the old value; this is the wait after it. From 1000 ms the waits
  // go 2000, 4000, 8000, 16000 and 32000, and then 64000 is cut to 60000.
  pause_ = std::min(pause_ * 2, kLongestPause);
}

void SessionNotifications::ON_ConnectionOpened() {
  // The first opening of a session finds the flag unset and reports no resumption. If the streams
  // tried again have all ended once more, the map is empty and the flag stays set for the next
  // try.
  if (resumePending_ && !subscriptions_.empty()) resumed();
}

void SessionNotifications::resumed() {
  resumePending_ = false;
  // What changed while the streams were down was never notified.
  bus_.fireEvent(NotificationsResumedEvent::instance());
}

}  // namespace tavrix
