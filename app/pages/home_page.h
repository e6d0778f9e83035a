#pragma once

// The home shell: HomePage puts the side bar (the customer's name, one entry
// per home route, the signed-in user with the sign-out button) beside the
// active branch and the server time, inside the session router. HomeBasePage
// lays a part out under a title bar with the route's icon and title, the
// dark-mode toggle, the stylesheet button, the locale picker and the part's
// own extra components. The six parts show placeholder content; the
// settings part keeps what is typed in its field while another part is shown.

#include <vector>

#include "engine/view/view.h"

namespace tavrix {

enum class AppRoute;

class HomePage final : public engine::view::StatelessView {
 public:
  explicit HomePage(engine::view::ViewPtr container) : container_(std::move(container)) {}
  static engine::view::ViewPtr make(engine::view::ViewPtr container) {
    return std::make_shared<const HomePage>(std::move(container));
  }
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

 private:
  engine::view::ViewPtr container_;
};

struct HomeBasePageParams {
  engine::view::ViewPtr content{};
  std::vector<engine::view::ViewPtr> extras{};
};

class HomeBasePage final : public engine::view::StatelessView {
 public:
  explicit HomeBasePage(HomeBasePageParams p) : params(std::move(p)) {}
  static engine::view::ViewPtr make(HomeBasePageParams p) { return std::make_shared<const HomeBasePage>(std::move(p)); }
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const HomeBasePageParams params;
};

// The part of a home route.
engine::view::ViewPtr homePart(AppRoute route);

}  // namespace tavrix
