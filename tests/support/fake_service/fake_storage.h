#pragma once

// The service's file storage beside the in-memory record store: upload
// descriptions whose address is an upload sink of the fake service, the
// verification of uploads, deleting and renaming stored files, the path
// fragments and the folder chains above files and folders, the PDF answers
// (trim box, imposition data, thumbnails) of the upload flow, folders found
// or made by their path fragment, temporary copies of stored files (one, or
// several packed together) that the service serves for download, the sample
// rows of a stored spreadsheet (fake_spreadsheets.h: text sheets and
// workbooks), the named blocks and the archive of a print template, the
// stock of a file (the sum of its stock history) and the batch processor's
// workflows. Stored files are kept by path.
//
// For the content viewers: download links of stored files (served with
// their bytes), whether a file is stored, the preview pages of a file (drawn
// from a stored PDF when asked to generate them) with a link per page, and
// the facts of a stored font file.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

class FakeRecordStore;

class FakeStorage {
 public:
  FakeStorage(FakeService& service, FakeRecordStore& records);
  FakeStorage(const FakeStorage&) = delete;
  FakeStorage& operator=(const FakeStorage&) = delete;

  // "<customer>/<folder>/<sub-folder>" of a folder, "<folder path>/<name>" of a file.
  std::string folderPath(std::int64_t customerId, std::int64_t folderId) const;
  std::string filePath(std::int64_t customerId, std::int64_t fileId) const;
  // A file or folder record that is renamed or moved takes its stored bytes
  // (a folder: all below it) to its new path, as the service's storage does.
  void moveStored(std::string_view className, const Json& before, const Json& after);

  // The stored files by path.
  std::map<std::string, std::string> files;
  // Bytes a customer uses beside its stored files (getStorageUsed answers
  // this plus the sizes of the stored files).
  std::int64_t storageUsedBesideFiles = 0;
  // Whether the upload sink keeps what it receives (else it answers 200 and drops it).
  bool keepUploads = true;
  // The address the upload descriptions send the bytes to (a proxy's, say);
  // the service's own when empty.
  std::string uploadAddress;
  // Answers of the PDF services.
  std::string templateDefinition = "{}";
  std::string filenameComposer = "{}";
  Json trimbox = {{"llx", 0.0}, {"lly", 0.0}, {"urx", 595.28}, {"ury", 841.89}};
  // The workflows the batch processor offers.
  std::vector<std::string> workflows{"Imposition", "Print and cut", "Proof"};
  // The named blocks of print templates by file id, as the PDF service reads
  // them from the stored file: each a name and a sub-type ("Text", "Image",
  // "PDF"), laid out one below the other on the first page.
  std::map<std::int64_t, std::vector<std::pair<std::string, std::string>>> templateBlocks;
  // File ids whose thumbnail was asked for.
  std::vector<std::int64_t> thumbnails;
  // The preview pages of each file (PNG pictures), by file id.
  std::map<std::int64_t, std::vector<std::string>> previews;
  // The server that the links name (this service unless a test moves them
  // to another origin).
  FakeService* linkServer = nullptr;
  // Every delete and rename asked of the storage, as "delete <path>" and
  // "rename <source> -> <target>"; the block PDF rebuilds asked for, as
  // "blocks <id>".
  std::vector<std::string> operations;
  // The largest file an upload may send.
  std::int64_t maximumUploadContentLength = 10485760;
  // The users linked to each shop record, by its id.
  std::map<std::int64_t, std::vector<std::int64_t>> dnaLinkedUsers;
  // The progress messages sent to talkback addresses, as "<address> <message>".
  std::vector<std::string> talkbacks;

  // A temporary file of the bytes, served for download; its description.
  Json temporaryFile(std::int64_t customerId, std::int64_t userId, const std::string& name, const std::string& bytes);

 private:
  // The id of the folder at the path fragment (none when it is missing),
  // made with every folder on the way when asked to.
  Json folderOfFragment(std::int64_t customerId, const std::string& fragment, bool create);
  // The folder and the folders above it of the customer, root first.
  Json folderStack(std::int64_t customerId, std::int64_t folderId) const;
  // The calls of the file system application: recursive folder deletes with
  // their report and talkbacks, folder archives, copies of files, the
  // description of a shop link, the shop's linked users, the upload limit,
  // the queue's consumers and the PDF rebuilds.
  void serveFileSystem();
  void talkback(std::int64_t customerId, const std::string& address, const std::string& message);
  // The folder's sub-folders (itself first) and files, to any depth.
  void collectTree(std::int64_t folderId, std::vector<Json>& folders, std::vector<Json>& files) const;

  FakeService& service_;
  FakeRecordStore& records_;
  int nextUpload_ = 1;
  int nextTemporary_ = 1;
};

}  // namespace tavrix::fake
