/*
 * Loads a customer's desktop configuration from the asset bundle, together with the labels and
 * fonts that go with it. loadConfiguration turns the customer name into customerKey_, runs the
 * defaults, then replaces configuration_, raises version_ and notifies the listeners; without a
 * usable document it runs again for the default key. doLoadDefaults does its work for a signed-in
 * user only and calls doLoadLabels, which builds paths from customerKey_ and looks them up in
 * assetList_, so both must be set beforehand.
 */
#include "core/models/config/zq_desktop_configuration_model.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/models/config/asset_bundle.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/i_application.h"
#include "core/services/checked_call.h"
#include "core/services/font_loading.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/values/record_ids.h"
#include "engine/rpc/json_reading.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace {

const engine::log::Logger& desktopConfigurationModelLogger() { return engine::log::Logger::get("ZQDesktopConfigurationModel"); }

constexpr const char* kDefaultKey = "default_config";

nlohmann::ordered_json startConfiguration() {
  // The JSON library reads a braced list of pairs that each begin with a string as an object. Both
  // sections start with three empty lists, so tags has a structure to read before a document is
  // loaded.
  nlohmann::ordered_json section = {{"header", nlohmann::ordered_json::array()},
                                    {"desktop", nlohmann::ordered_json::array()},
                                    {"footer", nlohmann::ordered_json::array()}};
  return {{"public", section}, {"private", section}};
}

bool listed(const std::vector<std::string>& assets, const std::string& path) {
  return std::find(assets.begin(), assets.end(), path) != assets.end();
}

// A label document as JSON; text that is not a JSON object gives an empty one.
nlohmann::ordered_json labelDocument(const std::string& text, const std::string& path) {
  auto document = engine::rpc::parseJson(text, false);
  if (document.is_discarded() || !document.is_object()) {
    ZQTracerMixin::warning(desktopConfigurationModelLogger(), "Not a JSON object: " + path);
    return nlohmann::ordered_json::object();
  }
  return document;
}

// Keys of nested label objects must not hold the split character "_";
// attributes ("_text", "_sortKey") are passed over.
void checkLabels(const nlohmann::ordered_json& labels, const std::string& path) {
  for (const auto& [key, value] : labels.items()) {
    if (!key.empty() && key[0] == '_') continue;
    if (key.find('_') != std::string::npos) {
      // Logged only; the label stays in use. "shop_a" is reported, while "_text" was passed over
      // above together with anything nested below it.
      ZQTracerMixin::error(desktopConfigurationModelLogger(), "Label-key \"" + key + "\" from " + path + " should not contain split-char \"_\"");
    }
    if (value.is_object()) checkLabels(value, path);
  }
}

}  // namespace

ZQDesktopConfigurationModel::ZQDesktopConfigurationModel(std::shared_ptr<AssetBundle> assets)
    : assets_(std::move(assets)), configuration_(std::make_unique<nlohmann::ordered_json>(startConfiguration())) {}

ZQDesktopConfigurationModel::~ZQDesktopConfigurationModel() = default;

const nlohmann::ordered_json& ZQDesktopConfigurationModel::configuration() const { return *configuration_; }

// Returns the string entries of one list in document order. A loaded document is checked only for
// being an object, so a section or list that is absent or of another type gives an empty result
// here, and entries that are not strings are left out.
std::vector<std::string> ZQDesktopConfigurationModel::tags(const std::string& section, const std::string& list) const {
  std::vector<std::string> out;
  auto s = configuration_->find(section);
  if (s == configuration_->end() || !s->is_object()) return out;
  auto l = s->find(list);
  if (l == s->end() || !l->is_array()) return out;
  for (const auto& tag : *l) {
    if (tag.is_string()) out.push_back(tag.get<std::string>());
  }
  return out;
}

std::string ZQDesktopConfigurationModel::toString() const {
  return "<ZQDesktopConfigurationModel>(" + loadedKey_ + ")";
}

