#include "engine/rpc/auth/auth_records.h"

#include <glib.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <stdexcept>

namespace engine::rpc::auth {

namespace {

std::string className(std::string_view name) {
  std::string text(kClassPrefix);
  text.append(name);
  return text;
}

template <class T>
std::optional<T> optionalField(const nlohmann::ordered_json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return std::nullopt;
  return it->get<T>();
}

}  // namespace

std::string formatUtc(std::int64_t millis) {
  std::int64_t seconds = millis / 1000;
  std::int64_t rest = millis % 1000;
  if (rest < 0) {
    rest += 1000;
    seconds -= 1;
  }
  GDateTime* time = g_date_time_new_from_unix_utc(seconds);
  if (!time) throw std::invalid_argument("date out of range");
  gchar* base = g_date_time_format(time, "%Y-%m-%dT%H:%M:%S");
  g_date_time_unref(time);
  char fraction[8];
  auto end = std::to_chars(fraction, fraction + sizeof fraction, 1000 + rest).ptr;
  std::string text = std::string(base) + "." + std::string(fraction + 1, end) + "Z";
  g_free(base);
  return text;
}

std::int64_t parseUtc(std::string_view text) {
  std::string copy(text);
  GTimeZone* utc = g_time_zone_new_utc();
  GDateTime* time = g_date_time_new_from_iso8601(copy.c_str(), utc);
  g_time_zone_unref(utc);
  if (!time) throw std::invalid_argument("not an ISO-8601 date-time: " + copy);
  std::int64_t millis = g_date_time_to_unix(time) * 1000 + g_date_time_get_microsecond(time) / 1000;
  g_date_time_unref(time);
  return millis;
}

nlohmann::ordered_json UserInfo::toJson() const {
  nlohmann::ordered_json json;
  json["__className__"] = className(kClassName);
  if (id) json["id"] = *id;
  json["userName"] = userName;
  json["email"] = email;
  json["created"] = formatUtc(created);
  json["scopeNames"] = scopeNames;
  json["blocked"] = blocked;
  return json;
}

std::shared_ptr<const UserInfo> UserInfo::fromJson(const nlohmann::ordered_json& json) {
  auto info = std::make_shared<UserInfo>();
  info->id = optionalField<std::int64_t>(json, "id");
  info->userName = json.at("userName").get<std::string>();
  info->email = json.at("email").get<std::string>();
  info->created = parseUtc(json.at("created").get<std::string>());
  info->scopeNames = json.at("scopeNames").get<std::vector<std::string>>();
  info->blocked = json.at("blocked").get<bool>();
  return info;
}

nlohmann::ordered_json AuthenticationResponse::toJson() const {
  nlohmann::ordered_json json;
  json["__className__"] = className(kClassName);
  json["success"] = success;
  if (keyId) json["keyId"] = *keyId;
  if (key) json["key"] = *key;
  if (userInfo) json["userInfo"] = userInfo->toJson();
  if (failReason) json["failReason"] = *failReason;
  return json;
}

AuthenticationResponse AuthenticationResponse::fromJson(const nlohmann::ordered_json& json) {
  AuthenticationResponse response;
  response.success = json.at("success").get<bool>();
  response.keyId = optionalField<std::int64_t>(json, "keyId");
  response.key = optionalField<std::string>(json, "key");
  auto info = json.find("userInfo");
  if (info != json.end() && !info->is_null()) response.userInfo = UserInfo::fromJson(*info);
  response.failReason = optionalField<std::string>(json, "failReason");
  return response;
}

}  // namespace engine::rpc::auth
