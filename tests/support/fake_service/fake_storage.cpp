/*
 * Keeps stored files as bytes by path and answers the storage, file, folder, preview and
 * temporary-file calls from them and from the records. A path is not kept in a record: folderPath
 * and filePath build it from the folder names at each call, so moveStored must move the bytes
 * along when a record is renamed or gets another parent. An upload goes through three steps: a
 * description hands out an address, a request to it stores the body, and verifyUpload looks for
 * the path. Link calls first register the bytes with a server and then answer their address.
 * Previews are kept by file id, so renaming does not touch them.
 */
#include "tests/support/fake_service/fake_storage.h"

#include <glib.h>

#include <algorithm>

#include "tests/support/fake_service/fake_file_facts.h"
#include "tests/support/fake_service/fake_imposition.h"
#include "tests/support/fake_service/fake_spreadsheets.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

FakeStorage::FakeStorage(FakeService& service, FakeRecordStore& records) : service_(service), records_(records) {
  // The old path is looked up through the records, so this hook relies on being called while the
  // record still has its old name and parent.
  records_.onReplacing([this](std::string_view className, const Json& before, const Json& after) {
    moveStored(className, before, after);
  });
  handleImpositionDrawing(service_);
  service_.handle("tavrixStorage", "getStorageUsed", [this](const CallRequest& r) -> Json {
    r.requireUser();
    // Counts everything in files, temporary copies included, on top of the fixed amount: 1000
    // beside two files of 200 and 300 bytes gives 1500.
    std::int64_t used = storageUsedBesideFiles;
    for (const auto& [path, body] : files) used += static_cast<std::int64_t>(body.size());
    return used;
  });
  service_.handle("tavrixStorage", "getUploadDescription", [this](const CallRequest& r) -> Json {
    const std::int64_t customerId = r.intArgument("customerId");
    const std::int64_t parentId = r.intArgument("parentId");
    const std::string name = r.textArgument("name");
    // The path is fixed when the description is given and copied into the handler below. If the
    // folder is renamed before the upload arrives, the bytes still land under the old path.
    const std::string path = folderPath(customerId, parentId) + "/" + name;
    // A fresh number per description keeps two uploads of the same name at separate addresses.
    const std::string sink = "/upload/" + std::to_string(nextUpload_++);
    service_.handleRaw(sink, [this, path](const RawRequest& request) -> unsigned {
      // With keepUploads off the upload is still answered with 200, but nothing is stored by it; a
      // test can use that to have verifyUpload fail after a successful transfer.
      if (keepUploads) files[path] = request.body;
      return 200;
    });
    // The sink loses its leading slash because the address is expected to end in one. The
    // description is handed over as JSON text inside the JSON answer, hence the dump below.
    const Json upload = {{"type", "binary"},
                         {"url", (uploadAddress.empty() ? service_.address() : uploadAddress) + sink.substr(1)}};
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
                  [this](const CallRequest& r) -> Json { return files.contains(r.textArgument("path")); });
  service_.handle("tavrixStorage", "delete", [this](const CallRequest& r) -> Json {
    const std::string path = r.textArgument("path");
    // Noted before the outcome is known, so operations also lists deletions of paths that hold
    // nothing; the answer is true only when bytes were removed.
    operations.push_back("delete " + path);
    return files.erase(path) > 0;
  });
  service_.handle("tavrixStorage", "rename", [this](const CallRequest& r) -> Json {
    const std::string source = r.textArgument("source");
    const std::string target = r.textArgument("target");
    operations.push_back("rename " + source + " -> " + target);
    auto it = files.find(source);
    // A taken target is refused and both files stay as they are. Renaming a file to its own path
    // is refused for the same reason.
    if (it == files.end() || files.contains(target)) return false;
    // Inserting the target leaves the iterator to the source valid, so the bytes can be moved over
    // before the source is erased.
    files[target] = std::move(it->second);
    files.erase(source);
    return true;
  });
  service_.handle("tavrixFilePersister", "getPathFragment", [this](const CallRequest& r) -> Json {
    // An unknown file ends in the 404 that filePath throws, while an unknown folder in the call
    // below gives just the customer's number.
    return filePath(r.intArgument("customerId"), r.intArgument("fileId"));
  });
  service_.handle("tavrixFolderPersister", "getPathFragment", [this](const CallRequest& r) -> Json {
    return folderPath(r.intArgument("customerId"), r.intArgument("folderId"));
  });
  service_.handle("tavrixFilePersister", "existsByName", [this](const CallRequest& r) -> Json {
    const std::int64_t customerId = r.intArgument("customerId");
    const std::int64_t parentId = r.intArgument("parentId");
    const std::string name = r.textArgument("name");
    const bool physical = r.arguments.value("withPhysicalFile", false);
    for (const auto& record : records_.records("TavrixFile")) {
      if (record.value("customerId", Json(0)) != customerId || record.value("parentId", Json(0)) != parentId ||
          record.value("name", "") != name) {
        continue;
      }
      // When the physical file is asked for, a record without bytes does not settle the answer:
      // the loop goes on, as another record of the same name may have them.
      if (!physical || files.contains(filePath(customerId, record["id"].get<std::int64_t>()))) return true;
    }
    return false;
  });
  service_.handle("tavrixPdfInfo", "getTrimbox", [this](const CallRequest&) -> Json {
    // Works on a copy, so the class name does not end up in the box the test has set.
    Json box = trimbox;
    box["__className__"] = "TavrixPdfTrimboxResult";
    return box;
  });
  // The media box: the trim box's (the fake's PDFs have no bleed).
  service_.handle("tavrixPdfInfo", "getMediabox", [this](const CallRequest&) -> Json {
    Json box = trimbox;
    box["__className__"] = "TavrixPdfMediaboxResult";
    return box;
  });
  // The pages of a file: its preview pages, else the pages its stored PDF
  // names, else one.
  service_.handle("tavrixPdfInfo", "getPageCount", [this](const CallRequest& r) -> Json {
    r.requireUser();
    const std::int64_t fileId = r.intArgument("fileId");
    // Drawn previews win over the stored bytes, which keeps the page count in step with the
    // previews a client can fetch.
    if (auto shown = previews.find(fileId); shown != previews.end() && !shown->second.empty()) {
      return static_cast<std::int64_t>(shown->second.size());
    }
    std::int64_t pages = 0;
    if (auto stored = files.find(filePath(r.intArgument("customerId"), fileId)); stored != files.end()) {
      const std::string& bytes = stored->second;
      for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1)) {
        // The search text is also the start of "/Type /Pages", the node that groups pages, so
        // those hits are dropped: one "/Type /Pages" and three "/Type /Page" count as 3.
        if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
      }
    }
    // Bytes that name no page still count as one page, and so does a file with nothing stored.
    return std::max<std::int64_t>(pages, 1);
  });
  // A file with the folders above it, root first; none for a file the
  // customer does not have.
  service_.handle("tavrixFilePersister", "getFileStack", [this](const CallRequest& r) -> Json {
    r.requireUser();
    const std::int64_t customerId = r.intArgument("customerId");
    auto file = records_.find("TavrixFile", r.intArgument("fileId"));
    // A file of another customer is answered like one that does not exist.
    if (!file || file->value("customerId", Json(0)) != customerId) return nullptr;
    const Json parent = file->value("parentId", Json(nullptr));
    // For a file without a parent the stack is asked for folder 0, which stands for the root.
    return Json{{"__className__", "TavrixFileStackResult"},
                {"file", *file},
                {"folders", folderStack(customerId, parent.is_number_integer() ? parent.get<std::int64_t>() : 0)}};
  });
  // How many folders lie directly in a folder.
  service_.handle("tavrixFolderPersister", "getFolderCount", [this](const CallRequest& r) -> Json {
    const std::int64_t customerId = r.intArgument("customerId");
    const Json parentId = r.intArgument("parentId");
    std::int64_t count = 0;
    for (const auto& folder : records_.records("TavrixFolder")) {
      if (folder.value("customerId", std::int64_t{0}) == customerId && folder.value("parentId", Json()) == parentId) ++count;
    }
    return count;
  });
  // A folder and the folders above it, root first.
  service_.handle("tavrixFolderPersister", "getFolderStack", [this](const CallRequest& r) -> Json {
    r.requireUser();
    return folderStack(r.intArgument("customerId"), r.intArgument("folderId"));
  });
  // The archive of a print template with its blocks: the fake packs the
  // stored bytes of the file (nothing when none are stored).
  service_.handle("tavrixPdflibBlocks", "toArchive", [this](const CallRequest& r) -> Json {
    r.requireUser();
    auto stored = files.find(filePath(r.intArgument("customerId"), r.intArgument("fileId")));
    const std::string bytes = stored == files.end() ? std::string() : stored->second;
    gchar* base64 = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    // The answer is the text of a decode expression, not the bare base64: the bytes "abc" give
    // decode('YWJj', 'base64'). The encoded string is copied here and belongs to the caller, so it
    // is freed right after.
    std::string text = std::string("decode('") + base64 + "', 'base64')";
    g_free(base64);
    return text;
  });
  // The stock of a file: the label of the stock item definition of the name
  // and the sum of the file's stock history.
  service_.handle("tavrixStockItemHistoryPersister", "find", [this](const CallRequest& r) -> Json {
    r.requireUser();
    const std::int64_t customerId = r.intArgument("customerId");
    const std::int64_t fileId = r.intArgument("fileId");
    const std::string name = r.textArgument("name");
    // Stays an empty object when the customer has no definition of that name; otherwise the first
    // match supplies the label.
    Json label = Json::object();
    for (const auto& definition : records_.records("TavrixMetadataDefinition")) {
      if (definition.value("customerId", Json(0)) == customerId && definition.value("name", "") == name) {
        label = definition.value("label", Json::object());
        break;
      }
    }
    std::int64_t value = 0;
    for (const auto& history : records_.records("TavrixStockItemHistory")) {
      if (history.value("customerId", Json(0)) == customerId && history.value("parentId", Json(0)) == fileId) {
        // The entries are changes, not levels, so the stock is their sum: 10 and -3 give 7.
        value += history.value("value", std::int64_t{0});
      }
    }
    return Json{{"__className__", "TavrixStockItemHistoryFetchResult"}, {"label", label}, {"value", value}};
  });
  // The blocks of a template file; none for a file without them, the
  // service's failure for a file it does not know.
  service_.handle("tavrixPdfInfo", "getBlockDim", [this](const CallRequest& r) -> Json {
    r.requireUser();
    const std::int64_t fileId = r.intArgument("fileId");
    // Called only for the failure it throws on an unknown file. Without it such a file would be
    // answered with an empty list, like a file without blocks.
    filePath(r.intArgument("customerId"), fileId);
    Json blocks = Json::array();
    auto it = templateBlocks.find(fileId);
    if (it == templateBlocks.end()) return blocks;
    // The blocks are laid out below each other on the first page, each 20 high and 30 lower than
    // the one before: the first spans 780 to 800, the second 750 to 770.
    double top = 800;
    for (const auto& [name, subType] : it->second) {
      blocks.push_back(Json{{"__className__", "TavrixPdfBlockDim"},
                            {"pageIndex", 0},
                            {"field", name},
                            {"name", name},
                            {"subType", subType},
                            {"type", "Block"},
                            {"llx", 40.0},
                            {"lly", top - 20},
                            {"urx", 240.0},
                            {"ury", top},
                            {"width", 200.0},
                            {"height", 20.0}});
      top -= 30;
    }
    return blocks;
  });
  // The definition is read when the call arrives, so a test can set or change it after the
  // constructor has run.
  service_.handle("tavrixImpositionGenerator", "extractTemplateDefinition",
                  [this](const CallRequest&) -> Json { return templateDefinition; });
  service_.handle("tavrixFilenameComposer", "extractFilenameComposerDefinition",
                  [this](const CallRequest&) -> Json { return filenameComposer; });
  // A temporary copy of a stored file, for the user: its description, or
  // none when nothing is stored under the file's path.
  service_.handle("tavrixTempFile", "createFromFileId", [this](const CallRequest& r) -> Json {
    const std::int64_t customerId = r.intArgument("customerId");
    const std::string source = filePath(customerId, r.intArgument("fileId"));
    auto stored = files.find(source);
    if (stored == files.end()) return nullptr;
    // filePath puts a slash before the file's name, so what follows the last one is the name as
    // the record has it.
    const std::string name = source.substr(source.rfind('/') + 1);
    // The bytes are passed as a reference into files while temporaryFile adds an entry there; a
    // map keeps references to its other entries valid through an insert.
    return temporaryFile(customerId, r.intArgument("userId"), name, stored->second);
  });
  // One temporary file packed of the stored files of the ids (their bytes one
  // after the other), named after the folder; none when none is stored.
  service_.handle("tavrixTempFile", "createFromFileIds", [this](const CallRequest& r) -> Json {
    const std::int64_t customerId = r.intArgument("customerId");
    std::string packed;
    bool any = false;
    for (const auto& id : r.arguments.at("fileIds")) {
      // Ids that are no integers or have no record are passed over here, because filePath would
      // otherwise throw and fail the whole call.
      if (!id.is_number_integer() || !records_.find("TavrixFile", id.get<std::int64_t>())) continue;
      auto stored = files.find(filePath(customerId, id.get<std::int64_t>()));
      if (stored == files.end()) continue;
      packed += stored->second;
      // Tells a stored but empty file from no stored file at all; the packed bytes are empty in
      // both cases.
      any = true;
    }
    if (!any) return nullptr;
    // The fallback when the parent folder has no record or its record has no name.
    std::string name = "files";
    if (auto folder = records_.find("TavrixFolder", r.intArgument("parentId"))) name = folder->value("name", name);
    return temporaryFile(customerId, r.intArgument("userId"), name + ".zip", packed);
  });
  // The folder of a path fragment ("DNA/#1234;"): its id, or none; made with
  // every missing folder on the way by createByPathFragment.
  service_.handle("tavrixFolderPersister", "findByPathFragment", [this](const CallRequest& r) -> Json {
    r.requireUser();
    return folderOfFragment(r.intArgument("customerId"), r.textArgument("pathFragment"), false);
  });
  service_.handle("tavrixFolderPersister", "createByPathFragment", [this](const CallRequest& r) -> Json {
    r.requireUser();
    return folderOfFragment(r.intArgument("customerId"), r.textArgument("pathFragment"), true);
  });
  service_.handle("tavrixBatchProcessor", "workflowNames", [this](const CallRequest& r) -> Json {
    r.requireUser();
    return workflows;
  });
  // The first rows of a stored spreadsheet, each a list of cell texts
  // (fake_spreadsheets.h).
  service_.handle("tavrixSpreadsheetProcessor", "getRowSamples", [this](const CallRequest& r) -> Json {
    const Json& upload = r.arguments.at("uploadResult");
    auto stored = files.find(upload.value("pathFragment", ""));
    // A missing file is a failure here and not an empty list, so that it differs from a stored
    // sheet without rows.
    if (stored == files.end()) throw ServiceFailure::exception(3, "No spreadsheet");
    Json rows = Json::array();
    // The name from the upload result decides how the bytes are read, not the ending of the path
    // they are stored under. That matters for temporary files, whose paths have no ending.
    for (auto& row : spreadsheetRows(upload.value("name", ""), stored->second, r.intArgument("rows"))) rows.push_back(row);
    return rows;
  });
  // A link that serves the stored bytes of the file, as they are now.
  service_.handle("tavrixStorage", "getFileLink", [this](const CallRequest& r) -> Json {
    r.requireUser();
    const std::int64_t fileId = r.intArgument("fileId");
    auto stored = files.find(filePath(r.intArgument("customerId"), fileId));
    if (stored == files.end()) return nullptr;
    // Links may be served by a second server; the body has to be registered with the same one
    // whose address goes into the link.
    FakeService& server = linkServer ? *linkServer : service_;
    const std::string path = "/content/" + std::to_string(fileId) + "/" + std::to_string(r.intArgument("version"));
    server.serveBody(path, stored->second);
    // The token comes from the counter that also numbers the uploads, so two links to the same
    // version differ in their query while their path stays the same.
    return server.address() + path.substr(1) + "?token=" + std::to_string(nextUpload_++);
  });
  service_.handle("tavrixStorage", "existsById", [this](const CallRequest& r) -> Json {
    // False means that the record exists without bytes; an id without a record fails with 404
    // instead.
    return files.contains(filePath(r.intArgument("customerId"), r.intArgument("fileId")));
  });
  service_.handle("tavrixFilePersister", "getPreviewCountById", [this](const CallRequest& r) -> Json {
    auto pages = previews.find(r.intArgument("fileId"));
    return static_cast<std::int64_t>(pages == previews.end() ? 0 : pages->second.size());
  });
  // Draws the preview pages of a stored PDF; a file that is no PDF gets none.
  service_.handle("tavrixPreviewGenerator", "create", [this](const CallRequest& r) -> Json {
    const std::int64_t fileId = r.intArgument("fileId");
    auto stored = files.find(filePath(r.intArgument("customerId"), fileId));
    // Replaces the pages drawn before. When nothing is stored the old ones stay, and the call
    // answers null either way.
    if (stored != files.end()) previews[fileId] = drawPdfPages(stored->second);
    return nullptr;
  });
  service_.handle("tavrixStorage", "getPreviewLink", [this](const CallRequest& r) -> Json {
    const std::int64_t fileId = r.intArgument("fileId");
    const std::int64_t index = r.intArgument("index");
    auto pages = previews.find(fileId);
    // Checked before the cast to an unsigned index below. With three pages the indexes 0 to 2 have
    // a link, others are answered with null.
    if (pages == previews.end() || index < 0 || index >= static_cast<std::int64_t>(pages->second.size())) return nullptr;
    FakeService& server = linkServer ? *linkServer : service_;
    const std::string path = "/previews/" + std::to_string(fileId) + "/" + std::to_string(r.intArgument("version")) +
                             "/" + std::to_string(index) + ".png";
    server.serveBody(path, pages->second[static_cast<std::size_t>(index)]);
    // With a query, as the service's links have one: the client appends its
    // cache buster with "&".
    return server.address() + path.substr(1) + "?page=" + std::to_string(index);
  });
  // A file's thumbnail is the picture of its first preview page.
  service_.handle("tavrixStorage", "getThumbnailLink", [this](const CallRequest& r) -> Json {
    const std::int64_t fileId = r.intArgument("fileId");
    auto pages = previews.find(fileId);
    if (pages == previews.end() || pages->second.empty()) return nullptr;
    FakeService& server = linkServer ? *linkServer : service_;
    const std::string path = "/thumbnails/" + std::to_string(fileId) + "/" + std::to_string(r.intArgument("version")) + ".png";
    server.serveBody(path, pages->second.front());
    return server.address() + path.substr(1) + "?page=0";
  });
  service_.handle("tavrixFontInfo", "getInfo", [this](const CallRequest& r) -> Json {
    auto stored = files.find(filePath(r.intArgument("customerId"), r.intArgument("fileId")));
    if (stored == files.end()) return nullptr;
    auto facts = fontFacts(stored->second);
    // Null is answered both for a file without bytes and for bytes that fontFacts finds nothing
    // in.
    return facts ? *facts : Json(nullptr);
  });
  service_.handle("tavrixThumbnailGenerator", "create", [this](const CallRequest& r) -> Json {
    // Only notes the id for the test to look at; the thumbnail link is answered from the previews,
    // whether or not this was called.
    thumbnails.push_back(r.intArgument("fileId"));
    return nullptr;
  });
  serveFileSystem();
}

