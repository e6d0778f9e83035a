/*
 * Holds the conditions being edited and moves them between the user's settings and the
 * application. Every edit replaces or extends conditions_ and restarts one debounce, keyed by this
 * object, so a burst of edits gives one notification. Undo and apply end that wait themselves:
 * undo drops it and reads the settings again, apply runs it early and then writes.
 */
#include "ui/scaffold/desktop/zq_list_filter_sheet_model.h"

#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "engine/async/debounce_registry.h"
#include "engine/log/logger.h"

namespace tavrix {

namespace {

const engine::log::Logger& listFilterSheetModelLogger() { return engine::log::Logger::get("ZQListFilterEditSheet"); }

// Stored as JSON text, one map per condition, which readStored() decodes again.
std::string encode(const std::vector<ListFilterObject>& conditions) {
  std::vector<Value> items;
  for (const auto& condition : conditions) items.emplace_back(condition.toJson()->toMap());
  return jsonEncode(Value::list(std::move(items)));
}

}  // namespace

ZQListFilterSheetModel::ZQListFilterSheetModel(Params params, IApplication& application, const IUuidFactory& uuids)
    : params_(std::move(params)), application_(application), uuids_(uuids) {
  settings_.cookieSettingsName = "zq-list-filter-" + params_.applicationSettingsName;
}

// The debounced callback uses this, so it must not stay pending after the model is gone.
ZQListFilterSheetModel::~ZQListFilterSheetModel() { close(); }

ListFilterObject ZQListFilterSheetModel::defaultCondition() const { return ListFilterObject::create(uuids_); }

engine::async::Future<void> ZQListFilterSheetModel::open() {
  // Without stored settings, the document holds an empty list.
  settings_.cookieSettings()->set(filtersKey(), Value(std::string("[]")));
  auto reading = settings_.doLoadCookieSettings(application_);
  co_await guard_.bind(reading);
  readStored();
}

// Takes the stored conditions when the settings hold the filters key; an
// empty list becomes one default condition.
void ZQListFilterSheetModel::readStored() {
  const auto& settings = settings_.cookieSettings();
  // Without the key, conditions_ keeps what it had.
  if (!settings || !settings->containsKey(filtersKey())) return;
  std::vector<ListFilterObject> stored;
  try {
    const Value list = jsonDecode(settings->getString(filtersKey(), "[]"));
    if (list.isList()) {
      for (const auto& item : list.asList()->items) stored.push_back(ListFilterObject::fromMap(item));
    }
  } catch (const std::exception& e) {
    listFilterSheetModelLogger().warning(std::string("stored filters not read: ") + e.what());
  }
  // Also reached when the text could not be decoded, so the sheet still has a row to edit.
  if (stored.empty()) stored.push_back(defaultCondition());
  conditions_ = std::move(stored);
}

bool ZQListFilterSheetModel::notificationPending() const { return engine::async::isDebouncePending({this, "onListFilter"}); }

void ZQListFilterSheetModel::notifyLater() {
  engine::async::debounce({this, "onListFilter"}, kPause, [this] { notifyNow(); });
}

void ZQListFilterSheetModel::notifyNow() {
  if (params_.onListFilter) params_.onListFilter(conditions_);
}

void ZQListFilterSheetModel::changed(std::vector<ListFilterObject> conditions) {
  conditions_ = std::move(conditions);
  notifyLater();
}

void ZQListFilterSheetModel::removed(std::vector<ListFilterObject> conditions) {
  // Removing the only condition passes an empty list, which becomes one default condition.
  if (conditions.empty()) conditions.push_back(defaultCondition());
  changed(std::move(conditions));
}

void ZQListFilterSheetModel::add() {
  conditions_.push_back(defaultCondition());
  notifyLater();
}

void ZQListFilterSheetModel::clear() { changed({defaultCondition()}); }

engine::async::Future<void> ZQListFilterSheetModel::undo() {
  // Cancelled before the reading starts; otherwise the timer could hand the discarded edits to the
  // application while the settings are on their way.
  engine::async::cancelDebounce({this, "onListFilter"});
  auto reading = settings_.doLoadCookieSettings(application_);
  co_await guard_.bind(reading);
  readStored();
  notifyNow();
}

engine::async::Future<bool> ZQListFilterSheetModel::apply() {
  if (!canApply()) co_return false;
  // The application gets the last edit now, whatever the pause left.
  if (engine::async::cancelDebounce({this, "onListFilter"})) notifyNow();
  auto settings = settings_.cookieSettings();
  if (!settings) co_return false;
  // The document must hold the new text before the save below starts.
  settings->set(filtersKey(), Value(encode(conditions_)));
  auto saving = settings_.doSaveCookieSettings(application_);
  co_await guard_.bind(saving);
  co_return true;
}

void ZQListFilterSheetModel::close() { engine::async::cancelDebounce({this, "onListFilter"}); }

}  // namespace tavrix
