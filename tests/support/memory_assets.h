#pragma once

// Assets held in memory, for tests: a document that is missing, or whose
// text is "unreadable", fails to load. Records which documents were read.

#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/models/config/asset_bundle.h"
#include "engine/async/future.h"

namespace tavrix::testing {

class MemoryAssets : public AssetBundle {
 public:
  std::map<std::string, std::string> documents;
  std::vector<std::string> reads;

  engine::async::Future<std::vector<std::string>> listAssets() override {
    std::vector<std::string> paths;
    for (const auto& [path, text] : documents) paths.push_back(path);
    return engine::async::Future<std::vector<std::string>>::value(paths);
  }
  engine::async::Future<std::string> loadString(const std::string& path) override {
    reads.push_back(path);
    auto it = documents.find(path);
    if (it == documents.end() || it->second == "unreadable") {
      return engine::async::Future<std::string>::error(std::make_exception_ptr(std::runtime_error("cannot read " + path)));
    }
    return engine::async::Future<std::string>::value(it->second);
  }
};

}  // namespace tavrix::testing
