/*
 * Mounts one canvas in a view tree and gives tests a handle on it, with helpers that write its
 * documents as JSON text. The harness draws the canvas once when it is built and then starts the
 * record; load fires a document on the bus and settles, while pointer calls go straight to the
 * canvas's state. The pointer helpers do not settle, so a test has to call settle itself before it
 * looks at work left to timers or frames.
 */
#pragma once

// The template editor's canvas on a recording back end: no display, the
// scheduler's time moved by hand. Input goes in as the drawing area hands it
// over; what the canvas fires on its bus is recorded in order.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/json/json_text.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/navigator_key.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "editor/canvas/lettrix_canvas.h"
#include "editor/canvas/scene_painter.h"
#include "editor/lettrix/actions/lettrix_actions.h"
#include "editor/lettrix/events/lettrix_events.h"
#include "editor/lettrix/models/element_model.h"
#include "editor/lettrix/providers/lettrix_providers.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/support/provide_value.h"

namespace tavrix::lettrix::testing {

class CanvasHarness {
 public:
  // Views are wrapped from the inside out, so the canvas finds images, bus and texts above it. The
  // bus is a member, so its shared pointer has a deleter that does nothing. The first frame has to
  // come before canvas() is used, since the key has a state only once the view is mounted.
  explicit CanvasHarness(std::shared_ptr<LettrixImageProvider> images = nullptr, bool enabled = true) {
    engine::view::ViewPtr view = std::make_shared<LettrixCanvas>(LettrixCanvasParams{.key = key, .enabled = enabled});
    if (images) view = test_support::provide(images, view);
    view = test_support::provide(std::shared_ptr<EventBus>(&bus, [](EventBus*) {}), view);
    view = std::make_shared<TavrixTextScope>(std::make_shared<TavrixTextEn>(), view);
    view = engine::view::SizedBox({.key = navigatorKey(), .width = 800.0, .height = 600.0, .child = view});
    owner.setRootView(view, backend.host());
    owner.drawFrame();
    // Pictures drawn whole at once, whatever the machine's load: a test of drawing over frames sets its budget.
    canvas().scenePainter().setFrameBudget(std::numeric_limits<double>::infinity(),
                                           std::numeric_limits<double>::infinity());
    // Listening starts after the first frame, so whatever the canvas fires while it mounts is not
    // in the record.
    recording = bus.on<Event>().listen([this](const std::shared_ptr<const Event>& e) {
      if (auto* l = dynamic_cast<const LettrixEvent*>(e.get())) fired.push_back(l->toString());
      if (auto* a = dynamic_cast<const LettrixAction*>(e.get())) fired.push_back(a->toString());
    });
  }
  // The listener captures this, so it goes first. An empty root and one more frame then take the
  // canvas down while bus, backend and scheduler are still alive.
  ~CanvasHarness() {
    recording.cancel();
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
    time.scheduler.flushMicrotasks();
  }
  LettrixCanvasState& canvas() { return *key->currentState<LettrixCanvasState>(); }
  CanvasModel& model() { return canvas().model(); }
  BuildContext& context() { return *canvas().modelContext(); }
  ElementModel& element(const std::string& id) { return *model().objectModel(id); }
  // Frames, micro-tasks and timers until nothing is left to do (within ms).
  void settle(int ms = 50) {
    // The division is whole: 50 gives four steps of 12 ms, 48 in all, and anything below 4 moves
    // no time. The last advance may leave work behind, hence the frame after the loop.
    for (int i = 0; i < 4; ++i) {
      time.scheduler.flushMicrotasks();
      owner.drawFrame();
      time.scheduler.flushMicrotasks();
      time.scheduler.advance(engine::async::Millis(ms / 4));
    }
    time.scheduler.flushMicrotasks();
    owner.drawFrame();
    time.scheduler.flushMicrotasks();
  }
  void load(const std::string& json) {
    bus.fire(LoadAction(jsonDecode(json).asMap()));
    settle(600);
  }
  void press(double x, double y) { canvas().pointer({.kind = engine::view::CanvasPointerEvent::Kind::down, .button = 1, .x = x, .y = y}); }
  void moveTo(double x, double y) { canvas().pointer({.kind = engine::view::CanvasPointerEvent::Kind::move, .x = x, .y = y}); }
  void release(double x, double y) { canvas().pointer({.kind = engine::view::CanvasPointerEvent::Kind::up, .button = 1, .x = x, .y = y}); }
  void click(double x, double y) {
    press(x, y);
    release(x, y);
  }
  std::vector<std::string> selectedIds() {
    std::vector<std::string> ids;
    for (const auto& e : model().selected()) ids.push_back(e->id());
    return ids;
  }
  // Whether the record holds the text (in the order the needles are given).
  bool firedInOrder(const std::vector<std::string>& needles) const {
    // One line can match one needle at most: for A and B, a single line holding both leaves at on
    // 1, and the answer is false. No needles at all give true.
    std::size_t at = 0;
    for (const auto& line : fired) {
      if (at < needles.size() && line.find(needles[at]) != std::string::npos) ++at;
    }
    return at == needles.size();
  }

  tavrix::testing::VirtualTime time;
  EventBus bus;
  std::shared_ptr<engine::view::GlobalKey> key = std::make_shared<engine::view::GlobalKey>();
  engine::view::RecordingBackend backend;
  // The owner is built on the backend, so it has to stay below it: members are made in this order
  // and destroyed in reverse.
  engine::view::BuildOwner owner{backend};
  std::vector<std::string> fired;
  engine::async::StreamSubscription recording;
};

// A page of the size at the offset with the children (JSON texts).
inline std::string pageJson(const std::string& id, double x, double y, double w, double h, const std::string& children = "") {
  // Ids and children go in unescaped, and several children need commas between them.
  // std::to_string writes six decimals, so 0.5 becomes 0.500000 and 1e-7 would become zero.
  return R"({"type":"page","id":")" + id + R"(","offset":{"dx":)" + std::to_string(x) + R"(,"dy":)" + std::to_string(y) +
         R"(},"size":{"width":)" + std::to_string(w) + R"(,"height":)" + std::to_string(h) +
         R"(},"fillColors":["#FFFFFFFF"],"withMove":false,"withRotate":false,"withSize":false,"children":[)" + children + "]}";
}
// The extra text is spliced in behind the colours and must bring its own leading comma.
inline std::string rectJson(const std::string& id, double x, double y, double w, double h, const std::string& extra = "") {
  return R"({"type":"rectangle","id":")" + id + R"(","offset":{"dx":)" + std::to_string(x) + R"(,"dy":)" +
         std::to_string(y) + R"(},"size":{"width":)" + std::to_string(w) + R"(,"height":)" + std::to_string(h) +
         R"(},"fillColors":["#FF1E90FF"])" + extra + R"(,"children":[]})";
}
inline std::string lettrixDocument(const std::string& pages) {
  return R"({"type":"lettrix","id":"lettrix","children":[)" + pages + "]}";
}

}  // namespace tavrix::lettrix::testing
