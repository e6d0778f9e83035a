/*
 * Runs the desktop's selection dialog for the one-file and the several-files picker and turns its
 * answer into platform files. Both go through one coroutine, told apart by channel method and
 * logger name, which builds the request, brings the answer to a list of paths and wraps each path.
 * Failures on the way are logged there and passed on to the caller.
 */
#include "core/platform/zq_file_picker.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "core/platform/file_read_stream.h"
#include "core/platform/platform_channels.h"
#include "engine/channels/method_channel.h"
#include "engine/log/logger.h"

namespace tavrix {

using engine::async::Future;
using engine::channels::Json;

const std::string& ZQFilePickerResult::path() const {
  if (files_.empty()) throw std::logic_error("ZQFilePickerResult.path: no file was chosen");
  if (!files_.front().path()) throw std::logic_error("ZQFilePickerResult.path: the file has no path");
  return *files_.front().path();
}

Future<ZQFilePickerResult> ZQFilePicker::pick(ZQFilePickerParams params) {
  auto files = co_await detail::pickPlatformFiles("ZQFilePicker", platform_channels::kOpenFile, std::move(params));
  co_return ZQFilePickerResult(std::move(files));
}

namespace detail {

// {"pdf", "png"} gives "Upload ([pdf, png])"; no extensions give "Upload ([])".
std::string uploadGroupLabel(const std::vector<std::string>& extensions) {
  std::string label = "Upload ([";
  for (std::size_t i = 0; i < extensions.size(); ++i) {
    if (i > 0) label += ", ";
    label += extensions[i];
  }
  return label + "])";
}

ZQPlatformFile platformFileForPath(const std::string& path) {
  // Taken first, so a path whose size cannot be read throws before a stream is made for it.
  const auto size = std::filesystem::file_size(path);
  return ZQPlatformFile({
      .path = path,
      .name = fileNameFromPath(path),
      .bytes = nullptr,
      .readStream = std::make_shared<const ByteStream>(readFileInChunks(path)),
      .size = static_cast<std::int64_t>(size),
  });
}

namespace {

// Brings the answers of both dialog methods to one form: null gives no paths, a text gives one, an
// array keeps its order. A single item that is not text rejects the whole answer.
std::vector<std::string> chosenPaths(const Json& answer) {
  std::vector<std::string> paths;
  if (answer.is_null()) return paths;  // cancelled
  if (answer.is_string()) {
    paths.push_back(answer.get<std::string>());
    return paths;
  }
  if (!answer.is_array()) throw std::runtime_error("file selector answered " + answer.dump());
  for (const auto& item : answer) {
    if (!item.is_string()) throw std::runtime_error("file selector answered " + answer.dump());
    paths.push_back(item.get<std::string>());
  }
  return paths;
}

}  // namespace

// The coroutine keeps the two pointers, not copies of their text, so the text must outlive it; the
// pickers pass literals and constants.
Future<std::vector<ZQPlatformFile>> pickPlatformFiles(const char* loggerName, const char* method,
                                                      ZQFilePickerParams params) {
  const auto& logger = engine::log::Logger::get(loggerName);
  const std::string context = std::string(loggerName) + ".pick()";
  logger.info(context);
  std::exception_ptr failure;
  try {
    Json group = {{"label", uploadGroupLabel(params.extensions)}, {"extensions", params.extensions}};
    // Json::array makes sure that the single group is sent inside an array; an unset directory is
    // sent as null.
    Json arguments = {{"acceptedTypeGroups", Json::array({std::move(group)})},
                      {"initialDirectory", params.initialDirectory ? Json(*params.initialDirectory) : Json()}};
    engine::channels::MethodChannel selector(platform_channels::kFileSelector);
    const Json answer = co_await selector.invokeMethod(method, std::move(arguments));

    std::vector<ZQPlatformFile> files;
    // One path that fails here fails the whole pick, even if the others could be wrapped.
    for (const auto& path : chosenPaths(answer)) files.push_back(platformFileForPath(path));
    co_return files;
  } catch (const std::exception& e) {
    logger.severe(context + " error: " + e.what());
    failure = std::current_exception();
  } catch (...) {
    logger.severe(context + " error: unknown error");
    failure = std::current_exception();
  }
  // Both handlers end here, so the caller gets the original exception with its type, after it was
  // logged.
  std::rethrow_exception(failure);
}

}  // namespace detail

}  // namespace tavrix
