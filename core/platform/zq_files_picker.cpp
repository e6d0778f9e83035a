/*
 * Offers the several-files dialog through the coroutine that the one-file picker uses, and gathers
 * the paths of the result.
 */
#include "core/platform/zq_files_picker.h"

#include <stdexcept>
#include <utility>

#include "core/platform/platform_channels.h"

namespace tavrix {

std::vector<std::string> ZQFilesPickerResult::paths() const {
  std::vector<std::string> out;
  out.reserve(files_.size());
  for (const auto& file : files_) {
    // One file without a path fails the whole call, so a caller never gets a shortened list.
    if (!file.path()) throw std::logic_error("ZQFilesPickerResult.paths: a file has no path");
    out.push_back(*file.path());
  }
  return out;
}

engine::async::Future<ZQFilesPickerResult> ZQFilesPicker::pick(ZQFilePickerParams params) {
  auto files = co_await detail::pickPlatformFiles("ZQFilesPicker", platform_channels::kOpenFiles, std::move(params));
  co_return ZQFilesPickerResult(std::move(files));
}

}  // namespace tavrix
