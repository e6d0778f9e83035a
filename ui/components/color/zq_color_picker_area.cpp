/*
 * Connects a picking model to a canvas: pointer events move the model's cursor, the notifier asks
 * for a repaint, and the colour found goes to the caller's callback.
 */
#include "ui/components/color/zq_color_picker_area.h"

#include "engine/view/canvas_view.h"

namespace tavrix::material::detail {

namespace ev = engine::view;

ColorPickerArea::ColorPickerArea(color_pickers::ColorPicking::Kind kind, const ColorPickerParams& params)
    : picking_(kind, params.hex, params.width) {}

void ColorPickerArea::makePickingImage() {
  picking_.makePickingImage();
  repaint_->notifyListeners();
}

ev::ViewPtr ColorPickerArea::view(std::function<const ColorPickerParams&()> params) {
  // The area lives as long as the state that owns this object, which owns
  // the callbacks below through the view it builds.
  return ev::Canvas({.painter = [this](cairo_t* cr, double w, double h) { picking_.paint(cr, w, h, true); },
                     .repaint = repaint_,
                     .focusable = false,
                     .onPointer = [this, params](const ev::CanvasPointerEvent& e) {
                       using Kind = ev::CanvasPointerEvent::Kind;
                       // Only button 1 starts a drag, but the release of any button ends it.
                       // Leaving the canvas doesn't clear the flag, so a drag can go on outside.
                       if (e.kind == Kind::down && e.button == 1) pressed_ = true;
                       if (!pressed_ || e.kind == Kind::exit) return;
                       if (e.kind == Kind::up) pressed_ = false;
                       const std::optional<std::string> hex = picking_.pointerAt(e.x, e.y);
                       // Comes before the check for a colour, since the cursor moves even when
                       // there is none to report.
                       repaint_->notifyListeners();
                       if (!hex) return;
                       const auto& callback = e.kind == Kind::up ? params().onChanged : params().onChanging;
                       if (callback) callback(*hex);
                     },
                     .width = picking_.width(),
                     .height = picking_.height()});
}

}  // namespace tavrix::material::detail
