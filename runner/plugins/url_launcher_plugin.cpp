/*
 * Decides whether a web or mail address can be opened and opens it with the desktop's default
 * application. Both requests read the address through urlOf and pass the same scheme test before
 * the desktop is asked. Missing or non-text addresses raise an exception, while a refused scheme
 * simply answers false.
 */
#include "runner/plugins/url_launcher_plugin.h"

#include <gio/gio.h>
#include <nlohmann/json.hpp>

#include <string>

#include "core/platform/platform_channels.h"
#include "engine/channels/channel_registry.h"
#include "runner/plugins/default_application.h"

namespace tavrix::runner {
namespace {

using engine::async::Future;
using engine::channels::Json;
using engine::channels::PlatformException;

std::string urlOf(const Json& arguments) {
  auto url = arguments.is_object() ? arguments.find("url") : arguments.end();
  if (!arguments.is_object() || url == arguments.end() || !url->is_string()) {
    throw PlatformException("bad_arguments", "expected {\"url\": text}");
  }
  return url->get<std::string>();
}

// The address's scheme in lower case, when it is one that may be handed on.
bool allowedScheme(const std::string& url) {
  gchar* scheme = g_uri_parse_scheme(url.c_str());
  if (scheme == nullptr) return false;
  gchar* lower = g_ascii_strdown(scheme, -1);
  const std::string s = lower;
  g_free(lower);
  g_free(scheme);
  return s == "http" || s == "https" || s == "mailto";
}

bool canLaunch(const std::string& url) {
  if (!allowedScheme(url)) return false;
  gchar* scheme = g_uri_parse_scheme(url.c_str());
  // Only the existence of a handler matters here; the reference returned belongs to the caller and
  // is dropped below.
  GAppInfo* handler = g_app_info_get_default_for_uri_scheme(scheme);
  g_free(scheme);
  if (handler == nullptr) return false;
  g_object_unref(handler);
  return true;
}

Future<Json> launch(const std::string& url) {
  if (!allowedScheme(url)) return Future<Json>::value(Json(false));
  // The result is reduced to success or failure, so the reason in the launch result does not reach
  // the caller.
  return launchDefaultApplication(url).then([](const Launched& end) { return Json(end.ok); });
}

}  // namespace

void UrlLauncherPlugin::registerWith(engine::channels::ChannelRegistry& registry) {
  registry.setHandler(platform_channels::kUrlLauncher, [](std::string method, Json arguments) -> Future<Json> {
    if (method == platform_channels::kCanLaunch) return Future<Json>::value(Json(canLaunch(urlOf(arguments))));
    if (method == platform_channels::kLaunch) return launch(urlOf(arguments));
    throw engine::channels::MissingPluginException(platform_channels::kUrlLauncher, method);
  });
}

}  // namespace tavrix::runner
