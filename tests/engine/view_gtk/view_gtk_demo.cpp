// Shows the demonstration screen in a window; the model notifies every second.
//   view_gtk_demo [--popup] [--modal]

#include <gtkmm/main.h>
#include <gtkmm/window.h>

#include "engine/async/scheduler.h"
#include "engine/view/gtk/view_host.h"
#include "tests/engine/view_gtk/demo_views.h"

int main(int argc, char** argv) {
  Gtk::Main kit(argc, argv);
  Gtk::Window window;
  window.set_title("View toolkit demo");
  window.set_default_size(720, 640);
  auto model = std::make_shared<demo::DemoModel>();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    model->popupOpen |= arg == "--popup";
    model->modalOpen |= arg == "--modal";
  }
  engine::view::gtk::ViewHost host;
  host.show();
  window.add(host);
  host.signal_first_frame().connect([&window] { window.show(); });
  host.setView(demo::demoScreen(model));
  engine::async::Scheduler::current().startPeriodic(std::chrono::milliseconds(1000),
                                                     [model] { model->ticks->setValue(model->ticks->value() + 1); });
  window.signal_hide().connect([] { Gtk::Main::quit(); });
  Gtk::Main::run();
  return 0;
}
