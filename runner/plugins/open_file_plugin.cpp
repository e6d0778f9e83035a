/*
 * Opens a local file in the desktop's default application and reports how that went. The path is
 * checked for existence and then for read permission before it is turned into a URI and launched,
 * so the commonest failures get an answer of their own. Malformed arguments raise an exception,
 * whereas failures to open come back as an ordinary value with a type and a message.
 */
#include "runner/plugins/open_file_plugin.h"

#include <gio/gio.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>

#include "core/platform/platform_channels.h"
#include "engine/channels/channel_registry.h"
#include "runner/plugins/default_application.h"

namespace tavrix::runner {
namespace {

using engine::async::Future;
using engine::channels::Json;
using engine::channels::PlatformException;

// The type is one of "done", "fileNotFound", "permissionDenied", "noAppToOpen" and "error", and
// the caller tells the cases apart by it.
Json outcome(const char* type, std::string message) { return Json{{"type", type}, {"message", std::move(message)}}; }

Future<Json> openPath(const Json& arguments) {
  auto argument = arguments.is_object() ? arguments.find("path") : arguments.end();
  if (!arguments.is_object() || argument == arguments.end() || !argument->is_string()) {
    throw PlatformException("bad_arguments", "expected {\"path\": text}");
  }
  const std::string path = argument->get<std::string>();
  if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) {
    return Future<Json>::value(outcome("fileNotFound", "the " + path + " file does not exist"));
  }
  if (::access(path.c_str(), R_OK) != 0) {
    return Future<Json>::value(outcome("permissionDenied", "Permission denied for " + path + ": " + std::strerror(errno)));
  }
  GFile* file = g_file_new_for_path(path.c_str());
  gchar* uri = g_file_get_uri(file);
  g_object_unref(file);
  auto launched = launchDefaultApplication(uri);
  g_free(uri);
  // The path is captured by copy because the launch may end after this function has returned.
  return launched.then([path](const Launched& end) {
    if (end.ok) return outcome("done", "done");
    const std::string message = end.message.empty() ? "the file could not be opened" : end.message;
    return end.noApplication ? outcome("noAppToOpen", "No application found to open " + path + ": " + message)
                             : outcome("error", message);
  });
}

}  // namespace

void OpenFilePlugin::registerWith(engine::channels::ChannelRegistry& registry) {
  registry.setHandler(platform_channels::kOpenFileService, [](std::string method, Json arguments) -> Future<Json> {
    if (method == platform_channels::kOpen) return openPath(arguments);
    throw engine::channels::MissingPluginException(platform_channels::kOpenFileService, method);
  });
}

}  // namespace tavrix::runner
