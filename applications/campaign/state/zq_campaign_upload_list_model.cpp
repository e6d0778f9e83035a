/*
 * Imports uploaded spreadsheets one after another and then has the PDF files of the imported
 * records rebuilt. The expected order is start, browseStart, upload for each file, browseEnd and
 * import. processNextFile sends one file and returns once the service accepts it; the result
 * talkback, or the silence timer if none comes, calls it again for the next. When the queue is
 * empty, processRecords works through the ids gathered from the results, and processing_ falls
 * only after that.
 */
#include "applications/campaign/state/zq_campaign_upload_list_model.h"

#include <algorithm>

#include "applications/campaign/texts/zq_campaign_uploads_texts.h"
#include "appkit/imports/zq_import_texts.h"
#include "core/mixins/zq_status_message_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/reactive/event_bus.h"
#include "core/translations/tavrix_text.h"
#include "core/values/value.h"
#include "engine/async/error_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_entity_locks_are_locked_result.h"
#include "protocol/messages/tavrix_spreadsheet_import_result.h"
#include "protocol/messages/tavrix_spreadsheet_import_talkback.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_import_definition.h"

namespace tavrix {

namespace ea = engine::async;
using ListKind = ZQCampaignUploadListKind;

namespace {

const engine::log::Logger& uploadListLog() { return engine::log::Logger::get("ZQCampaignUploadListDialog"); }

// An absent number is printed as "null", so the result block keeps the same rows whatever the
// service reports.
template <class T>
std::string importNumberOrNull(const std::optional<T>& value) {
  return value ? std::to_string(*value) : std::string("null");
}

// An absent list gives "null", an empty one gives no text; "a" and "b" are joined as "a\nb"
// without a final newline.
std::string importLinesOrNull(const std::optional<std::vector<std::string>>& lines) {
  if (!lines) return "null";
  std::string out;
  for (const auto& line : *lines) out += (out.empty() ? "" : "\n") + line;
  return out;
}

}  // namespace

ZQCampaignUploadListModel::ZQCampaignUploadListModel(ListKind kind, ZQCampaignUploadListServices services,
                                                     std::int64_t targetId, std::chrono::milliseconds silence)
    : kind_(kind), services_(std::move(services)), targetId_(targetId), silence_(silence) {
  // The two ids serve different ends: the first goes out with each import and picks out the
  // talkbacks meant for this model, the second accompanies the status messages.
  talkbackAddress_ = services_.newUuid ? services_.newUuid() : "";
  applicationId_ = services_.newUuid ? services_.newUuid() : "";
}

ZQCampaignUploadListModel::~ZQCampaignUploadListModel() { dispose(); }

void ZQCampaignUploadListModel::dispose() {
  // The destructor calls this again after an explicit dispose, so the second call must return
  // early.
  if (disposed()) return;
  subscription_.cancel();
  silenceTimer_.cancel();
  statusTimer_.cancel();
  nextTimer_.cancel();
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

// Only the plain list has a fixed definition name; the other two come from the customer's
// configuration.
std::string ZQCampaignUploadListModel::definitionName(ListKind kind, const ZQCustomerConfiguration& configuration) {
  switch (kind) {
    case ListKind::list: return "Campagne";
    case ListKind::variable: return configuration.importDefinitionCampaignVariable();
    case ListKind::production: return configuration.importDefinitionCampaignProduction();
  }
  return {};
}

// For the production list the result tells whether an import was started: import sets
// didSomething_ before the first file is handled, so it is true even if all files fail.
bool ZQCampaignUploadListModel::result() const { return kind_ == ListKind::production ? didSomething_ : true; }

void ZQCampaignUploadListModel::start() {
  if (services_.bus) {
    // Listening begins before any request is made. The handler lets import talkbacks through by
    // type; EB_Talkback then compares the address.
    subscription_ = services_.bus->on<AnyServiceMessageEvent>().listen(
        guard_.bind([this](const std::shared_ptr<const AnyServiceMessageEvent>& event) {
          if (auto talkback = std::dynamic_pointer_cast<const TavrixSpreadsheetImportTalkback>(event->model)) {
            EB_Talkback(talkback);
          }
        }));
  }
  if (!services_.client) return;
  // This request and the one below run side by side and may be answered in either order, so each
  // handler notifies on its own.
  auto sizing = services_.client->tavrixStorage.maximumUploadContentLength(TavrixFileStorageEnum::volatile_);
  sizing.then(guard_.bind([this](std::int64_t size) {
    maximumContentLength_ = size;
    notifyListeners();
  }));
  const std::string name = services_.configuration ? definitionName(kind_, *services_.configuration) : "";
  auto finding = services_.client->tavrixImportDefinitionPersister.findByName(services_.customerId, name);
  finding.then(guard_.bind([this](const std::shared_ptr<TavrixImportDefinition>& definition) {
    // Stays 0 when the definition is not found or has no id. processNextFile passes this value
    // with each import, so the lookup should be answered before import is called.
    importDefinitionId_ = definition && definition->id ? *definition->id : 0;
    notifyListeners();
  }));
}

void ZQCampaignUploadListModel::browseStart() {
  processing_ = true;
  browsing_ = true;
  // A new selection replaces the old one and also drops the record ids of earlier imports, which
  // would otherwise be rebuilt again.
  files_.clear();
  names_.clear();
  recordIds_.clear();
  notifyListeners();
}

ea::Future<void> ZQCampaignUploadListModel::upload(const UploadResponse& response) {
  // Failed uploads are queued as well; processNextFile recognises them by their missing
  // description. files_ is used up during the import, while names_ keeps the whole selection.
  files_.push_back(response);
  names_.push_back(response.name);
  notifyListeners();
  return ea::Future<void>::value();
}

void ZQCampaignUploadListModel::browseEnd() {
  processing_ = false;
  browsing_ = false;
  log_.clear();
  error_.clear();
  notifyListeners();
}

ea::Future<void> ZQCampaignUploadListModel::import(const TavrixText& texts) {
  // Kept as a pointer because the timer and talkback handlers need the texts after this call has
  // returned.
  texts_ = &TavrixText::lasting(texts);
  processing_ = true;
  error_.clear();
  if (kind_ == ListKind::production) didSomething_ = true;
  notifyListeners();
  auto processing = processNextFile();
  // Completes once a file has been accepted or the queue is through, so its end does not mean that
  // the import is done; processing_ tells that.
  co_await guard_.bind(processing);
}

// Neither notifies nor stops the queue; the callers do what is needed. error_ holds the latest
// line, log_ gathers them all.
void ZQCampaignUploadListModel::fail(const std::string& line) {
  uploadListLog().warning(line);
  error_ = line;
  log_ += line + "\n";
}

ea::Future<void> ZQCampaignUploadListModel::processNextFile() {
  const ZQCampaignUploadsTexts t(*texts_);
  // With files A (not uploaded), B (call fails) and C (accepted), one pass logs A and B and
  // returns after sending C. The talkback for C then calls in again, finds the queue empty and
  // goes on to processRecords.
  while (!files_.empty()) {
    const UploadResponse file = files_.front();
    // Taken off the queue before it is sent, so a file that fails is not tried again.
    files_.erase(files_.begin());
    current_ = file.name;
    if (!file.description) {
      // A failed upload has nothing to import: it is named and left out.
      fail(t.fileWasNotUploaded(file.name));
      notifyListeners();
      continue;
    }
    last_ = nullptr;
    // Started before the call, so the limit covers the call itself as well as the wait for its
    // result.
    waitForResult();
    notifyListeners();
    auto importing = services_.client->tavrixSpreadsheetProcessor.import_(
        services_.customerId, targetId_, false, importDefinitionId_, file.description, kind_ != ListKind::production,
        services_.locale ? services_.locale() : std::string("en_US"), talkbackAddress_);
    auto imported = co_await ea::outcomeOf(guard_, importing);
    if (!imported.failed()) co_return;  // the result talkback starts the next file
    // Without this the timer would later call processNextFile a second time, beside the loop that
    // is already moving on.
    silenceTimer_.cancel();
    fail(t.importOfFileFailed(file.name, ea::errorText(imported.failure())));
    notifyListeners();
  }
  current_.clear();
  auto rebuilding = processRecords();
  // Waiting for the outcome instead of the plain result keeps a failed rebuild from skipping the
  // lines below, which would leave processing_ set.
  co_await ea::outcomeOf(guard_, rebuilding);
  processing_ = false;
  notifyListeners();
}

void ZQCampaignUploadListModel::waitForResult() {
  silenceTimer_ = ea::Timer::run(silence_, guard_.bind([this] {
    if (!processing_) return;
    const ZQCampaignUploadsTexts t(*texts_);
    fail(t.noImportResultFor(current_));
    notifyListeners();
    // The file is given up; the others follow.
    processNextFile();
  }));
}

std::string ZQCampaignUploadListModel::resultBlock(const TavrixSpreadsheetImportTalkback& talkback, const TavrixText& texts) {
  const ZQImportTexts t(texts);
  // The caller must have checked that the talkback carries a result.
  const auto& r = *talkback.result;
  std::string block = std::string(t.importResultOk()) + "\n";
  block += t.importRowsRead(importNumberOrNull(r.rows)) + "\n";
  block += t.importItemsCreated(importNumberOrNull(r.created)) + "\n";
  block += t.importItemsUpdated(importNumberOrNull(r.updated)) + "\n";
  block += t.importItemsSkipped(importNumberOrNull(r.skipped)) + "\n";
  block += importLinesOrNull(r.messages) + "\n";
  block += importLinesOrNull(r.errors) + "\n";
  block += std::string(80, '-') + "\n";
  return block;
}

void ZQCampaignUploadListModel::EB_Talkback(const std::shared_ptr<const TavrixSpreadsheetImportTalkback>& talkback) {
  if (!talkback || talkback->talkbackAddress != talkbackAddress_) return;
  last_ = talkback;
  // The status line follows the last of the messages that come within 30 ms.
  pendingStatus_ = talkback->message;
  if (services_.bus) {
    // Every message restarts the timer, and the text is read when it fires: messages at 0, 10 and
    // 20 ms lead to one status update at about 50 ms, with the third text.
    statusTimer_ = ea::Timer::run(kStatusDebounce, guard_.bind([this] {
      ZQStatusMessageMixin::statusMessageUpdate(*services_.bus, applicationId_, pendingStatus_,
                                                std::string("campaign-spreadsheet-import-changes"));
    }));
  }
  if (!talkback->result) {
    // A talkback without a result is a sign of life, so the wait for this file begins anew.
    if (processing_) waitForResult();
    notifyListeners();
    return;
  }
  // The result is here; a timer left running would report the file as unanswered and advance the
  // queue once more.
  silenceTimer_.cancel();
  log_ += resultBlock(*talkback, *texts_);
  for (const auto id : talkback->result->ids.value_or(std::vector<std::int64_t>{})) {
    // Files may touch the same record: ids 5 and 7 followed by 7 and 9 leave 5, 7, 9, so each
    // record is rebuilt once.
    if (std::find(recordIds_.begin(), recordIds_.end(), id) == recordIds_.end()) recordIds_.push_back(id);
  }
  notifyListeners();
  // The next file on a later turn of the loop.
  nextTimer_ = ea::Timer::run(std::chrono::milliseconds(0), guard_.bind([this] { processNextFile(); }));
}

ea::Future<void> ZQCampaignUploadListModel::processRecords() {
  if (recordIds_.empty() || !services_.files || !services_.client) co_return;
  // The import ran on the service, so the folder's files are fetched before findById looks for
  // them. Ids still not found are skipped below.
  auto fetching = services_.files->fetch(Value(targetId_));
  co_await guard_.bind(fetching);
  std::vector<std::int64_t> lettrix, blocks;
  for (const auto id : recordIds_) {
    auto file = services_.files->findById(id);
    if (!file) continue;
    if (file->fileType == "lettrix") lettrix.push_back(id);
    if (file->fileType == "blocks") blocks.push_back(id);
  }
  const ZQCampaignUploadsTexts t(*texts_);
  if (!blocks.empty()) {
    // One question covers all the blocks files, so the service is not asked for each of them.
    auto asking = services_.client->tavrixEntityLocks.areLocked(services_.customerId, "TavrixFile", blocks);
    const auto answer = co_await guard_.bind(asking);
    for (const auto id : blocks) {
      bool locked = false;
      if (answer) {
        // A holder of 0 means that nobody has the lock: with the pairs (12, 0) and (15, 3), record
        // 12 is rebuilt and 15 is left alone. Without an answer no record counts as locked.
        for (const auto& [record, holder] : answer->locked) locked = locked || (record == id && holder != 0);
      }
      if (auto file = locked ? nullptr : services_.files->findById(id)) services_.client->tavrixPdflibBlocks.update(file);
    }
    if (services_.snackbar) services_.snackbar(std::string(t.rebuildingPdfFiles()));
  }
  if (lettrix.empty()) co_return;
  auto counting = services_.client->tavrixRabbitMq.getConsumerCount("lettrixGenerator");
  // A failed count is treated like a count of 0: the generator is taken as unavailable and the
  // files are formatted locally, if that is provided.
  const auto consumers = co_await ea::outcomeOf(guard_, counting);
  const bool generator = services_.templateGeneratorAvailable && services_.templateGeneratorAvailable() &&
                         !consumers.failed() && consumers.value() != 0;
  if (generator) {
    for (const auto id : lettrix) {
      if (auto file = services_.files->findById(id)) services_.client->tavrixLettrix.update(file);
    }
    if (services_.snackbar) services_.snackbar(std::string(t.rebuildingPdfFiles()));
  } else if (services_.formatLocally) {
    auto formatting = services_.formatLocally(lettrix);
    co_await guard_.bind(formatting);
  }
  // Reached only when there were lettrix records. With blocks files alone, or with no records, the
  // method has returned earlier and does not call close.
  if (services_.close) services_.close();
}

}  // namespace tavrix
