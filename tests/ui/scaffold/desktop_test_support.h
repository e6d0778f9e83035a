#pragma once

// A desktop without a screen for the scaffold's tests: the event bus, the
// component registry, the applications store and the desktop's models
// provided above the root navigator, under an overlay for dialogs, on
// virtual time. Every event on the bus is written down in firing order.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/text/text_scope.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_history_diff_model.h"
#include "core/reactive/zq_provider.h"
#include "core/reactive/zq_validation_report_model.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "tests/engine/view/loop_tree.h"
#include "tests/ui/scaffold/stand_in_widget_factory.h"
#include "ui/scaffold/applications/applications_store.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/models/zq_form_field_model.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix::testing {

namespace ev = engine::view;

// "start L tag", "started L tag", "activate tag", ... for the application
// events; "other" for the rest.
inline std::string describe(const Event& e) {
  auto tagOf = [](const ZQApplicationInfoPtr& info) { return info ? info->uniqueTag() : std::string("-"); };
  if (dynamic_cast<const ZQApplicationStartingEvent*>(&e)) return "starting";
  if (auto* s = dynamic_cast<const ZQApplicationStartEvent*>(&e)) return "start " + s->launchId + " " + tagOf(s->info);
  if (auto* s = dynamic_cast<const ZQApplicationStartedEvent*>(&e)) return "started " + s->launchId + " " + tagOf(s->info);
  if (auto* a = dynamic_cast<const ZQApplicationActivateEvent*>(&e)) return "activate " + tagOf(a->info);
  if (auto* d = dynamic_cast<const ZQApplicationDeactivateEvent*>(&e)) return "deactivate " + tagOf(d->info);
  if (auto* r = dynamic_cast<const ZQApplicationInfoRequestEvent*>(&e)) return "request " + r->launchId;
  if (auto* r = dynamic_cast<const ZQApplicationInfoResponseEvent*>(&e)) return "response " + r->launchId + " " + tagOf(r->info);
  if (auto* p = dynamic_cast<const ZQApplicationPushEvent*>(&e)) return "push " + p->targetId + " " + p->pushValue;
  if (auto* s = dynamic_cast<const ZQApplicationStopEvent*>(&e)) return "stop " + s->id;
  if (auto* s = dynamic_cast<const ZQApplicationStoppedEvent*>(&e)) return "stopped " + s->info->componentId;
  if (auto* n = dynamic_cast<const ZQApplicationNotFoundEvent*>(&e)) return "not found: " + n->message;
  if (dynamic_cast<const ZQApplicationCountEvent*>(&e)) return "count";
  if (auto* c = dynamic_cast<const ZQApplicationCaptionRequestEvent*>(&e)) return "caption? " + c->id;
  if (auto* c = dynamic_cast<const ZQApplicationCaptionResponseEvent*>(&e)) return "caption " + c->id + " " + (*c->caption)();
  if (dynamic_cast<const ZQApplicationTabChangedEvent*>(&e)) return "tab changed";
  return "other";
}

class DesktopTest : public ev::testing::LoopTree {
 protected:
  DesktopTest() {
    recording_ = bus->all().listen([this](const EventPtr& e) {
      const auto text = describe(*e);
      if (text != "other") events.push_back(text);
    });
  }
  ~DesktopTest() override {
    recording_.cancel();
    unmount();
    store->dispose();
  }

  // Shows body below the providers and the root navigator.
  void mount(ev::ViewPtr body = ev::Empty(), const std::string& locale = "en_US") {
    ev::ViewPtr root = ev::Builder({.key = navigatorKey(), .builder = [body](ev::BuildContext&) { return body; }});
    root = ev::OverlayHost({.child = root});
    root = textCatalogues(locale, root);
    root = provide<ZQHistoryDiffModel>(diff, root);
    root = provide<ZQValidationReportModel>(report, root);
    root = provide<ZQFormFieldModel>(formFields, root);
    root = provide<ZQScaffoldModel>(scaffold, root);
    root = provide<ZQApplicationsStore>(store, root);
    root = provide<IWidgetFactory>(registry, root);
    root = provide<EventBus>(bus, root);
    show(root);
  }

