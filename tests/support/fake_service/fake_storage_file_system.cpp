/*
 * Serves folder and file calls over two stores that must stay in step: the records, and the stored
 * bytes kept in a map by path. serveFileSystem registers the handlers, which run when a client
 * calls and so read the members as they are at that moment. They find a record by id, turn the id
 * into a path and look for bytes there; a record without stored bytes is allowed. Deleting and
 * packing folders share collectTree and report through talkback.
 */
#include "tests/support/fake_service/fake_storage.h"

#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

// An empty address means that no reports are wanted, so the message is then neither kept in the
// list nor pushed to the clients.
void FakeStorage::talkback(std::int64_t customerId, const std::string& address, const std::string& message) {
  if (address.empty()) return;
  talkbacks.push_back(address + " " + message);
  service_.pushNotification("tavrixEntityNotifier", Json{{"__className__", "TavrixEntityTalkback"},
                                                         {"id", 0},
                                                         {"customerId", customerId},
                                                         {"className", "TavrixFolder"},
                                                         {"message", message},
                                                         {"talkbackAddress", address}});
}

// Walks depth first and adds a folder before its children: folder 1 holding 2, and 2 holding 3,
// gives 1, 2, 3. The delete relies on this order. An unknown id adds nothing, which the caller
// sees as empty lists. The files parameter hides the member map of the same name here.
void FakeStorage::collectTree(std::int64_t folderId, std::vector<Json>& folders, std::vector<Json>& files) const {
  auto folder = records_.find("TavrixFolder", folderId);
  if (!folder) return;
  folders.push_back(*folder);
  for (const auto& file : records_.records("TavrixFile")) {
    if (file.value("parentId", Json()) == Json(folderId)) files.push_back(file);
  }
  for (const auto& child : records_.records("TavrixFolder")) {
    if (child.value("parentId", Json()) == Json(folderId)) collectTree(child["id"].get<std::int64_t>(), folders, files);
  }
}

