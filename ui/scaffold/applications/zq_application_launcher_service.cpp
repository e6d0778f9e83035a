#include "ui/scaffold/applications/zq_application_launcher_service.h"

#include <atomic>
#include <functional>

#include "core/extensions/string_extension.h"
#include "core/reactive/event_bus.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/log/logger.h"

namespace tavrix {

namespace {

const engine::log::Logger& applicationLauncherServiceLogger() { return engine::log::Logger::get("ZQApplicationLauncherService"); }

std::uint64_t nextCorrelationId() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

std::shared_ptr<ZQApplicationLauncherService> ZQApplicationLauncherService::make(std::string launchId,
                                                                                ZQApplicationInfoPtr info,
                                                                                std::shared_ptr<EventBus> bus) {
  return std::make_shared<ZQApplicationLauncherService>(std::move(launchId), std::move(info), std::move(bus));
}

ZQApplicationLauncherService::ZQApplicationLauncherService(std::string launchId, ZQApplicationInfoPtr info,
                                                           std::shared_ptr<EventBus> bus)
    : launchId_(std::move(launchId)),
      info_(std::move(info)),
      bus_(std::move(bus)),
      correlationId_(nextCorrelationId()) {}

void ZQApplicationLauncherService::doLaunch() {
  ZQTracerMixin::trace(applicationLauncherServiceLogger(), launchId_ + " " + info_->componentTag);
  bus_->fire(ZQApplicationStartingEvent());
  engine::async::Timer::run(kFirstPause, [self = shared_from_this()] {
    engine::async::Timer::run(kSecondPause, [self] { self->doStartOrAsk(); });
  });
}

void ZQApplicationLauncherService::doStartOrAsk() {
  if (StringExtension::isBlank(info_->pushValue)) {
    bus_->fire(ZQApplicationStartEvent(launchId_, info_, correlationId_));
    return;
  }
  listenToResponses();
  bus_->fire(ZQApplicationInfoRequestEvent(launchId_, info_, correlationId_));
}

void ZQApplicationLauncherService::EB_ApplicationInfoResponse(const ZQApplicationInfoResponseEvent& event) {
  if (event.launchId != launchId_ || event.correlationId != correlationId_) return;
  ZQTracerMixin::trace(applicationLauncherServiceLogger(), launchId_);
  bus_->unregisterHandler(this, "EB_ApplicationInfoResponse");
  responses_ = false;
  if (!event.info) {
    listenToStarts();
    engine::async::scheduleMicrotask([self = shared_from_this()] {
      self->bus_->fire(ZQApplicationStartEvent(self->launchId_, self->info_, self->correlationId_));
    });
    return;
  }
  end();
  engine::async::scheduleMicrotask([self = shared_from_this(), target = event.info->componentId] {
    self->bus_->fire(ZQApplicationPushEvent(target, self->info_->pushValue));
  });
}

void ZQApplicationLauncherService::EB_ApplicationStarted(const ZQApplicationStartedEvent& event) {
  if (event.launchId != launchId_ || event.correlationId != correlationId_) return;
  ZQTracerMixin::trace(applicationLauncherServiceLogger(), launchId_);
  end();
  if (event.info && event.info->componentUnique == info_->componentUnique && event.info->payload == info_->payload) {
    bus_->fire(ZQApplicationInfoRequestEvent(launchId_, info_, correlationId_));
  }
}

void ZQApplicationLauncherService::listenToResponses() {
  responses_ = true;
  bus_->registerHandler<ZQApplicationInfoResponseEvent>(
      this, "EB_ApplicationInfoResponse",
      [self = shared_from_this()](const ZQApplicationInfoResponseEvent& e) { self->EB_ApplicationInfoResponse(e); });
  timeout_ = engine::async::Timer::run(kExchangeTimeout, [weak = weak_from_this()] {
    if (auto self = weak.lock()) {
      ZQTracerMixin::trace(applicationLauncherServiceLogger(), self->launchId_ + " timed out");
      self->end();
    }
  });
}

void ZQApplicationLauncherService::listenToStarts() {
  starts_ = true;
  bus_->registerHandler<ZQApplicationStartedEvent>(
      this, "EB_ApplicationStarted",
      [self = shared_from_this()](const ZQApplicationStartedEvent& e) { self->EB_ApplicationStarted(e); });
}

void ZQApplicationLauncherService::end() {
  timeout_.cancel();
  if (responses_) bus_->unregisterHandler(this, "EB_ApplicationInfoResponse");
  if (starts_) bus_->unregisterHandler(this, "EB_ApplicationStarted");
  responses_ = starts_ = false;
}

}  // namespace tavrix
