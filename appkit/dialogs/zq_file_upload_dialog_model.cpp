#include "appkit/dialogs/zq_file_upload_dialog_model.h"

#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

namespace {

// Stores the value and notifies when it changed.
template <class T>
void change(ZQFileUploadDialogModel& model, T& field, T value) {
  if (field == value) return;
  field = std::move(value);
  model.notifyListeners();
}

}  // namespace

ZQFileUploadDialogModel::ZQFileUploadDialogModel()
    : target_(IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder)) {}

void ZQFileUploadDialogModel::setFileInfo(std::vector<UploadResponse> fileInfo) {
  // A new list each time: the log is rebuilt whenever it is set.
  fileInfo_ = std::move(fileInfo);
  notifyListeners();
}

void ZQFileUploadDialogModel::setTarget(std::shared_ptr<TavrixFolder> target) { change(*this, target_, std::move(target)); }
void ZQFileUploadDialogModel::setCancel(bool cancel) { change(*this, cancel_, cancel); }
void ZQFileUploadDialogModel::setIsProcessing(bool processing) { change(*this, isProcessing_, processing); }
void ZQFileUploadDialogModel::setCurrent(int current) { change(*this, current_, current); }
void ZQFileUploadDialogModel::setMaximumContentLength(std::int64_t bytes) { change(*this, maximumContentLength_, bytes); }
void ZQFileUploadDialogModel::setSkipExisting(bool skip) { change(*this, skipExisting_, skip); }

}  // namespace tavrix
