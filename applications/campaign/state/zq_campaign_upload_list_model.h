#pragma once

// The work of the campaign's spreadsheet upload dialogs, without a screen:
// the campaign list, the variable-data list and the production list. The
// user uploads spreadsheets into the week's "data" folder; Import hands
// them to the service's spreadsheet processor one file at a time, with the
// import definition of the dialog's kind. The processor's talkbacks on this
// dialog's own address report progress and, last, the file's result, which
// is written to the log as one block ending in a line of 80 "-"; the next
// file follows on a later turn of the loop. When every file is done, the
// imported templates are rendered again: the PDF blocks templates by the
// service, the Lettrix templates by the service's generator when it runs,
// else locally (after which the dialog closes).
//
// An import that cannot start, a file whose upload failed, and a file whose
// result does not arrive within `silence` of its last talkback are written
// to the log as error lines; the run then goes on with the next file, and
// processing ends, so that Close is available again.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "core/services/upload_service.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/stream_subscription.h"
#include "engine/async/timer.h"

namespace tavrix {

class Client;
class EventBus;
class FilesStore;
class TavrixSpreadsheetImportTalkback;
class ZQCustomerConfiguration;

enum class ZQCampaignUploadListKind { list, variable, production };

struct ZQCampaignUploadListServices {
  Client* client = nullptr;
  EventBus* bus = nullptr;
  std::shared_ptr<FilesStore> files{};
  std::shared_ptr<const ZQCustomerConfiguration> configuration{};
  std::int64_t customerId = 0;
  std::function<std::string()> locale{};
  std::function<std::string()> newUuid{};
  // The configuration model's word on the template generator.
  std::function<bool()> templateGeneratorAvailable{};
  // Renders the Lettrix templates locally (the formatter dialog), awaited.
  std::function<engine::async::Future<void>(std::vector<std::int64_t> ids)> formatLocally{};
  // Shows the snack bar of the server's rebuild.
  std::function<void(const std::string& text)> snackbar{};
  // The dialog closes (after the local rendering).
  std::function<void()> close{};
};

class ZQCampaignUploadListModel final : public ZQChangeNotifier {
 public:
  static constexpr std::chrono::milliseconds kSilence{120000};
  static constexpr std::chrono::milliseconds kStatusDebounce{30};

  ZQCampaignUploadListModel(ZQCampaignUploadListKind kind, ZQCampaignUploadListServices services, std::int64_t targetId,
                            std::chrono::milliseconds silence = kSilence);
  ~ZQCampaignUploadListModel() override;

  // The maximum upload size and the import definition (not awaited), and
  // the talkbacks.
  void start();

  ZQCampaignUploadListKind kind() const { return kind_; }
  std::int64_t targetId() const { return targetId_; }
  std::int64_t importDefinitionId() const { return importDefinitionId_; }
  std::int64_t maximumContentLength() const { return maximumContentLength_; }
  const std::vector<UploadResponse>& files() const { return files_; }
  // The names listed under "File": every upload of the last browse.
  const std::vector<std::string>& fileNames() const { return names_; }
  const std::vector<std::int64_t>& recordIds() const { return recordIds_; }
  const std::string& log() const { return log_; }
  bool processing() const { return processing_; }
  bool browsing() const { return browsing_; }
  bool didSomething() const { return didSomething_; }
  const std::string& talkbackAddress() const { return talkbackAddress_; }
  const std::string& applicationId() const { return applicationId_; }
  // The last talkback of the running import (none before it).
  const std::shared_ptr<const TavrixSpreadsheetImportTalkback>& lastTalkback() const { return last_; }
  // The last error line ("" when none).
  const std::string& error() const { return error_; }

  bool canBrowse() const { return !processing_ && importDefinitionId_ > 0; }
  bool canImport() const { return !processing_ && !files_.empty() && importDefinitionId_ > 0; }
  bool canClose() const { return !processing_; }
  // What the dialog closes with.
  bool result() const;

  // The upload button's steps.
  void browseStart();
  engine::async::Future<void> upload(const UploadResponse& response);
  void browseEnd();
  // Import: the first file, then each next after the result of the one before.
  engine::async::Future<void> import(const TavrixText& texts);

  void EB_Talkback(const std::shared_ptr<const TavrixSpreadsheetImportTalkback>& talkback);
  void dispose() override;

  // The log block of one result, in the language of texts.
  static std::string resultBlock(const TavrixSpreadsheetImportTalkback& talkback, const TavrixText& texts);
  // The import definition's name for the kind ("" when none is configured).
  static std::string definitionName(ZQCampaignUploadListKind kind, const ZQCustomerConfiguration& configuration);

 private:
  engine::async::Future<void> processNextFile();
  engine::async::Future<void> processRecords();
  void fail(const std::string& line);
  void waitForResult();

  ZQCampaignUploadListKind kind_;
  ZQCampaignUploadListServices services_;
  std::int64_t targetId_;
  std::chrono::milliseconds silence_;
  std::int64_t importDefinitionId_ = 0;
  std::int64_t maximumContentLength_ = 0;
  std::vector<UploadResponse> files_;
  std::vector<std::string> names_;
  std::vector<std::int64_t> recordIds_;
  std::string log_;
  std::string error_;
  std::string current_;
  bool processing_ = false;
  bool browsing_ = false;
  bool didSomething_ = false;
  std::string talkbackAddress_;
  std::string applicationId_;
  std::string pendingStatus_;
  const TavrixText* texts_ = &TavrixText::in(TextLanguage::en);
  std::shared_ptr<const TavrixSpreadsheetImportTalkback> last_;
  engine::async::StreamSubscription subscription_;
  engine::async::ScopedTimer silenceTimer_;
  engine::async::ScopedTimer statusTimer_;
  engine::async::ScopedTimer nextTimer_;
  engine::async::LifetimeGuard guard_;  // last
};

}  // namespace tavrix