Json FakeStorage::temporaryFile(std::int64_t customerId, std::int64_t userId, const std::string& name,
                                const std::string& bytes) {
  // The name travels in the description only: it need not be fit for a link.
  const std::string path = "tmp/" + std::to_string(userId) + "/" + std::to_string(nextTemporary_++);
  // The bytes are put among the stored files as well as on the server, so the path fragment works
  // for calls that read files, such as getRowSamples, and the link works for a download. The
  // leading "tmp/" keeps these paths apart from folderPath's, which start with the customer's
  // number.
  files[path] = bytes;
  service_.serveBody("/" + path, bytes);
  const Json download = {{"url", service_.address() + path}};
  return Json{{"__className__", "TavrixStorageDescriptionResult"},
              {"name", name},
              {"customerId", customerId},
              {"folderId", 0},
              {"storageId", 0},
              {"pathFragment", path},
              {"fileSize", static_cast<std::int64_t>(bytes.size())},
              {"uploadDescriptionData", download.dump()}};
}

Json FakeStorage::folderOfFragment(std::int64_t customerId, const std::string& fragment, bool create) {
  Json parent = nullptr;
  std::size_t start = 0;
  // Walks down one name at a time, with parent holding the id reached so far and null at the top.
  // For "a/b" start goes 0, 2, 4 and the loop ends, as 4 is beyond the size of 3.
  while (start <= fragment.size()) {
    const std::size_t end = std::min(fragment.find('/', start), fragment.size());
    const std::string name = fragment.substr(start, end - start);
    start = end + 1;
    // Leading, doubled and trailing slashes make empty names, which are skipped; a fragment
    // without any name gives null.
    if (name.empty()) continue;
    Json found = nullptr;
    for (const auto& folder : records_.records("TavrixFolder")) {
      // The parent is part of the match, since the same name may occur in several folders. Top
      // folders have a null parentId, which is what parent starts with.
      if (folder.value("customerId", Json(0)) == customerId && folder.value("parentId", Json(nullptr)) == parent &&
          folder.value("name", "") == name) {
        found = folder["id"];
        break;
      }
    }
    if (found.is_null()) {
      // When only looking up, one missing name ends the search: a folder found further up is no
      // answer.
      if (!create) return nullptr;
      found = records_.insert("TavrixFolder", Json{{"customerId", customerId},
                                                   {"parentId", parent},
                                                   {"name", name},
                                                   {"active", true},
                                                   {"userGroupIds", Json::array()}})["id"];
    }
    // A folder just made has no children yet, so once one was missing the rest of the path is made
    // too.
    parent = found;
  }
  return parent;
}

