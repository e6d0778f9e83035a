// Shows the desktop with three applications as tabs, for looking at it:
//   ui_scaffold_demo [--locale nl_NL] [--dark] [--scene tabs|slideout|dialog]
// "slideout" opens the test application's modal slide-out, "dialog" a modal
// dialog, once the tabs are open.

#include <gtkmm/main.h>
#include <gtkmm/window.h>

#include <iostream>
#include <string>

#include "engine/async/timer.h"
#include "engine/view/gtk/view_host.h"
#include "tests/ui/scaffold/gtk/demo_desktop.h"

int main(int argc, char** argv) {
  std::string locale = "en_US", scene = "tabs";
  bool dark = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--locale" && i + 1 < argc) locale = argv[++i];
    if (arg == "--scene" && i + 1 < argc) scene = argv[++i];
    dark |= arg == "--dark";
  }
  Gtk::Main kit(argc, argv);
  Gtk::Window window;
  window.set_title("Desktop scaffold");
  window.set_default_size(1600, 1000);
  tavrix::demo::DemoDesktop desktop;
  engine::view::gtk::ViewHost host;
  host.show();
  window.add(host);
  host.signal_first_frame().connect([&window] { window.show(); });
  host.setView(desktop.root(locale, dark));

  const bool nl = locale.rfind("nl", 0) == 0;
  desktop.launchTab("zq-file-system-app", "");
  desktop.launchTab("zq-users-app", "");
  const auto test = desktop.launchTab("zq-test-app", "", nl ? R"({"caption":"Bestellingen"})" : R"({"caption":"Orders"})");
  engine::async::Timer::run(std::chrono::milliseconds(1500), [&desktop, scene, test] {
    if (scene == "slideout") desktop.launchSlideout(test);
    if (scene == "dialog") desktop.launchDialog(test);
  });
  window.signal_hide().connect([] { Gtk::Main::quit(); });
  Gtk::Main::run();
  return 0;
}
