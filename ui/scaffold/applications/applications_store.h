#pragma once

// The applications store as the session provides it: besides what
// ZQApplicationsStoreImpl does, it closes every running application when the
// user signs out and whenever an impersonation starts or ends.

#include "ui/scaffold/applications/zq_applications_store_impl.h"

namespace tavrix {

class SignedOutEvent;
class UserIsImpersonatingEvent;

class ApplicationsStore final : public ZQApplicationsStoreImpl {
 public:
  explicit ApplicationsStore(EventBus& bus);
  ~ApplicationsStore() override;
  // Disconnects its handlers, clears the store and disposes it.
  void dispose() override;

 private:
  void EB_SignedOut(const SignedOutEvent& event);
  void EB_UserIsImpersonating(const UserIsImpersonatingEvent& event);
  void disconnect();
  bool connected_ = true;
};

}  // namespace tavrix
