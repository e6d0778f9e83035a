#pragma once

// The work of the upload dialog, without a screen: it reads the maximum
// size per file and the target folder when the dialog opens, and keeps the
// model up to date as the drop zone or the browse button report each step
// of a run. Every file ends in one log line (uploaded, skipped, too large
// or rejected); a run ends with "Ready", or "Upload cancelled" when the user
// stopped it, and a cancel takes effect before the next file.
//
//   auto run = std::make_shared<ZQFileUploadDialogRun>(ZQFileUploadDialogRunParams{...});
//   run->start();                                 // the maximum and the target
//   ZQBrowseFileAndUploadButton::make({.callbacks = run->callbacks(), ...});
//
// The dialog view shows run->model() and forwards the buttons' clicks to the
// handlers below.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "appkit/dialogs/zq_file_upload_dialog_model.h"
#include "core/services/upload_service.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "ui/components/platform/zq_file_upload_components.h"

namespace tavrix {

class Client;
class EventBus;
class FoldersStore;
class ZQFontAvailabilityModel;
class ZQUserInfoModel;

struct ZQFileUploadDialogServices {
  std::shared_ptr<Client> client{};
  std::shared_ptr<EventBus> bus{};
  std::shared_ptr<FoldersStore> folders{};
  std::shared_ptr<ZQUserInfoModel> user{};
  // The fonts are loaded again when the dialog goes (none: not).
  std::shared_ptr<ZQFontAvailabilityModel> fonts{};
};

struct ZQFileUploadDialogRunParams {
  ZQFileUploadDialogServices services{};
  // 0 or less: nothing can be uploaded.
  std::int64_t targetFolderId = 0;
  // Awaited after each file's line has been logged.
  std::function<engine::async::Future<void>(const UploadResponse&)> onUpload{};
};

// How a log line looks.
enum class ZQUploadLineKind { uploaded, skipped, tooLarge, rejected };

struct ZQUploadLogLine {
  ZQUploadLineKind kind = ZQUploadLineKind::rejected;
  // "•", an en space and the text.
  std::string text;
};

class ZQFileUploadDialogRun {
 public:
  explicit ZQFileUploadDialogRun(ZQFileUploadDialogRunParams params);
  ~ZQFileUploadDialogRun();
  ZQFileUploadDialogRun(const ZQFileUploadDialogRun&) = delete;
  ZQFileUploadDialogRun& operator=(const ZQFileUploadDialogRun&) = delete;

  // Asks the service for the maximum size (10 MiB when it cannot tell) and
  // takes the target folder from the folders store's cache.
  engine::async::Future<void> start();
  // The catalogue of the messages and lines (kept for the run's life); the
  // view sets it as it builds.
  void setTexts(const TavrixText& texts) { texts_ = &texts; }
  const TavrixText& texts() const { return *texts_; }

  const std::shared_ptr<ZQFileUploadDialogModel>& model() const { return model_; }
  std::int64_t targetFolderId() const { return params_.targetFolderId; }

  // The callbacks the upload components report through, bound to this run.
  ZQFileUploadCallbacks callbacks();
  // Called after a line was added, for the view to scroll to it.
  void setOnLogged(std::function<void()> onLogged) { onLogged_ = std::move(onLogged); }

  // The handlers, in the order of a run.
  void ON_BrowseStart();
  void ON_BrowseCancel();
  void ON_Filename(const std::string& name);
  void ON_Progress(int current, int total);
  void ON_FileProgress(int percent);
  engine::async::Future<void> ON_Upload(const std::optional<UploadResponse>& response);
  void ON_BrowseReady();
  void ON_CancelClick();
  void ON_SkipExistingClick();

  // What the view shows.
  bool uploadingOffered() const { return params_.targetFolderId > 0; }
  bool dropZoneHidden() const { return model_->isProcessing() || !uploadingOffered(); }
  bool browseDisabled() const { return model_->isProcessing() || !uploadingOffered(); }
  // "2 / 5"
  std::string progressText() const;
  // Of the bar: 0 while the total is 0.
  double progressFraction() const;
  // "Maximum upload size is 10.5 MB per file"
  std::string sizeText() const;
  // "File" for exactly one line, else "Files".
  std::string loggingLabel() const;
  ZQUploadLogLine line(const UploadResponse& response) const;
  static ZQUploadLogLine line(const UploadResponse& response, std::int64_t maximum, const TavrixText& texts);

  // Ends the run's work: nothing bound to it runs again, the model is
  // disposed and the fonts are loaded again (the future of that load).
  engine::async::Future<void> dispose();

 private:
  ZQFileUploadDialogRunParams params_;
  std::shared_ptr<ZQFileUploadDialogModel> model_ = std::make_shared<ZQFileUploadDialogModel>();
  std::function<void()> onLogged_;
  const TavrixText* texts_ = &TavrixText::in(TextLanguage::en);
  bool disposed_ = false;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