void FakeStorage::serveFileSystem() {
  // The report of what a recursive delete removes, or the delete itself,
  // told step by step to the talkback address.
  service_.handle("tavrixFolderPersister", "deleteRecursiveById", [this](const CallRequest& r) -> Json {
    r.requireUser();
    const std::int64_t customerId = r.intArgument("customerId");
    std::vector<Json> folders, fileRecords;
    collectTree(r.intArgument("id"), folders, fileRecords);
    // A missing folder and a folder of another customer get the same failure, so the answer does
    // not tell the two apart.
    if (folders.empty() || folders.front().value("customerId", 0) != customerId) {
      throw ServiceFailure::exception(4, "Folder not found");
    }
    // Summed before anything is erased, because the sizes come from the stored bytes. Two file
    // records, one with 100 stored bytes and one with none, give files 2 and bytes 100.
    std::int64_t bytes = 0;
    for (const auto& file : fileRecords) {
      if (auto stored = files.find(filePath(customerId, file["id"].get<std::int64_t>())); stored != files.end()) {
        bytes += static_cast<std::int64_t>(stored->second.size());
      }
    }
    Json result{{"__className__", "TavrixDeleteRecursiveResult"},
                {"files", fileRecords.size()},
                {"folders", folders.size()},
                {"bytes", bytes}};
    // Without this argument the call only reports; a delete needs an explicit false.
    if (r.arguments.value("reportOnly", true)) return result;
    const std::string address = r.arguments.value("talkbackAddress", "");
    for (const auto& file : fileRecords) {
      // The bytes go before the record, since their path is asked for by the file's id while the
      // record still exists.
      files.erase(filePath(customerId, file["id"].get<std::int64_t>()));
      records_.remove("TavrixFile", file["id"].get<std::int64_t>());
      talkback(customerId, address, "Deleted file " + file.value("name", ""));
    }
    // Going backwards removes sub-folders before the folder that holds them: 1, 2, 3 is deleted as
    // 3, 2, 1. The files went earlier, while the folders that form their paths were still there.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
      records_.remove("TavrixFolder", (*it)["id"].get<std::int64_t>());
      talkback(customerId, address, "Deleted folder " + it->value("name", ""));
    }
    return result;
  });
  // An archive of the folder's files (of its sub-folders too with recursion).
  service_.handle("tavrixTempFile", "createFromFolderId", [this](const CallRequest& r) -> Json {
    const std::int64_t customerId = r.intArgument("customerId");
    const std::int64_t folderId = r.intArgument("folderId");
    auto folder = records_.find("TavrixFolder", folderId);
    if (!folder) return nullptr;
    std::vector<Json> folders, fileRecords;
    if (r.arguments.value("withRecursion", false)) {
      collectTree(folderId, folders, fileRecords);
    } else {
      for (const auto& file : records_.records("TavrixFile")) {
        if (file.value("parentId", Json()) == Json(folderId)) fileRecords.push_back(file);
      }
    }
    // The stored bytes are joined end to end in record order, so "ab" and "cd" give "abcd". A
    // record without bytes adds nothing here, yet the message below counts it.
    std::string packed;
    for (const auto& file : fileRecords) {
      if (auto stored = files.find(filePath(customerId, file["id"].get<std::int64_t>())); stored != files.end()) {
        packed += stored->second;
      }
    }
    talkback(customerId, r.arguments.value("talkbackAddress", ""),
             "Packed " + std::to_string(fileRecords.size()) + " files");
    return temporaryFile(customerId, r.intArgument("userId"), folder->value("name", "folder") + ".zip", packed);
  });
  // A copy of a file record (and its stored bytes) in another folder.
  service_.handle("tavrixFilePersister", "copy", [this](const CallRequest& r) -> Json {
    const std::int64_t customerId = r.intArgument("customerId");
    auto source = records_.find("TavrixFile", r.intArgument("fileId"));
    if (!source) return nullptr;
    Json copy = *source;
    copy.erase("id");
    copy["version"] = 1;
    copy["parentId"] = r.intArgument("targetFolderId");
    copy["copyOfId"] = (*source)["id"];
    if (const auto& name = r.arguments.value("targetName", Json()); name.is_string()) copy["name"] = name;
    // The record is inserted before the bytes are copied, because the target path is asked for by
    // the new id, which is known only from the inserted record.
    const Json stored = records_.insert("TavrixFile", copy);
    if (auto bytes = files.find(filePath(customerId, (*source)["id"].get<std::int64_t>())); bytes != files.end()) {
      files[filePath(customerId, stored["id"].get<std::int64_t>())] = bytes->second;
    }
    return stored["id"];
  });
  // The shop's name as its "filiaalnaam" row holds it, else empty.
  service_.handle("tavrixDnaUtilities", "getDnaLinkDescription", [this](const CallRequest& r) -> Json {
    r.requireUser();
    auto shop = records_.find("TavrixFile", r.intArgument("dnaFileId"));
    if (!shop) return "";
    const std::string field = r.arguments.value("metaDnaFiliaalnaam", "filiaalnaam");
    // The first row with this key and a text value wins; a matching row with another kind of value
    // is passed over.
    for (const auto& row : shop->value("metadata", Json::array())) {
      if (row.value("key", "") == field && row.contains("value") && row["value"].is_string()) return row["value"];
    }
    return "";
  });
  service_.handleStream("tavrixDnaUtilities", "findUserIdsLinkedToDnaRecord",
                        [this](const std::shared_ptr<ServerStream>& stream) {
                          const auto& args = stream->arguments();
                          const std::int64_t shop = args.value("dnaFileId", 0);
                          // A shop without linked users still gets its stream closed, with no ids
                          // sent.
                          if (auto it = dnaLinkedUsers.find(shop); it != dnaLinkedUsers.end()) {
                            for (auto user : it->second) stream->send("int", Json(user));
                          }
                          stream->close();
                        });
  service_.handle("tavrixStorage", "maximumUploadContentLength",
                  [this](const CallRequest&) -> Json { return maximumUploadContentLength; });
  // The lettrix generator's queue and the lettrix update are served by the
  // record editors' fake (fake_record_editing.h).
  service_.handle("tavrixPdflibBlocks", "update", [this](const CallRequest& r) -> Json {
    const auto& file = r.arguments.value("file", Json());
    operations.push_back("blocks " + std::to_string(file.value("id", 0)));
    return nullptr;
  });
}

}  // namespace tavrix::fake
