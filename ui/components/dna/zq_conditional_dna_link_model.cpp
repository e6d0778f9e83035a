/*
 * Follows the DNA links field of the current user and makes a chosen shop the active one. The
 * constructor and user model events queue update(), which checks definitions and role before it
 * counts the links and notifies; changes in the files store go to ON_FileChanged(). Both read the
 * links through linkedIds(). The guard wraps the queued update, the store listener and the service
 * calls, and dispose() ends it along with both registrations.
 */
#include "ui/components/dna/zq_conditional_dna_link_model.h"

#include "core/events/app_events.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/values/record_ids.h"
#include "engine/async/outcome.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"

namespace tavrix {

using engine::async::Future;

ZQConditionalDnaLinkModel::ZQConditionalDnaLinkModel(Params params) : p_(std::move(params)) {
  if (p_.twin == ZQDnaLinkTwin::manager) p_.user->doImpersonateManagerForDnaFilialen();
  p_.bus->registerHandler<UserInfoModelEvent>(this, "EB_UserInfoModel",
                                              [this](const UserInfoModelEvent&) { scheduleUpdate(); });
  listener_ = p_.files->addChangedListener(guard_.bind([this](std::int64_t id, std::int64_t) { ON_FileChanged(id); }));
  scheduleUpdate();
}

ZQConditionalDnaLinkModel::~ZQConditionalDnaLinkModel() { dispose(); }

void ZQConditionalDnaLinkModel::dispose() {
  if (disposed()) return;
  // The bus handler captures this without the guard, so only unregistering it keeps a later event
  // from reaching a dead model.
  p_.bus->unregisterHandler(this, "EB_UserInfoModel");
  p_.files->removeChangedListener(listener_);
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

void ZQConditionalDnaLinkModel::scheduleUpdate() {
  lastUpdate_ = Future<void>::delayed(engine::async::Millis(0)).then(guard_.bind([this] { update(); }));
}

// Gives an empty list while the user or the links definition is missing, the definition has no
// positive id, or the field holds no list. Elements that are not record ids are left out and so do
// not count towards several shops.
std::vector<std::int64_t> ZQConditionalDnaLinkModel::linkedIds() const {
  auto user = p_.user->user();
  auto definition = p_.user->getUserDnaLinksMetadataDefinition();
  std::vector<std::int64_t> ids;
  if (!user || !definition || definition->id.value_or(0) <= 0) return ids;
  const Value list = user->getField(definition->name);
  if (!list.isList()) return ids;
  for (const Value& element : *list.asList()) {
    if (isRecordId(element)) ids.push_back(toRecordId(element));
  }
  return ids;
}

void ZQConditionalDnaLinkModel::update() {
  auto link = p_.user->getUserDnaLinkMetadataDefinition();
  auto links = p_.user->getUserDnaLinksMetadataDefinition();
  const bool linkKnown = link && link->id.value_or(0) > 0;
  const bool linksKnown = links && links->id.value_or(0) > 0;
  if (!linkKnown && !linksKnown) return;
  auto user = p_.user->user();
  if (!user) return;
  const bool manager = p_.user->isManager();
  if (!p_.user->isCampaign()) return;
  // The user twin stops for a manager, the manager twin for anyone else. Like the other early
  // returns, this leaves the last hasMultipleLinks_ standing and notifies nobody.
  if (p_.twin == ZQDnaLinkTwin::user ? manager : !manager) return;
  if (!linksKnown || !user->hasMetadataDefinitionId(*links)) return;
  hasMultipleLinks_ = linkedIds().size() > 1;
  notifyListenersDebounced(30);
}

void ZQConditionalDnaLinkModel::ON_FileChanged(std::int64_t id) {
  const auto ids = linkedIds();
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) return;
  // Raised before notifying, so a listener that reads changeCount() already sees the new number.
  ++changeCount_;
  notifyListeners();
}

void ZQConditionalDnaLinkModel::doSetUserDnaLinkField(std::int64_t recordId) {
  p_.user->doImpersonateDnaFiliaal(recordId);
}

Future<void> ZQConditionalDnaLinkModel::setActiveDnaLink(std::int64_t recordId) {
  std::shared_ptr<EventBus> bus = p_.bus;
  // This branch comes before the id check, so a 0 passes through for the manager, while the user
  // twin drops it below.
  if (p_.twin == ZQDnaLinkTwin::manager) {
    doSetUserDnaLinkField(recordId);
    bus->fire(ZQDashboardUpdateRequestEvent());
    co_return;
  }
  const auto customerId = p_.user->customerId();
  const auto userId = p_.user->userId();
  if (recordId <= 0 || !customerId || !userId) co_return;
  std::shared_ptr<Client> client = p_.client;
  auto definition = p_.user->getUserDnaLinkMetadataDefinition();
  auto finding = client->tavrixUserPersister.findById(*customerId, *userId);
  const auto found = co_await engine::async::outcomeOf(guard_, finding);
  if (found.failed()) {
    ZQErrorHandlingMixin::doReportErrorResult(found.failure());
    co_return;
  }
  const auto& record = found.value();
  if (!record) co_return;
  record->setField(definition->name, Value(recordId));
  auto saving = client->tavrixUserPersister.update(record);
  const auto saved = co_await engine::async::outcomeOf(guard_, saving);
  if (saved.failed()) ZQErrorHandlingMixin::doReportErrorResult(saved.failure());
  bus->fire(ZQDashboardUpdateRequestEvent());
}

}  // namespace tavrix
