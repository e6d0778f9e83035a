/*
 * Connects each drawer entry with its trace name and with the command object that runs it, and
 * works out the names and tags that depend on a folder. The two lookups are separate switches over
 * the same enum, so a new entry needs a case in both. Command objects are shared between calls,
 * and what differs from call to call arrives in the context given to run. The folder name lookup
 * may ask the service and therefore returns a future, while the other functions answer at once.
 */
#include "applications/zq_file_system_app/commands/file_system_commands.h"

#include "core/extensions/string_extension.h"
#include "applications/zq_file_system_app/zq_file_system_launches.h"
#include "engine/async/lifetime_guard.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

using engine::async::Future;

std::string FileSystemSelection::folderDependent(const std::string& option) const {
  return folderDependentComponent(option, folderStack, currentFolderName);
}

// The switch has no default label, so a compiler with switch warnings on can point out an entry
// that lacks a case. The result is a string literal and needs no freeing.
const char* fileSystemCommandName(FileSystemCommand command) {
  using C = FileSystemCommand;
  switch (command) {
    case C::none: return "none";
    case C::edit: return "ON_EditClick";
    case C::add: return "ON_AddClick";
    case C::duplicate: return "ON_DuplicateClick";
    case C::copyTo: return "ON_CopyToClick";
    case C::moveTo: return "ON_MoveToClick";
    case C::upload: return "ON_UploadClick";
    case C::download: return "ON_DownloadClick";
    case C::dnaHistoryExport: return "ON_DnaHistoryExportClick";
    case C::spreadsheetImport: return "ON_SpreadsheetImportClick";
    case C::spreadsheetExport: return "ON_SpreadsheetExportClick";
    case C::jsonImport: return "ON_JsonImportClick";
    case C::jsonExport: return "ON_JsonExportClick";
    case C::deleteFolder: return "ON_DeleteFolderClick";
    case C::deleteFolderRecursive: return "ON_DeleteFolderRecursiveClick";
    case C::deleteFile: return "ON_DeleteFileClick";
    case C::deleteFiles: return "ON_DeleteFilesClick";
    case C::metadata: return "ON_MetadataClick";
    case C::users: return "ON_UsersClick";
    case C::userGroups: return "ON_UserGroupsClick";
    case C::formulasTouchUp: return "ON_FormulasTouchUpClick";
    case C::shopDuplicatesReport: return "ON_ShopDuplicatesReportClick";
    case C::pdfTemplatesFormat: return "ON_PdfTemplatesFormatClick";
    case C::lettrixTemplateReplace: return "ON_LettrixTemplateReplaceClick";
  }
  // Reached only by a value outside the enumerators, such as one cast from a number.
  return "none";
}

// The objects are function-local statics: they are built on the first call, once even if threads
// race for it, and the returned reference stays valid after the call. Each caller gets the same
// const object, so a command must not keep anything about one run in itself.
const FileSystemCommandBase& fileSystemCommandFor(FileSystemCommand command) {
  using C = FileSystemCommand;
  static const FileSystemEditCommand edit;
  static const FileSystemAddCommand add;
  static const FileSystemDuplicateCommand duplicate;
  static const FileSystemCopyMoveCommand copyMove;
  static const FileSystemConnectorCommand connector;
  static const FileSystemDeleteFileCommand deleteFile;
  static const FileSystemDeleteFilesCommand deleteFiles;
  static const FileSystemDeleteFolderCommand deleteFolder;
  static const FileSystemDeleteFolderRecursiveCommand deleteFolderRecursive;
  static const FileSystemUploadCommand upload;
  static const FileSystemDownloadCommand download;
  static const FileSystemJsonExportCommand jsonExport;
  static const FileSystemJsonImportCommand jsonImport;
  static const FileSystemDnaHistoryExportCommand dnaHistoryExport;
  static const FileSystemSpreadsheetExportCommand spreadsheetExport;
  static const FileSystemSpreadsheetImportCommand spreadsheetImport;
  static const FileSystemShopDuplicatesReportCommand shopDuplicatesReport;
  static const FileSystemFormulasTouchUpCommand formulasTouchUp;
  static const FileSystemPdfTemplatesFormatCommand pdfTemplatesFormat;
  static const FileSystemLettrixTemplateReplaceCommand lettrixTemplateReplace;
  switch (command) {
    // A reference cannot be empty, so none gets the edit command too; a caller that wants nothing
    // to run has to test for none itself.
    case C::none:
    case C::edit: return edit;
    case C::add: return add;
    case C::duplicate: return duplicate;
    // Both entries get the same object, so the object alone does not tell copy from move; the
    // entry field of the context's scope is there for that.
    case C::copyTo:
    case C::moveTo: return copyMove;
    case C::upload: return upload;
    case C::download: return download;
    case C::dnaHistoryExport: return dnaHistoryExport;
    case C::spreadsheetImport: return spreadsheetImport;
    case C::spreadsheetExport: return spreadsheetExport;
    case C::jsonImport: return jsonImport;
    case C::jsonExport: return jsonExport;
    case C::deleteFolder: return deleteFolder;
    case C::deleteFolderRecursive: return deleteFolderRecursive;
    case C::deleteFile: return deleteFile;
    case C::deleteFiles: return deleteFiles;
    // Three entries share the connector object, again told apart only by what the context says.
    case C::metadata:
    case C::users:
    case C::userGroups: return connector;
    case C::formulasTouchUp: return formulasTouchUp;
    case C::shopDuplicatesReport: return shopDuplicatesReport;
    case C::pdfTemplatesFormat: return pdfTemplatesFormat;
    case C::lettrixTemplateReplace: return lettrixTemplateReplace;
  }
  return edit;
}

// folder must not be null, as it is read at once. It is held by value in the coroutine frame,
// which keeps the name reference below valid while the service is asked.
Future<std::string> folderDisplayName(FileSystemCommandContext c, std::shared_ptr<TavrixFolder> folder) {
  const std::string& name = folder->name;
  // rfind with position 0 looks only at the start of the name, so it is a prefix test. It also
  // guards back(), which must not be called on an empty string.
  if (name.rfind("#dna:", 0) == 0 && name.back() == ';') {
    // Cuts out what stands between the 5 characters of "#dna:" and the closing ";". "#dna:2001;"
    // has 10 characters, so 10 - 6 = 4 are taken from position 5: "2001". The shortest name that
    // gets here is "#dna:;" with 6, so the subtraction cannot wrap around.
    if (auto id = parseIntStrict(std::string_view(name).substr(5, name.size() - 6))) {
      auto asking = c.client().tavrixDnaUtilities.getDnaLinkDescription(c.customerId(), *id);
      const std::string description = co_await c.guard.bind(asking);
      if (!description.empty()) co_return description;
    }
  }
  // The plain name also answers for a link whose number does not parse or whose description is
  // empty.
  co_return name;
}

}  // namespace tavrix
