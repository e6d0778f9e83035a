#pragma once

// The records of the authentication module: the signed-in user's information
// and the answer to an e-mail sign-in. On the wire their class names carry
// the module's prefix ("auth.UserInfo").

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::rpc::auth {

// The module's name; its class names on the wire start with it and a full stop.
inline constexpr std::string_view kModuleName = "auth";
inline constexpr std::string_view kClassPrefix = "auth.";

struct UserInfo {
  static constexpr std::string_view kClassName = "UserInfo";

  std::optional<std::int64_t> id;  // the authentication id
  std::string userName;
  std::string email;
  std::int64_t created = 0;  // milliseconds since the epoch, UTC
  std::vector<std::string> scopeNames;
  bool blocked = false;

  // {"__className__": "auth.UserInfo", "id", "userName", "email", "created"
  // (ISO-8601, UTC), "scopeNames", "blocked"}; an absent id is left out.
  nlohmann::ordered_json toJson() const;
  // Fails (with the JSON library's type or out-of-range failure, or
  // std::invalid_argument for a bad date) when a field is missing or of the
  // wrong kind.
  static std::shared_ptr<const UserInfo> fromJson(const nlohmann::ordered_json& json);
};

struct AuthenticationResponse {
  static constexpr std::string_view kClassName = "AuthenticationResponse";

  bool success = false;
  std::optional<std::int64_t> keyId;
  std::optional<std::string> key;
  std::shared_ptr<const UserInfo> userInfo;
  std::optional<std::string> failReason;  // "invalidCredentials", "blocked", ...

  nlohmann::ordered_json toJson() const;
  static AuthenticationResponse fromJson(const nlohmann::ordered_json& json);
};

// ISO-8601 text in UTC with milliseconds, and back (a text without zone is
// taken as UTC).
std::string formatUtc(std::int64_t millis);
std::int64_t parseUtc(std::string_view text);

}  // namespace engine::rpc::auth
