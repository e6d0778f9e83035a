/*
 * Sends a path to the desktop's opener over its channel, suspends until the answer arrives, and
 * turns that into a result struct.
 */
#include "core/platform/zq_file_open.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

#include "core/platform/platform_channels.h"
#include "engine/channels/method_channel.h"
#include "engine/log/logger.h"

namespace tavrix {

using engine::channels::Json;

engine::async::Future<ZQFileOpenResult> ZQFileOpen::open(std::string path) {
  engine::log::Logger::get("ZQFileOpen").info("ZQOpenFile.open(" + path + ")");
  engine::channels::MethodChannel opener(platform_channels::kOpenFileService);
  Json arguments = {{"path", std::move(path)}};
  const Json answer = co_await opener.invokeMethod(platform_channels::kOpen, std::move(arguments));
  // Only the type is required; a missing or non-text message leaves the result's message empty. An
  // answer of another shape fails the future, since no outcome can be read from it.
  if (!answer.is_object() || !answer.contains("type") || !answer["type"].is_string()) {
    throw std::runtime_error("open-file service answered " + answer.dump());
  }
  ZQFileOpenResult result;
  result.type = answer["type"].get<std::string>();
  if (const auto message = answer.find("message"); message != answer.end() && message->is_string()) {
    result.message = message->get<std::string>();
  }
  co_return result;
}

}  // namespace tavrix
