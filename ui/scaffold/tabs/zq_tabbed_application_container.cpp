/*
 * Shows the running applications as tabbed pages with a close button over them, and keeps store,
 * event bus and keyboard focus in step. Store changes reach the state through a listener, which
 * puts off the rebuild to a timer; changes of the scaffold model rebuild through the consumer. Tab
 * changes and closing go out as bus events, and caption requests come in over the same bus. What
 * initState registers, dispose takes back.
 */
#include "ui/scaffold/tabs/zq_tabbed_application_container.h"

#include <stdexcept>

#include "core/reactive/event_bus.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_rotating_icon_button.h"
#include "ui/kit/material/zq_tooltip.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/frame/scaffold_look.h"
#include "ui/scaffold/frame/zq_scaffold.h"
#include "ui/scaffold/models/zq_scaffold_model.h"
#include "ui/scaffold/tabs/zq_tabbed_pages.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& tabbedApplicationContainerLogger() { return engine::log::Logger::get("ZQTabbedApplicationContainer"); }

constexpr Color kCloseRed = colorFromArgb32(0xFFED2E1C);

}  // namespace

std::unique_ptr<ev::StateBase> ZQTabbedApplicationContainer::createState() const {
  return std::make_unique<ZQTabbedApplicationContainerState>();
}

void ZQTabbedApplicationContainerState::initState() {
  store_ = ZQProvider<ZQApplicationsStore>::maybeOf(context());
  bus_ = ZQProvider<EventBus>::maybeOf(context());
  // Thrown before anything is registered, so nothing has to be undone; the other methods use both
  // pointers unchecked.
  if (!store_ || !bus_) throw std::logic_error("ZQTabbedApplicationContainer needs the applications store and the event bus");
  // Counted before listening, so that the first change has a number to compare with.
  shown_ = store_->runningApplications().size();
  listener_ = store_->addListener([this] { ON_ApplicationsStoreChanged(); });
  bus_->registerHandler(this, &ZQTabbedApplicationContainerState::EB_ApplicationCaptionRequest);
}

void ZQTabbedApplicationContainerState::ON_ApplicationsStoreChanged() {
  // An application went while the focus was inside: once it is gone, the
  // focus goes on rather than out of the window.
  const std::size_t running = store_->runningApplications().size();
  // Must compare before shown_ is updated: with three running and one stopped, 2 < 3 marks the
  // focus for moving.
  if (running < shown_ && focus_->hasFocus()) refocus_ = true;
  shown_ = running;
  // A burst of store changes shares the one waiting rebuild, which reads the store only when it
  // runs.
  if (rebuild_.isActive()) return;
  rebuild_ = engine::async::Timer::run(engine::async::Millis(0), guard().bind([this] {
    if (mounted()) setState({});
  }));
}

ViewPtr ZQTabbedApplicationContainerState::build(ev::BuildContext&) {
  return ZQConsumer<ZQScaffoldModel>({.builder = [this](ev::BuildContext&, ZQScaffoldModel& scaffold) -> ViewPtr {
    const auto& running = store_->runningApplications();
    ViewPtr pages;
    if (store_->hasItems()) {
      pages = ZQTabbedPages::make({.showTabs = scaffold.showTabs(),
                                   .pages = {running.begin(), running.end()},
                                   .selectedIndex = store_->activeIndex(),
                                   .onChanged = [this](int index) { ON_TabIndexChanged(index); }});
    }
    ViewPtr close;
    // The slide-out header leaves its gap for this button under the same condition, so change both
    // together.
    if (store_->hasItems() && store_->activeHasNoSlideout() && scaffold.showTabs() && !scaffold.fixedDrawer()) {
      // The lambda below copies the function, so it does not depend on this view, and asks for the
      // text only when called.
      const auto& tooltip = view().params.tooltip;
      close = ev::Positioned(
          {.top = running.size() == 1 ? 0.0 : ZQTabbedPages::kStripHeight,
           .right = ZQTabbedApplicationContainer::kCloseRight,
           .height = scaffold_look::kBarHeight,
           .child = ev::Center(material::ZQTooltip::make(
               {.message = [tooltip] { return tooltip ? tooltip() : std::string(); },
                .child = material::ZQRotatingIconButton::make({.onPressed = [this] { ON_Close(); },
                                                               .icon = material::ZQIcons::close,
                                                               // Red where it reads on the bar, else the bar's ink.
                                                               .color = ev::ColorRef(scaffold_look::readableOn(
                                                                   kCloseRed, scaffold_look::colors().applicationAppBar))})}))});
    }
    // The focus moves after the frame, when the new views stand. Several builds may queue this
    // before the flag is cleared.
    if (refocus_) postFrameCallback([this] { doKeepFocus(); });
    return ev::Focus({.child = ev::Stack({.children = {pages, close}}), .focusNode = focus_});
  }});
}

