#pragma once

// The spreadsheet import and the JSON import without a screen. Both upload
// files to the service's volatile storage, then ask the service to import
// them one file at a time, giving it a talkback address of their own; the
// service's talkbacks on that address carry the counts so far and, at the
// end of each file, its result, which starts the next file. At the end of a
// run the template files among the reported records have their PDFs rebuilt
// (on the service when a generator runs there, else in the formatter
// dialog).
//
// The spreadsheet import (a modal slide-out over the file system or the
// users application) has an import definition and two options, writes a
// block per result into its log, passes the talkbacks' messages to the
// opening application's status line (30 ms after a burst) and closes itself
// when the rebuild step found template files. The JSON import (a tab) keeps
// its uploads after a run, so that Import sends them again, and its log is
// the results' messages joined.
//
//   ZQSpreadsheetImportRun run(services, {.targetId = 12, .applicationId = "fs"});
//   run.start(); run.browseStart(); run.upload(response); run.browseReady(); run.import();

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "core/services/upload_service.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/stream_subscription.h"
#include "engine/async/timer.h"

namespace tavrix {

class AnyServiceMessageEvent;
class Client;
class EventBus;
class FilesStore;
class TavrixText;
class ZQConfigurationModel;
class ZQUserInfoModel;

namespace Spreadsheet {
// "xlsx", "xlsm", "ods", "csv", "tsv".
std::vector<std::string> getSupportedFileExtensions();
}  // namespace Spreadsheet

// The counts of the latest talkback of one address.
struct ZQImportCounts {
  std::string talkbackAddress;
  std::int64_t invalid = 0, created = 0, saved = 0, failed = 0, unhandled = 0;
};

// The latest talkback of one address of one kind of import; notifies on
// every new one of its address.
class ZQImportStatusModel : public ZQChangeNotifier {
 public:
  enum class Kind { spreadsheet, json };
  ZQImportStatusModel(EventBus& bus, std::string talkbackAddress, Kind kind);
  ~ZQImportStatusModel() override;
  // Five zeros and an empty address before the first talkback.
  const ZQImportCounts& get() const { return counts_; }
  void dispose() override;

 private:
  Kind kind_;
  std::string address_;
  ZQImportCounts counts_;
  const void* last_ = nullptr;
  engine::async::StreamSubscription subscription_;
  engine::async::LifetimeGuard guard_;  // last
};

// When the status table is drawn again: once its model has been quiet for
// 10 ms, so that a burst of talkbacks makes one redraw, not one each.
class ZQImportStatusRedraws {
 public:
  static constexpr int kRebuildDebounce = 10;
  ZQImportStatusRedraws(std::shared_ptr<ZQImportStatusModel> model, std::function<void()> redraw);
  ~ZQImportStatusRedraws();
  ZQImportStatusRedraws(const ZQImportStatusRedraws&) = delete;
  ZQImportStatusRedraws& operator=(const ZQImportStatusRedraws&) = delete;
  void dispose();

 private:
  std::shared_ptr<ZQImportStatusModel> model_;
  std::function<void()> redraw_;
  std::uint64_t listener_ = 0;
  engine::async::ScopedTimer timer_;
  engine::async::LifetimeGuard guard_;  // last
};

class ZQSpreadsheetImportStatusModel final : public ZQImportStatusModel {
 public:
  ZQSpreadsheetImportStatusModel(EventBus& bus, std::string address)
      : ZQImportStatusModel(bus, std::move(address), Kind::spreadsheet) {}
};

class ZQJsonImporterStatusModel final : public ZQImportStatusModel {
 public:
  ZQJsonImporterStatusModel(EventBus& bus, std::string address)
      : ZQImportStatusModel(bus, std::move(address), Kind::json) {}
};

struct ZQImportServices {
  std::shared_ptr<Client> client;
  std::shared_ptr<EventBus> bus;
  std::shared_ptr<ZQUserInfoModel> user;
  std::shared_ptr<FilesStore> files;
  std::shared_ptr<ZQConfigurationModel> configuration;
  // The locale the service imports in ("en_US", "nl_NL").
  std::function<std::string()> locale;
  std::function<std::string()> newUuid;
  // The snack bar of the rebuild on the service.
  std::function<void(const std::string&)> snackBar;
  // The formatter dialog over the template files; completes when it closed.
  std::function<engine::async::Future<void>(const std::vector<std::int64_t>&)> formatter;
};

class ZQImportRunBase : public engine::view::ChangeNotifier {
 public:
  ~ZQImportRunBase() override;

