/*
 * Follows the client model's session and carries the stylesheet from the service into the colour
 * scheme. A change with a session starts a load, whose answer goes through setStylesheetsStyle()
 * to updateTheme() and then to the listeners. A change without one drops the stylesheet and
 * notifies, leaving the colour scheme as it is.
 */
#include "ui/kit/trevano/zq_trevano_stylesheet_model.h"

#include <nlohmann/json.hpp>

#include "core/extensions/color_extension.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "core/values/value.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "ui/kit/shell/zq_color_scheme.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/trevano/zq_trevano_client_model.h"

namespace tavrix {

namespace {

const engine::log::Logger& trevanoStylesheetModelLogger() { return engine::log::Logger::get("ZQTrevanoStylesheetModel"); }

// Without a root context both pointers stay null, and updateTheme() then logs and returns. The
// pointers are looked up anew for each update and not kept between updates.
ZQTrevanoStylesheetModel::ThemeSources themeSourcesOfRootNavigator() {
  auto* context = navigatorKey()->currentContext();
  if (context == nullptr) return {};
  return {.themeModel = ZQProvider<ZQCustomerThemeModel>::maybeOf(*context).get(),
          .darkModeModel = ZQProvider<shell::ZQDarkModeModel>::maybeOf(*context).get()};
}

}  // namespace

ZQTrevanoStylesheetModel::ZQTrevanoStylesheetModel(std::shared_ptr<ZQTrevanoClientModel> clientModel)
    : clientModel_(std::move(clientModel)), findThemeSources_(themeSourcesOfRootNavigator) {
  if (clientModel_) listener_ = clientModel_->addListener(guard_.bind([this] { ON_ClientModelChanged(); }));
}

ZQTrevanoStylesheetModel::~ZQTrevanoStylesheetModel() { ZQTrevanoStylesheetModel::dispose(); }

void ZQTrevanoStylesheetModel::dispose() {
  // Zero means not listening. Resetting the id keeps the destructor, which runs this again after
  // an explicit dispose(), from removing the listener twice.
  if (clientModel_ && listener_ != 0) clientModel_->removeListener(listener_);
  listener_ = 0;
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

void ZQTrevanoStylesheetModel::setStylesheetsStyle(std::shared_ptr<const Stylesheet> stylesheet) {
  // Compares pointers, not contents: an equal stylesheet in a new object still updates the theme.
  if (stylesheet == stylesheet_) return;
  stylesheet_ = std::move(stylesheet);
  // A colour that does not read fails here: the stylesheet stays, nothing
  // else changes and nobody is told.
  updateTheme();
  notifyListeners();
}

void ZQTrevanoStylesheetModel::ON_ClientModelChanged() {
  if (clientModel_->isNotConnected()) {
    stylesheet_.reset();
    notifyListeners();
    return;
  }
  pendingLoad_ = loadFromTavrix();
}

engine::async::Future<void> ZQTrevanoStylesheetModel::loadFromTavrix() {
  const std::string sessionId = clientModel_->sessionId().value_or("");
  auto answer = clientModel_->client().modules.trevano.trevano.getConnectorHtmlGetUserStylesheets(sessionId);
  return answer.then(guard_.bind([this](const std::shared_ptr<trevano::HtmlGetUserStylesheetsResponse>& response) {
    // No response leaves the previous stylesheet and theme in place and tells nobody.
    if (!response) return;
    // Going through JSON builds a new object for each load, so the identity check in
    // setStylesheetsStyle() lets it pass.
    auto plain = Stylesheet::fromJson(Value(response->toJson()));
    setStylesheetsStyle(std::make_shared<const Stylesheet>(std::move(plain)));
  }));
}

void ZQTrevanoStylesheetModel::updateTheme() {
  const ThemeSources sources = findThemeSources_ ? findThemeSources_() : ThemeSources{};
  if (sources.themeModel == nullptr || sources.darkModeModel == nullptr) {
    trevanoStylesheetModelLogger().warning("No customer theme or dark mode to update");
    return;
  }
  const ZQCustomerTheme theme = sources.themeModel->theme();
  const ThemeMode mode = sources.darkModeModel->mode();
  // Work happens on a copy that is stored only after the loop. A colour that throws halfway
  // therefore leaves the stored scheme untouched.
  ZQColorScheme scheme = ZQColorSchemes::forCustomer(theme, mode);
  scheme.destructiveForeground = kTransparentColor;
  const bool light = scheme.brightness == Brightness::light;
  if (stylesheet_ && stylesheet_->styles) {
    for (const auto& style : *stylesheet_->styles) {
      // In dark mode no style is applied, yet the scheme with its transparent destructive
      // foreground is still stored below.
      if (!style.name || !light) continue;
      // A Menu style needs a back colour to count, and an Inhoud style a font colour. For example,
      // Menu with back colour #003366 and no font colour sets primary and muted to #003366 and
      // leaves both their foregrounds alone. When a name occurs twice, the later style wins.
      if (*style.name == "Menu" && style.backcolor) {
        scheme.primary = ColorExtension::fromHex(*style.backcolor);
        scheme.muted = scheme.primary;
        if (style.fontcolor) {
          scheme.primaryForeground = ColorExtension::fromHex(*style.fontcolor);
          scheme.mutedForeground = scheme.primaryForeground;
        }
      } else if (*style.name == "Inhoud" && style.fontcolor) {
        scheme.foreground = ColorExtension::fromHex(*style.fontcolor);
        if (style.backcolor) scheme.background = ColorExtension::fromHex(*style.backcolor);
      }
    }
  }
  ZQColorSchemes::setColorScheme(theme, mode, scheme);
  sources.themeModel->notifyListeners();
}

}  // namespace tavrix
