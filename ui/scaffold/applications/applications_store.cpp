#include "core/models/data_stores/applications_store.h"

#include "core/events/app_events.h"
#include "core/tracing/zq_tracer_mixin.h"

namespace tavrix {

void ZQApplicationsStoreImpl::activate(const std::string& id) {
  activeId_ = id.empty() ? std::nullopt : std::optional<std::string>(id);
  notifyListeners();
}

void ZQApplicationsStoreImpl::add(ZQTabbedApplication entry) {
  auto id = entry.tabId;
  running_.push_back(std::move(entry));
  activate(id);
}

void ZQApplicationsStoreImpl::clear() {
  running_.clear();
  activate("");
}

ApplicationsStore::ApplicationsStore(EventBus& bus)
    : ZQApplicationsStoreImpl(bus), log_(engine::log::Logger::get("ApplicationsStore")) {
  bus_.registerHandler<UserIsImpersonatingEvent>(this, "EB_UserIsImpersonating", [this](const UserIsImpersonatingEvent&) {
    ZQTracerMixin::trace(log_, "EB_UserIsImpersonating");
    clear();
  });
  bus_.registerHandler<SignedOutEvent>(this, "EB_SignedOut", [this](const SignedOutEvent&) {
    ZQTracerMixin::trace(log_, "EB_SignedOut");
    clear();
  });
}

ApplicationsStore::~ApplicationsStore() { disconnect(); }

void ApplicationsStore::disconnect() {
  if (!connected_) return;
  connected_ = false;
  bus_.unregisterHandler(this, "EB_UserIsImpersonating");
  bus_.unregisterHandler(this, "EB_SignedOut");
}

void ApplicationsStore::dispose() {
  if (disposed()) return;
  disconnect();
  clear();
  ZQApplicationsStoreImpl::dispose();
}

}  // namespace tavrix
