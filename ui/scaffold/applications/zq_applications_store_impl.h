#pragma once

// The applications store: it obeys the application events on the bus,
// builds components through the component registry at the root navigator's
// context, shows modal dialogs over the root navigator, and keeps the list
// of running applications (see ZQApplicationsStore).
//
// On ZQApplicationStartEvent:
// - a description with a parent id becomes the slide-out of that parent (of
//   the active application when the id names none); the parent is activated
//   and ZQApplicationStartedEvent follows with the parent's description;
// - a modal description without parent opens as a modal dialog, over a half
//   black barrier that a click does not dismiss; no tab, no events;
// - anything else becomes a tab (see add()); ZQApplicationActivateEvent and
//   then ZQApplicationStartedEvent follow, each from a micro-task, unless a
//   matching running tab was activated instead.
// A tag the registry does not know fires ZQApplicationNotFoundEvent
// "Application not found (<tag>)"; in its tab or slide-out the registry's
// fall-back stands in, under the same key and with the same parameters:
// "zq-unknown-slideout" for a tag that contains "-slideout", else
// "zq-unknown-app". A modal dialog of such a tag is not shown.
//
// ZQApplicationStopEvent closes the tab or the slide-out with that id and
// fires ZQApplicationStoppedEvent; an id that names neither (a second click
// on a close button) stops nothing and is logged. ZQApplicationPushEvent activates its
// target; an info request is answered with the matching running
// application, or the active one for a request that carries no description.
//
// The store owns the launches of its bus (ZQApplicationLaunches): a launch
// still under way when the store is disposed is ended.
//
// The handlers are connected from construction until dispose.

#include <optional>
#include <string>
#include <vector>

#include "engine/async/lifetime_guard.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"
#include "ui/scaffold/applications/zq_applications_store.h"

namespace tavrix {

class EventBus;

class ZQApplicationsStoreImpl : public ZQApplicationsStore {
 public:
  // Ends with the store: its bus handlers are bound to it.
  engine::async::LifetimeGuard& lifetimeGuard() { return guard_; }
  explicit ZQApplicationsStoreImpl(EventBus& bus);
  ~ZQApplicationsStoreImpl() override;

  const std::vector<ZQTabbedApplicationPtr>& runningApplications() const override { return running_; }
  const std::optional<std::string>& activeId() const override { return activeId_; }

  ZQTabbedApplicationPtr findById(const std::string& id) const override;
  ZQTabbedApplicationPtr fetch(const std::string& id) const override;
  ZQTabbedApplicationPtr findByMatch(const ZQApplicationInfo& info) const override;
  ZQTabbedApplicationPtr findForChild(const ZQApplicationInfo& info) const override;
  ZQApplicationInfoPtr findForWidget(const engine::view::View* component) const override;
  int indexOf(const std::string& id) const override;
  int activeIndex() const override;
  bool activeHasSlideout() const override;

  void activate(const std::string& id) override;
  void activateIndex(int index) override;
  // A new unique tag is appended and activated. An entry whose tab id or
  // unique tag runs already: a description without child that the running
  // one matches re-activates the running tab (the new entry is dropped);
  // one that does not match takes the running entry's place. An entry with
  // a child (a slide-out start) goes back in its place with the child built.
  void add(ZQTabbedApplicationPtr entry) override;
  // Removes the tab with that id and activates the tab now at its index, else
  // the last one, else none. A slide-out's id, or an id found only as the
  // active entry, removes nothing and activates that entry.
  void remove(const std::string& id) override;
  void clear() override;

  void dispose() override;

  // The launches under way.
  const ZQApplicationLaunches& launches() const { return launches_; }

 protected:
  EventBus& bus_;

 private:
  void EB_ApplicationStart(const ZQApplicationStartEvent& event);
  void EB_ApplicationStarted(const ZQApplicationStartedEvent& event);
  void EB_ApplicationPayload(const ZQApplicationPayloadEvent& event);
  void EB_ApplicationPush(const ZQApplicationPushEvent& event);
  void EB_ApplicationStop(const ZQApplicationStopEvent& event);
  void EB_ApplicationInfoRequest(const ZQApplicationInfoRequestEvent& event);

  // The entry with that tab id, else the one whose slide-out has that id;
  // null when the id names neither.
  ZQTabbedApplicationPtr findNamed(const std::string& id) const;
  // Builds the component of the entry's slide-out when it has one, else of
  // the entry itself.
  void doInstantiateComponent(const ZQTabbedApplication& entry);
  engine::view::ViewPtr doInstantiateComponentImpl(const ZQApplicationInfo& info, bool withFallback);
  void doShowDialog(engine::view::ViewPtr component);
  void disconnect();

  std::vector<ZQTabbedApplicationPtr> running_;
  std::optional<std::string> activeId_;
  bool connected_ = true;
  ZQApplicationLaunches launches_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
