// The desktop frame's sections of the demonstration window, signed in to the
// fake service in-process; English or, with DEMO_LOCALE=nl_NL, Dutch; dark
// when GTK_THEME asks for a dark theme:
//   ui_scaffold_demo --section desktop-frame         the frame with header, drawer and footer
//   ui_scaffold_demo --section desktop-frame-error   and a failed call in the error handler

#include <chrono>
#include <memory>
#include <string>

#include "engine/async/timer.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/ui/scaffold/gtk/demo_frame.h"

namespace demo {
namespace {

namespace ev = engine::view;

ev::ViewPtr frameWith(bool failing) {
  static auto frame = std::make_shared<tavrix::demo::DemoFrame>();
  auto root = frame->root(demoLocale(), demoDark());
  frame->signIn().then([failing] {
    engine::async::Timer::run(std::chrono::milliseconds(1500), [failing] {
      frame->countMessages(12, 3);
      if (failing) frame->failACall();
    });
  });
  return root;
}

const DemoSection plain("desktop-frame", [](std::shared_ptr<DemoModel>) { return frameWith(false); }, 1280, 768);
const DemoSection failing("desktop-frame-error", [](std::shared_ptr<DemoModel>) { return frameWith(true); }, 1280, 768);

}  // namespace
}  // namespace demo
