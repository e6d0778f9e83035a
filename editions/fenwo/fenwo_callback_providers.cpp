/*
 * Replaces one hook of the defaults with a static check that looks at the upload's path alone,
 * without opening the file.
 */
#include "editions/fenwo/fenwo_callback_providers.h"

#include <vector>

#include "core/extensions/string_extension.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/log/logger.h"

namespace tavrix {

FenwoCallbackProviders::FenwoCallbackProviders() { categorizeUploadByTrimbox = &ON_CategorizeUploadByTrimbox; }

bool FenwoCallbackProviders::ON_CategorizeUploadByTrimbox(const std::string& path) {
  ZQTracerMixin::trace(engine::log::Logger::get("FenwoCallbackProviders"), path);
  if (const auto dot = path.rfind('.'); dot != std::string::npos) {
    if (!StringExtension::equalsIgnoreCase(std::string_view(path).substr(dot + 1), "pdf")) return false;
  }
  // The parts are views into the path, and empty parts count: "FENWO/Orders/12/a.pdf" gives four
  // and passes, while "FENWO/Orders//12/a.pdf" gives five and fails.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const auto slash = path.find('/', start);
    parts.push_back(std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // The size is tested first, which keeps the indexing within range.
  return parts.size() == 4 && parts[0] == "FENWO" && parts[1] == "Orders" && StringExtension::toInt(parts[2]) > 0;
}

}  // namespace tavrix
