#include "tests/support/fake_service/fake_storage.h"

#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

std::int64_t intArg(const CallRequest& r, const char* name) {
  const Json& v = r.arguments.at(name);
  if (!v.is_number_integer()) throw ServiceFailure{400, std::string("Bad request: ") + name};
  return v.get<std::int64_t>();
}

std::string textArg(const CallRequest& r, const char* name) {
  const Json& v = r.arguments.at(name);
  if (!v.is_string()) throw ServiceFailure{400, std::string("Bad request: ") + name};
  return v.get<std::string>();
}

}  // namespace

FakeStorage::FakeStorage(FakeService& service, FakeRecordStore& records) : service_(service), records_(records) {
  service_.handle("tavrixStorage", "getStorageUsed", [this](const CallRequest& r) -> Json {
    r.requireUser();
    std::int64_t used = storageUsedBesideFiles;
    for (const auto& [path, body] : files) used += static_cast<std::int64_t>(body.size());
    return used;
  });
  service_.handle("tavrixStorage", "getUploadDescription", [this](const CallRequest& r) -> Json {
    const std::int64_t customerId = intArg(r, "customerId");
    const std::int64_t parentId = intArg(r, "parentId");
    const std::string name = textArg(r, "name");
    const std::string path = folderPath(customerId, parentId) + "/" + name;
    const std::string sink = "/upload/" + std::to_string(nextUpload_++);
    service_.handleRaw(sink, [this, path](const RawRequest& request) -> unsigned {
      if (keepUploads) files[path] = request.body;
      return 200;
    });
    const Json upload = {{"type", "binary"}, {"url", service_.address() + sink.substr(1)}};
    return Json{{"__className__", "TavrixStorageDescriptionResult"},
                {"name", name},
                {"customerId", customerId},
                {"folderId", parentId},
                {"storageId", r.arguments.at("storageId")},
                {"pathFragment", path},
                {"fileSize", 0},
                {"uploadDescriptionData", upload.dump()}};
  });
  service_.handle("tavrixStorage", "verifyUpload",
                  [this](const CallRequest& r) -> Json { return files.contains(textArg(r, "path")); });
  service_.handle("tavrixStorage", "delete", [this](const CallRequest& r) -> Json {
    const std::string path = textArg(r, "path");
    operations.push_back("delete " + path);
    return files.erase(path) > 0;
  });
  service_.handle("tavrixStorage", "rename", [this](const CallRequest& r) -> Json {
    const std::string source = textArg(r, "source");
    const std::string target = textArg(r, "target");
    operations.push_back("rename " + source + " -> " + target);
    auto it = files.find(source);
    if (it == files.end() || files.contains(target)) return false;
    files[target] = std::move(it->second);
    files.erase(source);
    return true;
  });
  service_.handle("tavrixFilePersister", "getPathFragment", [this](const CallRequest& r) -> Json {
    return filePath(intArg(r, "customerId"), intArg(r, "fileId"));
  });
  service_.handle("tavrixFolderPersister", "getPathFragment", [this](const CallRequest& r) -> Json {
    return folderPath(intArg(r, "customerId"), intArg(r, "folderId"));
  });
  service_.handle("tavrixFilePersister", "existsByName", [this](const CallRequest& r) -> Json {
    const std::int64_t customerId = intArg(r, "customerId");
    const std::int64_t parentId = intArg(r, "parentId");
    const std::string name = textArg(r, "name");
    const bool physical = r.arguments.value("withPhysicalFile", false);
    for (const auto& record : records_.records("TavrixFile")) {
      if (record.value("customerId", Json(0)) != customerId || record.value("parentId", Json(0)) != parentId ||
          record.value("name", "") != name) {
        continue;
      }
      if (!physical || files.contains(filePath(customerId, record["id"].get<std::int64_t>()))) return true;
    }
    return false;
  });
  service_.handle("tavrixPdfInfo", "getTrimbox", [this](const CallRequest&) -> Json {
    Json box = trimbox;
    box["__className__"] = "TavrixPdfTrimboxResult";
    return box;
  });
  service_.handle("tavrixImpositionGenerator", "extractTemplateDefinition",
                  [this](const CallRequest&) -> Json { return templateDefinition; });
  service_.handle("tavrixFilenameComposer", "extractFilenameComposerDefinition",
                  [this](const CallRequest&) -> Json { return filenameComposer; });
  service_.handle("tavrixThumbnailGenerator", "create", [this](const CallRequest& r) -> Json {
    thumbnails.push_back(intArg(r, "fileId"));
    return nullptr;
  });
}

std::string FakeStorage::folderPath(std::int64_t customerId, std::int64_t folderId) const {
  std::string path;
  auto folder = records_.find("TavrixFolder", folderId);
  for (int depth = 0; folder && depth < 64; ++depth) {
    path = "/" + folder->value("name", "") + path;
    const Json parent = folder->value("parentId", Json(nullptr));
    if (!parent.is_number_integer()) break;
    folder = records_.find("TavrixFolder", parent.get<std::int64_t>());
  }
  return std::to_string(customerId) + path;
}

std::string FakeStorage::filePath(std::int64_t customerId, std::int64_t fileId) const {
  auto file = records_.find("TavrixFile", fileId);
  if (!file) throw ServiceFailure{404, "No file " + std::to_string(fileId)};
  const Json parent = file->value("parentId", Json(nullptr));
  return folderPath(customerId, parent.is_number_integer() ? parent.get<std::int64_t>() : 0) + "/" +
         file->value("name", "");
}

}  // namespace tavrix::fake
