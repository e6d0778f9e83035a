#pragma once

// The client of the authentication module mounted in the service: e-mail
// sign-in, account requests and creation, password reset, the current user
// and sign-out. Its calls follow the service's conventions (HTTP POST to the
// endpoint "auth.email" or "auth.status" with the named arguments and
// "method" last) and go through the same client, so they carry the stored key
// and run the failed-call hook.
//
//   auth.email  authenticate {email, password} -> AuthenticationResponse
//               createAccountRequest {userName, email, password} -> bool
//               createAccount {email, verificationCode} -> UserInfo or null
//               initiatePasswordReset {email} -> bool
//               resetPassword {verificationCode, password} -> bool
//   auth.status isSignedIn -> bool, getUserInfo -> UserInfo or null,
//               signOutDevice, signOutAllDevices -> nothing
//
// A successful sign-in answers with a key id and a key; the client stores
// "keyId:key" with its key manager and sends it as "Basic" authorization.

#include "engine/async/future.h"
#include "engine/rpc/auth/auth_records.h"
#include "engine/rpc/endpoint_ref.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::rpc::auth {

class EndpointEmail final : public EndpointRef {
 public:
  using EndpointRef::EndpointRef;
  std::string_view name() const override { return "auth.email"; }

  async::Future<AuthenticationResponse> authenticate(std::string_view email, std::string_view password);
  async::Future<bool> createAccountRequest(std::string_view userName, std::string_view email,
                                           std::string_view password);
  async::Future<std::shared_ptr<const UserInfo>> createAccount(std::string_view email,
                                                               std::string_view verificationCode);
  async::Future<bool> initiatePasswordReset(std::string_view email);
  async::Future<bool> resetPassword(std::string_view verificationCode, std::string_view password);
};

class EndpointStatus final : public EndpointRef {
 public:
  using EndpointRef::EndpointRef;
  std::string_view name() const override { return "auth.status"; }

  async::Future<bool> isSignedIn();
  // The signed-in user's information, or null when the service knows no session.
  async::Future<std::shared_ptr<const UserInfo>> getUserInfo();
  async::Future<void> signOutDevice();
  async::Future<void> signOutAllDevices();
};

// The module's caller: `modules.auth` of the service client.
class Caller final : public ModuleCaller {
 public:
  explicit Caller(RpcClient& client) : ModuleCaller(client), email(client), status(client) {}

  EndpointEmail email;
  EndpointStatus status;
};

// The key text that the key manager stores after a sign-in: key id ":" key.
std::string keyText(std::int64_t keyId, std::string_view key);

}  // namespace engine::rpc::auth
