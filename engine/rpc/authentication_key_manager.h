#pragma once

// The client's source of the authentication key: it is asked for the key
// before every call and every stream opening, and turns it into the value of
// the "authorization" header. The key itself is never logged.

#include "engine/async/future.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::rpc {

class AuthenticationKeyManager {
 public:
  virtual ~AuthenticationKeyManager() = default;

  // The stored key (key id ":" key), or none.
  virtual async::Future<std::optional<std::string>> get() = 0;
  virtual async::Future<void> put(std::string key) = 0;
  virtual async::Future<void> remove() = 0;

  // "Basic", a blank and the Base64 form of the key's UTF-8 bytes; none for no key.
  virtual std::optional<std::string> toHeaderValue(const std::optional<std::string>& key) const;
};

// The header value of the key that the manager stores; none without a
// manager. The manager is kept alive until the answer is there.
async::Future<std::optional<std::string>> authorizationHeader(const std::shared_ptr<AuthenticationKeyManager>& keys);

// "Basic " followed by the Base64 form of the text's bytes.
std::string basicAuthorization(std::string_view key);

}  // namespace engine::rpc
