#pragma once

// Gives the shop shell the theme of the signed-in user's customer: the user
// model runs it each time its user is set and each time the impersonated
// customer changes.

#include <optional>
#include <string>

#include "core/models/user/zq_user_info_model.h"

namespace tavrix {

class ZQCustomerSchemeModel;
class ZQCustomerThemeModel;
class ZQTrevanoClientModel;

// Signed in: the theme whose label is the customer name (the empty text when
// there is none). Otherwise the back-office session ends and the theme is
// neutral. The scheme model then takes the theme's scheme.
void ON_UpdateCustomerTheme(ZQTrevanoClientModel& trevanoClient, ZQCustomerThemeModel& themeModel,
                        ZQCustomerSchemeModel& schemeModel, const std::optional<std::string>& customerName,
                        bool signedIn);

// The updater over the user model: the effective customer's name (the
// impersonated customer's, else the own one's) and the signed-in state.
ZQUserInfoModel::ThemeCallback customerThemeUpdater(std::shared_ptr<ZQTrevanoClientModel> trevanoClient,
                                                    std::shared_ptr<ZQCustomerThemeModel> themeModel,
                                                    std::shared_ptr<ZQCustomerSchemeModel> schemeModel);

}  // namespace tavrix