Json FakeStorage::folderStack(std::int64_t customerId, std::int64_t folderId) const {
  Json stack = Json::array();
  auto folder = records_.find("TavrixFolder", folderId);
  // The walk goes from the folder up. It stops at a folder of another customer, so asking for such
  // a folder gives an empty stack, and the depth limit ends it when parents form a circle.
  for (int depth = 0; folder && folder->value("customerId", Json(0)) == customerId && depth < 64; ++depth) {
    // Inserting at the front turns the upward walk into a list with the root first.
    stack.insert(stack.begin(), *folder);
    const Json parent = folder->value("parentId", Json(nullptr));
    if (!parent.is_number_integer()) break;
    folder = records_.find("TavrixFolder", parent.get<std::int64_t>());
  }
  return stack;
}

std::string FakeStorage::folderPath(std::int64_t customerId, std::int64_t folderId) const {
  std::string path;
  auto folder = records_.find("TavrixFolder", folderId);
  for (int depth = 0; folder && depth < 64; ++depth) {
    // Names are put in front on the way up: for customer 5 and a folder "B" inside "A" the path
    // grows from "/B" to "/A/B" and is returned as "5/A/B". Without a folder, "5" alone remains.
    path = "/" + folder->value("name", "") + path;
    const Json parent = folder->value("parentId", Json(nullptr));
    if (!parent.is_number_integer()) break;
    folder = records_.find("TavrixFolder", parent.get<std::int64_t>());
  }
  return std::to_string(customerId) + path;
}