void ZQTabbedApplicationContainerState::doKeepFocus() {
  // The first queued callback clears the flag and the later ones end here.
  if (!refocus_) return;
  refocus_ = false;
  if (focus_->hasFocus()) return;
  // With applications left the container takes the focus itself; with none, the bar of the
  // surrounding scaffold gets it, if there is one.
  if (store_->hasItems()) {
    focus_->requestFocus();
  } else if (auto* scaffold = context().findAncestorStateOfType<ZQScaffoldState>()) {
    scaffold->focusBar();
  }
}

void ZQTabbedApplicationContainerState::ON_Close() {
  // Only asks for the stop and leaves the store alone; without an active application nothing is
  // fired.
  if (const auto& active = store_->activeId()) bus_->fire(ZQApplicationStopEvent(*active));
}

void ZQTabbedApplicationContainerState::ON_TabIndexChanged(int index) {
  ZQTracerMixin::trace(tabbedApplicationContainerLogger(), std::to_string(index));
  // Has to come before activateIndex, since both events go to whichever application is active at
  // the call. Moved below it, the deactivation would name the newly chosen one.
  doDeactivateApp();
  store_->activateIndex(index);
  doActivateApp();
  doNotifyTabChanged();
}

// Sends an event of type E for the active application, or nothing when no id is active or the
// store has no entry for it.
template <class E>
void ZQTabbedApplicationContainerState::fireForActiveApp() {
  const auto& active = store_->activeId();
  auto entry = active ? store_->fetch(*active) : nullptr;
  if (!entry) return;
  auto event = std::make_shared<E>(entry->info);
  // The event was made with the entry's info above, so a later tab change does not redirect it.
  // The task holds bus and event rather than this state, and so still runs after the container is
  // disposed.
  engine::async::scheduleMicrotask([bus = bus_, event] { bus->fireEvent(event); });
}

void ZQTabbedApplicationContainerState::doDeactivateApp() { fireForActiveApp<ZQApplicationDeactivateEvent>(); }

void ZQTabbedApplicationContainerState::doActivateApp() { fireForActiveApp<ZQApplicationActivateEvent>(); }

// Handed to the bus directly, ahead of the activate and deactivate events still waiting in their
// micro-tasks.
void ZQTabbedApplicationContainerState::doNotifyTabChanged() { bus_->fire(ZQApplicationTabChangedEvent()); }

void ZQTabbedApplicationContainerState::EB_ApplicationCaptionRequest(const ZQApplicationCaptionRequestEvent& event) {
  auto entry = store_->findById(event.id);
  if (!entry) throw std::runtime_error("No application found for caption request: " + event.id + ".");
  const auto& child = entry->info->childApp;
  // An entry may carry a child application: a request with the child's id is answered from the
  // child, any other from the entry itself.
  const auto& info = child && child->componentId == event.id ? child : entry->info;
  // The cast gives null for an absent component as well as for one without the mixin, and both end
  // in the exception.
  const auto* application = dynamic_cast<const ZQApplicationComponentMixin*>(info->componentRef.get());
  if (!application) {
    throw std::runtime_error("No application component for caption request: " + event.id + ".");
  }
  bus_->fire(ZQApplicationCaptionResponseEvent(event.id, application->caption(context())));
}

void ZQTabbedApplicationContainerState::dispose() {
  // Listener first, timer last: a store change can then no longer start a new rebuild after the
  // cancel.
  store_->removeListener(listener_);
  bus_->unregisterHandler(this, &ZQTabbedApplicationContainerState::EB_ApplicationCaptionRequest);
  rebuild_.cancel();
}

}  // namespace tavrix
