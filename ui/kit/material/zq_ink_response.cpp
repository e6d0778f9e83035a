/*
 * Turns pointer and keyboard states into a tint and a press call. Build picks the tint from the
 * press states, has wire() connect them to the gesture and focus parameters, and nests the result
 * as cursor, gesture, focus, tinted box and child.
 */
#include "ui/kit/material/zq_ink_response.h"

#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/common/zq_press_states.h"

namespace tavrix::material {

namespace ev = engine::view;

namespace {

class ZQInkResponseState final : public ev::State<ZQInkResponse> {
 public:
  ev::ViewPtr build(ev::BuildContext&) override {
    const auto& p = view().params;
    const bool enabled = static_cast<bool>(p.onPressed);
    std::optional<ev::ColorRef> overlay;
    // Pressed is tested first, since a pressed surface is usually hovered too and would otherwise
    // keep the hover tint.
    if (enabled && states_.pressed) {
      overlay = p.highlightColor ? p.highlightColor : p.hoverColor;
    } else if (enabled && (states_.hovered || states_.focused)) {
      overlay = p.hoverColor;
    }
    auto surface = ev::DecoratedBox({.color = overlay.value_or(ev::Color{0, 0, 0, 0}),
                                     .radius = p.circular ? 9999.0 : p.radius,
                                     .child = p.child});
    ev::FocusParams focus{.child = surface, .focusable = enabled, .controlsInside = p.controlsInside};
    ev::GestureParams gesture;
    // Wiring has to come before focus is moved into its view below. The callbacks read view() when
    // they run, and so use the parameters current at that time.
    states_.wire(*this, gesture, focus, [this] { press(); }, [this](bool over) {
      if (auto onHover = view().params.onHover) onHover(over);
    });
    gesture.child = ev::Focus(std::move(focus));
    return ev::Cursor({.shape = enabled ? p.cursor : ev::CursorShape::Default, .child = ev::Gesture(std::move(gesture))});
  }

 private:
  void press() {
    // A copy: the call may rebuild, and so replace, the view.
    if (auto onPressed = view().params.onPressed) onPressed();
  }

  ZQPressStates states_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQInkResponse::createState() const { return std::make_unique<ZQInkResponseState>(); }

}  // namespace tavrix::material
