/*
 * Declares the commands behind the drawer as stateless classes that differ only in their run
 * method. A caller gets one as a FileSystemCommandBase from the lookup function and calls run with
 * a context by value, which brings the selection and services for that single run. The future that
 * run returns ends with the command's own work, which for some commands is just the launch of
 * another application. Because the classes have no fields, one const object can serve overlapping
 * runs.
 */
#pragma once

// The command classes of the file system application, one per file of this
// folder (edit_command.cpp holds FileSystemEditCommand, and so on); the
// state reaches them through fileSystemCommandFor.

#include <memory>
#include <string>

#include "applications/zq_file_system_app/commands/file_system_command.h"

namespace tavrix {

// A forward declaration is enough, since the header only names the type inside a shared_ptr.
class TavrixFolder;

class FileSystemEditCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
class FileSystemAddCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
class FileSystemDuplicateCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
// Serves both copyTo and moveTo.
class FileSystemCopyMoveCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
// Serves the metadata, users and userGroups entries.
class FileSystemConnectorCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
class FileSystemDeleteFileCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
class FileSystemDeleteFilesCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
class FileSystemDeleteFolderCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
class FileSystemDeleteFolderRecursiveCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
class FileSystemUploadCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
class FileSystemDownloadCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
// Takes no lock, as it only reads records and saves a text.
class FileSystemJsonExportCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
// Only launches another application, without a lock, and does nothing when no folder is selected.
class FileSystemJsonImportCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
class FileSystemDnaHistoryExportCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
// Ends silently when the current folder is not in the store or there is no dialogs service. The
// region filter replaces the unfiltered ids only if the folder is a DNA folder, the region is
// fixed and a filter is installed; the filtered or selected ids stay as they are.
class FileSystemSpreadsheetExportCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
// Locks in the mode first and takes the target id from the lock, not from the selection, so the
// slide-out works on the record that was locked.
class FileSystemSpreadsheetImportCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
class FileSystemShopDuplicatesReportCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
// Works in two passes, one that counts and reports before the question and one that writes after
// it.
class FileSystemFormulasTouchUpCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
class FileSystemPdfTemplatesFormatCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};
// Locks in the mode all and builds the payload from the lock's class name and ids. The context is
// copied into the act callback, which therefore does not depend on the frame of run.
class FileSystemLettrixTemplateReplaceCommand final : public FileSystemCommandBase {
 public:
  engine::async::Future<void> run(FileSystemCommandContext context) const override;
};

// The name a folder is asked about by: the shop's description for a folder
// named by a DNA link ("#dna:2001;"), else its name.
engine::async::Future<std::string> folderDisplayName(FileSystemCommandContext context,
                                                     std::shared_ptr<TavrixFolder> folder);

}  // namespace tavrix
