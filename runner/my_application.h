#pragma once

// The program's GTK application: one window per start (no single-instance
// forwarding), the command line handed unchanged to the application library,
// and the native halves of the desktop plug-ins registered for its view.

#include <gtkmm/application.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/lifetime_guard.h"

namespace Gtk {
class ApplicationWindow;
}

namespace tavrix::runner {

class EngineContext;

inline constexpr const char* kApplicationId = "com.tavrix.zq_pod_tavrix_webshop";
inline constexpr const char* kProgramTitle = "zq_pod_tavrix_webshop";

class MyApplication : public Gtk::Application {
 public:
  ~MyApplication() override;

  // Sets the program name to the application id and makes the application.
  static Glib::RefPtr<MyApplication> create();

  // The arguments after the program name, once the command line is handled.
  const std::optional<std::vector<std::string>>& entryArguments() const { return arguments_; }
  // The status that the application library asked to end with, if it did.
  const std::optional<int>& requestedExit() const { return requestedExit_; }
  // The window, while it exists.
  Gtk::ApplicationWindow* window() const { return window_.get(); }

 protected:
  MyApplication();

  bool local_command_line_vfunc(char**& arguments, int& exit_status) override;
  void on_startup() override;
  void on_activate() override;

 private:
  void onFirstFrame();
  void onWindowHidden();
  void requestExit(int status);

  std::optional<std::vector<std::string>> arguments_;
  std::optional<int> requestedExit_;
  std::unique_ptr<Gtk::ApplicationWindow> window_;
  std::shared_ptr<EngineContext> context_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix::runner
