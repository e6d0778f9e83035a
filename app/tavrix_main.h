#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/view.h"

namespace tavrix {

class Client;
class EventBus;
class IApplication;
class SessionManager;
class ZQConfigurationModel;
class ZQCustomerSchemeModel;
class ZQCustomerThemeModel;
class ZQTrevanoClientModel;
class ZQTrevanoStylesheetModel;
class ZQUserInfoModel;

// What the program that hosts the application library gives it.
struct TavrixHost {
  // Shows the root view in the window.
  std::function<void(engine::view::ViewPtr root)> runApp{};
  // Ends the program with the status.
  std::function<void(int status)> exit{};
  // Makes the application object with the named settings (over the event bus
  // and the client); start-up makes two, one for its own window set-up and
  // the one of the whole run. Without it: TavrixApplicationImpl.
  std::function<std::shared_ptr<IApplication>(EventBus&, Client&)> makeApplication{};
  // Told the name of each start-up step as it begins (tests follow the order).
  std::function<void(std::string_view step)> onStep{};
};

// What start-up makes; it lives for the whole run.
struct TavrixRun {
  std::shared_ptr<EventBus> eventBus{};
  std::shared_ptr<ZQConfigurationModel> configuration{};
  std::shared_ptr<Client> client{};
  std::shared_ptr<SessionManager> sessionManager{};
  // The application object of the first window set-up.
  std::shared_ptr<IApplication> windowApplication{};
  std::shared_ptr<ZQTrevanoClientModel> trevanoClient{};
  std::shared_ptr<ZQTrevanoStylesheetModel> trevanoStylesheet{};
  std::shared_ptr<ZQCustomerThemeModel> customerTheme{};
  std::shared_ptr<ZQCustomerSchemeModel> customerScheme{};
  // Run by the user model each time its user is set and each time its
  // impersonated customer changes.
  std::function<void(ZQUserInfoModel&)> updateCustomerTheme{};
  // The application object of the whole run, provided as IApplication.
  std::shared_ptr<IApplication> application{};
  engine::view::ViewPtr root{};
};

// Entry point of the application library. The runner hands it the command
// line without the program name. Start-up runs its steps in order, each
// awaited, and hands the root view to host.runApp. With --help it prints the
// usage and ends the program with status 0 before any client exists; a
// command line that the parser rejects ends it with status 2. A step that
// fails stops start-up (logged at SEVERE); no view is built then.
void tavrixMain(const std::vector<std::string>& args, TavrixHost host);
// Lets go of what the last start made (its service client among it), for a
// process that goes on after its program ended (a test that runs it).
void endTavrixMain();

// The start-up itself: yields what it made, or null when it ended the
// program (help, bad command line).
engine::async::Future<std::shared_ptr<TavrixRun>> startTavrix(std::vector<std::string> args, TavrixHost host);

// The window's title, and its default and minimum size.
inline constexpr const char* kWindowTitle = "Talvo Media Manager";
inline constexpr int kWindowWidth = 1280;
inline constexpr int kWindowHeight = 768;

}  // namespace tavrix
