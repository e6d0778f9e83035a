/*
 * Keeps content floating beside a target view by passing the target's place through a shared link.
 * The target's state measures its bounds after a frame and stores them in the link, whose
 * listeners include both the target and the floater. The floater answers by rebuilding after a
 * frame, which hands the overlay a fresh area function. That function works out the area and
 * leaves it in a record shared with the floater's state, and a later rebuild passes it down to the
 * content through an inherited view.
 */
#include "ui/kit/look_ahead/floater.h"

#include <optional>
#include <stdexcept>

#include "engine/async/scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/floater.h"
#include "engine/view/layout_views.h"

namespace tavrix {

namespace ev = engine::view;

void FloaterLink::setValue(Value value) {
  // Ends the cycle that a report starts: a changed value notifies the target's own listener too,
  // which asks for one more report, and that one stops here once the bounds have settled.
  if (value == value_) return;
  value_ = value;
  notifyListeners();
}

namespace {

// ---- The target --------------------------------------------------------

class FloaterTargetState final : public ev::State<FloaterTarget> {
 public:
  void initState() override { listen(view().params.link); }
  void didUpdateView(const FloaterTarget& old) override {
    if (old.params.link != view().params.link) {
      listen(view().params.link);
      // The new link has not had this target's place from this state yet, so a report is due even
      // if nothing moved.
      reportAfterFrame();
    }
  }
  void dispose() override { listening_.reset(); }

  ev::ViewPtr build(ev::BuildContext&) override {
    reportAfterFrame();
    return view().params.child;
  }

 private:
  void listen(std::shared_ptr<FloaterLink> link) {
    listening_.listen(std::move(link), [this] { reportAfterFrame(); });
  }
  void reportAfterFrame() {
    // Requests made before the callback runs share one report.
    if (pending_) return;
    pending_ = true;
    // Without a rebuild of its own: the report changes nothing shown here.
    context().addPostFrameCallback(guard().bind([this] {
      // Cleared before setValue, because setValue can call back into reportAfterFrame through the
      // link, and that request would be dropped while the flag is still set.
      pending_ = false;
      // The link is read when the callback runs, so a link swapped in meanwhile gets the report.
      const auto& link = view().params.link;
      auto bounds = context().bounds();
      if (link && bounds) link->setValue({bounds->x, bounds->y, {bounds->width, bounds->height}});
    }));
  }

  ev::ListenerBinding<FloaterLink> listening_;
  bool pending_ = false;
};

// ---- The floater --------------------------------------------------------

// The area the floating content was given, for Floater::of.
// None until the overlay has placed the content.
class FloaterDataScope final : public ev::InheritedView {
 public:
  FloaterDataScope(std::optional<FloaterData> data, ev::ViewPtr child) : InheritedView(std::move(child)), data(data) {}
  bool updateShouldNotify(const InheritedView& old) const override {
    // Compares the optionals, so going from no area to a first area also notifies dependents.
    return !(static_cast<const FloaterDataScope&>(old).data == data);
  }
  const std::optional<FloaterData> data;
};

// What the overlay's area function computed last; the overlay keeps the
// function, which may outlive the floater's state.
struct PlacedArea {
  std::optional<FloaterData> data{};
  std::function<void()> changed{};
};

class FloaterState final : public ev::State<Floater> {
 public:
  void initState() override {
    // The new area already lies in placed_, so the state change is empty: the rebuild alone copies
    // the area into a new scope.
    placed_->changed = guard().bind([this] { setState([] {}); });
    listening_.listen(view().params.link, [this] { updateOverlay(); });
    updateOverlay();
  }

  void didUpdateView(const Floater& old) override {
    const auto& p = view().params;
    if (old.params.link != p.link) listening_.listen(p.link, [this] { updateOverlay(); });
    // Only the change to active matters here; turning inactive leaves shown_ as it is.
    if (!old.params.active && p.active) updateOverlay();
    if (old.params.direction != p.direction || !(old.params.padding == p.padding)) updateOverlay();
  }

  void dispose() override { listening_.reset(); }

  ev::ViewPtr build(ev::BuildContext&) override {
    const auto& p = view().params;
    ev::ViewPtr content;
    if (shown_) {
      content = std::make_shared<FloaterDataScope>(
          placed_->data, ev::Builder({.builder = [builder = p.builder](ev::BuildContext& context) {
            // Calling an empty std::function would throw, so a missing builder gives an empty
            // view.
            return builder ? builder(context) : ev::Empty();
          }}));
    }
    return ev::Floater({
        .anchor = p.child,
        .content = std::move(content),
        .open = shown_,
        .area = [placed = placed_, direction = p.direction, padding = p.padding](const ev::Rect& target,
                                                                               ev::Size overlay) {
          std::optional<FloaterData> area =
              floaterArea({.direction = direction, .padding = padding, .target = target, .overlay = overlay});
          // With no area, the content gets a zero-sized one at 0, 0 that still carries the
          // direction.
          const FloaterData data = area.value_or(FloaterData{.direction = direction, .effectiveDirection = direction});
          // Without this test each rebuild would lead to another: changed rebuilds the floater,
          // and the overlay may then ask for the area again.
          if (placed->data != data) {
            placed->data = data;
            // The content hears of its new area on a later turn, outside
            // the layout that asked.
            if (placed->changed) engine::async::runLater(placed->changed);
          }
          return ev::Rect{data.x, data.y, data.size.width, data.size.height};
        },
        .onDismiss = p.onTapOutside,
    });
  }

 private:
  // While active: after the next frame, the content shows (and stays shown)
  // and is built again for where the target is now.
  void updateOverlay() {
    if (!view().params.active) return;
    // Active is tested when the update is asked for, not when the callback runs.
    postFrameCallback([this] { setState([this] { shown_ = true; }); });
  }

  std::shared_ptr<PlacedArea> placed_ = std::make_shared<PlacedArea>();
  ev::ListenerBinding<FloaterLink> listening_;
  bool shown_ = false;
};

}  // namespace

std::unique_ptr<ev::StateBase> FloaterTarget::createState() const { return std::make_unique<FloaterTargetState>(); }
std::unique_ptr<ev::StateBase> Floater::createState() const { return std::make_unique<FloaterState>(); }

const FloaterData* Floater::maybeOf(ev::BuildContext& context) {
  const auto* scope = context.dependOnInheritedViewOfExactType<FloaterDataScope>();
  // Null covers both a missing scope and one not placed yet. The pointer leads into the scope
  // view, so it must not be kept beyond that view's life.
  return scope != nullptr && scope->data ? &*scope->data : nullptr;
}

const FloaterData& Floater::of(ev::BuildContext& context) {
  if (const FloaterData* data = maybeOf(context)) return *data;
  throw std::logic_error(
      "Floater.of() called with a context that does not contain a Floater.\n"
      "No Floater ancestor could be found starting from the context that was passed to Floater.of().");
}

}  // namespace tavrix