  // Takes everything away, so that the next mount provides the values anew.
  void unmount() {
    owner.setRootView(ev::Empty(), backend.host());
    settle();
  }

  template <class T>
  static ev::ViewPtr provide(std::shared_ptr<T> value, ev::ViewPtr child) {
    return ZQProvider<T>::make({.create = [value](ev::BuildContext&) { return value; }, .child = std::move(child)});
  }

  // Starts a description as the store's caller would, and lets the events
  // run.
  void start(const std::string& launchId, const ZQApplicationInfoPtr& info) {
    bus->fire(ZQApplicationStartEvent(launchId, info));
    settle();
  }
  static ZQApplicationInfoPtr tab(const std::string& id, const std::string& tag, const std::string& payload = "",
                                  const std::string& unique = "") {
    return ZQApplicationInfo::make({.componentId = id, .componentTag = tag, .componentUnique = unique, .payload = payload});
  }
  static ZQApplicationInfoPtr slideout(const std::string& id, const std::string& parent,
                                       const std::string& tag = "zq-user-connector-slideout", bool modal = false) {
    return ZQApplicationInfo::make({.parentId = parent, .componentId = id, .componentTag = tag, .modal = modal});
  }
  std::vector<std::string> tabIds() const {
    std::vector<std::string> out;
    for (const auto& e : store->runningApplications()) out.push_back(e->tabId);
    return out;
  }
  bool showsText(const std::string& text) {
    auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  // The innermost placement in a stack around the first node that `is`
  // picks (none when that node is not in a positioned child).
  std::optional<ev::StackPlacement> stackPlacementAround(const std::function<bool(const ev::RecordingNode&)>& is) {
    std::optional<ev::StackPlacement> found;
    std::function<bool(const ev::RecordingNode&)> walk = [&](const ev::RecordingNode& node) -> bool {
      if (is(node)) return true;
      for (std::size_t i = 0; i < node.children().size(); ++i) {
        if (!walk(*node.children()[i])) continue;
        if (!found && node.viewAs<ev::StackView>()) {
          if (auto* p = std::get_if<ev::StackPlacement>(&node.placements()[i])) found = *p;
        }
        return true;
      }
      return false;
    };
    walk(backend.host());
    return found;
  }
  // ... around the text.
  std::optional<ev::StackPlacement> stackPlacementAround(const std::string& text) {
    return stackPlacementAround([&text](const ev::RecordingNode& node) {
      auto* t = node.viewAs<ev::TextView>();
      return t && t->params.text == text;
    });
  }
  // The mounted views of type V, composed ones too, in tree order.
  template <class V>
  std::vector<const V*> built() {
    std::vector<const V*> out;
    std::function<void(ev::Element&)> walk = [&](ev::Element& e) {
      if (auto* v = dynamic_cast<const V*>(&e.view())) out.push_back(v);
      e.visitChildren(walk);
    };
    if (owner.rootElement()) walk(*owner.rootElement());
    return out;
  }
  std::vector<std::string> takeEvents() {
    auto out = std::move(events);
    events.clear();
    return out;
  }

  std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
  // The system's registry; a test of the frame that opens plain pages
  // takes the stand-ins' registry before it mounts.
  std::shared_ptr<IWidgetFactory> registry = std::make_shared<ZQWidgetFactory>();
  std::shared_ptr<ApplicationsStore> store = std::make_shared<ApplicationsStore>(*bus);
  std::shared_ptr<ZQScaffoldModel> scaffold = std::make_shared<ZQScaffoldModel>();
  std::shared_ptr<ZQFormFieldModel> formFields = std::make_shared<ZQFormFieldModel>();
  std::shared_ptr<ZQValidationReportModel> report = std::make_shared<ZQValidationReportModel>();
  std::shared_ptr<ZQHistoryDiffModel> diff = std::make_shared<ZQHistoryDiffModel>();
  std::vector<std::string> events;

 private:
  engine::async::StreamSubscription recording_;
};

}  // namespace tavrix::testing
