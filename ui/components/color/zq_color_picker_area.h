#pragma once

// The state that the palette and the range share: the drawing, the picking
// image made on the turn after the first frame, and the pointer while it is
// pressed (press and moves to onChanging, the release to onChanged).

#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "engine/view/listenable.h"
#include "engine/view/view.h"
#include "ui/components/color/zq_color_models.h"

namespace tavrix::material::detail {

struct ColorPickerParams {
  std::optional<std::string> hex{};
  double width = 0;
  std::function<void(const std::string&)> onChanged{};
  std::function<void(const std::string&)> onChanging{};
};

class ColorPickerArea {
 public:
  ColorPickerArea(color_pickers::ColorPicking::Kind kind, const ColorPickerParams& params);
  color_pickers::ColorPicking& picking() { return picking_; }
  // The drawn area; params are read when events come.
  engine::view::ViewPtr view(std::function<const ColorPickerParams&()> params);
  // Called once, on a later turn: makes the picking image and shows the cursor.
  void makePickingImage();

 private:
  color_pickers::ColorPicking picking_;
  std::shared_ptr<engine::view::ChangeNotifier> repaint_ = std::make_shared<engine::view::ChangeNotifier>();
  bool pressed_ = false;
};

// The state of a palette or range view V (params hex, width, onChanged, onChanging).
template <class V, color_pickers::ColorPicking::Kind kind>
class ColorPickerState final : public engine::view::State<V> {
 public:
  void initState() override {
    params_ = paramsOf(this->view());
    area_.emplace(kind, params_);
    // The picking image on a later turn, once the drawing is on the screen.
    this->postFrameCallback([this] { area_->makePickingImage(); });
  }
  void didUpdateView(const V&) override { params_ = paramsOf(this->view()); }
  engine::view::ViewPtr build(engine::view::BuildContext&) override {
    return area_->view([this]() -> const ColorPickerParams& { return params_; });
  }

 private:
  static ColorPickerParams paramsOf(const V& v) {
    return {.hex = v.params.hex, .width = v.params.width, .onChanged = v.params.onChanged,
            .onChanging = v.params.onChanging};
  }
  ColorPickerParams params_;
  std::optional<ColorPickerArea> area_;
};

}  // namespace tavrix::material::detail
