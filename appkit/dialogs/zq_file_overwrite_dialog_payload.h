#pragma once

// The question of the file overwrite dialog and its decision: the file to be
// placed, the folder it comes from and the target folder, and what to do
// about the name clash (skip, overwrite, rename under targetName, cancel the
// operation), optionally for every further clash of the operation. A plain
// value; it is never sent to the service.
//
//   ZQFileOverwriteDialogPayload kept;                       // all decisions false
//   auto question = kept.copyWith(file, sourceFolderId, targetFolderId);

#include <cstdint>
#include <memory>
#include <string>

namespace tavrix {

class TavrixFile;

struct ZQFileOverwriteDialogPayload {
  bool all = false;
  bool rename = false;
  bool overwrite = false;
  bool skip = false;
  bool cancel = false;
  std::int64_t sourceFolderId = 0;
  // Its name is the dialog's starting text; its customer id is used for
  // the suggestion.
  std::shared_ptr<TavrixFile> sourceFile{};
  // The target folder.
  std::int64_t parentId = 0;
  // The name in the dialog's input when it closed.
  std::string targetName{};

  // These three replaced; the decisions and targetName kept.
  ZQFileOverwriteDialogPayload copyWith(std::shared_ptr<TavrixFile> sourceFile, std::int64_t sourceFolderId,
                                        std::int64_t parentId) const;
  // Every field copied, the source file as a record of its own.
  ZQFileOverwriteDialogPayload clone() const;
  // "ZQFileOverwriteDialogPayload(all=false, rename=true, overwrite=false, skip=false, cancel=false,
  // targetName=a (1).pdf)"
  std::string toString() const;
};

}  // namespace tavrix
