#include "app/tavrix_main.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <utility>

#include "app/tavrix_command_line.h"
#include "core/platform/platform_channels.h"
#include "engine/async/future.h"
#include "engine/channels/method_channel.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"

namespace tavrix {
namespace {

using engine::async::Future;
using engine::channels::Json;
using engine::channels::MethodChannel;
namespace view = engine::view;

const engine::log::Logger& mainLogger() { return engine::log::Logger::get("Main"); }

void writeOut(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

std::string describeError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

// Sizes and titles the window, and shows it once it has its first frame.
Future<void> initWindow() {
  MethodChannel window(platform_channels::kWindowManager);
  Json size = Json::object();
  size["width"] = kWindowWidth;
  size["height"] = kWindowHeight;
  Json title = Json::object();
  title["title"] = std::string(kWindowTitle);
  try {
    co_await window.invokeMethod("setTitle", title);
    co_await window.invokeMethod("setMinimumSize", size);
    co_await window.invokeMethod("setSize", size);
    co_await window.invokeMethod("waitUntilReadyToShow");
    co_await window.invokeMethod("show");
    co_await window.invokeMethod("focus");
  } catch (...) {
    mainLogger().warning("Window set-up failed: " + describeError(std::current_exception()));
  }
}

// The root view until the session shell takes its place: the application's
// name on the black background of the window.
view::ViewPtr placeholderRoot() {
  return view::DecoratedBox({
      .color = view::Color::rgb(0x000000),
      .child = view::Center(view::Text(kWindowTitle, {.color = view::Color::rgb(0xffffff), .size = 18})),
  });
}

}  // namespace

void tavrixMain(const std::vector<std::string>& args, TavrixHost host) {
  TavrixCommandLine commandLine;
  try {
    commandLine = parseCommandLine(args);
  } catch (const CommandLineError& error) {
    writeOut(stderr, std::string(error.what()) + "\n" + usageText());
    host.exit(2);
    return;
  }
  std::string list = "[";
  for (std::size_t i = 0; i < args.size(); ++i) list += (i > 0 ? ", " : "") + args[i];
  mainLogger().info("ARGS: " + list + "]");
  if (commandLine.help) {
    writeOut(stdout, usageText());
    host.exit(0);
    return;
  }
  initWindow();
  host.runApp(placeholderRoot());
}

}  // namespace tavrix
