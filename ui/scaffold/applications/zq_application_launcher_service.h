#pragma once

// Opens one application description by an exchange of events with the
// applications store: it starts a new instance, or, when the description
// carries a push value, first asks whether a matching instance runs and, if
// so, pushes the value into that one instead.
//
//   ZQApplicationLauncherService::make(info->componentId, info, bus)->doLaunch();
//
// One launcher per launch; nobody keeps it. It lives as long as its timers
// and subscriptions, and its exchange ends (every subscription cancelled)
// once it has started, pushed or had its start answered, or after
// kExchangeTimeout without the answer it waits for. Each launch has a
// correlation id of its own and heeds only the answers to it, so a launcher
// never reacts to the exchange of another launch under the same launch id.
//
// The steps: ZQApplicationStartingEvent at once; after 500 ms and another
// 100 ms, ZQApplicationStartEvent (no push value), or
// ZQApplicationInfoRequestEvent (a push value). The answer to the request
// brings a ZQApplicationPushEvent for the running instance, or a start;
// once that start is reported, a second request follows when the started
// description has the launcher's unique and payload.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/async/scheduler.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/timer.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class EventBus;

class ZQApplicationLauncherService final : public std::enable_shared_from_this<ZQApplicationLauncherService> {
 public:
  static constexpr engine::async::Millis kFirstPause{500};
  static constexpr engine::async::Millis kSecondPause{100};
  static constexpr engine::async::Millis kExchangeTimeout{5000};

  static std::shared_ptr<ZQApplicationLauncherService> make(std::string launchId, ZQApplicationInfoPtr info,
                                                            std::shared_ptr<EventBus> bus);
  ZQApplicationLauncherService(std::string launchId, ZQApplicationInfoPtr info, std::shared_ptr<EventBus> bus);

  // Starts the exchange and returns at once.
  void doLaunch();

  const std::string& launchId() const { return launchId_; }
  std::uint64_t correlationId() const { return correlationId_; }
  // Ends with the service: its bus handlers are bound to it.
  engine::async::LifetimeGuard& lifetimeGuard() { return guard_; }

 private:
  void EB_ApplicationInfoResponse(const ZQApplicationInfoResponseEvent& event);
  void EB_ApplicationStarted(const ZQApplicationStartedEvent& event);

  void doStartOrAsk();
  void listenToResponses();
  void listenToStarts();
  // Cancels the subscriptions and the time-out: the exchange is over.
  void end();

  const std::string launchId_;
  const ZQApplicationInfoPtr info_;
  const std::shared_ptr<EventBus> bus_;
  const std::uint64_t correlationId_;
  bool responses_ = false;
  bool starts_ = false;
  engine::async::ScopedTimer timeout_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
