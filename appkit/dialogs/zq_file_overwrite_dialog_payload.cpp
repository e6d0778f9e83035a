#include "appkit/dialogs/zq_file_overwrite_dialog_payload.h"

#include "protocol/records/tavrix_file.h"

namespace tavrix {

namespace {

const char* flag(bool value) { return value ? "true" : "false"; }

}  // namespace

ZQFileOverwriteDialogPayload ZQFileOverwriteDialogPayload::copyWith(std::shared_ptr<TavrixFile> file,
                                                                    std::int64_t sourceFolder,
                                                                    std::int64_t parent) const {
  ZQFileOverwriteDialogPayload copy = *this;
  copy.sourceFile = std::move(file);
  copy.sourceFolderId = sourceFolder;
  copy.parentId = parent;
  return copy;
}

ZQFileOverwriteDialogPayload ZQFileOverwriteDialogPayload::clone() const {
  ZQFileOverwriteDialogPayload copy = *this;
  if (sourceFile) copy.sourceFile = sourceFile->clone();
  return copy;
}

std::string ZQFileOverwriteDialogPayload::toString() const {
  return std::string("ZQFileOverwriteDialogPayload(all=") + flag(all) + ", rename=" + flag(rename) +
         ", overwrite=" + flag(overwrite) + ", skip=" + flag(skip) + ", cancel=" + flag(cancel) +
         ", targetName=" + targetName + ")";
}

}  // namespace tavrix
