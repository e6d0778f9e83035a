#pragma once

// What the user model asks of the signed-in session on this machine. The
// session manager implements it; tests may give their own.

#include "engine/async/future.h"

namespace tavrix {

class ISessionAccount {
 public:
  virtual ~ISessionAccount() = default;

  // True while the session holds a signed-in account.
  virtual bool isSignedIn() const = 0;
  // Signs the account out on every device: true once the session has ended
  // here (or when there was none), false when it stays.
  virtual engine::async::Future<bool> signOutAllDevices() = 0;
  // Signs this device out: true once the session has ended here.
  virtual engine::async::Future<bool> signOutDevice() = 0;
};

}  // namespace tavrix
