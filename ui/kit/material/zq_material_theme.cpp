#include "ui/kit/material/zq_material_theme.h"

#include "core/reactive/zq_provider.h"
#include "engine/view/default_text_style.h"
#include "engine/view/listenable.h"
#include "ui/kit/common/zq_theme_palette.h"
#include "ui/kit/common/zq_theme_scope.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_theme_model.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

using StyleScope = ZQThemeScope<ZQMaterialStyle>;
using DataScope = ZQThemeScope<ZQThemeData>;

const ZQThemeData& standardData() { return ZQThemeData::standardOfSeed(Brightness::light); }

// The style of a place, with texts and icons in its colours.
ev::ViewPtr scoped(std::shared_ptr<const ZQMaterialStyle> style, ev::TextStyle text, ev::ViewPtr child) {
  text.color = style->colors.onSurface;
  const ev::ColorRef icon = style->colors.icon;
  return StyleScope::make(std::move(style), ev::DefaultTextStyle({.style = std::move(text),
                                                                  .child = IconTheme::make({.color = icon}, std::move(child))}));
}

class ZQMaterialVariantView final : public ev::StatelessView {
 public:
  ZQMaterialVariantView(ZQMaterialVariant variant, ev::ViewPtr child) : variant(variant), child(std::move(child)) {}
  ev::ViewPtr build(ev::BuildContext& context) const override {
    auto style = std::make_shared<ZQMaterialStyle>(ZQMaterialTheme::of(context));
    style->colors = ZQMaterialPalette::namesOf(variant);
    return scoped(std::move(style), {}, child);
  }
  const ZQMaterialVariant variant;
  const ev::ViewPtr child;
};

class ZQMaterialRestyledView final : public ev::StatelessView {
 public:
  ZQMaterialRestyledView(std::function<void(ZQMaterialStyle&)> change, ev::ViewPtr child)
      : change(std::move(change)), child(std::move(child)) {}
  ev::ViewPtr build(ev::BuildContext& context) const override {
    auto style = std::make_shared<ZQMaterialStyle>(ZQMaterialTheme::of(context));
    if (change) change(*style);
    return scoped(std::move(style), {}, child);
  }
  const std::function<void(ZQMaterialStyle&)> change;
  const ev::ViewPtr child;
};

class ZQMaterialThemeState final : public ev::State<ZQMaterialTheme> {
 public:
  void initState() override {
    themeModel_.listen(ZQProvider<ZQThemeModel>::maybeOf(context()), guard().bind([this] { apply(); }));
    darkMode_.listen(ZQProvider<material::ZQDarkModeModel>::maybeOf(context()), guard().bind([this] { apply(); }));
    apply();
  }

  void dispose() override {
    themeModel_.reset();
    darkMode_.reset();
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    return DataScope::make(data_, scoped(style_, {.size = style_->textTheme.bodyMedium.size}, view().params.child));
  }

 private:
  // The theme data of the current theme and mode; "system" counts as dark.
  const ZQThemeData& currentData() const {
    if (!themeModel_) return standardData();
    const bool dark = darkMode_ && darkMode_->mode() != ThemeMode::light;
    return dark ? themeModel_->dark() : themeModel_->light();
  }

  // Colours go to the palette, which restyles the window; the views that read
  // the sizes and flags, or the colour values, are rebuilt when those change.
  void apply() {
    auto data = std::make_shared<const ZQThemeData>(currentData());
    ZQThemePalette::replaceGroup("material-", ZQMaterialPalette::paletteOf(*data));
    brightness_.setDark(data->isDark());
    if (data_ && *data_ == *data) return;
    auto update = [&] {
      style_ = std::make_shared<const ZQMaterialStyle>(ZQMaterialPalette::styleOf(*data));
      data_ = std::move(data);
    };
    if (data_) {
      setState(update);
    } else {
      update();
    }
  }

  ev::ListenerBinding<ZQThemeModel> themeModel_;
  ev::ListenerBinding<material::ZQDarkModeModel> darkMode_;
  std::shared_ptr<const ZQThemeData> data_;
  std::shared_ptr<const ZQMaterialStyle> style_;
  ZQThemePalette::BrightnessClaim brightness_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQMaterialTheme::createState() const {
  return std::make_unique<ZQMaterialThemeState>();
}

const ZQMaterialStyle& ZQMaterialTheme::of(ev::BuildContext& context) {
  if (const auto* style = StyleScope::of(context)) return *style;
  static const ZQMaterialStyle standard = ZQMaterialPalette::styleOf(standardData());
  return standard;
}

const ZQThemeData& ZQMaterialTheme::dataOf(ev::BuildContext& context) {
  if (const auto* data = DataScope::of(context)) return *data;
  return standardData();
}

ev::ViewPtr ZQMaterialTheme::restyled(std::function<void(ZQMaterialStyle&)> change, ev::ViewPtr child) {
  return std::make_shared<ZQMaterialRestyledView>(std::move(change), std::move(child));
}

ev::ViewPtr ZQMaterialTheme::variant(ZQMaterialVariant variant, ev::ViewPtr child) {
  return std::make_shared<ZQMaterialVariantView>(variant, std::move(child));
}

}  // namespace tavrix
