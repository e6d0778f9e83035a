#pragma once

// The client's authentication key manager: keeps the key ("keyId:key") that
// every call carries, in memory and in the session's storage. The first read
// takes the key from the storage; later reads answer from memory.

#include <memory>
#include <optional>
#include <string>

#include "engine/rpc/authentication_key_manager.h"

namespace tavrix {

class KeyValueStorage;

class AuthenticationKeyStore final : public engine::rpc::AuthenticationKeyManager {
 public:
  // storage: none means the session's secure storage (SecureStorage::shared()).
  explicit AuthenticationKeyStore(std::string runMode = "production", std::shared_ptr<KeyValueStorage> storage = nullptr);
  ~AuthenticationKeyStore() override;

  // The storage key of the authentication key for a run mode.
  static std::string keyName(const std::string& runMode);

  engine::async::Future<std::optional<std::string>> get() override;
  engine::async::Future<void> put(std::string key) override;
  engine::async::Future<void> remove() override;

  bool loaded() const;
  const std::string& runMode() const;
  const std::shared_ptr<KeyValueStorage>& storage() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace tavrix
