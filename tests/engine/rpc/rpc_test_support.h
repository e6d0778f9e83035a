#pragma once

// Helpers shared by the runtime's tests: a key manager in memory and a
// serialization that knows the service exception.

#include "engine/rpc/rpc_errors.h"
#include "engine/rpc/serialization.h"
#include "tests/support/fake_service/memory_key_manager.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine::rpc::testing {

using MemoryKeyManager = tavrix::fake::MemoryKeyManager;

// The text of what fn throws.
inline std::string failureText(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no failure)";
}

// Stands in for the generated service exception.
class TestServiceException : public SerializableException {
 public:
  explicit TestServiceException(int errorType) : errorType_(errorType) {
    setWhat("TestServiceException(" + std::to_string(errorType) + ")");
  }
  int errorType() const { return errorType_; }

 private:
  int errorType_;
};

// Knows the class "TavrixException"; an errorType outside 0 to 20 fails to decode.
class TestSerialization : public SerializationManager {
 public:
  std::exception_ptr decodeException(const nlohmann::ordered_json& envelope) const override {
    if (envelope.value("className", "") != "TavrixException") return nullptr;
    int errorType = envelope.at("data").at("errorType").get<int>();
    if (errorType < 0 || errorType > 20) throw std::invalid_argument("errorType out of range");
    return std::make_exception_ptr(TestServiceException(errorType));
  }
};

}  // namespace engine::rpc::testing
