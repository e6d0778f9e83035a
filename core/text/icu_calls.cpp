#include "core/text/icu_calls.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/loading/library_calls.h"

namespace tavrix::icu {

namespace {

constexpr const char* kModule = "libtavrix_icu.so";
constexpr std::string_view kUnavailable = "Text cannot be formatted, compared or case-mapped";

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

// The folders that the program's own libraries are searched in (its run
// path, the environment's library path, the system's folders).
std::vector<std::string> programSearchPath() {
  std::vector<std::string> folders;
  void* program = ::dlopen(nullptr, RTLD_LAZY | RTLD_NOLOAD);
  if (program == nullptr) return folders;
  Dl_serinfo size{};
  if (::dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0 && size.dls_size >= sizeof(Dl_serinfo)) {
    std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    *info = size;
    if (::dlinfo(program, RTLD_DI_SERINFO, info) == 0) {
      for (unsigned i = 0; i < info->dls_cnt; ++i) folders.emplace_back(info->dls_serpath[i].dls_name);
    }
  }
  ::dlclose(program);
  return folders;
}

// Beside the program first, where it is installed with it; else in the
// folders of the program's own libraries (the build's other programs have
// the module's folder in their run path). The folders are tried one by one
// rather than left to the dynamic loader: where dlopen is intercepted (the
// sanitizers), the loader would search the run path of the interceptor.
const Calls* open() {
  void* library = nullptr;
  std::vector<std::string> folders;
  if (std::string folder = programFolder(); !folder.empty()) folders.push_back(std::move(folder));
  for (auto& folder : programSearchPath()) folders.push_back(folder + "/");
  for (const auto& folder : folders) {
    library = ::dlopen((folder + kModule).c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (library != nullptr) break;
  }
  if (library == nullptr) library = engine::loading::openLibrary(kModule, kUnavailable);
  if (library == nullptr) return nullptr;
  const auto entry = reinterpret_cast<decltype(&tavrix_icu_calls)>(::dlsym(library, "tavrix_icu_calls"));
  const Calls* calls = entry != nullptr ? entry() : nullptr;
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
// The module once open; guarded by defaultMutex().
const Calls* openedCalls = nullptr;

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

void setDefaultLocale(const std::string& locale) {
  std::lock_guard lock(defaultMutex());
  if (const Calls* module = openedCalls) {
    module->setDefaultLocale(locale);
  } else {
    pendingDefault() = locale;
  }
}

}  // namespace tavrix::icu
