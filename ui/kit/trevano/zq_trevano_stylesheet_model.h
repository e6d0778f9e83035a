#pragma once

// The customer's back-office stylesheet: loaded whenever the back-office
// session changes, and turned into the shell's light colour scheme of the
// current customer theme.

#include <functional>
#include <memory>
#include <optional>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"
#include "protocol/backoffice/api/html_get_user_stylesheets_response.h"

namespace tavrix {

class ZQTrevanoClientModel;
class ZQCustomerThemeModel;
class ZQDarkModeModelBase;

class ZQTrevanoStylesheetModel : public ZQChangeNotifier {
 public:
  using Stylesheet = backoffice_api::HtmlGetUserStylesheetsResponse;

  // Listens to the client model from now until disposed.
  explicit ZQTrevanoStylesheetModel(std::shared_ptr<ZQTrevanoClientModel> clientModel);
  ~ZQTrevanoStylesheetModel() override;

  const std::shared_ptr<const Stylesheet>& stylesheetsStyle() const { return stylesheet_; }
  // A different object: kept, the theme is updated, and the model notifies.
  void setStylesheetsStyle(std::shared_ptr<const Stylesheet> stylesheet);

  // Where the theme update finds the customer theme and the shell's dark
  // mode: by default through the root navigator's context.
  struct ThemeSources {
    ZQCustomerThemeModel* themeModel = nullptr;
    ZQDarkModeModelBase* darkModeModel = nullptr;
  };
  using ThemeSourceFinder = std::function<ThemeSources()>;
  void setThemeSourceFinder(ThemeSourceFinder finder) { findThemeSources_ = std::move(finder); }

  // The load started by the last change of the client model; for callers
  // and tests that wait for it.
  const std::optional<engine::async::Future<void>>& pendingLoad() const { return pendingLoad_; }

  void dispose() override;

 private:
  void ON_ClientModelChanged();
  engine::async::Future<void> loadFromTavrix();
  void updateTheme();

  std::shared_ptr<ZQTrevanoClientModel> clientModel_;
  engine::view::ListenerId listener_ = 0;
  std::shared_ptr<const Stylesheet> stylesheet_;
  ThemeSourceFinder findThemeSources_;
  std::optional<engine::async::Future<void>> pendingLoad_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
