#pragma once

// The service's own failure as a C++ exception: it carries the decoded
// TavrixException (reason, message and the service's stack trace). Every
// instance comes from the service's JSON.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/rpc/rpc_errors.h"
#include "engine/rpc/serialization.h"

namespace tavrix {

class TavrixException;
enum class TavrixExceptionEnum : std::int32_t;

// "TavrixException(message: <m>, errorType: TavrixExceptionEnum.<name>,
// stackTrace: <s>)", an absent text reading "null".
std::string describe(const TavrixException& exception);

class TavrixServiceException : public engine::rpc::SerializableException {
 public:
  explicit TavrixServiceException(std::shared_ptr<const TavrixException> exception);

  const TavrixException& exception() const { return *exception_; }
  TavrixExceptionEnum errorType() const;
  // The service's description, if it gave one.
  const std::optional<std::string>& message() const;
  const std::optional<std::string>& stackTrace() const;

 private:
  std::shared_ptr<const TavrixException> exception_;
};

// What the remote-procedure runtime uses to recognise the service exception in
// the body of a failed call and in a failed method stream.
class TavrixSerialization final : public engine::rpc::SerializationManager {
 public:
  static const TavrixSerialization& instance();
  std::exception_ptr decodeException(const nlohmann::ordered_json& envelope) const override;
};

}  // namespace tavrix
