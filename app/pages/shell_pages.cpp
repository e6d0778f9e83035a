#include "app/router/zq_router_model.h"

#include "app/pages/home_page.h"
#include "app/pages/login_page.h"
#include "app/pages/recover_part.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"

namespace tavrix {

ZQRouterPages ZQRouterPages::standard() {
  namespace view = engine::view;
  return {
      .loginPage = [](view::ViewPtr container) { return LoginPage::make(std::move(container)); },
      .homePage = [](view::ViewPtr container) { return HomePage::make(std::move(container)); },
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
          default:
            return view::Center(view::Text(url(route)));
        }
      },
  };
}

}  // namespace tavrix
