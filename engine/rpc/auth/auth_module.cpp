#include "engine/rpc/auth/auth_module.h"

#include "engine/rpc/json_reading.h"
#include "engine/rpc/rpc_client.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace engine::rpc::auth {

namespace {

using Json = nlohmann::ordered_json;

// The module's answers are small: each is read as a tree.
bool toBool(std::string_view text) { return parseJson(text).get<bool>(); }

std::shared_ptr<const UserInfo> toUserInfo(std::string_view text) {
  const Json value = parseJson(text);
  if (value.is_null()) return nullptr;
  return UserInfo::fromJson(value);
}

AuthenticationResponse toAuthenticationResponse(std::string_view text) {
  return AuthenticationResponse::fromJson(parseJson(text));
}

}  // namespace

std::string keyText(std::int64_t keyId, std::string_view key) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, keyId).ptr;
  std::string text(digits, end);
  text.append(":").append(key);
  return text;
}

async::Future<AuthenticationResponse> EndpointEmail::authenticate(std::string_view email, std::string_view password) {
  Json arguments;
  arguments["email"] = email;
  arguments["password"] = password;
  return caller().call<AuthenticationResponse>(name(), "authenticate", arguments, &toAuthenticationResponse);
}

async::Future<bool> EndpointEmail::createAccountRequest(std::string_view userName, std::string_view email,
                                                        std::string_view password) {
  Json arguments;
  arguments["userName"] = userName;
  arguments["email"] = email;
  arguments["password"] = password;
  return caller().call<bool>(name(), "createAccountRequest", arguments, &toBool);
}

async::Future<std::shared_ptr<const UserInfo>> EndpointEmail::createAccount(std::string_view email,
                                                                            std::string_view verificationCode) {
  Json arguments;
  arguments["email"] = email;
  arguments["verificationCode"] = verificationCode;
  return caller().call<std::shared_ptr<const UserInfo>>(name(), "createAccount", arguments, &toUserInfo);
}

async::Future<bool> EndpointEmail::initiatePasswordReset(std::string_view email) {
  Json arguments;
  arguments["email"] = email;
  return caller().call<bool>(name(), "initiatePasswordReset", arguments, &toBool);
}

async::Future<bool> EndpointEmail::resetPassword(std::string_view verificationCode, std::string_view password) {
  Json arguments;
  arguments["verificationCode"] = verificationCode;
  arguments["password"] = password;
  return caller().call<bool>(name(), "resetPassword", arguments, &toBool);
}

async::Future<bool> EndpointStatus::isSignedIn() {
  return caller().call<bool>(name(), "isSignedIn", Json::object(), &toBool);
}

async::Future<std::shared_ptr<const UserInfo>> EndpointStatus::getUserInfo() {
  return caller().call<std::shared_ptr<const UserInfo>>(name(), "getUserInfo", Json::object(), &toUserInfo);
}

async::Future<void> EndpointStatus::signOutDevice() { return caller().callVoid(name(), "signOutDevice", Json::object()); }

async::Future<void> EndpointStatus::signOutAllDevices() {
  return caller().callVoid(name(), "signOutAllDevices", Json::object());
}

}  // namespace engine::rpc::auth
