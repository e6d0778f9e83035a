/*
 * Runs imports of uploaded files one after another, with talkbacks from the event bus as the
 * driving force: a request only starts a file, and the talkback that carries its result starts the
 * next file or ends the run. The base class holds the address, the record ids, the log and the
 * processing flag, and each import supplies its own upload list and talkback handling. Ids
 * gathered from the results decide at the end which PDFs are rebuilt. Callbacks and awaits go
 * through the lifetime guard, so the guard and the subscription are ended together on disposal.
 */
#include "appkit/imports/zq_import_runs.h"

#include <algorithm>
#include <cstdio>

#include "appkit/imports/zq_import_texts.h"
#include "appkit/slideouts/zq_record_editor_round.h"
#include "appkit/slideouts/zq_session_services.h"
#include "core/events/app_events.h"
#include "core/extensions/number_extension.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/mixins/zq_status_message_mixin.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_json_importer_result.h"
#include "protocol/messages/tavrix_json_importer_talkback.h"
#include "protocol/messages/tavrix_spreadsheet_import_result.h"
#include "protocol/messages/tavrix_spreadsheet_import_talkback.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_file_storage_enum.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix {

namespace ea = engine::async;

std::vector<std::string> Spreadsheet::getSupportedFileExtensions() { return {"xlsx", "xlsm", "ods", "csv", "tsv"}; }

namespace {

template <class T>
ZQImportCounts countsOf(const T& t) {
  // Fills the struct by position, so this order must stay that of the fields in ZQImportCounts.
  return {t.talkbackAddress, t.invalid, t.created, t.saved, t.failed, t.unhandled};
}

const engine::log::Logger& jsonLogger() { return engine::log::Logger::get("ZQJsonImportApp"); }

}  // namespace

// ---- The status model ------------------------------------------------------

ZQImportStatusModel::ZQImportStatusModel(EventBus& bus, std::string talkbackAddress, Kind kind)
    : kind_(kind), address_(std::move(talkbackAddress)) {
  subscription_ = bus.on<AnyServiceMessageEvent>().listen(
      guard_.bind([this](const std::shared_ptr<const AnyServiceMessageEvent>& event) {
        const void* model = event->model.get();
        // The same model object delivered twice in a row counts once; the pointer is compared and
        // not followed.
        if (model == last_) return;
        ZQImportCounts counts;
        if (kind_ == Kind::spreadsheet) {
          auto t = std::dynamic_pointer_cast<const TavrixSpreadsheetImportTalkback>(event->model);
          if (!t) return;
          counts = countsOf(*t);
        } else {
          auto t = std::dynamic_pointer_cast<const TavrixJsonImporterTalkback>(event->model);
          if (!t) return;
          counts = countsOf(*t);
        }
        // A talkback for another address leaves the counts and the last model as they were, and
        // listeners are not notified.
        if (counts.talkbackAddress != address_) return;
        last_ = model;
        counts_ = std::move(counts);
        notifyListeners();
      }));
}

ZQImportStatusModel::~ZQImportStatusModel() { dispose(); }

