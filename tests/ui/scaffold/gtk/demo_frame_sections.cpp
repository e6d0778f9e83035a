// The desktop frame's sections of the demonstration window, signed in to the
// fake service in-process; English or, with DEMO_LOCALE=nl_NL, Dutch; dark
// when GTK_THEME asks for a dark theme:
//   ui_scaffold_demo --section desktop-frame         the frame with header, drawer and footer
//   ui_scaffold_demo --section desktop-frame-error   and a failed call in the error handler
//   ui_scaffold_demo --section list-filter-sheet     a list with its list-filter edit sheet open

#include <chrono>
#include <memory>
#include <string>

#include "engine/async/timer.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/ui/scaffold/gtk/demo_frame.h"
#include "tests/ui/scaffold/gtk/demo_list_filter.h"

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

// Two conditions stored; the sheet opens once the page is shown.
ev::ViewPtr listFilter() {
  static auto filters = std::make_shared<tavrix::demo::DemoListFilter>();
  filters->settings()[tavrix::demo::DemoListFilter::kSettingsName] =
      R"({"filters":"[{\"field\":\"name\",\"condition\":\"endsWith\",\"value\":\"pdf\",\"id\":\"a\"},)"
      R"({\"field\":\"name\",\"condition\":\"notContains\",\"value\":\"card\",\"id\":\"b\"}]"})";
  auto root = filters->root(demoLocale(), demoDark());
  engine::async::Timer::run(std::chrono::milliseconds(800), [] { filters->openSheet(); });
  return root;
}

const DemoSection plain("desktop-frame", [](std::shared_ptr<DemoModel>) { return frameWith(false); }, 1280, 768);
const DemoSection sheet("list-filter-sheet", [](std::shared_ptr<DemoModel>) { return listFilter(); }, 1280, 768);
const DemoSection failing("desktop-frame-error", [](std::shared_ptr<DemoModel>) { return frameWith(true); }, 1280, 768);

}  // namespace
}  // namespace demo
