/*
 * Supplies the router's page builders as a set of callbacks. Two of them wrap the container they
 * are handed in the signed-out or the signed-in frame; the third turns a route into its view. The
 * about, license and failed pages are put together here because their buttons need the page
 * router, and the license page takes its data from the extra value pushed along with its route.
 */
#include "app/router/zq_router_model.h"

#include "app/pages/home_page.h"
#include "app/pages/login_page.h"
#include "app/pages/recover_part.h"
#include "app/pages/signed_in_frame.h"
#include "app/pages/signed_out_frame.h"
#include "engine/view/basic_views.h"
#include "engine/view/page_router.h"
#include "ui/kit/shell/pages/zq_about_page.h"
#include "ui/kit/shell/pages/zq_failed_application_page.h"
#include "ui/kit/shell/pages/zq_license_page.h"
#include "engine/view/layout_views.h"

namespace tavrix {
namespace {

namespace view = engine::view;

// Back to the page below, else to the home page.
void back(view::BuildContext& context) {
  auto& router = view::PageRouter::of(context);
  if (!router.pop()) router.go(url(AppRoute::dashboard));
}

view::ViewPtr aboutPage() {
  return view::Builder({.builder = [](view::BuildContext& context) {
    return ZQAboutPage::make({.onOpenLicense = [&context](const ZQLicenseDetail& detail) {
                                // The extra must be exactly a ZQLicenseDetail, since licensePage()
                                // casts to that type.
                                view::PageRouter::of(context).push(url(AppRoute::license), detail);
                              },
                              .onBack = [&context] { back(context); }});
  }});
}

view::ViewPtr licensePage() {
  return view::Builder({.builder = [](view::BuildContext& context) {
    ZQLicenseDetail detail;
    if (const auto* extra = view::PageRouter::extraOf(context)) {
      // The pointer form of any_cast yields null for another type instead of throwing, so a
      // license page opened without a detail, or with a different extra, shows a
      // default-constructed one.
      if (const auto* given = std::any_cast<ZQLicenseDetail>(extra)) detail = *given;
    }
    return ZQLicensePage::make({.detail = std::move(detail), .onBack = [&context] { back(context); }});
  }});
}

view::ViewPtr failedPage() {
  return view::Builder({.builder = [](view::BuildContext& context) {
    return ZQFailedApplicationPage::make({.onBack = [&context] { back(context); }});
  }});
}

}  // namespace

ZQRouterPages ZQRouterPages::standard() {
  return {
      .loginPage = [](view::ViewPtr container) { return SignedOutFrame::make(std::move(container)); },
      .homePage = [](view::ViewPtr container) { return SignedInFrame::make(std::move(container)); },
      .page = [](AppRoute route) -> view::ViewPtr {
        switch (route) {
          case AppRoute::login:
            return LoginPart::make();
          case AppRoute::recover:
            return RecoverPart::make();
          case AppRoute::dashboard:
          case AppRoute::analytics:
          case AppRoute::users:
          case AppRoute::products:
          case AppRoute::orders:
          case AppRoute::settings:
            return homePart(route);
          case AppRoute::about:
            return aboutPage();
          case AppRoute::license:
            return licensePage();
          case AppRoute::failed:
            return failedPage();
        }
        // Each case above returns, so this serves only a value that none of them names.
        return view::Empty();
      },
  };
}

}  // namespace tavrix
