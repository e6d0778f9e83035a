/*
 * Shortens demangled type names by cutting fixed namespace prefixes, and supplies the error log
 * and the empty view for provider code.
 */
#include "core/reactive/provider_errors.h"

#include <cstdlib>
#include <string_view>

#include "core/reactive/zq_provider.h"
#include "engine/log/logger.h"
#include "engine/log/type_name.h"
#include "engine/view/layout_views.h"

namespace tavrix {

namespace {

// The search resumes where it erased, as the following text has moved there. An empty part would
// never end the loop.
void eraseAll(std::string& text, std::string_view part) {
  for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos)) text.erase(pos, part.size());
}

}  // namespace

std::string providerTypeName(const std::type_info& type) {
  std::string name = engine::log::demangledTypeName(type);
  eraseAll(name, "(anonymous namespace)::");
  // Cut everywhere, template arguments included: "tavrix::A<tavrix::B>" becomes "A<B>".
  eraseAll(name, "tavrix::");
  eraseAll(name, "std::__cxx11::");
  return name;
}

namespace detail {

void logProviderSevere(const std::string& message) { engine::log::Logger::get("ZQProvider").severe(message); }

ViewPtr emptyProviderChild() { return engine::view::Empty(); }

}  // namespace detail

}  // namespace tavrix
