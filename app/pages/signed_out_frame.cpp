#include "app/pages/signed_out_frame.h"

#include "app/pages/login_page.h"
#include "app/router/session_router.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/reactive/zq_provider.h"
#include "editions/scaffold/zq_edition.h"
#include "engine/view/basic_views.h"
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

namespace {

class SignedOutFrameState final : public ev::State<SignedOutFrame> {
 public:
  void initState() override {
    auto configuration = ZQProvider<ZQConfigurationModel>::maybeOf(context());
    edition_ = SignedOutFrame::editionOf(configuration ? configuration->customerOption().value_or(std::string())
                                                        : std::string())
                   .has_value();
  }

  ViewPtr build(ev::BuildContext&) override {
    if (!edition_) return LoginPage::make(view().container);
    // The desktop of the named customer: with nobody signed in it shows its
    // document's public section, in the desktop kit's look, with a layer for
    // the dialogs and notices of its components, on the kit's page colour
    // (the window's own may be a dark theme's while the kit is light, as it
    // is outside a session). The session router takes the window to the
    // signed-in frame once the login dialog has signed in.
    auto desktop = ev::Builder({.builder = [](ev::BuildContext& here) -> ViewPtr {
      return ev::DecoratedBox({.color = ZQMaterialTheme::of(here).colors.scaffoldBackground,
                               .child = ZQDesktop::make({.key = ev::key("signed-out"),
                                                         .footerDecoration = &ZQDesktop::primaryTopBorder})});
    }});
    return ZQSessionRouter::make(ZQMaterialTheme::make({.child = ev::OverlayHost({.child = desktop})}));
  }

 private:
  bool edition_ = false;
};

}  // namespace

std::unique_ptr<ev::StateBase> SignedOutFrame::createState() const { return std::make_unique<SignedOutFrameState>(); }

}  // namespace tavrix
