#pragma once

// The packaged session settings ("assets/configuration/session/settings.json"):
// the values of the installation that the code does not carry.
//
//   {
//     "defaultCustomerEmailDomain": "talvomerisk.example",
//     "backOffice": {"relationNumber": 1, "contact": "webshop@tavrix.local"},
//     "links": {"homepage": "https://...", "linkedin": "https://..."}
//   }
//
// A missing document, or an entry that is missing or of the wrong kind,
// leaves its setting unset (with a warning for a document that does not
// read); nothing here fails.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/future.h"
#include "protocol/backoffice/back_office_account.h"

namespace tavrix {

class AssetBundle;

struct SessionSettings {
  static constexpr std::string_view kPath = "assets/configuration/session/settings.json";

  // The e-mail domain of the customer made when the service holds none;
  // empty when not set.
  std::string defaultCustomerEmailDomain{};
  // The account the back-office module signs in with; none when not set (a
  // relation number that is not a positive whole number, or no contact).
  std::optional<trevano::BackOfficeAccount> backOffice{};
  // The maker's web site and its company page, behind the link buttons of
  // the maker's own edition; empty when not set.
  std::string homepageAddress{};
  std::string linkedinAddress{};

  // The settings of a document's text.
  static SessionSettings fromText(std::string_view text);
  // The settings of the bundle's document.
  static engine::async::Future<SessionSettings> load(std::shared_ptr<AssetBundle> assets);
};

}  // namespace tavrix
