#include "engine/rpc/authentication_key_manager.h"

#include <glib.h>

namespace engine::rpc {

std::string basicAuthorization(std::string_view key) {
  gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(key.data()), key.size());
  std::string value = std::string("Basic ") + encoded;
  g_free(encoded);
  return value;
}

std::optional<std::string> AuthenticationKeyManager::toHeaderValue(const std::optional<std::string>& key) const {
  if (!key) return std::nullopt;
  return basicAuthorization(*key);
}

async::Future<std::optional<std::string>> authorizationHeader(const std::shared_ptr<AuthenticationKeyManager>& keys) {
  if (!keys) return async::Future<std::optional<std::string>>::value(std::nullopt);
  return keys->get().then([keys](const std::optional<std::string>& key) { return keys->toHeaderValue(key); });
}

}  // namespace engine::rpc
