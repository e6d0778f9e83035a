#pragma once

// What the runtime needs of the protocol: turning an envelope
// {"className", "data"} into the serializable exception that it carries.
// Values of calls and streams are handed on as JSON; the typed layer above the
// runtime decodes them.

#include <nlohmann/json_fwd.hpp>

#include <exception>

namespace engine::rpc {

class SerializationManager {
 public:
  virtual ~SerializationManager() = default;

  // The serializable exception that the envelope holds, or null when it holds
  // another class. May throw when the envelope cannot be decoded; the runtime
  // treats that like null.
  virtual std::exception_ptr decodeException(const nlohmann::ordered_json& envelope) const = 0;
};

}  // namespace engine::rpc
