#include "app/router/zq_router_model.h"

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"

namespace tavrix {

ZQRouterPages ZQRouterPages::standard() {
  namespace view = engine::view;
  return {
      .loginPage = [](view::ViewPtr container) { return container; },
      .homePage = [](view::ViewPtr container) { return container; },
      .page = [](AppRoute route) { return view::Center(view::Text(url(route))); },
  };
}

}  // namespace tavrix
