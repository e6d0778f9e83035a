// The reference of the launch benchmark: the least a gtkmm program does to
// show a window of the program's size with a line of text in it.

#include <gtkmm/application.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <memory>

int main(int argc, char** argv) {
  auto application = Gtk::Application::create("com.tavrix.bench.bare", Gio::APPLICATION_NON_UNIQUE);
  std::unique_ptr<Gtk::Window> window;
  application->signal_activate().connect([&] {
    window = std::make_unique<Gtk::Window>();
    window->set_title("ZQ - tavrix webshop");
    window->set_default_size(1280, 720);
    auto* label = Gtk::make_managed<Gtk::Label>("ZQ - tavrix webshop");
    window->add(*label);
    label->show();
    application->add_window(*window);
    window->show();
  });
  return application->run(argc, argv);
}
