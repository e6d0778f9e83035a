#include <gtkmm.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/session/secure_storage.h"
#include "app/tavrix_main.h"
#include "runner/my_application.h"

namespace tavrix::runner {
namespace {

// Runs the program's application with a command line (the program name
// first) and ends it once its window is shown. A program that never ends is
// caught by the test's time-out, not by a clock here: a loaded machine may
// take long to start it.
struct Run {
  int status = -1;
  std::optional<std::vector<std::string>> arguments;
  std::optional<int> requestedExit;
  bool windowShown = false;
  std::string title;
};

Run runProgram(std::vector<std::string> commandLine) {
  auto application = MyApplication::create();
  Run run;
  auto poll = Glib::signal_timeout().connect(
      [&] {
        Gtk::ApplicationWindow* window = application->window();
        if (window != nullptr && window->get_visible()) {
          run.windowShown = true;
          run.title = window->get_title();
          window->hide();
          return false;
        }
        return true;
      },
      20);
  std::vector<char*> argv;
  for (auto& arg : commandLine) argv.push_back(arg.data());
  argv.push_back(nullptr);
  run.status = application->run(static_cast<int>(commandLine.size()), argv.data());
  // The program ended; the process goes on: its client and session storage go.
  tavrix::endTavrixMain();
  tavrix::SecureStorage::setShared(nullptr);
  poll.disconnect();
  run.arguments = application->entryArguments();
  run.requestedExit = application->requestedExit();
  return run;
}

TEST(MyApplicationTest, ArgumentsReachTheApplicationUnchangedAndTheWindowShowsOnItsFirstFrame) {
  const auto run = runProgram({"zq_pod_tavrix_webshop", "-h", "http://127.0.0.1:9/", "--customer", "Fenwo"});
  EXPECT_EQ(run.status, 0);
  ASSERT_TRUE(run.arguments.has_value());
  EXPECT_EQ(*run.arguments, (std::vector<std::string>{"-h", "http://127.0.0.1:9/", "--customer", "Fenwo"}));
  EXPECT_FALSE(run.requestedExit.has_value());
  EXPECT_TRUE(run.windowShown);
  EXPECT_EQ(run.title, "Talvo Media Manager");
}

TEST(MyApplicationTest, HelpAndBadCommandLinesEndTheProgramWithoutAWindow) {
  struct Case {
    std::vector<std::string> commandLine;
    int status;
  };
  const Case cases[] = {
      {{"zq_pod_tavrix_webshop", "--help"}, 0},
      {{"zq_pod_tavrix_webshop", "--verbose"}, 2},
      {{"zq_pod_tavrix_webshop", "--host"}, 2},
  };
  for (const auto& c : cases) {
    const auto run = runProgram(c.commandLine);
    EXPECT_EQ(run.status, c.status) << c.commandLine[1];
    EXPECT_EQ(run.requestedExit, c.status) << c.commandLine[1];
    EXPECT_FALSE(run.windowShown) << c.commandLine[1];
  }
}

TEST(MyApplicationTest, EveryStartIsAnInstanceOfItsOwn) {
  // A second application with the same id runs beside the first one.
  auto first = MyApplication::create();
  ASSERT_TRUE(first->register_application());
  EXPECT_FALSE(first->is_remote());
  auto second = MyApplication::create();
  ASSERT_TRUE(second->register_application());
  EXPECT_FALSE(second->is_remote());
}

}  // namespace
}  // namespace tavrix::runner
