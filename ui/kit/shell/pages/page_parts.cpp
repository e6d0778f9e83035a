#include "ui/kit/shell/pages/page_parts.h"

#include <vector>

#include "engine/view/basic_views.h"
#include "ui/kit/shell/zq_app_bar.h"
#include "ui/kit/shell/zq_icons.h"
#include "ui/kit/shell/zq_scaffold.h"

namespace tavrix::detail {

namespace view = engine::view;

view::ViewPtr pageFrame(std::string title, std::function<void()> onBack, view::ViewPtr body) {
  std::vector<view::ViewPtr> items;
  if (onBack) {
    items.push_back(view::Button({.child = shell::ZQIcon::make(shell::ZQIcons::navigateBack),
                                  .onPressed = std::move(onBack),
                                  .flat = true}));
  }
  return shell::ZQScaffold::make({.child = std::move(body),
                           .headers = {shell::ZQAppBar::make({.title = view::Text(std::move(title)), .items = std::move(items)})}});
}

}  // namespace tavrix::detail
