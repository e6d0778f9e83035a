#include <gtkmm.h>

#include <string>
#include <vector>

#include "app/tavrix_main.h"

namespace {

constexpr const char* kProgramName = "zq_pod_tavrix_webshop";

}  // namespace

int main(int argc, char** argv) {
  auto application = Gtk::Application::create("com.tavrix.webshop",
                                               Gio::APPLICATION_NON_UNIQUE | Gio::APPLICATION_HANDLES_COMMAND_LINE);
  std::vector<std::string> args(argv + 1, argv + argc);

  application->signal_command_line().connect(
      [&](const Glib::RefPtr<Gio::ApplicationCommandLine>&) {
        application->activate();
        return 0;
      },
      false);

  Gtk::Window* window = nullptr;
  application->signal_activate().connect([&] {
    window = new Gtk::Window();
    window->set_title(kProgramName);
    window->set_default_size(1280, 720);
    application->add_window(*window);
    window->signal_hide().connect([&] { delete window; window = nullptr; });
    tavrix::tavrixMain(args);
    window->show_all();
  });

  return application->run(argc, argv);
}
