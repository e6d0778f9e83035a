/*
 * Reads the packaged settings document into a SessionSettings value, taking each entry on its own
 * so that one unusable entry does not cost the others. load fetches the text from the bundle and
 * hands it to fromText, which turns to backOfficeOf for the account. A failed read or a document
 * that is not an object ends in a warning and default values.
 */
#include "core/models/config/session_settings.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "core/models/config/asset_bundle.h"
#include "engine/log/logger.h"
#include "engine/rpc/json_reading.h"

namespace tavrix {
namespace {

const engine::log::Logger& sessionSettingsLogger() { return engine::log::Logger::get("SessionSettings"); }

std::optional<trevano::BackOfficeAccount> backOfficeOf(const nlohmann::ordered_json& json) {
  if (!json.is_object()) return std::nullopt;
  auto number = json.find("relationNumber");
  auto contact = json.find("contact");
  // The types are checked before the get calls below, since get throws when, say, a string is read
  // as a number. A value written as 1.0 is a float to the JSON library and is turned down here, as
  // is the text "1".
  if (number == json.end() || !number->is_number_integer() || contact == json.end() || !contact->is_string()) {
    return std::nullopt;
  }
  trevano::BackOfficeAccount account{.relationNumber = number->get<std::int64_t>(),
                                     .contact = contact->get<std::string>()};
  if (account.relationNumber <= 0 || account.contact.empty()) return std::nullopt;
  return account;
}

}  // namespace

SessionSettings SessionSettings::fromText(std::string_view text) {
  SessionSettings settings;
  const auto json = engine::rpc::parseJson(text, false);
  if (!json.is_object()) {
    sessionSettingsLogger().warning("The session settings are not a JSON object");
    return settings;
  }
  if (auto it = json.find("defaultCustomerEmailDomain"); it != json.end() && it->is_string()) {
    settings.defaultCustomerEmailDomain = it->get<std::string>();
  }
  // An absent "backOffice" passes silently; one that is present but unusable, null included, is
  // warned about and leaves the account unset.
  if (auto it = json.find("backOffice"); it != json.end()) {
    settings.backOffice = backOfficeOf(*it);
    if (!settings.backOffice) sessionSettingsLogger().warning("\"backOffice\" needs a positive \"relationNumber\" and a \"contact\"");
  }
  if (auto links = json.find("links"); links != json.end() && links->is_object()) {
    if (auto it = links->find("homepage"); it != links->end() && it->is_string()) settings.homepageAddress = it->get<std::string>();
    if (auto it = links->find("linkedin"); it != links->end() && it->is_string()) settings.linkedinAddress = it->get<std::string>();
  }
  return settings;
}

engine::async::Future<SessionSettings> SessionSettings::load(std::shared_ptr<AssetBundle> assets) {
  std::string text;
  try {
    auto loading = assets->loadString(std::string(kPath));
    text = co_await loading;
  } catch (const std::exception& e) {
    sessionSettingsLogger().warning(std::string("No session settings: ") + e.what());
    co_return SessionSettings{};
  }
  co_return fromText(text);
}

}  // namespace tavrix
