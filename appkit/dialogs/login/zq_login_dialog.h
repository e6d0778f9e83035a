#pragma once

// The sign-in dialog (tag "zq-login-dialog"): e-mail and password, and in
// the same frame the forms to create and confirm an account and to request
// and confirm a new password. While the service is in maintenance (for a
// customer's edition) it shows the maintenance notice instead. A successful
// sign-in registers the user with the session; what replaces the dialog is
// the business of the page that shows it.

#include <memory>
#include <string>

#include "core/translations/text_area.h"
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
class ZQLoginDialogTexts final : public TextArea {
 public:
  using TextArea::TextArea;
  std::string_view email() const { return "E-Mail"; }
  std::string_view code() const { return "Code"; }
#include "core/translations/text_area_begin.inc"
#include "appkit/dialogs/login/zq_login_dialog_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
