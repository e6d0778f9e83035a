#include "ui/components/color/zq_color_palette.h"

#include "ui/components/color/zq_color_picker_area.h"

namespace tavrix::material {

namespace ev = engine::view;

namespace {

class ZQColorPaletteState final : public ev::State<ZQColorPalette> {
 public:
  void initState() override {
    params_ = paramsOf(view());
    area_.emplace(color_pickers::ColorPicking::Kind::palette, params_);
    // The picking image on a later turn, once the drawing is on the screen.
    postFrameCallback([this] { area_->makePickingImage(); });
  }
  void didUpdateView(const ZQColorPalette&) override { params_ = paramsOf(view()); }
  ev::ViewPtr build(ev::BuildContext&) override {
    return area_->view([this]() -> const detail::ColorPickerParams& { return params_; });
  }

 private:
  static detail::ColorPickerParams paramsOf(const ZQColorPalette& v) {
    return {.hex = v.params.hex, .width = v.params.width, .onChanged = v.params.onChanged,
            .onChanging = v.params.onChanging};
  }
  detail::ColorPickerParams params_;
  std::optional<detail::ColorPickerArea> area_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQColorPalette::createState() const { return std::make_unique<ZQColorPaletteState>(); }

}  // namespace tavrix::material
