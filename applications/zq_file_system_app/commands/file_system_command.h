#pragma once

// The commands of the file system application: one class per drawer, action
// button or row command, each in its own file beside this one. A command
// sees what its context gives: the selection and the list around it (taken
// when the command starts), the services, the launches, the talkbacks and
// what every command's context holds (appkit/commands/zq_command.h: the
// runner with its locks, question and busy hooks and reports, the guard,
// the texts), never the application's state. The state maps each entry of
// FileSystemCommand to its class (fileSystemCommandFor) and runs it.
//
//   const FileSystemCommandBase& command = fileSystemCommandFor(FileSystemCommand::deleteFiles);
//   return command.run(context);   // context by value: it lives in the command's frame

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/commands/zq_command.h"
#include "applications/zq_file_system_app/zq_file_system_services.h"
#include "core/models/shared/app_helpers.h"
#include "engine/async/future.h"

namespace tavrix {

class FileSystemLaunches;
class FileSystemTalkbacks;
class TavrixFile;

// The drawer's commands.
enum class FileSystemCommand {
  none, edit, add, duplicate, copyTo, moveTo, upload, download, dnaHistoryExport, spreadsheetImport,
  spreadsheetExport, jsonImport, jsonExport, deleteFolder, deleteFolderRecursive, deleteFile, deleteFiles,
  metadata, users, userGroups, formulasTouchUp, shopDuplicatesReport, pdfTemplatesFormat, lettrixTemplateReplace
};

// The selection and the list around it as the command starts.
struct FileSystemSelection {
  FileSystemFocusMode focus = FileSystemFocusMode::folders;
  FileSystemIds folders;
  FileSystemIds files;
  std::optional<std::int64_t> currentFolderId;
  std::optional<std::int64_t> parentFolderId;
  bool dnaFolder = false;
  bool fixedRegio = false;
  std::vector<std::string> fields;
  FileSystemIds filteredFiles;
  FileSystemIds unfilteredFiles;
  // The names of the folder stack and of the current folder (for the
  // folder-dependent tags).
  std::vector<std::string> folderStack{};
  std::optional<std::string> currentFolderName{};
  // The region filter of the file list, when one is installed.
  std::function<std::vector<std::shared_ptr<TavrixFile>>(const std::vector<std::shared_ptr<TavrixFile>>&)>
      regionFilter{};

  bool onFolders() const { return focus == FileSystemFocusMode::folders; }
  // The selection of the focused pane and its record class.
  const FileSystemIds& ids() const { return onFolders() ? folders : files; }
  std::string className() const { return onFolders() ? "TavrixFolder" : "TavrixFile"; }
  // The option's tag for the folder stack (see folderDependentComponent).
  std::string folderDependent(const std::string& option) const;
};

// What the file system's commands see besides every command's context.
struct FileSystemCommandScope {
  FileSystemSelection selection;
  const ZQFileSystemAppServices& services;
  const FileSystemLaunches& launches;
  FileSystemTalkbacks& talkbacks;
  // What the request is for, where a command serves several entries.
  FileSystemCommand entry = FileSystemCommand::none;
};

struct FileSystemCommandContext : ZQCommandContext, FileSystemCommandScope {
  Client& client() const { return *services.client; }
  // The request the runner opens every locking command with.
  ZQCommandRequest request(ZQLockMode lock) const {
    return {.className = selection.className(), .ids = selection.ids(), .checkLocked = true, .lock = lock, .act = {}};
  }
};

using FileSystemCommandBase = ZQCommand<FileSystemCommandContext>;

// The handler's name of a drawer entry for the trace ("ON_EditClick").
const char* fileSystemCommandName(FileSystemCommand command);

// The class of a drawer entry; lives as long as the program.
const FileSystemCommandBase& fileSystemCommandFor(FileSystemCommand command);

// The commands that the rows run besides the drawer's.
engine::async::Future<void> runFileContentCommand(FileSystemCommandContext context, std::int64_t fileId,
                                                  std::string name, std::string viewerType);

}  // namespace tavrix
