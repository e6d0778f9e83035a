/*
 * Locates the folder that holds "assets" and lists and reads the files in it. Paths are relative
 * to the root and start with "assets/", so an entry of the list can be passed to loadString as it
 * is. The disk work runs inside the call, and the returned futures are already completed.
 */
#include "core/models/config/asset_bundle.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/paths/zq_paths.h"

namespace tavrix {

namespace fs = std::filesystem;

namespace {

// The folder that holds "assets": the build or install folder the program
// lies in (its assets sit beside the kit's), else the source tree.
std::string applicationRoot() {
  std::error_code ec;
  fs::path beside = fs::path(ZQPaths::instance().executable()).parent_path();
  // With the error code a failed check counts as no folder instead of throwing.
  if (fs::is_directory(beside / "assets", ec)) return beside.string();
  return TAVRIX_SOURCE_ROOT;
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::application() {
  return std::make_shared<DirectoryAssetBundle>(applicationRoot());
}

std::string AssetBundle::applicationFile(const std::string& path) { return (fs::path(applicationRoot()) / path).string(); }

engine::async::Future<std::vector<std::string>> DirectoryAssetBundle::listAssets() {
  std::vector<std::string> paths;
  std::error_code ec;
  const fs::path root(root_);
  // A missing folder gives an empty list; an error on the way ends the walk and keeps the paths
  // found so far.
  for (auto it = fs::recursive_directory_iterator(root / "assets", ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec)) paths.push_back(fs::relative(it->path(), root, ec).generic_string());
  }
  // Directory order is unspecified; sorting makes the list repeatable.
  std::sort(paths.begin(), paths.end());
  return engine::async::Future<std::vector<std::string>>::value(std::move(paths));
}

engine::async::Future<std::string> DirectoryAssetBundle::loadString(const std::string& path) {
  // Only paths below "assets" are read.
  const fs::path relative = fs::path(path).lexically_normal();
  // Tested after normalising, so "assets/../notes.txt" has become "notes.txt" and is refused. The
  // empty test comes first because an empty path has no first part to read.
  if (relative.empty() || relative.is_absolute() || *relative.begin() != "assets") {
    return engine::async::Future<std::string>::error(std::runtime_error("Not an asset: " + path));
  }
  std::ifstream in(fs::path(root_) / relative, std::ios::binary);
  if (!in) return engine::async::Future<std::string>::error(std::runtime_error("Unable to load asset: " + path));
  std::stringstream text;
  text << in.rdbuf();
  return engine::async::Future<std::string>::value(text.str());
}

}  // namespace tavrix
