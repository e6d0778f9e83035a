/*
 * Shows the anchor in place and carries the view's open flag over to the overlay. Building the
 * state and each later view update run the same sync, which opens a floater, updates the one
 * already open, or removes it. The id kept between calls decides which: 0 means none is open.
 */
#include "engine/view/floater.h"

#include "engine/async/lifetime_guard.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"

namespace engine::view {

namespace {
class FloaterState final : public State<FloaterView> {
 public:
  void initState() override { sync(); }
  void didUpdateView(const FloaterView&) override { sync(); }
  void dispose() override {
    close();
    guard_.dispose();
  }
  ViewPtr build(BuildContext&) override { return view().params.anchor ? view().params.anchor : Empty(); }

 private:
  void sync() {
    const auto& p = view().params;
    if (!p.open || !p.content) {
      close();
      return;
    }
    // Raw this in both: the guard's token expires when this state is disposed.
    Overlay::Floater floater{
        .id = id_,
        .content = p.content,
        .placement = p.placement,
        .area = p.area,
        .anchor = [token = guard_.token(), this]() -> std::optional<Rect> {
          if (token.expired()) return std::nullopt;
          return context().bounds();
        },
        .onOutsideClick = guard_.bind([this] {
          // Read at the click, so the current view's callback runs; the local copy outlives a
          // rebuild that the call sets off.
          if (auto onDismiss = view().params.onDismiss) onDismiss();
        }),
        .passPointer = p.passPointer,
    };
    // Already open: the same id gets the new values, and nothing happens if the overlay is gone.
    if (id_ != 0) {
      if (auto overlay = overlay_.lock()) overlay->updateFloater(std::move(floater));
      return;
    }
    Overlay& overlay = Overlay::of(context());
    overlay_ = overlay.weak_from_this();
    id_ = overlay.openFloater(context(), std::move(floater));
  }
  void close() {
    if (id_ == 0) return;
    if (auto overlay = overlay_.lock()) overlay->remove(id_);
    // Lets a later sync open a new floater and makes a second close, as from dispose, do nothing.
    id_ = 0;
  }

  std::weak_ptr<Overlay> overlay_;
  std::uint64_t id_ = 0;
  engine::async::LifetimeGuard guard_;
};
}  // namespace

std::unique_ptr<StateBase> FloaterView::createState() const { return std::make_unique<FloaterState>(); }
ViewPtr Floater(FloaterParams p) { return std::make_shared<FloaterView>(std::move(p)); }

}  // namespace engine::view
