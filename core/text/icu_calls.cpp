#include "core/text/icu_calls.h"

#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>

#include "engine/loading/library_calls.h"

namespace tavrix::icu {

namespace {

constexpr const char* kModule = "libtavrix_icu.so";
constexpr std::string_view kUnavailable = "Text cannot be formatted, compared or case-mapped";

struct Entry {
  decltype(&tavrix_icu_calls) calls = nullptr;
};

// The folder of the program's file, with a slash at its end; "" where it
// cannot be read.
std::string programFolder() {
  std::string path(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Beside the program first, where it is installed with it; else by its name
// (the run path of the code that opens it, as the build's other programs
// have, and the library folders).
const Calls* open() {
  void* library = nullptr;
  if (const std::string folder = programFolder(); !folder.empty()) {
    library = ::dlopen((folder + kModule).c_str(), RTLD_LAZY | RTLD_LOCAL);
  }
  if (library == nullptr) library = engine::loading::openLibrary(kModule, kUnavailable);
  if (library == nullptr) return nullptr;
  Entry entry;
  engine::loading::CallBinder bind(library);
  bind("tavrix_icu_calls", entry.calls);
  const Calls* calls = entry.calls != nullptr ? entry.calls() : nullptr;
  if (calls == nullptr || calls->size != sizeof(Calls)) {
    engine::log::Logger::get("LibraryCalls").warning(std::string(kUnavailable) + ": " + kModule + " does not fit the program");
    return nullptr;
  }
  return calls;
}

std::mutex& defaultMutex() {
  static std::mutex mutex;
  return mutex;
}
std::optional<std::string>& pendingDefault() {
  static std::optional<std::string> locale;
  return locale;
}
std::atomic<const Calls*> openedCalls{nullptr};

}  // namespace

const Calls& calls() {
  static const Calls* const loaded = [] {
    const Calls* module = open();
    if (module != nullptr) {
      std::lock_guard lock(defaultMutex());
      if (pendingDefault()) module->setDefaultLocale(*pendingDefault());
      openedCalls = module;
    }
    return module;
  }();
  if (loaded == nullptr) throw std::runtime_error(std::string(kUnavailable) + ": " + kModule + " cannot be opened");
  return *loaded;
}

bool opened() { return openedCalls.load() != nullptr; }

void setDefaultLocale(const std::string& locale) {
  std::lock_guard lock(defaultMutex());
  if (const Calls* module = openedCalls.load()) {
    module->setDefaultLocale(locale);
  } else {
    pendingDefault() = locale;
  }
}

}  // namespace tavrix::icu
