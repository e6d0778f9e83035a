// Shows the development banner over a sample page, for looking at it: an
// in-process fake service answers the run mode (default "development").
//   ui_banner_demo [RUN_MODE]

#include <gtkmm/main.h>
#include <gtkmm/window.h>

#include <memory>
#include <string>

#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/gtk/view_host.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "tests/support/fake_service/fake_service.h"
#include "ui/scaffold/info/zq_development_banner.h"

int main(int argc, char** argv) {
  namespace ev = engine::view;
  // Without an argument the service answers "development". The lambda below keeps its own copy of
  // the string for the calls that come later.
  const std::string runMode = argc > 1 ? argv[1] : "development";
  Gtk::Main kit(argc, argv);
  tavrix::fake::FakeService service;
  service.handle("tavrixApplication", "runMode", [runMode](const tavrix::fake::CallRequest&) {
    return tavrix::fake::Json(runMode);
  });
  // The client takes its address from the service, so the service must be declared first; it is
  // then also destroyed last.
  tavrix::Client client(service.address(), nullptr);

  Gtk::Window window;
  window.set_title("Development banner");
  window.set_default_size(900, 600);
  auto page = ev::DecoratedBox(
      {.color = ev::Color::rgb(0xF1F5F9),
       .child = ev::Padding({.padding = ev::EdgeInsets::all(24),
                             .child = ev::Column({.children = {ev::Text("Talvo Media Manager", {.size = 27, .weight = 700}),
                                                               ev::Text("The signed-in desktop lies here.")},
                                                  .spacing = 8})})});
  // The client lives on main's stack, so the shared pointer gets a deleter that does nothing. The
  // client is declared before the window and the host, and so outlives both.
  auto root = tavrix::ZQProvider<tavrix::Client>::make(
      {.create = [&client](ev::BuildContext&) { return std::shared_ptr<tavrix::Client>(&client, [](tavrix::Client*) {}); },
       .child = tavrix::ZQDevelopmentBanner::make(page)});
  ev::gtk::ViewHost host;
  host.show();
  window.add(host);
  // Connected before setView gives the host its page, so the window first appears with a drawn
  // frame. Hiding the window ends the loop below.
  host.signal_first_frame().connect([&window] { window.show(); });
  host.setView(root);
  window.signal_hide().connect([] { Gtk::Main::quit(); });
  Gtk::Main::run();
  return 0;
}
