#include "core/paths/zq_paths.h"

#include "engine/log/logger.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace tavrix {

namespace fs = std::filesystem;

namespace {

const engine::log::Logger& pathsLogger() {
  static const engine::log::Logger& instance = engine::log::Logger::get("ZQPaths");
  return instance;
}

constexpr char kSeparator = fs::path::preferred_separator;

// home joined with the name; the folder is made when missing (its parent must exist).
std::string userFolder(const std::string& home, const char* name) {
  const std::string path = home + kSeparator + name;
  std::error_code error;
  if (!fs::is_directory(path, error)) {
    fs::create_directory(path, error);
    if (error) throw std::runtime_error("Cannot create the folder " + path + ": " + error.message());
  }
  return path;
}

std::string executableFolder() {
  std::error_code error;
  const fs::path program = fs::canonical("/proc/self/exe", error);
  const fs::path folder = program.parent_path();
  if (error || program.empty() || !fs::is_directory(folder, error)) {
    throw std::runtime_error("Unhandled resolver for 'executable' folder.");
  }
  return folder.string();
}

}  // namespace

const ZQPaths& ZQPaths::instance() {
  static std::mutex mutex;
  static std::unique_ptr<ZQPaths> instance;
  std::lock_guard lock(mutex);
  if (!instance) instance = std::make_unique<ZQPaths>();
  return *instance;
}

ZQPaths::ZQPaths() { ensureInitialized(); }

void ZQPaths::assignOnce(std::optional<std::string>& field, std::string value) {
  if (field) throw std::logic_error("ZQPaths: a directory is set twice");
  field = std::move(value);
}

void ZQPaths::ensureInitialized() {
  const auto note = [](const char* label, const std::string& path) {
    if (pathsLogger().isLoggable(engine::log::Level::CONFIG)) pathsLogger().config(label + path);
  };

  std::error_code error;
  std::string tmp = fs::temp_directory_path(error).string();
  if (error) tmp = "/tmp";
  assignOnce(tmp_, tmp);
  note("tmp: ", *tmp_);

  const char* homeVariable = std::getenv("HOME");
  assignOnce(home_, homeVariable != nullptr && fs::is_directory(homeVariable, error) ? homeVariable : ".");
  note("home: ", *home_);

  assignOnce(documents_, userFolder(*home_, "Documents"));
  note("documents: ", *documents_);
  assignOnce(downloads_, userFolder(*home_, "Downloads"));
  note("downloads: ", *downloads_);
  assignOnce(fonts_, userFolder(*home_, ".fonts"));
  note("fonts: ", *fonts_);

  assignOnce(executable_, executableFolder());
  note("executable: ", *executable_);
}

}  // namespace tavrix
