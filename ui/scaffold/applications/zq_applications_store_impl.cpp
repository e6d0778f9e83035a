/*
 * Keeps the ordered list of running applications and the active id, and changes them on bus
 * events. A start event ends in a slide-out, a modal dialog or a tab; the first two cases aside,
 * add() decides between a new entry, the running one and a replacement. Components are built
 * through the registry found at the root navigator's context and stored in the description's
 * componentRef. Changes to the list end in activate(), which notifies the listeners. Follow-up
 * events for a start go out from micro-tasks bound to guard_, so a disposed store fires none of
 * them.
 */
#include "ui/scaffold/applications/zq_applications_store_impl.h"

#include <algorithm>
#include <source_location>
#include <stdexcept>

#include "core/reactive/event_bus.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"
#include "engine/view/overlay.h"

namespace tavrix {

namespace {

const engine::log::Logger& applicationsStoreImplLogger() { return engine::log::Logger::get("ZQApplicationsStore"); }

// Modal dialogs of the desktop lie over half black that a click does not
// take away.
constexpr engine::view::DialogOptions kDialogOptions{.dismissible = false,
                                                     .barrierColor = engine::view::Color::rgb(0x000000, 0.5)};

}  // namespace

// Each registration has its counterpart in disconnect(); a handler added here must be added there
// too, or the bus keeps it after the store has gone.
ZQApplicationsStoreImpl::ZQApplicationsStoreImpl(EventBus& bus) : bus_(bus), launches_(bus) {
  bus_.registerHandler(this, &ZQApplicationsStoreImpl::EB_ApplicationStart);
  bus_.registerHandler(this, &ZQApplicationsStoreImpl::EB_ApplicationStarted);
  bus_.registerHandler(this, &ZQApplicationsStoreImpl::EB_ApplicationPayload);
  bus_.registerHandler(this, &ZQApplicationsStoreImpl::EB_ApplicationPush);
  bus_.registerHandler(this, &ZQApplicationsStoreImpl::EB_ApplicationStop);
  bus_.registerHandler(this, &ZQApplicationsStoreImpl::EB_ApplicationInfoRequest);
}

ZQApplicationsStoreImpl::~ZQApplicationsStoreImpl() { disconnect(); }

void ZQApplicationsStoreImpl::disconnect() {
  // Both dispose() and the destructor come here, and the flag makes the second call do nothing.
  if (!connected_) return;
  connected_ = false;
  bus_.unregisterHandler(this, &ZQApplicationsStoreImpl::EB_ApplicationStart);
  bus_.unregisterHandler(this, &ZQApplicationsStoreImpl::EB_ApplicationStarted);
  bus_.unregisterHandler(this, &ZQApplicationsStoreImpl::EB_ApplicationPayload);
  bus_.unregisterHandler(this, &ZQApplicationsStoreImpl::EB_ApplicationPush);
  bus_.unregisterHandler(this, &ZQApplicationsStoreImpl::EB_ApplicationStop);
  bus_.unregisterHandler(this, &ZQApplicationsStoreImpl::EB_ApplicationInfoRequest);
}

void ZQApplicationsStoreImpl::dispose() {
  if (disposed()) return;
  // The store stops listening before it ends the launches and drops its pending micro-tasks; the
  // base class is disposed last.
  disconnect();
  launches_.dispose();
  guard_.dispose();
  ZQApplicationsStore::dispose();
}

// ---- Look-ups ----

ZQTabbedApplicationPtr ZQApplicationsStoreImpl::fetch(const std::string& id) const {
  for (const auto& entry : running_) {
    if (entry->tabId == id) return entry;
  }
  return nullptr;
}

ZQTabbedApplicationPtr ZQApplicationsStoreImpl::findNamed(const std::string& id) const {
  // All tab ids are tried before any slide-out id. If "x" is both the slide-out of the first entry
  // and the tab id of the third, the third is returned.
  if (auto entry = fetch(id)) return entry;
  for (const auto& entry : running_) {
    if (entry->info->childApp && entry->info->childApp->componentId == id) return entry;
  }
  return nullptr;
}

ZQTabbedApplicationPtr ZQApplicationsStoreImpl::findById(const std::string& id) const {
  if (auto entry = findNamed(id)) return entry;
  // An unknown id gives the active entry, not null. Callers that must not touch another
  // application, such as the stop handler, use findNamed() instead.
  return activeId_ ? fetch(*activeId_) : nullptr;
}

ZQTabbedApplicationPtr ZQApplicationsStoreImpl::findByMatch(const ZQApplicationInfo& info) const {
  for (const auto& entry : running_) {
    if (entry->info->matches(info)) return entry;
  }
  return nullptr;
}

ZQTabbedApplicationPtr ZQApplicationsStoreImpl::findForChild(const ZQApplicationInfo& info) const {
  return findById(info.parentId.value_or(""));
}

ZQApplicationInfoPtr ZQApplicationsStoreImpl::findForWidget(const engine::view::View* component) const {
  // Without this test a null argument would match the first description whose component has not
  // been built.
  if (component == nullptr) return nullptr;
  for (const auto& entry : running_) {
    if (entry->info->componentRef.get() == component) return entry->info;
    const auto& child = entry->info->childApp;
    if (child && child->componentRef.get() == component) return child;
  }
  return nullptr;
}

int ZQApplicationsStoreImpl::indexOf(const std::string& id) const {
  // The fall-back of findById() applies here too: with tabs a, b, c and c active, an unknown id
  // gives 2. The result is -1 when findById() finds nothing.
  auto entry = findById(id);
  auto it = std::find(running_.begin(), running_.end(), entry);
  return entry && it != running_.end() ? static_cast<int>(it - running_.begin()) : -1;
}

int ZQApplicationsStoreImpl::activeIndex() const { return activeId_ ? indexOf(*activeId_) : -1; }

bool ZQApplicationsStoreImpl::activeHasSlideout() const {
  auto active = activeId_ ? fetch(*activeId_) : nullptr;
  return active && active->info->childApp != nullptr;
}

// ---- Changes ----

void ZQApplicationsStoreImpl::activate(const std::string& id) {
  activeId_ = id.empty() ? std::nullopt : std::optional<std::string>(id);
  // Listeners are told even when the id stays the same. add() needs this: a slide-out opened on
  // the tab that is already active changes what is shown but not the active id.
  notifyListeners();
}

void ZQApplicationsStoreImpl::activateIndex(int index) {
  // With three tabs, 0 to 2 are accepted and -1 or 3 throws. The check also keeps the cast below
  // from turning a negative index into a huge one.
  if (index < 0 || index >= static_cast<int>(running_.size())) {
    throw std::out_of_range("No running application at index " + std::to_string(index));
  }
  activate(running_[static_cast<std::size_t>(index)]->tabId);
}

void ZQApplicationsStoreImpl::add(ZQTabbedApplicationPtr entry) {
  ZQTracerMixin::trace(applicationsStoreImplLogger(), entry->toString());
  auto found = fetch(entry->tabId);
  if (!found) {
    // The tab id is new, but the same application may run under another one, so the unique tags
    // are compared next. The first entry with an equal tag counts as found.
    const auto tag = entry->info->uniqueTag();
    for (const auto& running : running_) {
      if (running->info->uniqueTag() == tag) {
        found = running;
        break;
      }
    }
  }
  if (!found) {
    doInstantiateComponent(*entry);
    running_.push_back(entry);
    activate(entry->tabId);
    return;
  }
  // The test for a child matters for slide-out starts: there the entry passed in is the running
  // one itself, and returning here would leave its slide-out without a component.
  if (!entry->info->childApp && found->info->matches(*entry->info)) {
    activate(found->tabId);
    return;
  }
  // The component is built before the list changes. found came out of running_, so the search
  // below hits, and the order of the tabs is kept: replacing b by d in a, b, c gives a, d, c.
  doInstantiateComponent(*entry);
  *std::find(running_.begin(), running_.end(), found) = entry;
  activate(entry->tabId);
}

void ZQApplicationsStoreImpl::remove(const std::string& id) {
  // Taken before the erase, because afterwards the id can no longer be found. Removing b from a,
  // b, c gives 1, where c then stands and becomes active; removing c gives 2, past the end, so the
  // last tab, b, becomes active.
  const int index = indexOf(id);
  if (index == -1) {
    ZQTracerMixin::finest(applicationsStoreImplLogger(), "Cannot find child app");
    return;
  }
  // Compares tab ids exactly, so an index that came from a slide-out id or from the active entry
  // erases nothing.
  std::erase_if(running_, [&id](const ZQTabbedApplicationPtr& entry) { return entry->tabId == id; });
  const auto at = static_cast<std::size_t>(index);
  if (at < running_.size()) {
    activate(running_[at]->tabId);
  } else if (!running_.empty()) {
    activate(running_.back()->tabId);
  } else {
    activate("");
  }
}

void ZQApplicationsStoreImpl::clear() {
  running_.clear();
  activate("");
}

// ---- Components ----

void ZQApplicationsStoreImpl::doInstantiateComponent(const ZQTabbedApplication& entry) {
  const auto& info = entry.info->childApp ? entry.info->childApp : entry.info;
  // Written into the shared description, where findForWidget() later compares it.
  info->componentRef = doInstantiateComponentImpl(*info, true);
}

engine::view::ViewPtr ZQApplicationsStoreImpl::doInstantiateComponentImpl(const ZQApplicationInfo& info,
                                                                          bool withFallback) {
  auto* context = navigatorKey()->currentContext();
  // Without a context or a registry there is nothing to build with: the not-found event is still
  // fired, no fall-back is tried and the result is null.
  auto registry = context != nullptr ? ZQProvider<IWidgetFactory>::maybeOf(*context) : nullptr;
  const auto key = engine::view::key(info.componentId);
  auto component = registry ? registry->create(info.componentTag, key, info.toMap()) : nullptr;
  if (!component) {
    const auto where = std::source_location::current();
    bus_.fire(ZQApplicationNotFoundEvent("Application not found (" + info.componentTag + ")",
                                         std::string(where.function_name()) + " at " + where.file_name() + ":" +
                                             std::to_string(where.line())));
    if (registry && withFallback) {
      const bool slideout = info.componentTag.find("-slideout") != std::string::npos;
      component = registry->create(slideout ? tags::kUnknownSlideout : tags::kUnknownApp, key, info.toMap());
    }
  }
  return component;
}

void ZQApplicationsStoreImpl::doShowDialog(engine::view::ViewPtr component) {
  auto* context = navigatorKey()->currentContext();
  if (context == nullptr) return;
  // The dialog closes itself with a text, which nobody reads.
  engine::view::showDialog<std::string>(
      *context, [component](engine::view::BuildContext&) { return component; }, kDialogOptions);
}

// ---- Events ----

void ZQApplicationsStoreImpl::EB_ApplicationStart(const ZQApplicationStartEvent& event) {
  const auto& info = event.info;
  // The parent is tested before the modal flag, so a description that has both opens as a
  // slide-out.
  if (info->parentId) {
    ZQTracerMixin::finest(applicationsStoreImplLogger(), "drawer");
    // The look-up falls back to the active application, so it fails just when that gives nothing
    // either.
    auto parent = findForChild(*info);
    if (!parent) {
      ZQTracerMixin::warning(applicationsStoreImplLogger(), "not found");
      return;
    }
    // Set before add(), which builds the slide-out's component because the entry now has a child.
    parent->info->childApp = info;
    add(parent);
    if (auto launcher = fetch(event.launchId)) {
      auto started = std::make_shared<ZQApplicationStartedEvent>(event.launchId, launcher->info, event.correlationId);
      engine::async::scheduleMicrotask(guard_.bind([this, started] { bus_.fireEvent(started); }));
    }
    return;
  }
  if (info->modal) {
    ZQTracerMixin::finest(applicationsStoreImplLogger(), "dialog");
    // A fall-back application in a dialog would leave no way out of it.
    info->componentRef = doInstantiateComponentImpl(*info, false);
    if (info->componentRef) doShowDialog(info->componentRef);
    return;
  }
  ZQTracerMixin::finest(applicationsStoreImplLogger(), "tab");
  add(std::make_shared<ZQTabbedApplication>(event.launchId, info));
  // add() may have dropped the new entry. If tab "a" already runs a matching description, a start
  // under launch id "b" re-activates "a", no tab "b" exists and no events follow.
  if (auto entry = fetch(event.launchId)) {
    auto activated = std::make_shared<ZQApplicationActivateEvent>(entry->info);
    auto started = std::make_shared<ZQApplicationStartedEvent>(event.launchId, info, event.correlationId);
    engine::async::scheduleMicrotask(guard_.bind([this, activated, started] {
      bus_.fireEvent(activated);
      // Queued after the activate event has been fired, which keeps the two events in that order.
      engine::async::scheduleMicrotask(guard_.bind([this, started] { bus_.fireEvent(started); }));
    }));
  }
}

void ZQApplicationsStoreImpl::EB_ApplicationStarted(const ZQApplicationStartedEvent&) {
  bus_.fire(ZQApplicationCountEvent());
}

void ZQApplicationsStoreImpl::EB_ApplicationPayload(const ZQApplicationPayloadEvent&) {
  throw std::logic_error("Application payload handling is not implemented for this store.");
}

void ZQApplicationsStoreImpl::EB_ApplicationPush(const ZQApplicationPushEvent& event) { activate(event.targetId); }

void ZQApplicationsStoreImpl::EB_ApplicationStop(const ZQApplicationStopEvent& event) {
  // Only an exact tab or slide-out id stops something: falling back to the
  // active application would close another application's slide-out, with
  // whatever was being edited in it.
  auto entry = findNamed(event.id);
  if (!entry) {
    ZQTracerMixin::warning(applicationsStoreImplLogger(), "Cannot stop application: no matching application found for id " + event.id + ".");
    return;
  }
  // Held here because the entry's own pointer is reset before the stopped event is fired.
  auto child = entry->info->childApp;
  remove(event.id);
  // Must come after remove(), which finds a slide-out's parent through childApp. Reset earlier,
  // the slide-out's id would name nothing and remove() would fall back to the active entry.
  entry->info->childApp = nullptr;
  bus_.fire(ZQApplicationStoppedEvent(child ? child : entry->info));
}

void ZQApplicationsStoreImpl::EB_ApplicationInfoRequest(const ZQApplicationInfoRequestEvent& event) {
  ZQTabbedApplicationPtr found;
  // A null description counts as none, so the active entry answers such a request.
  if (const auto* info = std::get_if<ZQApplicationInfoPtr>(&event.value); info && *info) {
    found = findByMatch(**info);
  } else if (activeId_) {
    found = fetch(*activeId_);
  }
  // An answer goes out even when nothing was found. A launcher takes the null description as its
  // cue to start a new instance, and it recognises the answer by the launch id and correlation id
  // passed back.
  bus_.fire(ZQApplicationInfoResponseEvent(event.launchId, event.value, found ? found->info : nullptr,
                                           event.correlationId));
}

}  // namespace tavrix
