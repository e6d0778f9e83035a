/*
 * Keeps the shell's look in step with the customer theme, dark mode and customer scheme models and
 * hands it down the view tree. A change in a model runs apply, which refreshes the palette and, if
 * the look differs, rebuilds the scopes. Views below read the style, whose colours are palette
 * names, or the scheme, which holds colour values. A variant view reads the look from its scope
 * and lays its own style and scheme over the page's. standalone builds the same scopes from
 * literal colours, without models or palette.
 */
#include "ui/kit/shell/zq_shell_theme.h"

#include "core/reactive/zq_provider.h"
#include "engine/view/default_text_style.h"
#include "engine/view/listenable.h"
#include "ui/kit/common/zq_theme_palette.h"
#include "ui/kit/common/zq_theme_scope.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

using StyleScope = ZQThemeScope<ZQShellStyle>;
using LookScope = ZQThemeScope<ZQShellLook>;
using SchemeScope = ZQThemeScope<ZQColorScheme>;

// A variant's style and colour values, with texts and icons in its
// foreground.
ev::ViewPtr scoped(const ZQShellLook& look, ZQShellVariant variant, const ZQShellMetrics& metrics,
                   ev::TextStyle text, ev::ViewPtr child) {
  // The style carries names, so a palette change can recolour its readers without a new style. The
  // scheme scope below carries values and has to be rebuilt for a new look.
  auto style = std::make_shared<const ZQShellStyle>(
      ZQShellStyle{.colors = ZQShellPalette::namesOf(variant), .metrics = metrics});
  text.color = style->colors.foreground;
  // Copied out before the return, because style is moved there and the order in which arguments
  // are evaluated is not fixed.
  const ev::ColorRef icon = style->colors.foreground;
  return StyleScope::make(
      std::move(style),
      SchemeScope::make(std::make_shared<const ZQColorScheme>(ZQShellPalette::schemeOf(look, variant)),
                        ev::DefaultTextStyle({.style = std::move(text),
                                              .child = IconTheme::make({.color = icon}, std::move(child))})));
}

// Starts from the look's own scheme, not from the scheme of the variant around it, so variants
// don't add up: a page variant inside an app bar gets the page's colours back.
class ZQShellVariantView final : public ev::StatelessView {
 public:
  ZQShellVariantView(ZQShellVariant variant, ev::ViewPtr child) : variant(variant), child(std::move(child)) {}
  ev::ViewPtr build(ev::BuildContext& context) const override {
    const ZQShellLook* look = LookScope::of(context);
    // Without a look above, a default one stands in. The empty text style gets just the variant's
    // foreground from scoped; family and size are not set here.
    return scoped(look ? *look : ZQShellLook{}, variant, ZQShellTheme::of(context).metrics, {}, child);
  }
  const ZQShellVariant variant;
  const ev::ViewPtr child;
};

class ZQShellThemeState final : public ev::State<ZQShellTheme> {
 public:
  void initState() override {
    customerTheme_.listen(ZQProvider<ZQCustomerThemeModel>::maybeOf(context()), guard().bind([this] { apply(); }));
    darkMode_.listen(ZQProvider<shell::ZQDarkModeModel>::maybeOf(context()), guard().bind([this] { apply(); }));
    customerScheme_.listen(ZQProvider<ZQCustomerSchemeModel>::maybeOf(context()), guard().bind([this] { apply(); }));
    // Must come after the bindings, which currentLook reads, and before the first build, which
    // dereferences look_ without a check.
    apply();
  }

  void dispose() override {
    // Ends the listening, so that a model that outlives this state no longer calls apply through
    // these bindings.
    customerTheme_.reset();
    darkMode_.reset();
    customerScheme_.reset();
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    const ZQShellMetrics metrics = ZQShellPalette::metricsOf(*look_->customer);
    const ev::TextStyle text{.family = metrics.typography.sans.family, .size = metrics.typography.small.size};
    return LookScope::make(look_, scoped(*look_, ZQShellVariant::page, metrics, text, view().params.child));
  }