void ZQImportStatusModel::dispose() {
  // The destructor calls this too, so a second call must do nothing.
  if (disposed()) return;
  subscription_.cancel();
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

// ---- What both imports share ---------------------------------------------

ZQImportStatusRedraws::ZQImportStatusRedraws(std::shared_ptr<ZQImportStatusModel> model, std::function<void()> redraw)
    : model_(std::move(model)), redraw_(std::move(redraw)) {
  listener_ = model_->addListener(guard_.bind([this] {
    // A new notification replaces the waiting timer: with talkbacks at 0, 4 and 8 ms the redraw
    // comes at about 18 ms.
    timer_ = ea::Timer::run(ea::Millis(kRebuildDebounce), guard_.bind([this] { redraw_(); }));
  }));
}

ZQImportStatusRedraws::~ZQImportStatusRedraws() { dispose(); }

void ZQImportStatusRedraws::dispose() {
  // The guard doubles as the disposed flag, which keeps the destructor from removing the listener
  // a second time.
  if (guard_.isDisposed()) return;
  model_->removeListener(listener_);
  timer_.cancel();
  guard_.dispose();
}

ZQImportRunBase::ZQImportRunBase(ZQImportServices services) : services_(std::move(services)) {
  // Without a generator the address is the fixed word, so runs made that way share one address.
  talkbackAddress_ = services_.newUuid ? services_.newUuid() : std::string("talkback");
  subscription_ = services_.bus->on<AnyServiceMessageEvent>().listen(
      guard_.bind([this](const std::shared_ptr<const AnyServiceMessageEvent>& event) { talkback(*event); }));
}

ZQImportRunBase::~ZQImportRunBase() {
  subscription_.cancel();
  guard_.dispose();
}

void ZQImportRunBase::dispose() {
  disposed_ = true;
  subscription_.cancel();
  guard_.dispose();
  ChangeNotifier::dispose();
}

// The limit stays 0 until the service answers, and also when the request fails, since that failure
// is swallowed.
void ZQImportRunBase::start() {
  auto asking = services_.client->tavrixStorage.maximumUploadContentLength(TavrixFileStorageEnum::volatile_);
  asking
      .then(guard_.bind([this](std::int64_t length) {
        maximumContentLength_ = length;
        notifyListeners();
      }))
      .catchError([](std::exception_ptr) {});
}

// A storage description marks an upload that succeeded. Without one, only a size above the limit
// is reported: with a limit of 1000 bytes, a refused upload of 1500 fires the error event, while
// one of 800 is dropped without a message.
void ZQImportRunBase::upload(const UploadResponse& response, const TavrixText& texts) {
  if (response.description) {
    uploads().push_back(response);
    notifyListeners();
    return;
  }
  if (response.size > maximumContentLength_ && !disposed_) {
    services_.bus->fire(SimpleErrorEvent(ZQImportTexts(texts).fileIsTooLarge(
        IntExtension::formatBytes(response.size), IntExtension::formatBytes(maximumContentLength_))));
  }
}

void ZQImportRunBase::addIds(const std::vector<std::int64_t>& ids) {
  for (auto id : ids) {
    // Keeps the order of first appearance: 3, 5 followed by 5, 7 gives 3, 5, 7. A record touched
    // by several files is thus rebuilt once.
    if (std::find(recordIds_.begin(), recordIds_.end(), id) == recordIds_.end()) recordIds_.push_back(id);
  }
}

void ZQImportRunBase::setProcessing(bool processing) {
  // Failures and finished runs may end up here after disposal, when listeners must no longer be
  // notified.
  if (disposed_) return;
  processing_ = processing;
  notifyListeners();
}

// Reports first, then ends processing so that the user can act again. Files not yet sent are not
// started from here.
void ZQImportRunBase::failed(std::exception_ptr failure) {
  ZQErrorHandlingMixin::doReportErrorResult(failure);
  setProcessing(false);
}

// As a coroutine it keeps its reference parameters as references across the awaits. Callers must
// therefore pass objects that outlive it, as both runs do with their member componentId_ and the
// lasting texts.
ea::Future<bool> ZQImportRunBase::rebuildPdfs(const std::string& callerId, const TavrixText& texts) {
  std::vector<std::shared_ptr<TavrixFile>> candidates;
  for (auto id : recordIds_) {
    // Ids that the files store does not hold are passed over, so the store must be filled before
    // this call.
    auto file = services_.files ? services_.files->findById(id) : nullptr;
    if (file && file->fileType == "lettrix") candidates.push_back(file);
  }
  if (candidates.empty()) co_return false;
  auto counting = services_.client->tavrixRabbitMq.getConsumerCount("lettrixGenerator");
  const std::int64_t consumers = co_await guard_.bind(std::move(counting));
  // The service does the work only if the configuration allows it and at least one consumer
  // listens; with 0 consumers the formatter gets the files instead.
  if (services_.configuration && services_.configuration->lettrixGeneratorAvailable() && consumers != 0) {
    for (const auto& file : candidates) {
      // The updates are not awaited: the result below means that rebuilding was requested, not
      // that it is done. Their failures are reported separately.
      ZQErrorHandlingMixin::reportOnError(services_.client->tavrixLettrix.update(file));
    }
    if (!disposed_ && services_.snackBar) services_.snackBar(std::string(texts.rebuildingPdfFilesOnTheServer()));
    co_return true;
  }
  // Here the run does wait until the dialog has closed. With no formatter nothing is rebuilt, yet
  // the result is still true because there were template files.
  if (!disposed_ && services_.formatter) {
    std::vector<std::int64_t> ids;
    for (const auto& file : candidates) ids.push_back(*file->id);
    auto formatting = services_.formatter(ids);
    co_await guard_.bind(std::move(formatting));
  }
  (void)callerId;
  co_return true;
}

// ---- The spreadsheet import --------------------------------------------------

ZQSpreadsheetImportRun::ZQSpreadsheetImportRun(ZQImportServices services, Parameters parameters,
                                               std::string componentId, std::string parentId)
    : ZQImportRunBase(std::move(services)),
      parameters_(std::move(parameters)),
      componentId_(std::move(componentId)),
      parentId_(std::move(parentId)) {}

// Calls dispose while this class's members still exist, so the timers, the status line and the
// folder lock are dealt with even if the owner did not dispose of the run.
ZQSpreadsheetImportRun::~ZQSpreadsheetImportRun() { dispose(); }

void ZQSpreadsheetImportRun::selectDefinition(std::int64_t id) {
  importDefinitionId_ = id;
  notifyListeners();
}

void ZQSpreadsheetImportRun::setDryRun(bool value) {
  dryRun_ = value;
  notifyListeners();
}

void ZQSpreadsheetImportRun::setRebuildThumbnails(bool value) {
  rebuildThumbnails_ = value;
  notifyListeners();
}

void ZQSpreadsheetImportRun::browseStart() {
  // Browsing borrows the processing flag, which blocks browsing, importing and closing until
  // browseEnd.
  processing_ = true;
  files_.clear();
  recordIds_.clear();
  notifyListeners();
}

void ZQSpreadsheetImportRun::browseEnd() {
  processing_ = false;
  log_.clear();
  notifyListeners();
}

void ZQSpreadsheetImportRun::import(const TavrixText& texts) {
  if (!canImport()) return;
  // Talkbacks use the texts long after this call has returned, hence the lasting instance instead
  // of the argument's address.
  texts_ = &TavrixText::lasting(texts);
  setProcessing(true);
  processNextFile();
}

// Takes files from the front until none is left. With a and b, import sends a, the result of a
// sends b, and the result of b finds the list empty and finishes the run. Afterwards the list
// stays empty, so canImport is false until new uploads arrive.
void ZQSpreadsheetImportRun::processNextFile() {
  if (disposed_) return;
  if (files_.empty()) {
    finishRun().catchError(guard_.bind([this](std::exception_ptr e) { failed(e); }));
    return;
  }
  const UploadResponse file = files_.front();
  files_.erase(files_.begin());
  notifyListeners();
  const std::int64_t customerId = services_.user->customerId().value_or(0);
  auto importing = services_.client->tavrixSpreadsheetProcessor.import_(
      customerId, parameters_.targetId, dryRun_, importDefinitionId_, file.description, rebuildThumbnails_,
      services_.locale ? services_.locale() : std::string("en_US"), talkbackAddress_);
  // Only a failure is handled here; success shows itself as a talkback with a result.
  importing.catchError(guard_.bind([this](std::exception_ptr e) { failed(e); }));
}

ea::Future<void> ZQSpreadsheetImportRun::finishRun() {
  if (!recordIds_.empty() && parameters_.targetId > 0 && services_.files) {
    // Loads the target folder's files first, because rebuildPdfs finds the ids only through the
    // store.
    auto fetching = services_.files->fetch(Value(parameters_.targetId));
    co_await guard_.bind(std::move(fetching));
  }
  auto rebuilding = rebuildPdfs(componentId_, *texts_);
  const bool rebuilt = co_await guard_.bind(std::move(rebuilding));
  // Processing ends before the stop event goes out, so canClose already holds when others react to
  // it.
  setProcessing(false);
  if (rebuilt) close();
}

void ZQSpreadsheetImportRun::talkback(const AnyServiceMessageEvent& event) {
  auto t = std::dynamic_pointer_cast<const TavrixSpreadsheetImportTalkback>(event.model);
  // The null check on the texts also ignores talkbacks that come before the first import.
  if (!t || t->talkbackAddress != talkbackAddress_ || disposed_ || !texts_) return;
  const std::string message = t->message;
  // The message is copied into the callback because the event may be gone when the timer runs.
  // Only the last message of a burst reaches the status line.
  statusTimer_ = ea::Timer::run(ea::Millis(kStatusDebounce), guard_.bind([this, message] {
    ZQStatusMessageMixin::statusMessageUpdate(*services_.bus, parameters_.applicationId, message, std::string(kStatusName));
  }));
  // Talkbacks without a result report progress only; going on would start the next file too early.
  if (!t->result) return;
  const auto& r = *t->result;
  auto joined = [](const std::optional<std::vector<std::string>>& lines) {
    std::string out;
    if (!lines) return out;
    // Puts a line break between lines but not before the first: a and b give two lines, an absent
    // list gives an empty text.
    for (std::size_t i = 0; i < lines->size(); ++i) out += (i ? "\n" : "") + (*lines)[i];
    return out;
  };
  const ZQImportTexts said(*texts_);
  log_ += std::string(said.importResultOk()) + "\n";
  log_ += said.importRowsRead(std::to_string(r.rows.value_or(0))) + "\n";
  log_ += said.importItemsCreated(std::to_string(r.created.value_or(0))) + "\n";
  log_ += said.importItemsUpdated(std::to_string(r.updated.value_or(0))) + "\n";
  log_ += said.importItemsSkipped(std::to_string(r.skipped.value_or(0))) + "\n";
  log_ += joined(r.messages) + "\n";
  log_ += joined(r.errors) + "\n";
  log_ += std::string(80, '-') + "\n";
  if (r.ids) addIds(*r.ids);
  notifyListeners();
  // The next file starts on a later turn of the loop, not inside the handler.
  nextTimer_ = ea::Timer::run(ea::Millis(0), guard_.bind([this] { processNextFile(); }));
}

void ZQSpreadsheetImportRun::close() {
  // Asks for the component to be stopped; the run itself is not disposed of here.
  if (!disposed_) services_.bus->fire(ZQApplicationStopEvent(componentId_));
}

void ZQSpreadsheetImportRun::dispose() {
  if (disposed_) return;
  // The status timer is cancelled before the line is cleared, otherwise a waiting message could
  // appear again afterwards.
  statusTimer_.cancel();
  nextTimer_.cancel();
  ZQStatusMessageMixin::statusMessageClear(*services_.bus, parentId_, kStatusName);
  ZQSessionServices session{.client = services_.client.get(), .bus = services_.bus.get(), .user = services_.user};
  ZQRecordEditorRound::releaseLock(session, "TavrixFolder", parameters_.targetId, false);
  // Comes last because it sets the flag that the check at the top reads.
  ZQImportRunBase::dispose();
}

// ---- The JSON import ---------------------------------------------------------

ZQJsonImportRun::ZQJsonImportRun(ZQImportServices services, std::int64_t targetId, std::string componentId)
    : ZQImportRunBase(std::move(services)), targetId_(targetId), componentId_(std::move(componentId)) {
  log_ = "--";
}

void ZQJsonImportRun::browseStart() {
  browsing_ = true;
  log_ = "--";
  fileInfo_.clear();
  recordIds_.clear();
  notifyListeners();
}

void ZQJsonImportRun::browseEnd() {
  browsing_ = false;
  notifyListeners();
}

// The future completes once the first file's request has been answered, not at the end of the run;
// processing stays true until finishRun or a failure.
ea::Future<void> ZQJsonImportRun::import(const TavrixText& texts) {
  if (!canImport()) co_return;
  texts_ = &TavrixText::lasting(texts);
  processing_ = true;
  log_.clear();
  notifyListeners();
  // Reversed so that taking from the back keeps the upload order: a, b, c becomes c, b, a and a
  // goes first. It is a copy, so the uploads remain for another run. The check above guarantees at
  // least one file.
  importInfo_.assign(fileInfo_.rbegin(), fileInfo_.rend());
  UploadResponse next = importInfo_.back();
  importInfo_.pop_back();
  auto importing = importFile(std::move(next));
  co_await guard_.bind(std::move(importing));
}

// Takes the file by value so that it lives on in the coroutine while the request is pending.
ea::Future<void> ZQJsonImportRun::importFile(UploadResponse file) {
  const std::int64_t customerId = services_.user->customerId().value_or(0);
  auto importing = services_.client->tavrixJsonImporter.import_(
      customerId, targetId_ >= 1 ? targetId_ : 0, file.description,
      services_.locale ? services_.locale() : std::string("en_US"), talkbackAddress_);
  // Turns a failure into a value, so it is reported here even when the talkback handler started
  // the file and awaits nothing.
  const auto outcome = co_await ea::outcomeOf(guard_, importing);
  if (outcome.failed()) failed(outcome.failure());
}

void ZQJsonImportRun::talkback(const AnyServiceMessageEvent& event) {
  auto t = std::dynamic_pointer_cast<const TavrixJsonImporterTalkback>(event.model);
  if (!t || t->talkbackAddress != talkbackAddress_ || !t->result || disposed_) return;
  // Import does not clear the ids, so repeated runs over the same uploads add to one list until
  // the next browseStart.
  addIds(t->result->ids);
  log_ += t->result->message;
  browsing_ = false;
  notifyListeners();
  jsonLogger().severe(t->result->toString());
  // The queue holds only the files still to be sent; once it is empty, this result was the last
  // one.
  if (!importInfo_.empty()) {
    UploadResponse next = importInfo_.back();
    importInfo_.pop_back();
    importFile(std::move(next));
    return;
  }
  finishRun().catchError(guard_.bind([this](std::exception_ptr e) { failed(e); }));
}

ea::Future<void> ZQJsonImportRun::finishRun() {
  // This count is only printed; rebuildPdfs makes its own selection from the same ids.
  std::int64_t count = 0;
  for (auto id : recordIds_) {
    auto file = services_.files ? services_.files->findById(id) : nullptr;
    if (file && file->fileType == "lettrix") ++count;
  }
  std::puts(".");
  std::printf("Changed record count: %lld\n", static_cast<long long>(count));
  std::puts(".");
  auto rebuilding = rebuildPdfs(componentId_, *texts_);
  co_await guard_.bind(std::move(rebuilding));
  // Lets one more turn of the loop pass before processing ends. Unlike the spreadsheet import,
  // this run does not close itself.
  auto later = ea::Future<void>::delayed(ea::Millis(0));
  co_await guard_.bind(std::move(later));
  setProcessing(false);
}

}  // namespace tavrix