void FakeStorage::moveStored(std::string_view className, const Json& before, const Json& after) {
  const bool file = className == "TavrixFile";
  if (!file && className != "TavrixFolder") return;
  const Json parent = after.value("parentId", Json(nullptr));
  // Only name and parent go into a path, so other changes to a record leave the bytes where they
  // are.
  if (before.value("name", "") == after.value("name", "") && before.value("parentId", Json(nullptr)) == parent) return;
  const Json customer = before.value("customerId", Json(nullptr));
  const Json id = before.value("id", Json(nullptr));
  if (!customer.is_number_integer() || !id.is_number_integer()) return;
  const std::int64_t customerId = customer.get<std::int64_t>();
  // The old path is read through the records, the new one is put together from the changed
  // record's parent and name.
  const std::string from = file ? filePath(customerId, id.get<std::int64_t>()) : folderPath(customerId, id.get<std::int64_t>());
  const std::string to = folderPath(customerId, parent.is_number_integer() ? parent.get<std::int64_t>() : 0) + "/" +
                         after.value("name", "");
  if (from == to) return;
  // A file takes its own path; a folder every path below its own.
  std::vector<std::string> moving;
  if (files.contains(from)) moving.push_back(from);
  if (!file) {
    // The slash keeps neighbours out that merely start alike: moving "5/A" must not take
    // "5/Ab/x.pdf" along.
    const std::string below = from + "/";
    // The map is sorted, so the paths below the folder lie next to each other and the walk can
    // stop at the first one that does not fit. They are listed first and moved afterwards, because
    // changing keys during the walk would disturb it.
    for (auto it = files.lower_bound(below); it != files.end() && it->first.starts_with(below); ++it) {
      moving.push_back(it->first);
    }
  }
  for (const auto& path : moving) {
    // Swaps the front part only: with "5/A" moved to "5/B", the path "5/A/c/x.pdf" becomes
    // "5/B/c/x.pdf".
    const std::string target = to + path.substr(from.size());
    // A path that already holds bytes is not overwritten; the moving file then stays under its old
    // path.
    if (files.contains(target)) continue;
    // Taking the node out allows its key to be changed without copying the bytes.
    auto node = files.extract(path);
    node.key() = target;
    files.insert(std::move(node));
  }
}

std::string FakeStorage::filePath(std::int64_t customerId, std::int64_t fileId) const {
  auto file = records_.find("TavrixFile", fileId);
  // Many handlers rely on this failure for unknown files and do not check the record themselves; a
  // caller that must go on without one has to look first, as createFromFileIds does.
  if (!file) throw ServiceFailure{404, "No file " + std::to_string(fileId)};
  const Json parent = file->value("parentId", Json(nullptr));
  // A file without a parent lies directly below the customer's number, as in "5/x.pdf".
  return folderPath(customerId, parent.is_number_integer() ? parent.get<std::int64_t>() : 0) + "/" +
         file->value("name", "");
}

}  // namespace tavrix::fake
