// What escapes a handler ends nothing: a button, a text field's Enter, a
// gesture, GTK's own timeouts and idles, the toolkit's timers and
// micro-tasks each throw once, through the display server where a user
// gives the input; the program goes on, the failure is logged at SEVERE
// with the handler's kind and name, the program's listener hears of it, and
// the next input is handled as usual.

#include <glibmm/main.h>
#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/handler_failure.h"
#include "engine/async/scheduler.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/text_editing_controller.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"

namespace engine::view::gtk {
namespace {

using namespace test_support;

class HandlerFailures : public GtkHost {
 protected:
  void SetUp() override {
    GtkHost::SetUp();
    logHandler_ = engine::log::addHandler([this](const engine::log::LogRecord& r) {
      if (r.level == engine::log::Level::SEVERE && r.loggerName == "Async") logged.push_back(r.message);
    });
    engine::async::setHandlerFailureListener([this](const engine::async::HandlerFailure& f) { heard.push_back(f); });
  }
  void TearDown() override {
    engine::async::setHandlerFailureListener(nullptr);
    engine::log::removeHandler(logHandler_);
    GtkHost::TearDown();
  }

  // Throws the first time it runs, counts every run.
  void act() {
    ++runs;
    if (runs == 1) throw std::runtime_error("planted failure");
  }

  ViewPtr page() {
    return Column({.children = {
                       Button({.label = "Press", .onPressed = [this] { act(); }}),
                       TextInput({.controller = field, .onSubmitted = [this](const std::string&) { act(); }}),
                       Gesture({.child = SizedBox({.width = 120, .height = 40, .child = Text("Tap")}),
                                .onTap = [this] { act(); }}),
                   }});
  }

  std::shared_ptr<TextEditingController> field = std::make_shared<TextEditingController>();
  std::vector<std::string> logged;
  std::vector<engine::async::HandlerFailure> heard;
  int runs = 0;

 private:
  engine::log::HandlerId logHandler_ = 0;
};

struct Way {
  const char* name;
  // The kind reported, and a part of the handler's name.
  const char* kind;
  const char* named;
  std::function<void()> trigger;
};

TEST_F(HandlerFailures, AThrowingHandlerIsReportedAndTheProgramGoesOn) {
  open(page());
  const std::vector<Way> ways = {
      {"a button's click", "signal handler", "HandlerFailures::page",
       [this] { clickAt(*withText<Gtk::Label>(window, "Press")); }},
      {"Enter in a text field", "signal handler", "HandlerFailures::page",
       [this] {
         Gtk::Entry* entry = nullptr;
         for (auto* e : find<Gtk::Entry>(window)) entry = e;
         clickAt(*entry);
         pressKey(*entry, GDK_KEY_Return);
       }},
      {"a gesture's tap", "signal handler", "HandlerFailures::page",
       [this] { clickAt(*withText<Gtk::Label>(window, "Tap")); }},
      {"a GTK timeout", "GTK handler", "",
       [this] { Glib::signal_timeout().connect_once([this] { act(); }, 5); }},
      {"a GTK idle", "GTK handler", "",
       [this] { Glib::signal_idle().connect_once([this] { act(); }); }},
      {"a timer of the toolkit", "timer", "AThrowingHandlerIsReportedAndTheProgramGoesOn",
       [this] { engine::async::Timer::run(engine::async::Millis(5), [this] { act(); }); }},
      {"a micro-task", "micro-task", "AThrowingHandlerIsReportedAndTheProgramGoesOn",
       [this] { engine::async::scheduleMicrotask([this] { act(); }); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    runs = 0;
    logged.clear();
    heard.clear();
    way.trigger();
    ASSERT_TRUE(pumpUntil([&] { return runs == 1 && !heard.empty(); })) << "the failure is reported";
    EXPECT_EQ(heard.front().kind, way.kind);
    EXPECT_NE(heard.front().handler.find(way.named), std::string::npos) << heard.front().handler;
    EXPECT_EQ(heard.front().error, "planted failure");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged.front().find(std::string("Uncaught error in ") + way.kind), std::string::npos) << logged.front();
    EXPECT_NE(logged.front().find("planted failure"), std::string::npos) << logged.front();
    // The program goes on: the same input is handled again.
    way.trigger();
    ASSERT_TRUE(pumpUntil([&] { return runs == 2; })) << "the next one runs";
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(window.get_mapped());
  }
}

}  // namespace
}  // namespace engine::view::gtk
