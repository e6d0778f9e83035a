#include "runner/plugins/open_file_plugin.h"

#include <gio/gio.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>

#include "core/platform/platform_channels.h"
#include "engine/async/scheduler.h"
#include "engine/channels/channel_registry.h"

namespace tavrix::runner {
namespace {

using engine::async::Completer;
using engine::async::Future;
using engine::channels::Json;
using engine::channels::PlatformException;

Json outcome(const char* type, std::string message) { return Json{{"type", type}, {"message", std::move(message)}}; }

struct Launch {
  Completer<Json> completer;
  std::string path;
};

void onLaunched(GObject*, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Launch> launch(static_cast<Launch*>(data));
  GError* error = nullptr;
  const gboolean launched = g_app_info_launch_default_for_uri_finish(result, &error);
  Json answer;
  if (launched) {
    answer = outcome("done", "done");
  } else {
    const bool noApp = error != nullptr && error->domain == G_IO_ERROR &&
                       (error->code == G_IO_ERROR_NOT_SUPPORTED || error->code == G_IO_ERROR_NOT_FOUND);
    std::string message = error != nullptr ? error->message : "the file could not be opened";
    answer = noApp ? outcome("noAppToOpen", "No application found to open " + launch->path + ": " + message)
                   : outcome("error", message);
  }
  if (error != nullptr) g_error_free(error);
  engine::async::Scheduler::current().runCallback([&] { launch->completer.complete(std::move(answer)); });
}

Future<Json> openPath(const Json& arguments) {
  auto path = arguments.is_object() ? arguments.find("path") : arguments.end();
  if (!arguments.is_object() || path == arguments.end() || !path->is_string()) {
    throw PlatformException("bad_arguments", "expected {\"path\": text}");
  }
  auto launch = std::make_unique<Launch>();
  launch->path = path->get<std::string>();
  if (!g_file_test(launch->path.c_str(), G_FILE_TEST_EXISTS)) {
    return Future<Json>::value(outcome("fileNotFound", "the " + launch->path + " file does not exist"));
  }
  if (::access(launch->path.c_str(), R_OK) != 0) {
    return Future<Json>::value(
        outcome("permissionDenied", "Permission denied for " + launch->path + ": " + std::strerror(errno)));
  }
  GFile* file = g_file_new_for_path(launch->path.c_str());
  gchar* uri = g_file_get_uri(file);
  g_object_unref(file);
  auto future = launch->completer.future();
  g_app_info_launch_default_for_uri_async(uri, nullptr, nullptr, &onLaunched, launch.release());
  g_free(uri);
  return future;
}

}  // namespace

void OpenFilePlugin::registerWith(engine::channels::ChannelRegistry& registry) {
  registry.setHandler(platform_channels::kOpenFileService, [](std::string method, Json arguments) -> Future<Json> {
    if (method == platform_channels::kOpen) return openPath(arguments);
    throw engine::channels::MissingPluginException(platform_channels::kOpenFileService, method);
  });
}

}  // namespace tavrix::runner