engine::async::Future<bool> ZQDesktopConfigurationModel::loadConfiguration(LoadConfigurationParams params) {
  ZQTracerMixin::trace(desktopConfigurationModelLogger(), params.customerName.value_or(""));
  // The listing is fetched once and kept; an empty one is asked for again at the next call.
  if (assetList_.empty()) {
    auto listing = assets_->listAssets();
    assetList_ = co_await guard_.bind(listing);
  }
  bool result = false;
  const std::string customerName =
      params.customerName && !params.customerName->empty() ? *params.customerName : kDefaultKey;
  customerKey_ = snakeCaseCustomerName(customerName);
  // Skipping the load takes three things: no force, a name that is already its own key apart from
  // case, and that key being the last one begun. A name that snakeCaseCustomerName changes further
  // is loaded again at each call.
  if (!params.force && text::equalsIgnoreCase(customerKey_, customerName) &&
      text::equalsIgnoreCase(customerKey_, loadedKey_)) {
    co_return false;
  }
  // Set before the defaults and the document are awaited, not after success. A repeated call for
  // the same key can then return false while this one is still waiting, and the fallback further
  // down relies on it to come to an end.
  loadedKey_ = customerKey_;

  // A failure of the defaults is held back until the end, so that the desktop document is still
  // read and the listeners are told before the caller gets the exception.
  std::exception_ptr defaultsFailure;
  try {
    if (params.loadDefaults) {
      auto pendingDefaults = params.loadDefaults();
      co_await guard_.bind(pendingDefaults);
    } else {
      auto pendingDefaults = doLoadDefaults(params.defaults);
      co_await guard_.bind(pendingDefaults);
    }
  } catch (...) {
    defaultsFailure = std::current_exception();
  }

  const std::string path = "assets/configuration/desktop/" + customerKey_ + ".json";
  bool read = false;
  if (std::find(assetList_.begin(), assetList_.end(), path) != assetList_.end()) {
    try {
      auto reading = assets_->loadString(path);
      std::string text = co_await guard_.bind(reading);
      auto document = engine::rpc::parseJson(text);
      if (document.is_object()) {
        *configuration_ = std::move(document);
        // Raised before the listeners are notified, so they already find the new number. Text that
        // does not give an object never gets here and leaves the previous configuration in place.
        ++version_;
        read = true;
      }
    } catch (const std::exception& e) {
      ZQTracerMixin::warning(desktopConfigurationModelLogger(), "Could not read " + path + ": " + e.what());
    }
  }
  if (read) {
    notifyListeners();
    result = true;
  } else {
    params.customerName = kDefaultKey;
    // Force is dropped so that the recursion can end. With no document for "acme" the load runs
    // again for "default_config"; if that cannot be read either, the next call finds its key in
    // loadedKey_ and returns false, as long as snake-casing leaves that key as it is. result stays
    // false on this path even when the default document was loaded.
    params.force = false;
    engine::async::Future<bool> fallBack = loadConfiguration(params);
    co_await fallBack;
  }
  if (defaultsFailure) std::rethrow_exception(defaultsFailure);
  co_return result;
}

}  // namespace tavrix

