#include "app/pages/signed_out_frame.h"

#include "app/pages/login_page.h"
#include "app/router/session_router.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/reactive/zq_provider.h"
#include "editions/scaffold/zq_edition.h"
#include "engine/view/overlay.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/desktop/zq_desktop.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

std::optional<std::string> SignedOutFrame::editionOf(const std::string& customerOption) {
  if (customerOption.empty()) return std::nullopt;
  const auto name = ZQEditions::forCustomer(customerOption);
  const ZQEdition* edition = name ? ZQEditions::find(*name) : nullptr;
  if (!edition || !edition->loginScreen) return std::nullopt;
  return edition->name;
}

ViewPtr SignedOutFrame::build(ev::BuildContext& context) const {
  auto configuration = ZQProvider<ZQConfigurationModel>::maybeOf(context);
  const std::string option = configuration ? configuration->customerOption().value_or(std::string()) : std::string();
  if (!editionOf(option)) return LoginPage::make(container);
  // The desktop of the named customer: with nobody signed in it shows its
  // document's public section, in the desktop kit's look, with a layer for
  // the dialogs and notices of its components. The session router takes
  // the window to the signed-in frame once the login dialog has signed in.
  return ZQSessionRouter::make(ZQMaterialTheme::make(
      {.child = ev::OverlayHost({.child = ZQDesktop::make({.key = ev::key("signed-out"),
                                                           .footerDecoration = &ZQDesktop::primaryTopBorder})})}));
}

}  // namespace tavrix
