/*
 * Turns types and errors into readable text and reports misuse, either by aborting or by logging
 * each distinct message once, as the build defines.
 */
#include "engine/view/diagnostics.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "engine/async/error_text.h"
#include "engine/log/logger.h"
#include "engine/log/type_name.h"

namespace engine::view {

std::string readableTypeName(const std::type_info& type) {
  std::string name = engine::log::demangledTypeName(type);
  // "a::b::Foo" becomes "Foo". A template name stays whole, because its last "::" may lie inside
  // the arguments: "Box<a::Foo>" would be cut to "Foo>".
  if (auto pos = name.rfind("::"); pos != std::string::npos && name.find('<') == std::string::npos) {
    name = name.substr(pos + 2);
  }
  return name;
}

std::string describeError(std::exception_ptr error) { return engine::async::errorText(error); }

namespace detail {
bool logMisuseOnce(const std::string& message) {
  static std::mutex mutex;
  static std::unordered_set<std::string> logged;
  {
    std::lock_guard lock(mutex);
    // The lock covers the set alone, so the logger runs without the mutex held.
    if (!logged.insert(message).second) return false;
  }
  engine::log::Logger::get("engine.view").severe(message);
  return true;
}
}  // namespace detail

void reportMisuse(const std::string& message) {
#ifdef ENGINE_VIEW_FATAL_MISUSE
  std::fprintf(stderr, "view toolkit misuse: %s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
#else
  detail::logMisuseOnce(message);
#endif
}

}  // namespace engine::view
