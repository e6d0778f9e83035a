/*
 * Ties the inherited store to two bus events that both empty it. The handlers are registered on
 * construction and taken off once, by dispose() or else by the destructor.
 */
#include "ui/scaffold/applications/applications_store.h"

#include "core/events/app_events.h"
#include "core/reactive/event_bus.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/log/logger.h"

namespace tavrix {

namespace {
const engine::log::Logger& applicationsStoreLogger() { return engine::log::Logger::get("ApplicationsStore"); }
}  // namespace

ApplicationsStore::ApplicationsStore(EventBus& bus) : ZQApplicationsStoreImpl(bus) {
  bus_.registerHandler(this, &ApplicationsStore::EB_SignedOut);
  bus_.registerHandler(this, &ApplicationsStore::EB_UserIsImpersonating);
}

ApplicationsStore::~ApplicationsStore() { disconnect(); }

void ApplicationsStore::EB_SignedOut(const SignedOutEvent&) {
  ZQTracerMixin::trace(applicationsStoreLogger());
  clear();
}

void ApplicationsStore::EB_UserIsImpersonating(const UserIsImpersonatingEvent&) {
  ZQTracerMixin::trace(applicationsStoreLogger());
  clear();
}

void ApplicationsStore::disconnect() {
  // The flag makes a second call do nothing, as when the destructor follows dispose().
  if (!connected_) return;
  connected_ = false;
  bus_.unregisterHandler(this, &ApplicationsStore::EB_SignedOut);
  bus_.unregisterHandler(this, &ApplicationsStore::EB_UserIsImpersonating);
}

void ApplicationsStore::dispose() {
  if (disposed()) return;
  // The handlers go before the store is emptied, so an event raised while clearing cannot start
  // another clear() through them.
  disconnect();
  clear();
  ZQApplicationsStoreImpl::dispose();
}

}  // namespace tavrix
