#pragma once

// The record lists against a signed-in session of the fake service: the
// metadata fixture's user model, stores and fake component registry, with
// the files of a folder seeded on the service and loaded into the files
// store, and a record list model over them.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/models/lists/zq_paging_model.h"
#include "core/reactive/i_application.h"
#include "engine/async/future.h"
#include "lists/zq_record_list_model.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/metadata/metadata_fixture.h"

namespace tavrix::testing {

// The user's named settings in memory, read 10 ms after they are asked for
// (as a call to the service answers later).
class MemorySettings final : public IApplication {
 public:
  engine::async::Future<std::string> getCookie(const std::string& name) override {
    std::string value = cookies[name];
    ++reads;
    return engine::async::Future<std::string>::delayed(engine::async::Millis(10), [value] { return value; });
  }
  engine::async::Future<void> setCookie(const std::string& name, const std::string& value) override {
    cookies[name] = value;
    ++writes;
    return engine::async::Future<void>::value();
  }
  std::map<std::string, std::string> cookies;
  int reads = 0, writes = 0;
};

class ListFixture : public MetadataFixture {
 public:
  static constexpr std::int64_t kFolder = 300;

  // Seeds files with the ids and names given under the folder, then loads
  // the folder into the files store.
  void seedFiles(const std::vector<std::pair<std::int64_t, std::string>>& named, std::int64_t folder = kFolder) {
    for (const auto& [id, name] : named) {
      auto f = file(id, {}, folder);
      f->name = name;
      records.seed("TavrixFile", json(*f));
    }
    settle(files->fetch(Value(folder)));
  }
  // n files named "file 1001" ... under the folder, ids from 1001.
  void seedFileCount(int n, std::int64_t folder = kFolder) {
    std::vector<std::pair<std::int64_t, std::string>> named;
    for (int i = 1; i <= n; ++i) named.emplace_back(1000 + i, "file " + std::to_string(1000 + i));
    seedFiles(named, folder);
  }

  std::shared_ptr<EventBus> busPtr() { return std::shared_ptr<EventBus>(std::shared_ptr<void>(), &bus); }
  ZQRecordListServices services() {
    return {.definitions = definitions, .folders = folders, .user = model, .bus = busPtr(),
            .customerConfiguration = customerConfiguration};
  }
  // A file list of the folder.
  ZQRecordListParams fileList(ZQRecordListParams p = {}) {
    p.store = files;
    p.entityClass = EntityClass::TavrixFile;
    if (!p.parentId) p.parentId = kFolder;
    if (p.applicationId.empty()) p.applicationId = "files-app";
    return p;
  }
};

}  // namespace tavrix::testing
