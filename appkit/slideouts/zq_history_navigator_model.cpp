/*
 * Keeps the list of version ids, the position in it and the version shown. start fills the list,
 * and before that a move does nothing. move sets the position and notifies, then takes the version
 * from the files store for position 0 or from the service through load. Both ways end in show,
 * which computes the report, replaces the shown version and tells the listeners and then the host.
 * The waits are bound to guard_, so that disposal ends them.
 */
#include "appkit/slideouts/zq_history_navigator_model.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "appkit/slideouts/zq_history_report.h"
#include "core/events/app_events.h"
#include "core/formatters/date_time_extension.h"
#include "core/json/json_blob.h"
#include "core/json/json_text.h"
#include "core/models/record_stores/files_store.h"
#include "core/reactive/event_bus.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/serializable_model_helper.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_history.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

const engine::log::Logger& navigatorLogger() { return engine::log::Logger::get("ZQHistoryNavigator"); }

std::string idText(const TavrixFile& record) { return std::to_string(record.id.value_or(0)); }

}  // namespace

// The record must not be null, as it is copied at once; from then on the model works on its own
// copy. The client and the bus are kept by reference and must outlive the model. previous_ is only
// a placeholder until the first show.
ZQHistoryNavigatorModel::ZQHistoryNavigatorModel(Client& client, EventBus& bus, std::shared_ptr<FilesStore> files,
                                                 std::shared_ptr<TavrixFile> record,
                                                 ZQHistoryInfoCallback onHistoryInfo)
    : client_(client),
      bus_(bus),
      files_(std::move(files)),
      entity_(record->copyWith()),
      previous_(IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile)),
      timestamp_(DateTime::now()),
      onHistoryInfo_(std::move(onHistoryInfo)) {}

ZQHistoryNavigatorModel::~ZQHistoryNavigatorModel() { guard_.dispose(); }

// The guard goes first, so that no waiting coroutine resumes and notifies through a notifier that
// is already disposed.
void ZQHistoryNavigatorModel::dispose() {
  guard_.dispose();
  ChangeNotifier::dispose();
}

ea::Future<void> ZQHistoryNavigatorModel::start() { return runStart(); }

// The members are written only after both calls have answered. If either fails, the list stays
// empty and the count 0, so the navigator stays hidden.
ea::Future<void> ZQHistoryNavigatorModel::runStart() {
  const auto customer = entity_->customerId;
  const auto id = entity_->id.value_or(0);
  std::int64_t count = 0;
  std::vector<std::int64_t> listed;
  try {
    auto counting = client_.tavrixHistoryPersister.getCountByParentId(customer, id, "TavrixFile");
    count = co_await guard_.bind(counting);
    navigatorLogger().finest(std::to_string(id) + " history count: " + std::to_string(count));
    auto listing = client_.tavrixHistoryPersister.findIdsByParentId(customer, id, "TavrixFile");
    listed = co_await guard_.bind(listing);
  } catch (const ea::DisposedError&) {
    // Disposal is passed on to whoever waits, not swallowed like the failed calls below.
    throw;
  } catch (...) {
    co_return;
  }
  // For record 12 with history ids 31 and 30 the list is 12, 31, 30: position 0 is the record
  // itself and position 2 its oldest version.
  ids_ = {id};
  ids_.insert(ids_.end(), listed.begin(), listed.end());
  // The list holds at least the record's own id here, so the upper bound is never below 0, which
  // std::clamp requires.
  index_ = std::clamp(index_, 0, static_cast<int>(ids_.size()) - 1);
  count_ = count;
  if (navigatorLogger().isLoggable(engine::log::Level::FINEST)) {
    std::string list;
    for (auto listedId : ids_) list += (list.empty() ? "" : ", ") + std::to_string(listedId);
    navigatorLogger().finest(std::to_string(id) + " history ids: [" + list + "]");
  }
  navigatorLogger().finest(std::to_string(id) + " history index: " + std::to_string(index_));
  notifyListeners();
}

// The text begins with a colon because the view puts the word for the version before it, and ends
// with a comma because the time follows.
std::string ZQHistoryNavigatorModel::versionText() const { return ":  v" + std::to_string(entity_->version) + ", "; }

std::string ZQHistoryNavigatorModel::timeText(const TavrixText& texts) const {
  return index_ == 0 ? std::string(texts.current()) : DateTimeExtension::toFormattedDateTime(timestamp_.toLocal());
}

