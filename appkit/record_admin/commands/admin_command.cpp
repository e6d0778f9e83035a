// What the administration commands share: the context's look-ups and
// launches, and the standard drawer.

#include "appkit/record_admin/commands/admin_command.h"

#include "appkit/record_admin/zq_admin_texts.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "core/models/record_stores/record_store.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

// Null can mean no store, no such record in the cache, or a model that is not an IDatabaseObject.
std::shared_ptr<IDatabaseObject> AdminCommandContext::cached(std::int64_t id) const {
  if (!services.store) return nullptr;
  return std::dynamic_pointer_cast<IDatabaseObject>(services.store->findModelById(id));
}

std::shared_ptr<IDatabaseObject> AdminCommandContext::copyOfCached(std::int64_t id) const {
  auto record = cached(id);
  return record ? ZQSlideoutRecords::copyOf(*record) : nullptr;
}

// act is left empty; the caller sets it before handing the request to the runner.
ZQCommandRequest AdminCommandContext::request(ZQLockMode lock) const {
  return {.className = config.className, .ids = ids, .checkLocked = true, .lock = lock, .act = {}};
}

engine::async::Future<void> zqLockAndLaunch(const AdminCommandContext& c, AdminLaunchOne one, AdminLaunchMany many) {
  // An empty selection counts as single too, so the front() below relies on act being called with
  // at least one locked id.
  const bool single = c.ids.size() < 2;
  auto request = c.request(single ? ZQLockMode::first : ZQLockMode::all);
  // Runs once the lock is held, so it owns copies of the context and both callbacks. Ids {7} pass
  // a copy of record 7 to one; {7, 9} pass the lock's ids to many.
  request.act = [c, single, one = std::move(one), many = std::move(many)](ZQRecordLock& lock) {
    if (!single) {
      c.launchWith(lock, many(lock.ids()));
    } else if (auto record = c.copyOfCached(lock.ids().front())) {
      c.launchWith(lock, one(*record));
    }
    return engine::async::Future<void>::value();
  };
  return c.runner.run(std::move(request), c.texts);
}

std::vector<ZQAdminDrawerEntry> zqStandardAdminDrawer() {
  using material::ZQIcons;
  auto some = [](const ZQRecordAdminState& s) { return s.shouldRenderEdit(); };
  auto one = [](const ZQRecordAdminState& s) { return s.shouldRenderDuplicate(); };
  // Keeps a pointer to the text's method, not the text, so the language is chosen at each call.
  auto text = [](std::string_view (ZQAdminTexts::*entry)() const) {
    return [entry](TextLanguage l) { return std::string((ZQAdminTexts(l).*entry)()); };
  };
  // Add has no condition, as it needs no selection. The command addresses stay valid because the
  // commands are statics.
  return {{"edit", ZQIcons::edit, text(&ZQAdminTexts::edit), some, &AdminCommands::edit()},
          {"add", ZQIcons::add, text(&ZQAdminTexts::add), nullptr, &AdminCommands::add()},
          {"duplicate", ZQIcons::copy, text(&ZQAdminTexts::duplicate), one, &AdminCommands::duplicate()},
          {"metadata", ZQIcons::metadata, text(&ZQAdminTexts::metadata), some, &AdminCommands::metadata()},
          {"export", ZQIcons::export_, text(&ZQAdminTexts::export_), some, &AdminCommands::jsonExport()}};
}

}  // namespace tavrix
