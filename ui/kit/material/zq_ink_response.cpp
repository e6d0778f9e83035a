#include "ui/kit/material/zq_ink_response.h"

#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"

namespace tavrix::material {

namespace ev = engine::view;

namespace {

class ZQInkResponseState final : public ev::State<ZQInkResponse> {
 public:
  ev::ViewPtr build(ev::BuildContext&) override {
    const auto& p = view().params;
    const bool enabled = static_cast<bool>(p.onPressed);
    std::optional<ev::ColorRef> overlay;
    if (enabled && pressed_) {
      overlay = p.highlightColor ? p.highlightColor : p.hoverColor;
    } else if (enabled && (hovered_ || focused_)) {
      overlay = p.hoverColor;
    }
    auto surface = ev::DecoratedBox({.color = overlay.value_or(ev::Color{0, 0, 0, 0}),
                                     .radius = p.circular ? 9999.0 : p.radius,
                                     .child = p.child});
    auto focus = ev::Focus({.child = surface,
                            .focusable = enabled,
                            .onKey = [this](const ev::KeyEvent& key) {
                              if (key.name != "Return" && key.name != "KP_Enter" && key.name != "space") return false;
                              press();
                              return true;
                            },
                            .onFocusChange = [this](bool focused) { setState([&] { focused_ = focused; }); }});
    auto gesture = ev::Gesture({.child = focus,
                                .onTap = [this] { press(); },
                                .onPointerDown = [this](const ev::PointerEvent& e) {
                                  if (e.button == 1) setState([&] { pressed_ = true; });
                                },
                                .onPointerUp = [this](const ev::PointerEvent&) { setState([&] { pressed_ = false; }); },
                                .onEnter = [this] { hover(true); },
                                .onExit = [this] { hover(false); }});
    return ev::Cursor({.shape = enabled ? p.cursor : ev::CursorShape::Default, .child = gesture});
  }

 private:
  void press() {
    // A copy: the call may rebuild, and so replace, the view.
    if (auto onPressed = view().params.onPressed) onPressed();
  }

  void hover(bool over) {
    setState([&] {
      hovered_ = over;
      if (!over) pressed_ = false;
    });
    if (auto onHover = view().params.onHover) onHover(over);
  }

  bool hovered_ = false;
  bool pressed_ = false;
  bool focused_ = false;
};

}  // namespace

ev::ViewPtr ZQInkResponse::make(ZQInkResponseParams params) {
  return std::make_shared<const ZQInkResponse>(std::move(params));
}

std::unique_ptr<ev::StateBase> ZQInkResponse::createState() const { return std::make_unique<ZQInkResponseState>(); }

}  // namespace tavrix::material