  const std::string& talkbackAddress() const { return talkbackAddress_; }
  std::int64_t maximumContentLength() const { return maximumContentLength_; }
  bool processing() const { return processing_; }
  const std::vector<std::int64_t>& recordIds() const { return recordIds_; }
  const std::string& log() const { return log_; }

  // Asks the largest upload of the volatile storage.
  void start();
  // An upload's response: listed when it has a storage description; a
  // refusal for its size is reported.
  void upload(const UploadResponse& response, const TavrixText& texts);
  void dispose() override;

 protected:
  explicit ZQImportRunBase(ZQImportServices services);
  virtual void talkback(const AnyServiceMessageEvent& event) = 0;
  virtual std::vector<UploadResponse>& uploads() = 0;
  // Adds the result's ids that are new, in order.
  void addIds(const std::vector<std::int64_t>& ids);
  // The template files among the record ids (of the files store), their
  // PDFs rebuilt; completes with whether there were any.
  engine::async::Future<bool> rebuildPdfs(const std::string& callerId, const TavrixText& texts);
  void failed(std::exception_ptr failure);
  void setProcessing(bool processing);

  ZQImportServices services_;
  std::string talkbackAddress_;
  std::int64_t maximumContentLength_ = 0;
  std::vector<std::int64_t> recordIds_;
  std::string log_;
  bool processing_ = false;
  bool disposed_ = false;

 private:
  engine::async::StreamSubscription subscription_;

 protected:
  engine::async::LifetimeGuard guard_;  // last
};

class ZQSpreadsheetImportRun final : public ZQImportRunBase {
 public:
  static constexpr int kStatusDebounce = 30;
  static constexpr const char* kStatusName = "spreadsheet-import-changes";
  struct Parameters {
    std::int64_t targetId = 0;
    // The opening application, whose status line shows the progress.
    std::string applicationId;
  };
  ZQSpreadsheetImportRun(ZQImportServices services, Parameters parameters, std::string componentId,
                         std::string parentId);
  ~ZQSpreadsheetImportRun() override;

  const Parameters& parameters() const { return parameters_; }
  std::int64_t importDefinitionId() const { return importDefinitionId_; }
  bool dryRun() const { return dryRun_; }
  bool rebuildThumbnails() const { return rebuildThumbnails_; }
  const std::vector<UploadResponse>& files() const { return files_; }
  bool canBrowse() const { return !processing_ && importDefinitionId_ > 0; }
  bool canImport() const { return !processing_ && !files_.empty() && importDefinitionId_ > 0; }
  bool canClose() const { return !processing_; }

  void selectDefinition(std::int64_t id);
  void setDryRun(bool value);
  void setRebuildThumbnails(bool value);
  void browseStart();
  void browseEnd();
  void import(const TavrixText& texts);
  void close();
  // Clears the status line, stops listening and gives the target folder's lock back.
  void dispose() override;

 protected:
  void talkback(const AnyServiceMessageEvent& event) override;
  std::vector<UploadResponse>& uploads() override { return files_; }

 private:
  void processNextFile();
  engine::async::Future<void> finishRun();

  Parameters parameters_;
  std::string componentId_, parentId_;
  std::int64_t importDefinitionId_ = 0;
  bool dryRun_ = true;
  bool rebuildThumbnails_ = true;
  std::vector<UploadResponse> files_;
  const TavrixText* texts_ = nullptr;
  engine::async::ScopedTimer statusTimer_;
  engine::async::ScopedTimer nextTimer_;
};

class ZQJsonImportRun final : public ZQImportRunBase {
 public:
  ZQJsonImportRun(ZQImportServices services, std::int64_t targetId, std::string componentId);

  std::int64_t targetId() const { return targetId_; }
  void setTargetId(std::int64_t id) { targetId_ = id; }
  bool browsing() const { return browsing_; }
  const std::vector<UploadResponse>& files() const { return fileInfo_; }
  bool canBrowse() const { return !processing_ && !browsing_; }
  bool canImport() const { return !processing_ && !browsing_ && !fileInfo_.empty(); }

  void browseStart();
  void browseEnd();
  engine::async::Future<void> import(const TavrixText& texts);

 protected:
  void talkback(const AnyServiceMessageEvent& event) override;
  std::vector<UploadResponse>& uploads() override { return fileInfo_; }

 private:
  engine::async::Future<void> importFile(UploadResponse file);
  engine::async::Future<void> finishRun();

  std::int64_t targetId_ = 0;
  std::string componentId_;
  std::vector<UploadResponse> fileInfo_;
  std::vector<UploadResponse> importInfo_;
  bool browsing_ = false;
  const TavrixText* texts_ = nullptr;
};

}  // namespace tavrix
