#pragma once

// Opens one application description by an exchange of events with the
// applications store: it starts a new instance, or, when the description
// carries a push value, first asks whether a matching instance runs and, if
// so, pushes the value into that one instead.
//
//   ZQApplicationLauncherService::launch(info->componentId, info, bus);
//
// launch() returns at once: it asks, over the bus, the launches of the
// applications store (ZQApplicationLaunches) to make a launcher. They keep
// it until its exchange is over and end the launchers still under way when
// they go, with their store: an ended launcher fires nothing more.
//
// A launcher's exchange ends (every subscription cancelled) once it has
// started, pushed or had its start answered, or after kExchangeTimeout
// without the answer it waits for. Each launch has a correlation id of its
// own and heeds only the answers to it, so a launcher never reacts to the
// exchange of another launch under the same launch id.
//
// The steps: ZQApplicationStartingEvent at once; after 500 ms and another
// 100 ms, ZQApplicationStartEvent (no push value), or
// ZQApplicationInfoRequestEvent (a push value). The answer to the request
// brings a ZQApplicationPushEvent for the running instance, or a start;
// once that start is reported, a second request follows when the started
// description has the launcher's unique and payload.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/async/lifetime_guard.h"
#include "engine/async/timer.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class EventBus;

// Asks the launches on the bus for a launch.
class ZQApplicationLaunchEvent final : public Event {
 public:
  ZQApplicationLaunchEvent(std::string launchId, ZQApplicationInfoPtr info)
      : launchId(std::move(launchId)), info(std::move(info)) {}
  const std::string launchId;
  const ZQApplicationInfoPtr info;
};

class ZQApplicationLauncherService final {
 public:
  static constexpr engine::async::Millis kFirstPause{500};
  static constexpr engine::async::Millis kSecondPause{100};
  static constexpr engine::async::Millis kExchangeTimeout{5000};

  // The one way to launch: see the top of this file.
  static void launch(std::string launchId, ZQApplicationInfoPtr info, const std::shared_ptr<EventBus>& bus);

  // `ended` hears once that the exchange is over; the launcher is not used
  // again by then and may go on a later turn. Destroying the launcher ends
  // its exchange.
  ZQApplicationLauncherService(std::string launchId, ZQApplicationInfoPtr info, EventBus& bus,
                               std::function<void(const ZQApplicationLauncherService&)> ended);
  ~ZQApplicationLauncherService();
  ZQApplicationLauncherService(const ZQApplicationLauncherService&) = delete;
  ZQApplicationLauncherService& operator=(const ZQApplicationLauncherService&) = delete;

  // Starts the exchange and returns at once.
  void doLaunch();

  const std::string& launchId() const { return launchId_; }
  std::uint64_t correlationId() const { return correlationId_; }
  // Ends with the launcher: its bus handlers, timers and micro-tasks are
  // bound to it.
  engine::async::LifetimeGuard& lifetimeGuard() { return guard_; }

 private:
  void EB_ApplicationInfoResponse(const ZQApplicationInfoResponseEvent& event);
  void EB_ApplicationStarted(const ZQApplicationStartedEvent& event);

  void doStartOrAsk();
  void listenToResponses();
  void listenToStarts();
  // Cancels the subscriptions and the time-out.
  void end();
  // end(), and tells the owner that the exchange is over.
  void finish();

  const std::string launchId_;
  const ZQApplicationInfoPtr info_;
  EventBus& bus_;
  const std::uint64_t correlationId_;
  std::function<void(const ZQApplicationLauncherService&)> ended_;
  bool responses_ = false;
  bool starts_ = false;
  engine::async::ScopedTimer pause_;
  engine::async::ScopedTimer timeout_;
  engine::async::LifetimeGuard guard_;  // last
};

// The launches of one bus: takes every ZQApplicationLaunchEvent, keeps its
// launcher until the exchange is over and ends those still under way when
// it is disposed (or destroyed). The applications store owns one.
class ZQApplicationLaunches final {
 public:
  explicit ZQApplicationLaunches(EventBus& bus);
  ~ZQApplicationLaunches();
  ZQApplicationLaunches(const ZQApplicationLaunches&) = delete;
  ZQApplicationLaunches& operator=(const ZQApplicationLaunches&) = delete;

  // Idempotent: takes no more launches and ends those under way.
  void dispose();
  // The launches whose exchange is not over yet.
  std::size_t live() const { return live_.size(); }

  engine::async::LifetimeGuard& lifetimeGuard() { return guard_; }

 private:
  void EB_ApplicationLaunch(const ZQApplicationLaunchEvent& event);

  EventBus& bus_;
  bool connected_ = true;
  std::map<std::uint64_t, std::unique_ptr<ZQApplicationLauncherService>> live_;
  engine::async::LifetimeGuard guard_;  // last
};

}  // namespace tavrix
