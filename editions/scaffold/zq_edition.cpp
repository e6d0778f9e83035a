/*
 * Builds the table of customer editions and answers lookups by name, by customer and by scaffold
 * tag. makeEditions() fills the table on the first call of customerEditions(), and it lives
 * unchanged until the program ends, so callers may hold pointers and references into it. The other
 * lookups go through that table and add the default edition themselves, since it has no row.
 * Configurations and callback providers are stored as factories, so building the table creates
 * none of them.
 */
#include "editions/scaffold/zq_edition.h"

#include <cctype>
#include <type_traits>
#include <utility>

#include "editions/brantel/brantel_callback_providers.h"
#include "editions/brantel/brantel_configuration.h"
#include "editions/fenwo/fenwo_callback_providers.h"
#include "editions/fenwo/fenwo_configuration.h"
#include "editions/qo/qo_callback_providers.h"
#include "editions/qo/qo_configuration.h"
#include "editions/talvo_media_manager/talvo_media_manager_configuration.h"
#include "editions/talvo_merisk/talvo_merisk_configuration.h"
#include "editions/wistar_co/wistar_co_configuration.h"

namespace tavrix {

namespace {

// Gives a factory, not an object: calling the stored function twice makes two separate
// configurations.
template <class C>
std::function<std::shared_ptr<ZQCustomerConfiguration>()> configurationOf() {
  return [] { return std::make_shared<C>(); };
}

// Gives providers one common signature, whether or not their constructor takes the definitions
// store.
template <class P>
std::function<std::shared_ptr<ZQCustomerCallbackProviders>(std::shared_ptr<MetadataDefinitionsStore>)>
callbackProvidersOf() {
  return [](std::shared_ptr<MetadataDefinitionsStore> definitions) -> std::shared_ptr<ZQCustomerCallbackProviders> {
    // The test runs at compile time and the branch not taken is dropped, so a P without a
    // constructor for the store still compiles.
    if constexpr (std::is_constructible_v<P, std::shared_ptr<MetadataDefinitionsStore>>) {
      return std::make_shared<P>(std::move(definitions));
    } else {
      return std::make_shared<P>();
    }
  };
}

// Lower case without blanks, "_" and "-".
std::string editionKey(std::string_view name) {
  std::string out;
  for (char c : name) {
    // The blank here is the space character alone; a tab stays in the key. "Talvo Media-Manager"
    // and "talvo_media_manager" both become "talvomediamanager".
    if (c == ' ' || c == '_' || c == '-') continue;
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative for bytes above 127, hence the cast to unsigned char first.
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

// Fields a row leaves out keep the defaults of ZQEdition, such as no login screen or an empty
// picture path. The order of the rows is the order in which names() lists them and forCustomer()
// tries them.
std::vector<ZQEdition> makeEditions() {
  // Shared by the wistar_co and qo rows, which each copy it and set their own subtitle. Their
  // lambdas run on the spot, so capturing this local by reference leaves nothing dangling.
  const ZQEditionLoginScreen qoLogin{.logo = "assets/images/qo/logo.png",
                                     .illustration = "assets/images/qo/login_illustration.png",
                                     .title = "QO"};
  std::vector<ZQEdition> editions;
  editions.push_back({
      .name = "wistar_co",
      .tagName = "wistar-co",
      .kind = ZQEditionKind::cookie,
      .gates = {.column = ZQGateColumn::a, .userManagement = ZQUserManagementRule::notRootInGroups},
      // The settings keep the name they have always had.
      .cookieSettingsPrefix = "zq-wistar-en-co-scaffold-",
      .logo = "assets/images/qo/logo.png",
      .title = ZQEditionTitle::customer,
      .configuration = configurationOf<WistarCoConfiguration>(),
      .loginScreen = [&] {
        auto screen = qoLogin;
        screen.subtitle = "POS Bestellingen";
        return screen;
      }(),
  });
  editions.push_back({
      .name = "qo",
      .tagName = "qo",
      .kind = ZQEditionKind::cookie,
      .gates = {.column = ZQGateColumn::a,
                .userImpersonationPicker = true,
                .userManagement = ZQUserManagementRule::impersonationPickerOrOwnCustomerInGroups},
      .cookieSettingsPrefix = "zq-qo-scaffold-",
      .logo = "assets/images/qo/logo.png",
      .title = ZQEditionTitle::customer,
      .dashboardFollowsUser = true,
      .configuration = configurationOf<QoConfiguration>(),
      .callbackProviders = callbackProvidersOf<QoCallbackProviders>(),
      .loginScreen = [&] {
        auto screen = qoLogin;
        screen.subtitle = "POS op Maat";
        return screen;
      }(),
  });
  // A plain edition: it sets no settings prefix, logo or login screen. Its non-empty
  // desktopBackground is what makes the desktop components register a background for it.
  editions.push_back({
      .name = "fenwo",
      .tagName = "fenwo",
      .kind = ZQEditionKind::plain,
      .gates = {.column = ZQGateColumn::b, .simpleOrderProcessor = true},
      .title = ZQEditionTitle::customer,
      .configuration = configurationOf<FenwoConfiguration>(),
      .callbackProviders = callbackProvidersOf<FenwoCallbackProviders>(),
      .desktopBackground = "assets/images/fenwo/desktop-background.jpg",
  });
  // With adminTools set, the drawer's management group takes its admin and customers entries from
  // the admin tools gate instead of the customers gate.
  editions.push_back({
      .name = "talvo_merisk",
      .tagName = "talvo-merisk",
      .kind = ZQEditionKind::plain,
      .gates = {.column = ZQGateColumn::b,
                .management = ZQManagementRule::root,
                .customers = false,
                .adminTools = true},
      .title = ZQEditionTitle::customer,
      .scaffoldKeyedByCustomer = true,
      .configuration = configurationOf<TalvoMeriskConfiguration>(),
      .callbackProviders = callbackProvidersOf<TalvoMeriskCallbackProviders>(),
      .desktopBackground = "assets/images/talvo_merisk/desktop-background.jpg",
  });
  editions.push_back({
      .name = "talvo_media_manager",
      .tagName = "talvo-media-manager",
      .kind = ZQEditionKind::cookie,
      .gates = {.column = ZQGateColumn::a, .userManagement = ZQUserManagementRule::ownCustomerInGroups},
      .cookieSettingsPrefix = "zq-talvo-media-manager-scaffold-",
      .logo = "assets/images/talvo_media_manager/logo.png",
      .title = ZQEditionTitle::empty,
      .configuration = configurationOf<TalvoMediaManagerConfiguration>(),
      .loginScreen = ZQEditionLoginScreen{.logo = "assets/images/talvo_media_manager/logo.png",
                                          .illustration = "assets/images/talvo_media_manager/login_illustration.jpg",
                                          .title = "Talvo Media Manager",
                                          .subtitle = "POS DEMO"},
  });
  // Using another prefix here would part this edition's stored settings from those of the qo row.
  editions.push_back({
      .name = "brantel",
      .tagName = "brantel",
      .kind = ZQEditionKind::cookie,
      .gates = {.column = ZQGateColumn::a, .userManagement = ZQUserManagementRule::ownCustomerInGroups},
      // Brantel shares the Qo edition's settings.
      .cookieSettingsPrefix = "zq-qo-scaffold-",
      .logo = "assets/images/brantel/logo.png",
      .title = ZQEditionTitle::empty,
      .configuration = configurationOf<BrantelConfiguration>(),
      .callbackProviders = callbackProvidersOf<BrantelCallbackProviders>(),
      .loginScreen = ZQEditionLoginScreen{.logo = "assets/images/brantel/logo.png",
                                          .illustration = "assets/images/brantel/login_illustration.png",
                                          .title = "Brantel",
                                          .subtitle = "POS Bestellingen"},
  });
  return editions;
}

}  // namespace

namespace ZQEditions {

const std::vector<ZQEdition>& customerEditions() {
  // Built on first use, because the desktop components already walk the table during static
  // initialisation, when a namespace-level vector of this file might not exist yet. The vector is
  // const, so the edition addresses they keep stay valid.
  static const std::vector<ZQEdition> editions = makeEditions();
  return editions;
}

// The match is exact, unlike in forCustomer(). The default edition's name gives null too, as it is
// not in the table.
const ZQEdition* find(std::string_view name) {
  for (const auto& edition : customerEditions()) {
    if (edition.name == name) return &edition;
  }
  return nullptr;
}

std::vector<std::string> names() {
  std::vector<std::string> out{std::string(kDefault)};
  for (const auto& edition : customerEditions()) out.push_back(edition.name);
  return out;
}

std::optional<std::string> forCustomer(std::string_view customerName) {
  const std::string key = editionKey(customerName);
  // An empty name, or one of blanks, "_" and "-" alone, has nothing left to compare.
  if (key.empty()) return std::nullopt;
  for (const auto& name : names()) {
    // Returns the table's spelling, not the caller's: "Talvo Merisk" gives "talvo_merisk", which
    // find() then accepts.
    if (editionKey(name) == key) return name;
  }
  return std::nullopt;
}

// An unknown name falls back to the default scaffold's tag, just as "default" does, so the result
// is never empty.
std::string scaffoldTag(std::string_view editionName) {
  if (const auto* edition = find(editionName)) return edition->scaffoldTag();
  return "zq-" + std::string(kDefault) + "-scaffold";
}

}  // namespace ZQEditions

}  // namespace tavrix
