#pragma once

// The dialogs of other parts of the system that the metadata components
// open: the file system application's pickers of files and folders (of any
// folder, or of the files of one fixed folder) and the common yes/no
// question. Their owners register them when the library is loaded; until
// then stand-ins serve, which ask for the record id as a number. Tests
// register dialogs that answer at once.
//
//   ZQMetadataDialogs::setFolderSelect([](BuildContext& c, const ZQFolderSelectDialogParams& p) {
//     return ZQFolderSelectDialog::show(c, p);
//   });
//   auto choosing = ZQMetadataDialogs::folderSelect()(context(), {.folderId = 12});
//   auto answer = co_await guard().bind(choosing);   // named first, then awaited
//
// Each picker answers the chosen id(s) on Apply and what it was opened with
// on Cancel; the question answers "yes" or "no".

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

class FilesStore;
class FoldersStore;
class IDatabaseObject;

// A file among the folders: the preselected file (a record id opens its
// folder with it selected), else the folder to open first. The stores are
// those of another customer when given, else the session's.
struct ZQFileSelectDialogParams {
  std::int64_t fileId = -1;
  std::int64_t startFolderId = -1;
  std::shared_ptr<FoldersStore> folders{};
  std::shared_ptr<FilesStore> files{};
};

// A folder: opened at the folder's parent with the folder selected, or
// inside the folder (openInside), or at the top level without a folder.
struct ZQFolderSelectDialogParams {
  std::int64_t folderId = -1;
  bool openInside = false;
};

// The file records of one folder, listed with the fields given as columns
// and the records the filter keeps; one file, or several.
struct ZQFixedFolderSelectDialogParams {
  std::vector<std::int64_t> preselected{};
  std::int64_t fixedFolderId = 0;
  std::vector<std::string> columns{};
  bool option = false;
  std::function<bool(const IDatabaseObject&)> filter{};
};

// A question answered "yes" or "no".
struct ZQYesNoDialogParams {
  std::function<std::string()> title{};
  std::function<std::string()> text{};
  double width = 640;
  std::optional<material::ZQIcons> icon{};
  std::optional<engine::view::Color> iconColor{};
};

class ZQMetadataDialogs {
 public:
  template <class Params, class Answer>
  using Dialog = std::function<engine::async::Future<Answer>(engine::view::BuildContext&, const Params&)>;
  using FileSelect = Dialog<ZQFileSelectDialogParams, std::int64_t>;
  using FolderSelect = Dialog<ZQFolderSelectDialogParams, std::int64_t>;
  using FixedFolderFileSelect = Dialog<ZQFixedFolderSelectDialogParams, std::int64_t>;
  using FixedFolderFilesSelect = Dialog<ZQFixedFolderSelectDialogParams, std::vector<std::int64_t>>;
  using YesNo = Dialog<ZQYesNoDialogParams, std::string>;

  static void setFileSelect(FileSelect dialog);
  static void setFolderSelect(FolderSelect dialog);
  static void setFixedFolderFileSelect(FixedFolderFileSelect dialog);
  static void setFixedFolderFilesSelect(FixedFolderFilesSelect dialog);
  static void setYesNo(YesNo dialog);
  // The registered dialogs, else the stand-ins.
  static const FileSelect& fileSelect();
  static const FolderSelect& folderSelect();
  static const FixedFolderFileSelect& fixedFolderFileSelect();
  static const FixedFolderFilesSelect& fixedFolderFilesSelect();
  static const YesNo& yesNo();
  // Puts the stand-ins back.
  static void reset();
};

}  // namespace tavrix
