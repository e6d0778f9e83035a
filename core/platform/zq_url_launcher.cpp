/*
 * Sends an address to the URL launcher plug-in over a method channel and reduces the answer to a
 * bool; the two public functions differ only in the method they name.
 */
#include "core/platform/zq_url_launcher.h"

#include <nlohmann/json.hpp>

#include "core/platform/platform_channels.h"
#include "engine/channels/method_channel.h"

namespace tavrix::ZQUrlLauncher {

namespace {

// The plug-in's yes or no to a method about an address.
engine::async::Future<bool> askLauncher(const char* method, std::string url) {
  engine::channels::MethodChannel launcher(platform_channels::kUrlLauncher);
  engine::channels::Json arguments = {{"url", std::move(url)}};
  const engine::channels::Json answer = co_await launcher.invokeMethod(method, std::move(arguments));
  // A null or other non-boolean answer counts as no; the kind is tested first because get<bool>()
  // throws on it.
  co_return answer.is_boolean() && answer.get<bool>();
}

}  // namespace

engine::async::Future<bool> launch(std::string url) { return askLauncher(platform_channels::kLaunch, std::move(url)); }

engine::async::Future<bool> canLaunch(std::string url) {
  return askLauncher(platform_channels::kCanLaunch, std::move(url));
}

}  // namespace tavrix::ZQUrlLauncher
