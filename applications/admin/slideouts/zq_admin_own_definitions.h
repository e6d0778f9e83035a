#pragma once

// The definitions a customer editor or viewer lays its form out by. Another
// customer than the effective one carries definitions of its own, which the
// session's store does not hold: the slide-out then keeps a store of that
// customer, busy until it has been fetched (done or failed). Every other
// record uses the session's store.
//
//   ZQAdminOwnDefinitions definitions(kind, *record, client, bus, user, session, [this] { setState(...); });
//   settings.metadataDefinitionsStore = definitions.store();
//   ...
//   definitions.dispose();   // the slide-out's dispose

#include <cstdint>
#include <functional>
#include <memory>

#include "applications/admin/slideouts/zq_admin_record_kinds.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class EventBus;
class IDatabaseObject;
class MetadataDefinitionsStore;
class ZQUserInfoModel;

class ZQAdminOwnDefinitions {
 public:
  // `changed` runs when the busy state ends (the fetch done or failed).
  ZQAdminOwnDefinitions(ZQAdminRecordKind kind, const IDatabaseObject& record, Client* client,
                           std::shared_ptr<EventBus> bus, std::shared_ptr<ZQUserInfoModel> user,
                           std::shared_ptr<MetadataDefinitionsStore> session, std::function<void()> changed);
  ~ZQAdminOwnDefinitions();
  ZQAdminOwnDefinitions(const ZQAdminOwnDefinitions&) = delete;
  ZQAdminOwnDefinitions& operator=(const ZQAdminOwnDefinitions&) = delete;

  // The own store while it is kept, else the session's.
  std::shared_ptr<MetadataDefinitionsStore> store() const;
  bool ownStore() const { return own_ != nullptr; }
  // The own store is being fetched: the slide-out keeps its buttons disabled.
  bool busy() const { return busy_; }
  // Gives the own store up; it answers no notification after this.
  void dispose();

 private:
  engine::async::Future<void> fetch();

  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<MetadataDefinitionsStore> session_;
  std::shared_ptr<MetadataDefinitionsStore> own_;
  std::function<void()> changed_;
  bool busy_ = false;
  engine::async::LifetimeGuard guard_;  // last
};

}  // namespace tavrix
