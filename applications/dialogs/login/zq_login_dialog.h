#pragma once

// The sign-in dialog (tag "zq-login-dialog"): e-mail and password, and in
// the same frame the forms to create and confirm an account and to request
// and confirm a new password. While the service is in maintenance (for a
// customer's edition) it shows the maintenance notice instead. A successful
// sign-in registers the user with the session; what replaces the dialog is
// the business of the page that shows it.

#include <memory>
#include <string>

#include "core/values/value.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQLoginDialogParams {
  engine::view::KeyPtr key{};
  // Of every form and of the maintenance notice.
  double width = 360;
  bool showLocalePicker = true;
  bool animate = true;
};

class ZQLoginDialog final
    : public engine::view::ParamsView<ZQLoginDialog, ZQLoginDialogParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The registry's builder: the defaults above.
  static engine::view::ViewPtr fromMap(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);
  // The maker's own edition, and no customer at all, never poll maintenance.
  static bool pollsMaintenance(const std::string& customerName);
};

// The dialog's texts in English or Dutch.
struct ZQLoginDialogTexts {
  bool dutch = false;
  std::string login() const;
  std::string email() const { return "E-Mail"; }
  std::string password() const;
  std::string username() const;
  std::string code() const { return "Code"; }
  std::string forgotPassword() const;
  std::string createAccount() const;
  std::string confirmAccount() const;
  std::string restorePassword() const;
  std::string generatePassword() const;
  std::string invalidCredentials() const;
  std::string invalidRestoreCredentials() const;
  std::string accountRefused() const;
  std::string confirmationRefused() const;
  std::string maintenanceTitle() const;
  std::string maintenanceLine1() const;
  std::string maintenanceLine2() const;
  std::string resetExplanation() const;
  std::string confirmResetExplanation() const;
};

}  // namespace tavrix
