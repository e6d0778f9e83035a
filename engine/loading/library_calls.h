#pragma once

// A shared library that the program opens when it first needs it rather
// than at start: a start that does not need it neither maps nor relocates
// it, nor the libraries it depends on. The code that calls it is compiled
// against the library's headers and does not link it; it reaches the
// library through a table of the calls it makes, bound once by name:
//
//   struct XmlCalls { decltype(&xmlParseDocument) parseDocument = nullptr; };
//   const XmlCalls* xmlCalls() {
//     static const XmlCalls* const calls = engine::loading::loadCalls<XmlCalls>(
//         "libxml2.so.2", "XML is shown as plain text",
//         [](engine::loading::CallBinder& bind, XmlCalls& c) { bind("xmlParseDocument", c.parseDocument); });
//     return calls;
//   }
//
// The table is null where the library cannot be opened or lacks one of the
// calls; that is logged once, with what the program then goes without, and
// the caller falls back. An opened library stays for the process, as a
// linked one would. A first use that the start makes before its first frame
// can wait until that frame is painted (first_frame_hold.h).

#include <dlfcn.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/log/logger.h"

namespace engine::loading {

// Binds the calls of an opened library by their names.
class CallBinder {
 public:
  explicit CallBinder(void* library) : library_(library) {}

  // Sets call (a function pointer, or a pointer to one of the library's
  // variables) to the library's symbol of that name, or to null.
  template <class Symbol>
  void operator()(const char* name, Symbol& call) {
    call = reinterpret_cast<Symbol>(find(name));
  }

  // The first name that the library lacks, or null.
  const char* missing() const { return missing_; }

 private:
  void* find(const char* name) {
    void* symbol = ::dlsym(library_, name);
    if (symbol == nullptr && missing_ == nullptr) missing_ = name;
    return symbol;
  }

  void* library_;
  const char* missing_ = nullptr;
};

// The library of that file name (its interface's, such as "libxml2.so.2"),
// opened for the rest of the process, or null when it cannot be (logged).
// Its own names stay its own (RTLD_LOCAL), and its calls of other libraries
// are bound as they are first made (RTLD_LAZY).
inline void* openLibrary(const char* file, std::string_view unavailable) {
  void* library = ::dlopen(file, RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = ::dlerror();
    log::Logger::get("LibraryCalls").warning(std::string(unavailable) + ": " + (why != nullptr ? why : file));
  }
  return library;
}

// The library's calls, bound by bind(CallBinder&, Calls&), in a table kept
// for the process; null when the library cannot be opened or lacks a call.
template <class Calls, class Bind>
const Calls* loadCalls(const char* file, std::string_view unavailable, Bind bind) {
  void* library = openLibrary(file, unavailable);
  if (library == nullptr) return nullptr;
  auto calls = std::make_unique<Calls>();
  CallBinder binder(library);
  bind(binder, *calls);
  if (binder.missing() != nullptr) {
    log::Logger::get("LibraryCalls").warning(std::string(unavailable) + ": " + file + " has no " + binder.missing());
    return nullptr;
  }
  return calls.release();
}

}  // namespace engine::loading