namespace tavrix {

engine::async::Future<void> ZQDesktopConfigurationModel::doLoadDefaults(std::shared_ptr<DesktopDefaults> defaults) {
  // Each test relies on the ones before it, starting with the null checks. The customer id must be
  // present because doLoadLabels looks up the folders by it.
  const bool signedIn = defaults && defaults->user && defaults->user->isSignedIn() &&
                        defaults->user->hasConnection() && defaults->user->hasUser() &&
                        defaults->user->customerId().has_value();
  if (!signedIn) {
    ZQTracerMixin::trace(desktopConfigurationModelLogger(), "Not loading defaults for a PUBLIC context");
    co_return;
  }
  auto pendingLabels = doLoadLabels(defaults);
  co_await guard_.bind(pendingLabels);
  // Fonts need both a font loader and an event bus. They come after the labels, so an exception
  // from the labels leaves the fonts unloaded.
  if (defaults->fonts && defaults->eventBus) {
    auto pendingFonts = ZQFontLoaderMixin::doLoadFonts(defaults->client, defaults->eventBus, defaults->user,
                                                       defaults->fonts);
    co_await pendingFonts;
  }
}

engine::async::Future<void> ZQDesktopConfigurationModel::doLoadLabels(std::shared_ptr<DesktopDefaults> defaults) {
  ZQTracerMixin::trace(desktopConfigurationModelLogger());
  std::shared_ptr<IApplication> application = defaults->application;
  auto labels = JsonObjectV2::create();
  std::vector<std::string> names;
  if (application) {
    // Handed over once and still empty, before the first await. Entries are added to this object
    // later, while the list of names is passed on again after each addition.
    application->setLabels(labels);
    application->setLabelNames(names);
  }
  // An ordered JSON copy of the labels, kept because checkLabels walks JSON and not a
  // JsonObjectV2; each entry is written to both.
  nlohmann::ordered_json mirror = nlohmann::ordered_json::object();

  std::shared_ptr<Client> client = defaults->client;
  const std::int64_t customerId = defaults->user->customerId().value_or(0);
  auto pendingFolders = checkedCall<std::vector<std::shared_ptr<TavrixFolder>>>(
      [client, customerId] { return collectStream(client->tavrixFolderPersister.findByParentId(customerId)); },
      "findByParentId");
  std::vector<std::shared_ptr<TavrixFolder>> folders = co_await guard_.bind(pendingFolders);
  if (defaults->metadataDefinitions) {
    auto pendingDefinitions = defaults->metadataDefinitions->fetchIfEmpty();
    co_await guard_.bind(pendingDefinitions);
  }
  // Copied before the loop, so that a load changing customerKey_ during one of the awaits below
  // cannot mix the paths of two customers.
  const std::string key = customerKey_;
  const std::string regionName = defaults->metaDnaRegio.empty() ? "regio" : defaults->metaDnaRegio;

  for (const auto& folder : folders) {
    if (!folder) continue;
    const std::string name = text::toLower(folder->name);
    // For key "acme" and a folder named "DNA" this is
    // "assets/configuration/labels/acme/dna_labels.json".
    const std::string path = "assets/configuration/labels/" + key + "/" + name + "_labels.json";
    if (listed(assetList_, path)) {
      std::optional<std::string> document;
      // A read that fails costs only this document: the optional stays empty, a warning is logged,
      // and the region step for the folder still runs.
      try {
        auto pendingRead = assets_->loadString(path);
        document = co_await guard_.bind(pendingRead);
      } catch (...) {
        ZQTracerMixin::warning(desktopConfigurationModelLogger(), "[ASSET] not found: " + path);
      }
      if (document) {
        ZQTracerMixin::trace(desktopConfigurationModelLogger(), path);
        const nlohmann::ordered_json parsed = labelDocument(*document, path);
        for (const auto& [entry, value] : parsed.items()) {
          // Entries are merged at the top level, so a later folder's entry replaces an earlier one
          // of the same name as a whole.
          mirror[entry] = value;
          labels->set(entry, fromOrderedJson(value));
        }
        names.push_back(name);
        const std::pair<std::string, nlohmann::ordered_json> fallBacks[] = {
            {"xx", nlohmann::ordered_json{{"_text", "Algemeen"}, {"_sortKey", "#1"}}},
            {"ff", nlohmann::ordered_json{{"_text", "Media"}, {"_sortKey", "#2"}}}};
        for (const auto& [fallBackKey, fallBack] : fallBacks) {
          // Looked at after the document's entries are in, so a label from a document wins and the
          // fallback fills only a key that is still absent.
          if (labels->containsKey(fallBackKey)) continue;
          mirror[fallBackKey] = fallBack;
          labels->set(fallBackKey, fromOrderedJson(fallBack));
        }
        checkLabels(mirror, path);
        if (application) application->setLabelNames(names);
      }
    }

    // Looked up after the folder's own document, so a missing definition or store skips only the
    // region documents.
    auto region = defaults->metadataDefinitions ? defaults->metadataDefinitions->findByName(regionName) : nullptr;
    if (!region) {
      ZQTracerMixin::finest(desktopConfigurationModelLogger(), "No '" + regionName + "' metadata definition present");
      continue;
    }
    std::vector<std::string> values;
    if (region->settings && region->settings->toMap()) {
      auto settings = JsonObjectV2::fromMap(Value(region->settings->toMap()));
      for (const auto& object : settings->getObjects("objects")) {
        if (object) values.push_back(object->getString("value", ""));
      }
    }
    for (const auto& value : values) {
      // The value is used as spelled, unlike the lower-cased folder name: folder "DNA" with region
      // "Noord" gives "dna_Noord_labels.json".
      const std::string regionPath =
          "assets/configuration/labels/" + key + "/" + name + "_" + value + "_labels.json";
      if (!listed(assetList_, regionPath)) continue;
      std::optional<std::string> document;
      try {
        auto pendingRead = assets_->loadString(regionPath);
        document = co_await guard_.bind(pendingRead);
      } catch (...) {
        ZQTracerMixin::warning(desktopConfigurationModelLogger(), "[ASSET] not found: " + regionPath);
      }
      if (!document) continue;
      ZQTracerMixin::trace(desktopConfigurationModelLogger(), regionPath);
      const auto parsed = labelDocument(*document, regionPath);
      // contains is asked first because operator[] on a const JSON object must not be given an
      // absent key. Only the "rs" entry of a region document is used.
      const auto rs = parsed.contains("rs") ? parsed["rs"] : nlohmann::ordered_json::object();
      // Stored under a key of its own, such as "rsNoord", so that the regions stand side by side
      // and leave a plain "rs" entry untouched.
      mirror["rs" + value] = rs;
      labels->set("rs" + value, fromOrderedJson(rs));
      names.push_back(value);
      if (application) application->setLabelNames(names);
    }
  }
}

}  // namespace tavrix
