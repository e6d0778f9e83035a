// The desktop's sections of the demonstration window (the toolkit's demo
// program with the desktop linked in), in English or, with
// DEMO_LOCALE=nl_NL, in Dutch, and dark when GTK_THEME asks for a dark
// theme:
//   ui_scaffold_demo --section scaffold-tabs       three applications as tabs
//   ui_scaffold_demo --section scaffold-slideout   and the test application's modal slide-out
//   ui_scaffold_demo --section scaffold-dialog     and a modal dialog

#include <chrono>
#include <memory>
#include <string>

#include "engine/async/timer.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/ui/scaffold/gtk/demo_desktop.h"

namespace demo {
namespace {

namespace ev = engine::view;

enum class Scene { tabs, slideout, dialog };

// The desktop with three applications, the test application last; once
// they show, its slide-out or a dialog opens.
ev::ViewPtr desktopWith(Scene scene) {
  static auto desktop = std::make_shared<tavrix::demo::DemoDesktop>();
  const bool nl = demoLocale().rfind("nl", 0) == 0;
  auto root = desktop->root(demoLocale(), demoDark());
  desktop->launchTab("zq-file-system-app", "");
  desktop->launchTab("zq-simple-order-processor-app", "");
  const auto test = desktop->launchTab("zq-test-app", "", nl ? R"({"caption":"Bestellingen"})" : R"({"caption":"Orders"})");
  engine::async::Timer::run(std::chrono::milliseconds(1500), [scene, test] {
    if (scene == Scene::slideout) desktop->launchSlideout(test);
    if (scene == Scene::dialog) desktop->launchDialog(test);
  });
  return root;
}

const DemoSection tabs("scaffold-tabs", [](std::shared_ptr<DemoModel>) { return desktopWith(Scene::tabs); }, 1280, 768);
const DemoSection slideout("scaffold-slideout", [](std::shared_ptr<DemoModel>) { return desktopWith(Scene::slideout); },
                           1280, 768);
const DemoSection dialog("scaffold-dialog", [](std::shared_ptr<DemoModel>) { return desktopWith(Scene::dialog); }, 1280,
                         768);

}  // namespace
}  // namespace demo
