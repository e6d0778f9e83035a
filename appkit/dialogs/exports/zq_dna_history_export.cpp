/*
 * Runs one DNA history export from the edited options to the downloaded file. start() sets the
 * range and subscribes to the event bus, optionsChanged() brings the form's values into options_,
 * and exportNow() sends the request. The file does not come with the reply to that request:
 * talkbacks bring the progress and finally the result, which starts the download. The flags
 * processing_, requested_, downloading_ and cancelling_ tell how far the export is and decide
 * which buttons work; none is set back, since an export ends by closing.
 */
#include "appkit/dialogs/exports/zq_dna_history_export.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "core/labels/label_translations.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "core/values/date_time.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_dna_get_history_changes_talkback.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

const engine::log::Logger& historyExportLog() { return engine::log::Logger::get("ZQDnaHistoryExportDialog"); }

constexpr std::int64_t kDay = 24LL * 60 * 60 * 1000;

}  // namespace

ZQDnaHistoryExport::ZQDnaHistoryExport(ZQExportServices services, std::vector<std::int64_t> ids,
                                       std::string talkbackAddress, std::function<void(const std::string&)> close)
    : ZQExportModel(std::move(services), std::move(close)),
      ids_(std::move(ids)),
      talkbackAddress_(std::move(talkbackAddress)),
      options_(IDatabaseObject::forClass<TavrixDummyRecord>(EntityClass::TavrixDummyRecord)) {
  // Zero means "not set" for both dates: optionsChanged() and exportNow() read it as the present
  // moment.
  options_->setField("start", Value(std::int64_t{0}));
  options_->setField("end", Value(std::int64_t{0}));
  options_->setField("fileExtension", Value("tsv"));
}

ZQDnaHistoryExport::~ZQDnaHistoryExport() { dispose(); }

void ZQDnaHistoryExport::start() {
  // Keeps the handler from being registered twice. dispose() looks at started_ too, so it
  // unregisters only what was registered.
  if (started_ || disposed()) return;
  started_ = true;
  const std::int64_t now = ZQExportOptions::now(services_).millisecondsSinceEpoch();
  options_->setField("start", Value(now));
  options_->setField("end", Value(now));
  if (services_.bus) services_.bus->registerHandler(this, &ZQDnaHistoryExport::EB_Talkback);
}

// The handler points at this object, so it has to leave the bus before the object goes. The first
// test makes the destructor's call harmless after an earlier dispose().
void ZQDnaHistoryExport::dispose() {
  if (disposed()) return;
  if (services_.bus && started_) services_.bus->unregisterHandler(this, &ZQDnaHistoryExport::EB_Talkback);
  ZQExportModel::dispose();
}

std::vector<std::shared_ptr<TavrixMetadataDefinition>> ZQDnaHistoryExport::definitions() {
  using Field = ZQExportOptions::Field;
  // The names "start" and "end" must match the fields optionsChanged() reads, or edits of the
  // dates would be lost.
  return {ZQExportOptions::definition(Field{.name = "start", .sortKey = "Z01", .inputType = "DateInput",
                                            .valueType = "int", .english = "Start", .dutch = "Start"}),
          ZQExportOptions::definition(Field{.name = "end", .sortKey = "Z02", .inputType = "DateInput",
                                            .valueType = "int", .english = "End", .dutch = "Einde"}),
          ZQExportOptions::formatDefinition("HTML (html)")};
}

void ZQDnaHistoryExport::optionsChanged(const IDatabaseObject& data) {
  const std::int64_t now = ZQExportOptions::now(services_).millisecondsSinceEpoch();
  // A cleared date, or one that is no integer, becomes now.
  auto read = [&data, now](const char* field) {
    const Value v = data.getField(field);
    const std::int64_t ms = v.isInt() ? v.asInt() : 0;
    return ms == 0 ? now : ms;
  };
  std::int64_t start = read("start");
  std::int64_t end = read("end");
  // Dates entered the wrong way round are exchanged, so the stored range satisfies the start <=
  // end test of canExport().
  if (end < start) std::swap(start, end);
  options_->setField("start", Value(start));
  options_->setField("end", Value(end));
  const Value extension = data.getField("fileExtension");
  // An empty or non-text format leaves the former choice in place.
  if (extension.isString() && !extension.asString().empty()) options_->setField("fileExtension", extension);
  const TavrixText& texts = *services_.texts;
  dayCountText_ = texts.dayCount(dayCount(start, end));
  historyExportLog().finest(options_->toString());
  changed();
}

std::string ZQDnaHistoryExport::footerText() const {
  std::string out;
  if (!ids_.empty()) {
    out = services_.texts->numberSelected(std::to_string(ids_.size())) + ", ";
  }
  return out + dayCountText_;
}

bool ZQDnaHistoryExport::canExport() const { return !processing_ && millis("start") <= millis("end"); }

// Offered while editing and while waiting for talkbacks. It is off while the request is under way
// (processing_ without requested_), during the download and once cancelled.
bool ZQDnaHistoryExport::canCancel() const { return !cancelling_ && !downloading_ && (!processing_ || requested_); }

