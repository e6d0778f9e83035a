/*
 * Keeps the active flag and sub-folder count of one folder, seeded from the shared cache and
 * refreshed from the folders store. A store change that touches the folder starts update(), which
 * ends in setActive() and setCount(); these write the cache and notify the listeners. The guard
 * ties the waiting steps to the model's life, so dispose() must run before the members go.
 */
#include "ui/components/folders/zq_folder_child_items_model.h"

#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

using engine::async::Future;

ZQFolderChildItemsModel::ZQFolderChildItemsModel(Params params) : p_(std::move(params)) {
  // A cached value of another type is ignored, and the defaults, inactive and 0, stand until
  // update() answers.
  if (auto v = p_.cache->get(activeKey()); v && v->isBool()) active_ = v->asBool();
  if (auto v = p_.cache->get(countKey()); v && v->isInt()) count_ = v->asInt();
  listener_ = p_.folders->addChangedListener(guard_.bind([this](std::int64_t id, std::int64_t parentId) {
    // For folder 12, a change of record 12 or of record 40 with parent 12 counts again; record 40
    // with parent 7 does not.
    if (id == p_.folderId || parentId == p_.folderId) lastUpdate_ = update();
  }));
}

ZQFolderChildItemsModel::~ZQFolderChildItemsModel() { dispose(); }

void ZQFolderChildItemsModel::dispose() {
  // The owner may dispose first and the destructor calls this again, so the second call has to be
  // harmless.
  if (disposed()) return;
  p_.folders->removeChangedListener(listener_);
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

std::string ZQFolderChildItemsModel::activeKey() const {
  return "_ZQFolderChildItemsIndicator(" + std::to_string(p_.folderId) + ", active)";
}
std::string ZQFolderChildItemsModel::countKey() const {
  return "_ZQFolderChildItemsIndicator(" + std::to_string(p_.folderId) + ", count)";
}

Future<void> ZQFolderChildItemsModel::update() {
  const std::int64_t folderId = p_.folderId;
  auto fetching = p_.folders->fetchById(Value(folderId));
  co_await guard_.bind(fetching);
  auto folder = p_.folders->findById(folderId);
  if (!folder) {
    setActive(false);
    setCount(0);
    co_return;
  }
  std::int64_t count = static_cast<std::int64_t>(p_.folders->findRecordsByParentId(Value(folderId)).size());
  // An empty result may only mean that the sub-folders are not in the store, so the service is
  // asked; a failed call counts as 0.
  if (count == 0) {
    std::shared_ptr<Client> client = p_.client;
    const std::int64_t customerId = p_.user->customerId().value_or(0);
    auto asking = ZQClientCallMixin::doClientCall<std::int64_t>(
        [client, customerId, folderId] { return client->tavrixFolderPersister.getFolderCount(customerId, folderId); },
        {.description = "Fetch folder count for parentId: " + std::to_string(folderId)});
    count = (co_await guard_.bind(asking)).value_or(0);
  }
  setActive(folder->active);
  setCount(count);
}

void ZQFolderChildItemsModel::setActive(bool value) {
  // An equal value neither writes the cache nor notifies, so a refresh that finds nothing new
  // causes no rebuild.
  if (value == active_) return;
  active_ = value;
  p_.cache->set(activeKey(), Value(value));
  notifyListeners();
}

void ZQFolderChildItemsModel::setCount(std::int64_t value) {
  if (value == count_) return;
  count_ = value;
  p_.cache->set(countKey(), Value(value));
  notifyListeners();
}

}  // namespace tavrix
