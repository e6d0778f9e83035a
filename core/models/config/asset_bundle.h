#pragma once

// The documents packaged with the application ("assets/..."): the list of
// their paths and their texts.

#include <memory>
#include <string>
#include <vector>

#include "engine/async/future.h"

namespace tavrix {

class AssetBundle {
 public:
  virtual ~AssetBundle() = default;
  // Every packaged path, such as "assets/configuration/desktop/default_config.json".
  virtual engine::async::Future<std::vector<std::string>> listAssets() = 0;
  // Fails when the document cannot be read.
  virtual engine::async::Future<std::string> loadString(const std::string& path) = 0;

  // The bundle of the installed application: the folder "assets" beside the
  // program, else the one of the source tree.
  static std::shared_ptr<AssetBundle> application();
  // The file of a packaged path ("assets/images/logo.png") in that bundle.
  static std::string applicationFile(const std::string& path);
};

// A bundle on disk whose root holds the folder "assets".
class DirectoryAssetBundle : public AssetBundle {
 public:
  explicit DirectoryAssetBundle(std::string root) : root_(std::move(root)) {}
  engine::async::Future<std::vector<std::string>> listAssets() override;
  engine::async::Future<std::string> loadString(const std::string& path) override;

 private:
  std::string root_;
};

}  // namespace tavrix