ea::Future<void> ZQDnaHistoryExport::exportNow() {
  ZQTracerMixin::trace(historyExportLog());
  if (!canExport() || closed()) co_return;
  // Set before the first await, so a second click fails canExport() and sends no second request.
  processing_ = true;
  changed();
  const auto& user = services_.user;
  const std::int64_t start = millis("start") == 0 ? ZQExportOptions::now(services_).millisecondsSinceEpoch()
                                                   : millis("start");
  const std::int64_t end = millis("end") == 0 ? ZQExportOptions::now(services_).millisecondsSinceEpoch()
                                               : millis("end");
  bool failed = false;
  try {
    // The range is widened to whole local days: from the 3rd at 15:00 to the 5th at 09:00 asks for
    // the 3rd at 00:00 up to the end of the 5th. Without a user both ids are 0, and without a
    // locale function "en_US" is sent.
    auto asking = services_.client->tavrixDnaUtilities.getHistoryChanges(
        user ? user->customerId().value_or(0) : 0, user ? user->userId().value_or(0) : 0,
        dayStart(std::min(start, end)), dayEnd(std::max(start, end)), {"name", "filiaalnaam"}, ids_,
        exportFilename(user ? user->customerName() : std::nullopt, ZQExportOptions::now(services_), extension()),
        extension(), services_.locale ? services_.locale() : std::string("en_US"), talkbackAddress_);
    co_await guard_.bind(asking);
  } catch (...) {
    ZQExportOptions::report(services_, std::current_exception());
    failed = true;
  }
  if (failed) {
    // Nothing will come for this address.
    closeWith("no");
    co_return;
  }
  // Makes Cancel available again. EB_Talkback() does not look at this flag, so a talkback that
  // arrives before the reply is handled as well.
  requested_ = true;
  changed();
}

void ZQDnaHistoryExport::cancel() {
  ZQTracerMixin::trace(historyExportLog());
  if (!canCancel()) return;
  cancelling_ = true;
  // Blocks Export during the delay before closeLater() closes the dialog.
  processing_ = true;
  changed();
  closeLater("no");
}

void ZQDnaHistoryExport::EB_Talkback(const ServiceMessageEvent<TavrixDnaGetHistoryChangesTalkback>& event) {
  const auto& talkback = *event.message;
  // The bus delivers talkbacks of other exports too; the address tells them apart.
  if (talkback.talkbackAddress != talkbackAddress_ || closed()) return;
  ZQTracerMixin::trace(historyExportLog());
  message_ = talkback.message;
  progressCurrent_ = static_cast<double>(talkback.progressCurrent);
  progressMaximum_ = static_cast<double>(talkback.progressMaximum);
  changed();
  // Once a download has begun, a further talkback with a result updates the progress but starts no
  // second download.
  if (talkback.result && !downloading_) EB_GetHistoryChangesResult(talkback.result);
}

// The result is taken by value, so the coroutine keeps its own share of it across the await, after
// the event is gone.
ea::Future<void> ZQDnaHistoryExport::EB_GetHistoryChangesResult(
    std::shared_ptr<const TavrixStorageDescriptionResult> result) {
  ZQTracerMixin::trace(historyExportLog());
  downloading_ = true;
  changed();
  try {
    auto downloading = ZQExportOptions::download(services_, *result);
    co_await guard_.bind(downloading);
  } catch (...) {
    // The file service has told the user.
  }
  closeWith("yes");
}

std::int64_t ZQDnaHistoryExport::millis(const char* field) const {
  const Value v = options_->getField(field);
  return v.isInt() ? v.asInt() : 0;
}

std::string ZQDnaHistoryExport::extension() const {
  const Value v = options_->getField("fileExtension");
  return v.isString() && !v.asString().empty() ? v.asString() : std::string("tsv");
}

std::int64_t ZQDnaHistoryExport::dayCount(std::int64_t startMillis, std::int64_t endMillis) {
  // Counts elapsed time, not calendar dates, and the division drops part days: 0 hours gives 1, 47
  // hours gives 1 + 1 = 2 and 48 hours gives 2 + 1 = 3.
  return (endMillis - startMillis) / kDay + 1;
}

DateTime ZQDnaHistoryExport::dayStart(std::int64_t millis) {
  const DateTime at = DateTime::fromMillisecondsSinceEpoch(millis);
  return DateTime::local(at.year(), at.month(), at.day());
}

// Built from the calendar fields and not by adding kDay to dayStart(), so it stays within the date
// on days of 23 or 25 hours when the clock changes.
DateTime ZQDnaHistoryExport::dayEnd(std::int64_t millis) {
  const DateTime at = DateTime::fromMillisecondsSinceEpoch(millis);
  return DateTime::local(at.year(), at.month(), at.day(), 23, 59, 59, 999, 999);
}

std::string ZQDnaHistoryExport::exportFilename(const std::optional<std::string>& customer, const DateTime& now,
                                               const std::string& extension) {
  return ZQExportOptions::filename(customer, "DNA", now, extension);
}

}  // namespace tavrix
