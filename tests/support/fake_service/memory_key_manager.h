#pragma once

// An authentication key manager that keeps the key in memory, for tests and
// the development service.

#include "engine/rpc/authentication_key_manager.h"

#include <optional>
#include <string>

namespace tavrix::fake {

class MemoryKeyManager : public engine::rpc::AuthenticationKeyManager {
 public:
  explicit MemoryKeyManager(std::optional<std::string> key = std::nullopt) : key_(std::move(key)) {}

  engine::async::Future<std::optional<std::string>> get() override {
    return engine::async::Future<std::optional<std::string>>::value(key_);
  }
  engine::async::Future<void> put(std::string key) override {
    key_ = std::move(key);
    return engine::async::Future<void>::value();
  }
  engine::async::Future<void> remove() override {
    key_.reset();
    return engine::async::Future<void>::value();
  }
  const std::optional<std::string>& key() const { return key_; }

 private:
  std::optional<std::string> key_;
};

}  // namespace tavrix::fake