// A positive delta goes towards older versions. The clamp lets oldest pass the whole count from
// any position: with three ids, position 1 and a count of 2, the sum 3 becomes 2.
ea::Future<void> ZQHistoryNavigatorModel::move(int delta) {
  if (ids_.empty()) co_return;
  index_ = std::clamp(index_ + delta, 0, static_cast<int>(ids_.size()) - 1);
  navigatorLogger().finest(idText(*entity_) + " history index: " + std::to_string(index_));
  // Notified before the loading, so that the buttons follow the new position at once; the version
  // text follows when show has run.
  notifyListeners();
  if (index_ == 0) {
    navigatorLogger().finest(idText(*entity_) + " loading the latest record from storage");
    if (auto current = files_->findById(ids_[0])) {
      // The time of the last update, or of the creation for a record that was never updated.
      auto at = current->updatedAt.value_or(current->createdAt);
      show(current->copyWith(), at);
      co_return;
    }
  }
  auto loading = load(ids_[static_cast<std::size_t>(index_)]);
  co_await guard_.bind(loading);
}

ea::Future<void> ZQHistoryNavigatorModel::load(std::int64_t historyId) {
  navigatorLogger().finest(idText(*entity_) + " loading a history record from storage");
  auto finding = client_.tavrixHistoryPersister.findById(entity_->customerId, historyId);
  const auto found = co_await ea::outcomeOf(guard_, finding);
  // A failed call, like a missing record or value below, returns before show, so the version and
  // the report stay and the host is not called.
  if (found.failed()) co_return;
  const auto& history = found.value();
  if (!history || !history->value) co_return;
  std::shared_ptr<TavrixFile> version;
  try {
    version = SerializableModelHelper::fromJson<TavrixFile>(Value(history->value->toMap()));
  } catch (const std::exception& e) {
    navigatorLogger().finest(e.what());
    co_return;
  }
  // The time comes from the history record, not from the file record stored in its value.
  show(version, history->updatedAt.value_or(history->createdAt));
}

// The shown version is copied to previous_ before it is replaced, since the report needs both.
// Going from v5 to v3 compares v3 with v5, and going back compares the same way round, so
// "previous" holds the older value in both directions. The host is called last, when the model
// already holds the new version.
void ZQHistoryNavigatorModel::show(std::shared_ptr<TavrixFile> version, DateTime at) {
  previous_ = entity_->copyWith();
  const bool olderShown = version->version < previous_->version;
  report_ = olderShown ? ZQHistoryReport::diff(*version, *previous_) : ZQHistoryReport::diff(*previous_, *version);
  entity_ = std::move(version);
  timestamp_ = at;
  navigatorLogger().finest(report_->dump() + " " + idText(*entity_) + " v" + std::to_string(entity_->version));
  notifyListeners();
  if (onHistoryInfo_) onHistoryInfo_(entity_, report_);
}

std::string ZQHistoryNavigatorModel::contentPayload() const {
  // An older version, also the only one, is asked for by its version.
  if (index_ != 0) {
    // Version 3 of file 12 gives {"__className__":"TavrixDummyRecord","id":12,"version":3}, while
    // the current version gives just 12.
    nlohmann::ordered_json dummy{{"__className__", "TavrixDummyRecord"},
                                 {"id", entity_->id.value_or(0)},
                                 {"version", entity_->version}};
    return dummy.dump();
  }
  return idText(*entity_);
}

ea::Future<bool> ZQHistoryNavigatorModel::checkContent(const TavrixText& texts) { return runCheck(texts); }

ea::Future<bool> ZQHistoryNavigatorModel::runCheck(const TavrixText& texts) {
  navigatorLogger().finest("file content: " + idText(*entity_) + ", " + std::to_string(entity_->version));
  auto asking = client_.tavrixFilePersister.existsById(entity_->customerId, entity_->parentId.value_or(0),
                                                       entity_->id.value_or(0));
  // A failure of the call itself is not caught here and reaches the caller as an exception; only a
  // plain "no" fires the event.
  const bool exists = co_await guard_.bind(asking);
  if (!exists) {
    const std::string version = std::to_string(entity_->version);
    bus_.fire(SimpleErrorEvent(entity_->name.empty() ? texts.versionOfPhysicalFileDoesNotExist(version)
                                                     : texts.versionOfPhysicalFileNamedDoesNotExist(version, entity_->name)));
  }
  co_return exists;
}

}  // namespace tavrix
