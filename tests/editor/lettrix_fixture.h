/*
 * Builds a small live view tree around a CanvasModel, so that tests can call model code that needs
 * a BuildContext without a real canvas on screen. Canvas mounts a probe view under the providers
 * and draws one frame; from then on its keys lead to the probe's state and to the context of the
 * view inside it. A document goes in through load, which fills the model, creates the element
 * models and settles the tree. Work put off until after a frame runs only when a frame is drawn,
 * so a test that triggers such work calls settle before it looks at the result.
 */
#pragma once

// A headless canvas for the editor's models: a view tree with the editor
// bus, optional rendering hooks and image provider, and a probe view whose
// state stands in for the canvas (it runs after-frame work and receives the
// tree notifications). The context of the probe is what the models' setters
// are given.

#include <memory>
#include <string>
#include <vector>

#include "core/json/json_text.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "editor/lettrix/models/canvas_model.h"
#include "editor/lettrix/models/element_model.h"
#include "editor/lettrix/models/lettrix_canvas_scope.h"
#include "editor/lettrix/notifications/lettrix_notifications.h"
#include "editor/lettrix/providers/lettrix_providers.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/support/provide_value.h"

namespace tavrix::lettrix::testing {

// Declared ahead because ProbeState names the view as a template argument, while the view's
// createState needs the complete ProbeState.
class ProbeView;

// The view below the canvas whose context the models are given.
class InnerState final : public engine::view::StateBase {
 public:
  engine::view::ViewPtr build(BuildContext&) override { return engine::view::SizedBox({.width = 10.0, .height = 10.0}); }
};
class InnerView final : public engine::view::StatefulView {
 public:
  using StatefulView::StatefulView;
  std::unique_ptr<engine::view::StateBase> createState() const override { return std::make_unique<InnerState>(); }
};

class ProbeState final : public engine::view::State<ProbeView>, public LettrixCanvasScope, public LettrixNotificationListener {
 public:
  // Each build passes the same key, so the inner view keeps its identity and its context can be
  // found through inner.
  engine::view::ViewPtr build(BuildContext&) override { return std::make_shared<InnerView>(inner); }
  void runAfterFrame(std::function<void(BuildContext&)> fn) override {
    // The callback may come after the state has gone, so it is bound to the state's lifetime and
    // also checks that the view is still mounted before it uses the context.
    context().addPostFrameCallback(lifetimeGuard().bind([this, fn] {
      if (mounted()) fn(context());
    }));
  }
  bool onLettrixNotification(const LettrixNotification& n) override {
    // Only reparent notifications are kept, as copies in order of arrival, so they can be read
    // after the sender is gone.
    if (auto* r = dynamic_cast<const ElementReparentNotification*>(&n)) reparents.push_back(*r);
    return false;
  }
  std::vector<ElementReparentNotification> reparents;
  std::shared_ptr<engine::view::GlobalKey> inner = std::make_shared<engine::view::GlobalKey>();
};

class ProbeView final : public engine::view::StatefulView {
 public:
  using StatefulView::StatefulView;
  std::unique_ptr<engine::view::StateBase> createState() const override { return std::make_unique<ProbeState>(); }
};

// An image provider that gives the service's file references.
class ServiceImageProvider final : public LettrixImageProvider {
 public:
  // A future that is already complete with an empty optional: the lookups below answer "nothing
  // found" at once, without a scheduler turn or a service.
  template <class T>
  static engine::async::Future<std::optional<T>> none() {
    return engine::async::Future<std::optional<T>>::value(std::nullopt);
  }
  engine::async::Future<std::optional<LettrixImage>> getImage(const Value&, std::int64_t, std::int64_t) override { return none<LettrixImage>(); }
  engine::async::Future<std::optional<LettrixBoxMm>> getTrimbox(const Value&, std::int64_t) override { return none<LettrixBoxMm>(); }
  engine::async::Future<std::optional<LettrixBoxMm>> getMediabox(const Value&, std::int64_t) override { return none<LettrixBoxMm>(); }
  engine::async::Future<std::optional<std::int64_t>> getPageCount(const Value&) override { return none<std::int64_t>(); }
  engine::async::Future<std::optional<bool>> getImageIsPdf(const Value&) override { return none<bool>(); }
  engine::async::Future<std::optional<Value>> browseImage(BuildContext&, const Value&) override { return none<Value>(); }
  // The one method with a real answer, since the PDF export writes this reference as the file name
  // of an image.
  std::string exportReference(const ElementModel& element) const override { return serviceFileReference(element); }
};

// A member left null puts no provider in the tree, which lets a test see how the models behave
// without one.
struct CanvasOptions {
  std::shared_ptr<LettrixScriptingProvider> hooks{};
  std::shared_ptr<LettrixImageProvider> images{};
};

class Canvas {
 public:
  explicit Canvas(CanvasOptions options = {}) {
    auto probeKey = std::make_shared<engine::view::GlobalKey>();
    // The key is kept before the view is built, since it is the only way back to the probe's state
    // once the tree owns it.
    key_ = probeKey;
    engine::view::ViewPtr view = std::make_shared<ProbeView>(probeKey);
    if (options.images) view = test_support::provide(options.images, view);
    if (options.hooks) view = test_support::provide(options.hooks, view);
    // The bus is a member of this object, so the shared pointer gets a deleter that does nothing;
    // the default one would delete a member.
    view = test_support::provide(std::shared_ptr<EventBus>(&bus, [](EventBus*) {}), view);
    view = engine::view::SizedBox({.key = navigatorKey(), .width = 100.0, .height = 100.0, .child = view});
    owner.setRootView(view, backend.host());
    // The first frame mounts the tree. Until then the keys have no state or context, and context()
    // would dereference null.
    owner.drawFrame();
  }
  ~Canvas() {
    // The model is disposed while its context still exists. Then an empty view replaces the tree
    // and a frame is drawn, so that the views unmount before the members they use are destroyed.
    model.dispose();
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
  }
  BuildContext& context() { return *probe().inner->currentContext(); }
  ProbeState& probe() { return *key_->currentState<ProbeState>(); }
  void settle() {
    // Queued microtasks may change state that the frame has to show, and the frame may queue new
    // ones, hence a drain on both sides.
    time.scheduler.drainMicrotasks();
    owner.drawFrame();
    time.scheduler.drainMicrotasks();
  }
  // Loads the document text and builds its models, as the canvas's views do.
  void load(const std::string& json) {
    // The text has to be a JSON object, as the map is dereferenced unchecked.
    model.fromMap(context(), *jsonDecode(json).asMap());
    model.createElementModels(bus);
    settle();
  }
  ElementModel& element(const std::string& id) { return *model.objectModel(id); }

  tavrix::testing::VirtualTime time;
  EventBus bus;
  CanvasModel model;
  engine::view::RecordingBackend backend;
  // Declared after the backend it refers to, and so destroyed before it.
  engine::view::BuildOwner owner{backend};

 private:
  std::shared_ptr<engine::view::GlobalKey> key_;
};

}  // namespace tavrix::lettrix::testing
