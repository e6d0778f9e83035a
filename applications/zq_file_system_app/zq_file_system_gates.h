#pragma once

// Which commands of the file system application are offered: the gates of
// its drawer, its menu button and its action button, worked out from the
// state's facts and from the role gates of the user. A role gate is read
// through a slot of its own per gate and keeps the answer of its first
// read for the life of the application, so a change of the user's groups
// while the application is open changes nothing.
//
//   FileSystemGates gates = computeFileSystemGates(facts, roleGates_);
//   if (gates.deleteFolder) ...

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "applications/zq_file_system_app/zq_file_system_app_parameters.h"

namespace tavrix {

// What the gates read of the state.
struct FileSystemGateFacts {
  bool readOnly = false;
  FileSystemFocusMode focus = FileSystemFocusMode::folders;
  std::vector<std::int64_t> selectedFolders{};
  std::vector<std::int64_t> selectedFiles{};
  std::optional<std::int64_t> currentFolderId{};
  bool dnaFolder = false;
  bool busy = false;
  // A recursive delete or an archive download is running.
  bool talkingBack = false;
  // The parent or the current folder lies in an approval lock.
  bool lockedByApproval = false;
  // The one selected folder starts an approval lock itself.
  bool selectedFolderIsApprovalRoot = false;
  bool rootUser = false;
  // The current folder lies below the customer's shop folder.
  bool inShop = false;
};

// The role gates, each a function of the user and the read-only flag.
struct FileSystemRoles {
  std::function<bool()> manager;                // admin, dev or manager
  std::function<bool()> developer;              // admin or dev
  std::function<bool()> deleteFile;             // root user or admin
  std::function<bool()> deleteFolderRecursive;  // root user, admin or dev
};

// One cached answer per gate that reads a role gate.
class ZQFileSystemRoleGates {
 public:
  explicit ZQFileSystemRoleGates(FileSystemRoles roles) : roles_(std::move(roles)) {}
  // The slot's answer; the role gate asked at the slot's first read.
  bool read(const std::string& slot, const std::function<bool()>& roleGate);
  const FileSystemRoles& roles() const { return roles_; }

 private:
  FileSystemRoles roles_;
  std::map<std::string, bool> slots_;
};

struct FileSystemGates {
  bool edit = false, add = false, duplicate = false;
  bool moveCopy = false, copyTo = false, moveTo = false;
  bool uploadDownload = false, upload = false, download = false;
  bool importExport = false, dnaHistoryExport = false, spreadsheetImport = false, spreadsheetExport = false;
  bool jsonImport = false, jsonExport = false, jsonFilesExport = false, jsonFoldersExport = false;
  bool deleteAny = false, deleteFolder = false, deleteFolderRecursive = false, deleteFile = false, deleteFiles = false;
  bool management = false, metadata = false, users = false, userGroups = false;
  bool formulasTouchUp = false, shopDuplicatesReport = false;
  bool pdfTemplates = false, formatPdfTemplates = false, replaceTemplate = false;
  // The menu button opens the drawer.
  bool menuIconEnabled = false;
  // The selection may not be changed (approval lock); also hides the action button.
  bool lockedByApprovalAndNotTheOriginator = false;
};

FileSystemGates computeFileSystemGates(const FileSystemGateFacts& facts, ZQFileSystemRoleGates& roles);

}  // namespace tavrix
