#include "core/platform/zq_url_launcher.h"

#include <nlohmann/json.hpp>

#include "core/platform/platform_channels.h"
#include "engine/channels/method_channel.h"

namespace tavrix::ZQUrlLauncher {

engine::async::Future<bool> launch(std::string url) {
  engine::channels::MethodChannel launcher(platform_channels::kUrlLauncher);
  engine::channels::Json arguments = {{"url", std::move(url)}};
  const engine::channels::Json answer = co_await launcher.invokeMethod(platform_channels::kLaunch, std::move(arguments));
  co_return answer.is_boolean() && answer.get<bool>();
}

}  // namespace tavrix::ZQUrlLauncher
