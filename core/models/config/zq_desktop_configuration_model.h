#pragma once

// The desktop configuration document of one customer: which components the
// desktop frame shows in its header, body, footer and off-stage row, per
// access section ("public", "private", "blocked"). Read from the packaged
// documents "assets/configuration/desktop/<snake_case_customer>.json", with
// "default_config" as the fall-back.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class AssetBundle;
class Client;
class EventBus;
class IApplication;
class IStoreUserInfo;
class MetadataDefinitionsStore;
class ZQFontAvailabilityModel;

// What loading a signed-in customer's labels and fonts needs.
struct DesktopDefaults {
  std::shared_ptr<Client> client{};
  std::shared_ptr<EventBus> eventBus{};
  // Receives the labels.
  std::shared_ptr<IApplication> application{};
  std::shared_ptr<IStoreUserInfo> user{};
  // The name of the region metadata definition of DNA records (the customer
  // configuration's); "regio" when empty.
  std::string metaDnaRegio{};
  std::shared_ptr<ZQFontAvailabilityModel> fonts{};
  std::shared_ptr<MetadataDefinitionsStore> metadataDefinitions{};
};

struct LoadConfigurationParams {
  std::optional<std::string> customerName = std::nullopt;
  bool force = false;
  // The labels and fonts of a signed-in, connected user with a user record
  // and a customer are loaded before the document is read.
  std::shared_ptr<DesktopDefaults> defaults = nullptr;
  // Replaces the labels-and-fonts step when given.
  std::function<engine::async::Future<void>()> loadDefaults = nullptr;
};

class ZQDesktopConfigurationModel : public ZQChangeNotifier {
 public:
  explicit ZQDesktopConfigurationModel(std::shared_ptr<AssetBundle> assets);
  ~ZQDesktopConfigurationModel() override;

  // True only when the named customer's own document was read.
  engine::async::Future<bool> loadConfiguration(LoadConfigurationParams params = {});

  const nlohmann::ordered_json& configuration() const;
  // The tags of a list ("header", "desktop", "footer", "offstage") of a
  // section; elements that are not texts are left out, a missing section or
  // list counts as empty.
  std::vector<std::string> tags(const std::string& section, const std::string& list) const;
  const std::string& loadedKey() const { return loadedKey_; }
  // Counts the documents installed; 0 while the built-in default holds. The
  // document object itself is reused, so this, not its identity, tells that
  // it changed.
  std::uint64_t version() const { return version_; }
  std::string toString() const;

 private:
  engine::async::Future<void> doLoadDefaults(std::shared_ptr<DesktopDefaults> defaults);
  engine::async::Future<void> doLoadLabels(std::shared_ptr<DesktopDefaults> defaults);

  std::shared_ptr<AssetBundle> assets_;
  std::unique_ptr<nlohmann::ordered_json> configuration_;
  std::string customerKey_;
  std::string loadedKey_;
  std::vector<std::string> assetList_;
  std::uint64_t version_ = 0;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
