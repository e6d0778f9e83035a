#pragma once

// What the list-filter edit sheet does, without its view: the conditions the
// user edits, the stored conditions in the user's settings, and the
// application's notification after each pause of 300 ms in the editing.
//
// Apply passes the conditions to the application at once (a notification
// still pending is run now, not dropped) and stores them; it can only be
// pressed once the stored settings have been read (canApply), so that an
// early Apply never closes the sheet without storing.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/mixins/zq_cookie_settings_mixin.h"
#include "core/models/lists/list_filter_object.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class IApplication;
class IUuidFactory;

class ZQListFilterSheetModel {
 public:
  static constexpr std::chrono::milliseconds kPause{300};

  // Given the conditions; the application keeps the records that pass.
  using OnListFilter = std::function<void(const std::vector<ListFilterObject>& conditions)>;

  struct Params {
    std::string applicationSettingsName{};
    std::string cookieSettingsPrefix{};
    OnListFilter onListFilter{};
  };

  ZQListFilterSheetModel(Params params, IApplication& application, const IUuidFactory& uuids);
  ~ZQListFilterSheetModel();
  ZQListFilterSheetModel(const ZQListFilterSheetModel&) = delete;
  ZQListFilterSheetModel& operator=(const ZQListFilterSheetModel&) = delete;

  // Reads the stored conditions (the sheet opens).
  engine::async::Future<void> open();

  const std::vector<ListFilterObject>& conditions() const { return conditions_; }
  bool canApply() const { return settings_.cookieSettingsLoaded(); }
  // "zq-list-filter-<application>"
  const std::string& settingsName() const { return settings_.cookieSettingsName; }
  std::string filtersKey() const { return params_.cookieSettingsPrefix + "filters"; }

  // The editing; each notifies the application after the pause.
  void changed(std::vector<ListFilterObject> conditions);
  void removed(std::vector<ListFilterObject> conditions);
  void add();
  void clear();
  // Back to what is stored, and the application told at once (Cancel closes
  // the sheet after it).
  engine::async::Future<void> undo();
  // Runs a pending notification now and stores the conditions; false (and
  // nothing happens) before the stored settings have been read.
  engine::async::Future<bool> apply();
  // The sheet closes: a pending notification is dropped.
  void close();

  bool notificationPending() const;

  // The records that pass every valid condition (all without conditions).
  template <class R>
  static std::vector<std::shared_ptr<R>> doApplyFilter(const std::vector<std::shared_ptr<R>>& records,
                                                       const std::vector<ListFilterObject>& filters) {
    if (filters.empty()) return records;
    std::vector<std::shared_ptr<R>> out;
    for (const auto& record : records) {
      if (record && passesListFilter(filters, *record)) out.push_back(record);
    }
    return out;
  }

 private:
  void readStored();
  void notifyLater();
  void notifyNow();
  ListFilterObject defaultCondition() const;

  Params params_;
  IApplication& application_;
  const IUuidFactory& uuids_;
  ZQCookieSettingsMixin settings_;
  std::vector<ListFilterObject> conditions_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
