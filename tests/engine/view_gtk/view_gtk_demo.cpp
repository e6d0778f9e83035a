// Shows one section of the demonstration in a window; the model notifies
// every second.
//   view_gtk_demo [--section NAME] [--popup] [--modal] [--list]
// --popup opens the section's floater at the start, --modal its dialog.
// Without --section it shows "basics". --list prints the sections' names.

#include <gtkmm/main.h>
#include <gtkmm/window.h>

#include <iostream>

#include "engine/async/scheduler.h"
#include "engine/view/gtk/view_host.h"
#include "tests/engine/view_gtk/demo_views.h"

int main(int argc, char** argv) {
  auto model = std::make_shared<demo::DemoModel>();
  std::string section = "basics";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    model->popupOpen |= arg == "--popup";
    model->modalOpen |= arg == "--modal";
    if (arg == "--section" && i + 1 < argc) section = argv[++i];
    if (arg == "--list") {
      for (const auto* s : demo::demoSections()) std::cout << s->name << "\n";
      return 0;
    }
  }
  const demo::DemoSection* shown = nullptr;
  for (const auto* s : demo::demoSections()) {
    if (s->name == section) shown = s;
  }
  if (!shown) {
    std::cerr << "no section named " << section << " (--list names them)\n";
    return 2;
  }
  Gtk::Main kit(argc, argv);
  Gtk::Window window;
  window.set_title("View toolkit demo: " + section);
  window.set_default_size(shown->windowWidth, shown->windowHeight);
  engine::view::gtk::ViewHost host;
  host.show();
  window.add(host);
  host.signal_first_frame().connect([&window] { window.show(); });
  host.setView(shown->build(model));
  engine::async::Scheduler::current().startPeriodic(std::chrono::milliseconds(1000),
                                                     [model] { model->ticks->setValue(model->ticks->value() + 1); });
  window.signal_hide().connect([] { Gtk::Main::quit(); });
  Gtk::Main::run();
  return 0;
}
