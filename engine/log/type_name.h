#pragma once

// The demangled name of a C++ type, for logs and misuse messages:
// "tavrix::ZQProvider<tavrix::Client>" (the mangled name when the runtime
// cannot demangle it). The one demangling helper of the project.
//
//   log.warning("no provider of " + engine::log::demangledTypeName(typeid(T)));

#include <string>
#include <typeinfo>

namespace engine::log {

std::string demangledTypeName(const std::type_info& type);

}  // namespace engine::log
