#include "core/paths/zq_paths.h"

#include "engine/log/logger.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string_view>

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

// The folder that the desktop's user-dirs.dirs names for key
// ("XDG_DOWNLOAD_DIR"), as the desktop's own programs read it: a line
// KEY="$HOME/sub" or KEY="/absolute"; none when the file or the line is
// missing or reads otherwise.
std::optional<std::string> configuredUserFolder(const std::string& home, std::string_view key) {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const std::string config = configHome != nullptr && configHome[0] == '/' ? configHome : home + "/.config";
  std::ifstream file(config + "/user-dirs.dirs");
  std::string line;
  while (std::getline(file, line)) {
    const std::string_view text(line);
    if (!text.starts_with(key) || text.substr(key.size()).substr(0, 2) != "=\"" || !text.ends_with('"')) continue;
    std::string_view value = text.substr(key.size() + 2, text.size() - key.size() - 3);
    if (value.find('"') != std::string_view::npos || value.find('\\') != std::string_view::npos) return std::nullopt;
    if (value.starts_with("$HOME")) {
      value.remove_prefix(5);
      if (!value.empty() && value.front() != '/') return std::nullopt;
      return home + std::string(value);
    }
    if (value.starts_with('/')) return std::string(value);
    return std::nullopt;
  }
  return std::nullopt;
}

// The desktop's configured folder for key, made when missing, or else home
// joined with the name (made when missing).
std::string desktopFolder(const std::string& home, std::string_view key, const char* name) {
  if (auto configured = configuredUserFolder(home, key)) {
    std::error_code error;
    if (fs::is_directory(*configured, error) || fs::create_directories(*configured, error)) return *configured;
    pathsLogger().warning("The folder " + *configured + " of " + std::string(key) + " cannot be made (" +
                          error.message() + "); " + name + " in the home folder serves instead");
  }
  return userFolder(home, name);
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

  assignOnce(documents_, desktopFolder(*home_, "XDG_DOCUMENTS_DIR", "Documents"));
  note("documents: ", *documents_);
  assignOnce(downloads_, desktopFolder(*home_, "XDG_DOWNLOAD_DIR", "Downloads"));
  note("downloads: ", *downloads_);
  assignOnce(fonts_, userFolder(*home_, ".fonts"));
  note("fonts: ", *fonts_);

  assignOnce(executable_, executableFolder());
  note("executable: ", *executable_);
}

}  // namespace tavrix
