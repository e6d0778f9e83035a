/*
 * Carries one application launch from the first event to the last, and keeps the set of launches
 * under way. A launch event reaches ZQApplicationLaunches, which makes a launcher, stores it under
 * its correlation id and starts it. After two pauses the launcher either fires a start and
 * finishes, or subscribes, asks which instance runs and then pushes or starts according to the
 * answer. Every way out goes through finish(), which cancels what is pending and tells the owner,
 * or through the destructor, which cancels without telling.
 */
#include "ui/scaffold/applications/zq_application_launcher_service.h"

#include <atomic>

#include "core/extensions/string_extension.h"
#include "core/reactive/event_bus.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"

namespace tavrix {

namespace {

const engine::log::Logger& applicationLauncherServiceLogger() { return engine::log::Logger::get("ZQApplicationLauncherService"); }

// The counter is incremented before it is returned, so the first id is 1, and threads that call at
// once get different ids. The ids also serve as keys of live_.
std::uint64_t nextCorrelationId() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

void ZQApplicationLauncherService::launch(std::string launchId, ZQApplicationInfoPtr info,
                                          const std::shared_ptr<EventBus>& bus) {
  bus->fire(ZQApplicationLaunchEvent(std::move(launchId), std::move(info)));
}

ZQApplicationLauncherService::ZQApplicationLauncherService(
    std::string launchId, ZQApplicationInfoPtr info, EventBus& bus,
    std::function<void(const ZQApplicationLauncherService&)> ended)
    : launchId_(std::move(launchId)),
      info_(std::move(info)),
      bus_(bus),
      correlationId_(nextCorrelationId()),
      ended_(std::move(ended)) {}

ZQApplicationLauncherService::~ZQApplicationLauncherService() {
  // The guard goes first, so bound callbacks are off before the subscriptions and timers are
  // cancelled. ended_ is not called: whoever destroys the launcher already knows.
  guard_.dispose();
  end();
}

void ZQApplicationLauncherService::doLaunch() {
  ZQTracerMixin::trace(applicationLauncherServiceLogger(), launchId_ + " " + info_->componentTag);
  bus_.fire(ZQApplicationStartingEvent());
  // The second timer is made when the first fires, so the next step comes about 600 ms after the
  // launch. pause_ holds whichever is pending, and end() can cancel either.
  pause_ = engine::async::Timer::run(kFirstPause, guard_.bind([this] {
    pause_ = engine::async::Timer::run(kSecondPause, guard_.bind([this] { doStartOrAsk(); }));
  }));
}

void ZQApplicationLauncherService::doStartOrAsk() {
  if (StringExtension::isBlank(info_->pushValue)) {
    bus_.fire(ZQApplicationStartEvent(launchId_, info_, correlationId_));
    finish();
    return;
  }
  // Subscribed before the request is fired, so an answer given during fire() is not missed.
  listenToResponses();
  bus_.fire(ZQApplicationInfoRequestEvent(launchId_, info_, correlationId_));
}

void ZQApplicationLauncherService::EB_ApplicationInfoResponse(const ZQApplicationInfoResponseEvent& event) {
  if (event.launchId != launchId_ || event.correlationId != correlationId_) return;
  ZQTracerMixin::trace(applicationLauncherServiceLogger(), launchId_);
  bus_.unregisterHandler(this, &ZQApplicationLauncherService::EB_ApplicationInfoResponse);
  // Cleared so that end() does not unregister the handler again. timeout_ keeps running: an answer
  // after 1200 ms leaves 3800 ms for the start to be reported.
  responses_ = false;
  if (!event.info) {
    listenToStarts();
    engine::async::scheduleMicrotask(
        guard_.bind([this] { bus_.fire(ZQApplicationStartEvent(launchId_, info_, correlationId_)); }));
    return;
  }
  end();
  // The id is copied because the event is a reference that may be gone when the micro-task runs.
  engine::async::scheduleMicrotask(guard_.bind([this, target = event.info->componentId] {
    bus_.fire(ZQApplicationPushEvent(target, info_->pushValue));
    finish();
  }));
}

void ZQApplicationLauncherService::EB_ApplicationStarted(const ZQApplicationStartedEvent& event) {
  if (event.launchId != launchId_ || event.correlationId != correlationId_) return;
  ZQTracerMixin::trace(applicationLauncherServiceLogger(), launchId_);
  end();
  if (event.info && event.info->componentUnique == info_->componentUnique && event.info->payload == info_->payload) {
    bus_.fire(ZQApplicationInfoRequestEvent(launchId_, info_, correlationId_));
  }
  finish();
}

void ZQApplicationLauncherService::listenToResponses() {
  responses_ = true;
  bus_.registerHandler(this, &ZQApplicationLauncherService::EB_ApplicationInfoResponse);
  timeout_ = engine::async::Timer::run(kExchangeTimeout, guard_.bind([this] {
    ZQTracerMixin::trace(applicationLauncherServiceLogger(), launchId_ + " timed out");
    finish();
  }));
}

void ZQApplicationLauncherService::listenToStarts() {
  starts_ = true;
  bus_.registerHandler(this, &ZQApplicationLauncherService::EB_ApplicationStarted);
}

void ZQApplicationLauncherService::end() {
  pause_.cancel();
  timeout_.cancel();
  if (responses_) bus_.unregisterHandler(this, &ZQApplicationLauncherService::EB_ApplicationInfoResponse);
  if (starts_) bus_.unregisterHandler(this, &ZQApplicationLauncherService::EB_ApplicationStarted);
  responses_ = starts_ = false;
}

void ZQApplicationLauncherService::finish() {
  end();
  if (!ended_) return;
  // Moved out and cleared before the call, so the owner hears at most once even if finish() runs
  // again.
  const auto ended = std::move(ended_);
  ended_ = nullptr;
  ended(*this);
}

ZQApplicationLaunches::ZQApplicationLaunches(EventBus& bus) : bus_(bus) {
  bus_.registerHandler(this, &ZQApplicationLaunches::EB_ApplicationLaunch);
}

ZQApplicationLaunches::~ZQApplicationLaunches() { dispose(); }

void ZQApplicationLaunches::dispose() {
  if (connected_) bus_.unregisterHandler(this, &ZQApplicationLaunches::EB_ApplicationLaunch);
  connected_ = false;
  guard_.dispose();
  // Each launcher's end cancels its subscriptions and timers.
  auto ending = std::move(live_);
  // Leaves live_ empty before the launchers are destroyed, which happens when the local map goes
  // out of scope.
  live_.clear();
}

void ZQApplicationLaunches::EB_ApplicationLaunch(const ZQApplicationLaunchEvent& event) {
  if (!event.info) return;
  // An ended launcher goes on a later turn, outside its own calls.
  auto ended = guard_.bind([this](const ZQApplicationLauncherService& launcher) {
    engine::async::scheduleMicrotask(guard_.bind([this, id = launcher.correlationId()] { live_.erase(id); }));
  });
  auto made = std::make_unique<ZQApplicationLauncherService>(event.launchId, event.info, bus_, std::move(ended));
  ZQApplicationLauncherService& launcher = *made;
  // Stored before doLaunch(), so the owner's entry exists by the time the launcher reports its
  // end.
  live_.emplace(launcher.correlationId(), std::move(made));
  launcher.doLaunch();
}

}  // namespace tavrix
