/*
 * Settles the kits' asset folder on first use and resolves relative paths against it, both for
 * reading drawings as text and for registering the fonts, where files the engine did not take are
 * logged.
 */
#include "ui/kit/icons/kit_assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/paths/zq_paths.h"
#include "engine/log/logger.h"
#include "engine/view/fonts.h"

namespace tavrix::KitAssets {

namespace fs = std::filesystem;

const std::string& directory() {
  static const std::string folder = [] {
    std::error_code ec;
    const fs::path beside = fs::path(ZQPaths::instance().executable()).parent_path() / "assets" / "kit";
    // An error while looking counts as not found, so ec is not read and the build's folder
    // answers.
    return fs::is_directory(beside, ec) ? beside.string() : std::string(TAVRIX_KIT_ASSETS);
  }();
  return folder;
}

std::string path(std::string_view relative) { return (fs::path(directory()) / relative).string(); }

std::string readText(std::string_view relative) {
  std::ifstream in(path(relative), std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void registerFonts() {
  static bool registered = false;
  if (registered) return;
  // Set before the work, so an attempt that finds no fonts is not repeated either.
  registered = true;
  const std::string folder = path("fonts");
  const std::vector<std::string> added = engine::view::registerFontFolder(folder);
  if (added.empty()) {
    engine::log::Logger::get("KitAssets").severe("No fonts in " + folder);
    return;
  }
  std::error_code ec;
  // With ec a folder error ends the loop instead of throwing; this pass only feeds the log.
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (std::find(added.begin(), added.end(), it->path().string()) == added.end()) {
      engine::log::Logger::get("KitAssets").warning("Not a font: " + it->path().string());
    }
  }
}

}  // namespace tavrix::KitAssets
