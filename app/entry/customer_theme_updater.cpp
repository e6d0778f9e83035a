/*
 * Turns the sign-in state and the customer name into one theme, and sets both the theme model and
 * the scheme model from it so that the two agree. The callback shares ownership of the three
 * models, which therefore live at least as long as it does, and reads the user afresh at each run.
 */
#include "app/entry/customer_theme_updater.h"

#include <memory>
#include <utility>

#include "engine/log/logger.h"
#include "ui/kit/shell/zq_customer_scheme.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/trevano/zq_trevano_client_model.h"

namespace tavrix {

void ON_UpdateCustomerTheme(ZQTrevanoClientModel& trevanoClient, ZQCustomerThemeModel& themeModel,
                        ZQCustomerSchemeModel& schemeModel, const std::optional<std::string>& customerName,
                        bool signedIn) {
  engine::log::Logger::get("Main").info("Update customer theme " + customerName.value_or("null"));
  ZQCustomerTheme theme = ZQCustomerTheme::neutral;
  if (signedIn) {
    theme = ZQCustomerThemes::fromLabel(customerName.value_or(std::string()));
  } else {
    trevanoClient.disconnect();
  }
  // Reached on both paths, so a sign-out also replaces the previous customer's theme and scheme
  // with the neutral ones.
  themeModel.setTheme(theme);
  schemeModel.setScheme(ZQCustomerSchemes::forCustomer(theme));
}

ZQUserInfoModel::ThemeCallback customerThemeUpdater(std::shared_ptr<ZQTrevanoClientModel> trevanoClient,
                                                    std::shared_ptr<ZQCustomerThemeModel> themeModel,
                                                    std::shared_ptr<ZQCustomerSchemeModel> schemeModel) {
  return [trevanoClient = std::move(trevanoClient), themeModel = std::move(themeModel),
          schemeModel = std::move(schemeModel)](ZQUserInfoModel& user) {
    ON_UpdateCustomerTheme(*trevanoClient, *themeModel, *schemeModel, user.customerName(), user.isSignedIn());
  };
}

}  // namespace tavrix
