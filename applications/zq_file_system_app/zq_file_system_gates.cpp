/*
 * Works out which commands are offered by combining the facts of the moment with role answers kept
 * from their first read. The facts are passed in anew at each computation, while the cache
 * outlives it and is filled along the way. Single gates come first and group gates are built from
 * them, so the order of the assignments matters: a group read before its members would still see
 * their default false.
 */
#include "applications/zq_file_system_app/zq_file_system_gates.h"

namespace tavrix {

// The role gate is called when the slot has no entry yet; later reads return the stored answer,
// even if another function is passed. An empty function counts as false, and that false is stored
// too.
bool ZQFileSystemRoleGates::read(const std::string& slot, const std::function<bool()>& roleGate) {
  auto it = slots_.find(slot);
  if (it == slots_.end()) it = slots_.emplace(slot, roleGate && roleGate()).first;
  return it->second;
}

FileSystemGates computeFileSystemGates(const FileSystemGateFacts& f, ZQFileSystemRoleGates& cache) {
  const auto& r = cache.roles();
  auto manager = [&](const char* slot) { return cache.read(slot, r.manager); };
  auto developer = [&](const char* slot) { return cache.read(slot, r.developer); };
  auto deleteRole = [&](const char* slot) { return cache.read(slot, r.deleteFile); };

  const bool onFolders = f.focus == FileSystemFocusMode::folders;
  const auto& selection = onFolders ? f.selectedFolders : f.selectedFiles;
  const bool notLocked = !f.lockedByApproval;
  const bool anyFolder = !f.selectedFolders.empty();
  const bool anyFile = !f.selectedFiles.empty();
  const bool running = f.talkingBack;

  FileSystemGates g;
  // With folders in focus, a lock sets this for exactly one selected folder that doesn't start the
  // lock itself; with two folders selected it stays false. With files in focus the lock alone
  // decides.
  g.lockedByApprovalAndNotTheOriginator =
      onFolders ? (f.lockedByApproval && f.selectedFolders.size() == 1 && !f.selectedFolderIsApprovalRoot)
                : f.lockedByApproval;
  g.edit = !f.readOnly && !g.lockedByApprovalAndNotTheOriginator && !selection.empty();
  // With files in focus, adding needs a current folder with a positive id; with folders in focus
  // no folder has to be selected.
  g.add = !f.readOnly && notLocked && (onFolders || (f.currentFolderId && *f.currentFolderId > 0));
  g.duplicate = !f.readOnly && selection.size() == 1 && notLocked;

  // The role is read first in each condition, so its slot is filled at the first computation even
  // when the facts already rule the command out.
  g.copyTo = developer("copyTo") && notLocked && !onFolders && anyFile;
  g.moveTo = developer("moveTo") && notLocked && !onFolders && anyFile;
  g.moveCopy = g.copyTo || g.moveTo;

  g.upload = !f.readOnly && notLocked && anyFolder;
  // The root user passes whatever the lock, the selection or a running job says.
  g.download = f.rootUser || (!running && notLocked && !selection.empty());
  g.uploadDownload = g.upload || g.download;

  g.dnaHistoryExport = manager("dnaHistoryExport") && anyFolder && anyFile && f.dnaFolder;
  g.spreadsheetImport = manager("spreadsheetImport") && notLocked && onFolders && anyFolder;
  g.spreadsheetExport = manager("spreadsheetExport") && anyFolder;
  g.jsonImport = developer("jsonImport") && notLocked && anyFolder;
  g.jsonFilesExport = developer("jsonFilesExport") && (anyFile || anyFolder);
  g.jsonFoldersExport = developer("jsonFoldersExport");
  g.jsonExport = developer("jsonExport") && (g.jsonFilesExport || g.jsonFoldersExport);
  g.importExport = g.dnaHistoryExport || g.spreadsheetImport || g.spreadsheetExport || g.jsonImport || g.jsonExport;

  const bool firstFolderIsRecord = anyFolder && f.selectedFolders.front() > 0;
  g.deleteFolderRecursive =
      cache.read("deleteFolderRecursive", r.deleteFolderRecursive) && !running && onFolders && firstFolderIsRecord;
  // The recursive gate doesn't look at the lock, so inside a lock deleteFolder can still be true
  // through it.
  g.deleteFolder = (deleteRole("deleteFolder") && !running && notLocked && onFolders && anyFolder) ||
                   g.deleteFolderRecursive;
  // This gate and the next exclude each other by count: one selected file opens deleteFile, three
  // open deleteFiles.
  g.deleteFile = deleteRole("deleteFile") && !running && notLocked && !onFolders && f.selectedFiles.size() == 1;
  g.deleteFiles = deleteRole("deleteFiles") && !running && notLocked && !onFolders && f.selectedFiles.size() > 1;
  g.deleteAny = g.deleteFolder || g.deleteFolderRecursive || g.deleteFile || g.deleteFiles;

  g.metadata = manager("metadata") && notLocked && !selection.empty();
  g.users = manager("users") && notLocked && !selection.empty();
  g.userGroups = manager("userGroups") && notLocked && !selection.empty();
  g.formulasTouchUp = manager("formulasTouchUp") && notLocked && !onFolders && anyFile;
  // The user's part is kept as any role gate's; the shop folder is the
  // current one's root, known only once a folder is shown, and read anew.
  g.shopDuplicatesReport = manager("shopDuplicatesReport") && f.inShop;
  g.management = g.metadata || g.userGroups || g.formulasTouchUp || g.shopDuplicatesReport;

  g.formatPdfTemplates = manager("formatPdfTemplates") && notLocked && anyFile;
  g.replaceTemplate = manager("replaceTemplate") && notLocked && !selection.empty();
  // Needs both template gates, and gives way as soon as the DNA history export is offered.
  g.pdfTemplates = !f.readOnly && !g.dnaHistoryExport && g.formatPdfTemplates && g.replaceTemplate;

  g.menuIconEnabled = developer("menuIcon") || g.deleteAny || g.importExport || g.management || g.copyTo || g.moveTo ||
                      g.pdfTemplates;
  return g;
}

}  // namespace tavrix
