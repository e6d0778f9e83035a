#include "app/router/zq_router_model.h"

#include "app/pages/login_page.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"

namespace tavrix {

ZQRouterPages ZQRouterPages::standard() {
  namespace view = engine::view;
  return {
      .loginPage = [](view::ViewPtr container) { return LoginPage::make(std::move(container)); },
      .homePage = [](view::ViewPtr container) { return container; },
      .page = [](AppRoute route) -> view::ViewPtr {
        switch (route) {
          case AppRoute::login:
            return LoginPart::make();
          default:
            return view::Center(view::Text(url(route)));
        }
      },
  };
}

}  // namespace tavrix
