/*
 * Builds the scaffold and app bar around a page's body, moving the title, handler and body into
 * the views.
 */
#include "ui/kit/shell/pages/page_parts.h"

#include <vector>

#include "ui/kit/shell/zq_button.h"
#include "ui/kit/shell/zq_text.h"
#include "ui/kit/shell/zq_app_bar.h"
#include "ui/kit/shell/zq_icons.h"
#include "ui/kit/shell/zq_scaffold.h"

namespace tavrix::detail {

namespace view = engine::view;

view::ViewPtr pageFrame(std::string title, std::function<void()> onBack, view::ViewPtr body) {
  std::vector<view::ViewPtr> items;
  // An empty std::function tests false and leaves the item list empty; the test comes before the
  // handler is moved away.
  if (onBack) {
    items.push_back(shell::ZQButton::icon(shell::ZQIcons::navigateBack, std::move(onBack)));
  }
  return shell::ZQScaffold::make({.child = std::move(body),
                           .headers = {shell::ZQAppBar::make({.title = shell::ZQText::make(std::move(title)), .items = std::move(items)})}});
}

}  // namespace tavrix::detail
