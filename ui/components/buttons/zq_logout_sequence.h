#pragma once

// What the logout button does: write what the views still hold and wait for
// the writes on their way (at most the time limit), release every record lock the effective user
// holds in the effective customer, waiting for the service's answer at most
// a short time limit, then sign this device out and wait for it. Without an
// effective customer or user no unlock is sent. A failed, refused or late
// unlock never stops the sign-out.
//
// The wait matters: a sign-out that starts before the unlock has reached the
// service ends the session under it, and the user's locks stay behind.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/async/future.h"
#include "engine/async/scheduler.h"

namespace tavrix {

class Client;
class ISessionAccount;

struct ZQLogoutSequenceParams {
  std::shared_ptr<Client> client{};
  std::shared_ptr<ISessionAccount> session{};
  std::optional<std::int64_t> customerId{};
  std::optional<std::int64_t> userId{};
  engine::async::Millis unlockTimeLimit{3000};
};

namespace ZQLogoutSequence {
// Completes with the sign-out's answer (false without a session).
engine::async::Future<bool> run(ZQLogoutSequenceParams params);
}  // namespace ZQLogoutSequence

}  // namespace tavrix
