#pragma once

// A demonstration screen: a counter whose model notifies, a text input below
// it, decorated boxes, a painted area, a pop-up, a modal layer and a list of
// a hundred thousand rows.

#include <memory>

#include "engine/view/listenable.h"
#include "engine/view/view.h"

namespace demo {

struct DemoModel {
  std::shared_ptr<engine::view::ValueNotifier<int>> ticks = std::make_shared<engine::view::ValueNotifier<int>>(0);
  bool popupOpen = false;  // at the start
  bool modalOpen = false;
};

engine::view::ViewPtr demoScreen(std::shared_ptr<DemoModel> model);

}  // namespace demo
