#pragma once

// The condition filters of one list that the user kept under names: the
// named setting "zq-list-filter-edit-saved-<settings name>" holding
// {"definitions": [...]}, each entry a dummy record (its name, and its field
// "filters" holding the conditions) in its wire form, in the order written.
// The column sets of a list are kept alike under another prefix, each in
// the field "names" (saveField, namesOf).
// The save and load dialogs read it when they open; the save dialog writes
// it back with the new entry at the end, every other entry as it was read.
//
//   ZQListFilterSavedEntries saved("zq-list-filter-zq-users-app", application);
//   co_await saved.load();
//   saved.save("open orders", conditions);            // replaces "open orders"
//   saved.conditionsOf(*saved.sorted().front());

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/mixins/zq_cookie_settings_mixin.h"
#include "core/models/lists/list_filter_object.h"
#include "core/values/value.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/view.h"

namespace tavrix {

class IApplication;
class IDatabaseObject;
class TavrixDummyRecord;

class ZQListFilterSavedEntries {
 public:
  using Entry = std::shared_ptr<TavrixDummyRecord>;
  static constexpr const char* kPrefix = "zq-list-filter-edit-saved-";

  ZQListFilterSavedEntries(const std::string& settingsName, IApplication& application, const std::string& prefix = kPrefix);

  // Reads the setting; entries that are not records are left out.
  engine::async::Future<void> load();
  // In the order written, and sorted by name (code units: capitals first).
  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<Entry> sorted() const;
  // Keeps the conditions under the name, in place of the entry replaced
  // (when one was clicked) and of every entry of that exact name, at the
  // end; writes the setting without waiting for it.
  void save(const std::string& name, const std::vector<ListFilterObject>& filters,
            const std::optional<std::string>& replaced = std::nullopt);
  // The same for any value, kept in the entry's field of that name and type.
  void saveField(const std::string& name, const std::string& field, const Value& value, const std::string& type,
                 const std::optional<std::string>& replaced = std::nullopt);
  // The conditions an entry holds.
  static std::vector<ListFilterObject> conditionsOf(const TavrixDummyRecord& entry);
  const std::string& settingsName() const { return settings_.cookieSettingsName; }

 private:
  IApplication& application_;
  ZQCookieSettingsMixin settings_;
  std::vector<Entry> entries_;
  // Last: a read that completes after the dialog closed changes nothing.
  engine::async::LifetimeGuard guard_;
};

// The dialogs' list of the saved entries by name, sorted (empty until they
// have been read, or without entries).
engine::view::ViewPtr savedEntriesListbox(const ZQListFilterSavedEntries* saved,
                                          std::function<void(const std::shared_ptr<IDatabaseObject>&)> onItemClick);

}  // namespace tavrix
