#pragma once

// What the toolkit says when something goes wrong outside a build: readable
// type names, and the report of a misuse, a call made at a time it cannot be
// honoured (setState on a disposed state, a look-up through the context of a
// view that has left the tree).
//
// A misuse is loud. In the test build (CMAKE_BUILD_TYPE=Debug, where the
// build defines ENGINE_VIEW_FATAL_MISUSE) it stops the program with the
// message, so that the test that caused it fails where it happened. In the
// program it is logged SEVERE to the logger "engine.view", once per message,
// and the call does nothing (a look-up finds nothing).

#include <exception>
#include <string>
#include <typeinfo>

namespace engine::view {

// "TextEditingController", "ZQProvider<tavrix::Client>": the demangled name,
// without the namespace of a name that is not a template.
std::string readableTypeName(const std::type_info& type);

// The text of an error (its what(), or "unknown error"), for error views and
// logs.
std::string describeError(std::exception_ptr error);

// Reports a misuse: message says what went wrong and what to do.
void reportMisuse(const std::string& message);

namespace detail {
// The program's form of reportMisuse: logs message the first time it is
// given. Returns whether it was logged.
bool logMisuseOnce(const std::string& message);
}  // namespace detail

}  // namespace engine::view
