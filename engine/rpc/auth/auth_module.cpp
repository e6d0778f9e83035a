#include "engine/rpc/auth/auth_module.h"

#include "engine/rpc/rpc_client.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace engine::rpc::auth {

namespace {

using Json = nlohmann::ordered_json;

bool toBool(const Json& value) { return value.get<bool>(); }

std::shared_ptr<const UserInfo> toUserInfo(const Json& value) {
  if (value.is_null()) return nullptr;
  return UserInfo::fromJson(value);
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
  return caller().call<AuthenticationResponse>(name(), "authenticate", arguments, &AuthenticationResponse::fromJson);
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
