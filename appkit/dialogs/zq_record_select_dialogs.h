#pragma once

// The pickers of files and folders that the metadata editors and the
// template editor open and await: a file among the folders, a folder, and
// one or several files of a fixed folder. They are modal over a barrier
// that a click does not close; Apply answers the choice, Cancel what the
// picker was opened with. They register themselves with the metadata
// engine's dialogs when the library is loaded.

#include <cstdint>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/view.h"
#include "metadata/zq_metadata_dialogs.h"

namespace tavrix {

class ZQFileSelectDialog {
 public:
  static engine::async::Future<std::int64_t> show(engine::view::BuildContext& context, const ZQFileSelectDialogParams& p);
};

class ZQFolderSelectDialog {
 public:
  static engine::async::Future<std::int64_t> show(engine::view::BuildContext& context, const ZQFolderSelectDialogParams& p);
};

class ZQFixedFolderFileSelectDialog {
 public:
  static engine::async::Future<std::int64_t> show(engine::view::BuildContext& context,
                                                  const ZQFixedFolderSelectDialogParams& p);
};

class ZQFixedFolderFilesSelectDialog {
 public:
  static engine::async::Future<std::vector<std::int64_t>> show(engine::view::BuildContext& context,
                                                               const ZQFixedFolderSelectDialogParams& p);
};

}  // namespace tavrix
