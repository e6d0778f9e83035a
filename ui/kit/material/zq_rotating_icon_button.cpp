/*
 * Turns an icon by half a turn when the pointer enters. The hover callback of ZQInkResponse
 * reaches onHover, which restarts controller_, and the builder maps the controller's value to an
 * angle. The disabled flag acts in three places: on ZQDisabled, on the click callback and in
 * onHover.
 */
#include "ui/kit/material/zq_rotating_icon_button.h"

#include "engine/view/animation.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_ink_response.h"
#include "ui/kit/material/zq_turned_icon.h"

namespace tavrix::material {

namespace ev = engine::view;

namespace {

class ZQRotatingIconButtonState final : public ev::State<ZQRotatingIconButton> {
 public:
  ev::ViewPtr build(ev::BuildContext&) override {
    const auto& p = view().params;
    auto icon = ev::AnimatedBuilder({.controller = &controller_, .builder = [this](ev::BuildContext&, double v, const ev::ViewPtr&) {
      // From half a turn to a whole one.
      const auto& q = view().params;
      // A value of 0.5 gives 0.75 of a turn. A restart goes from 1 back to 0.5, so the jump stays
      // unseen only if the icon looks the same upside down.
      return turnedIcon(q.icon, q.color, ZQRotatingIconButton::kIconSize, 0.5 + 0.5 * v);
    }});
    return ZQDisabled::make({
        .disabled = p.disabled,
        .child = ZQInkResponse::make({.onPressed = p.disabled ? std::function<void()>() : p.onPressed,
                                      .child = ev::Padding({.padding = ev::EdgeInsets::all(8), .child = icon}),
                                      .hoverColor = ev::Color{0.5, 0.5, 0.5, 0.12},
                                      .circular = true,
                                      .onHover = [this](bool over) { onHover(over); }}),
    });
  }

 private:
  void onHover(bool over) {
    if (!over || view().params.disabled || controller_.isAnimating()) return;
    // A finished turn leaves the progress at its end, so forward needs it set back first.
    controller_.setProgress(0);
    controller_.forward();
  }

  ev::AnimationController controller_{*this, {.duration = ZQRotatingIconButton::kTurn}};
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQRotatingIconButton::createState() const {
  return std::make_unique<ZQRotatingIconButtonState>();
}

}  // namespace tavrix::material
