#pragma once

// The store of the customers the signed-in user may see: reloaded whole at
// every sign-in, notified of every customer whatever the user works for.

#include "core/models/record_stores/record_store.h"

namespace tavrix {

class Client;
class TavrixCustomer;

class CustomersStore : public RecordStore<TavrixCustomer> {
 public:
  CustomersStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo);
  ~CustomersStore() override;
  void dispose() override;

 protected:
  void EB_UserIsImpersonating() override;
  void EB_UserInfoModel() override {}
  void EB_EntityCreated(const TavrixEntityCreated& event) override;
  void EB_EntityChanged(const TavrixEntityChanged& event) override;

 private:
  void EB_SignedIn();
  engine::async::Future<void> loadAll();
  Client& client_;
};

}  // namespace tavrix