 private:
  // The look of the provided models; neutral and light for those missing.
  ZQShellLook currentLook() const {
    // Each model may be missing on its own. The customer scheme model takes precedence for the
    // records, while the colour scheme still follows the theme model; without the former, both
    // come from the same theme.
    const ZQCustomerTheme theme = customerTheme_ ? customerTheme_->theme() : ZQCustomerTheme::neutral;
    const ThemeMode mode = darkMode_ ? darkMode_->mode() : ThemeMode::light;
    return ZQShellLook{.scheme = ZQColorSchemes::forCustomer(theme, mode),
                       .customer = customerScheme_ ? customerScheme_->scheme() : ZQCustomerSchemes::forCustomer(theme),
                       .mode = mode};
  }

  // Colours go to the palette, which restyles the window; the views that read
  // the sizes or the colour values are rebuilt when those change.
  void apply() {
    auto look = std::make_shared<const ZQShellLook>(currentLook());
    // Runs on each call, even for an equal look, and before any rebuild, so that rebuilt views
    // find the new colours under their names.
    ZQThemePalette::replaceGroup("shell-", ZQShellPalette::paletteOf(*look));
    brightness_.setDark(look->scheme.brightness == Brightness::dark);
    // The customer scheme is compared by pointer: another object with equal contents counts as a
    // change and rebuilds.
    if (look_ && *look_ == *look) return;
    // The first call comes from initState, where nothing is built yet, so look_ is set without
    // setState.
    if (look_) {
      setState([&] { look_ = std::move(look); });
    } else {
      look_ = std::move(look);
    }
  }

  ev::ListenerBinding<ZQCustomerThemeModel> customerTheme_;
  ev::ListenerBinding<shell::ZQDarkModeModel> darkMode_;
  ev::ListenerBinding<ZQCustomerSchemeModel> customerScheme_;
  // Null until the first apply. A change replaces the object and never edits it, since the look
  // scope shares it.
  std::shared_ptr<const ZQShellLook> look_;
  ZQThemePalette::BrightnessClaim brightness_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQShellTheme::createState() const { return std::make_unique<ZQShellThemeState>(); }

const ZQShellStyle& ZQShellTheme::of(ev::BuildContext& context) {
  // The fallback is a static, so the returned reference is valid in both cases; it need not
  // outlive a scope's style, so read it anew in each build.
  if (const auto* style = StyleScope::of(context)) return *style;
  static const ZQShellStyle neutral{};
  return neutral;
}

const ZQColorScheme* ZQShellTheme::colorSchemeOf(ev::BuildContext& context) { return SchemeScope::of(context); }

ev::ViewPtr ZQShellTheme::variant(ZQShellVariant variant, ev::ViewPtr child) {
  return std::make_shared<ZQShellVariantView>(variant, std::move(child));
}

ev::ViewPtr ZQShellTheme::standalone(ThemeMode mode, ev::ViewPtr child) {
  const ZQCustomerTheme theme = ZQCustomerTheme::neutral;
  auto look = std::make_shared<const ZQShellLook>(ZQShellLook{
      .scheme = ZQColorSchemes::forCustomer(theme, mode), .customer = ZQCustomerSchemes::forCustomer(theme), .mode = mode});
  const ZQShellMetrics metrics = ZQShellPalette::metricsOf(*look->customer);
  auto style = std::make_shared<const ZQShellStyle>(
      ZQShellStyle{.colors = ZQShellPalette::literalsOf(*look), .metrics = metrics});
  ev::TextStyle text{.color = style->colors.foreground, .family = metrics.typography.sans.family,
                     .size = metrics.typography.small.size};
  const ev::ColorRef icon = style->colors.foreground;
  auto scheme = std::make_shared<const ZQColorScheme>(ZQShellPalette::schemeOf(*look, ZQShellVariant::page));
  return LookScope::make(
      std::move(look),
      StyleScope::make(std::move(style),
                       SchemeScope::make(std::move(scheme),
                                         ev::DefaultTextStyle({.style = std::move(text),
                                                               .child = IconTheme::make({.color = icon}, std::move(child))}))));
}

}  // namespace tavrix
