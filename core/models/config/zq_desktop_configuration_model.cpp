#include "core/models/config/zq_desktop_configuration_model.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/models/config/asset_bundle.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/values/record_ids.h"

namespace tavrix {

namespace {

const engine::log::Logger& logger() { return engine::log::Logger::get("ZQDesktopConfigurationModel"); }

constexpr const char* kDefaultKey = "default_config";

nlohmann::ordered_json startConfiguration() {
  nlohmann::ordered_json section = {{"header", nlohmann::ordered_json::array()},
                                    {"desktop", nlohmann::ordered_json::array()},
                                    {"footer", nlohmann::ordered_json::array()}};
  return {{"public", section}, {"private", section}};
}

}  // namespace

ZQDesktopConfigurationModel::ZQDesktopConfigurationModel(std::shared_ptr<AssetBundle> assets)
    : assets_(std::move(assets)), configuration_(std::make_unique<nlohmann::ordered_json>(startConfiguration())) {}

ZQDesktopConfigurationModel::~ZQDesktopConfigurationModel() { *alive_ = false; }

const nlohmann::ordered_json& ZQDesktopConfigurationModel::configuration() const { return *configuration_; }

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
  ZQTracerMixin::trace(logger(), params.customerName.value_or(""));
  std::weak_ptr<bool> alive = alive_;
  if (assetList_.empty()) {
    auto list = co_await assets_->listAssets();
    if (alive.expired()) co_return false;
    assetList_ = std::move(list);
  }
  bool result = false;
  const std::string customerName =
      params.customerName && !params.customerName->empty() ? *params.customerName : kDefaultKey;
  customerKey_ = snakeCaseCustomerName(customerName);
  if (!params.force && text::equalsIgnoreCase(customerKey_, customerName) &&
      text::equalsIgnoreCase(customerKey_, loadedKey_)) {
    co_return false;
  }
  loadedKey_ = customerKey_;

  std::exception_ptr defaultsFailure;
  if (params.loadDefaults) {
    try {
      co_await params.loadDefaults();
    } catch (...) {
      defaultsFailure = std::current_exception();
    }
  } else {
    ZQTracerMixin::trace(logger(), "Not loading defaults for a PUBLIC context");
  }
  if (alive.expired()) co_return false;

  const std::string path = "assets/configuration/desktop/" + customerKey_ + ".json";
  bool read = false;
  if (std::find(assetList_.begin(), assetList_.end(), path) != assetList_.end()) {
    try {
      std::string text = co_await assets_->loadString(path);
      auto document = nlohmann::ordered_json::parse(text);
      if (alive.expired()) co_return false;
      if (document.is_object()) {
        *configuration_ = std::move(document);
        read = true;
      }
    } catch (const std::exception& e) {
      ZQTracerMixin::warning(logger(), "Could not read " + path + ": " + e.what());
    }
  }
  if (read) {
    notifyListeners();
    result = true;
  } else if (!alive.expired()) {
    params.customerName = kDefaultKey;
    params.force = false;
    engine::async::Future<bool> fallBack = loadConfiguration(params);
    co_await fallBack;
  }
  if (defaultsFailure) std::rethrow_exception(defaultsFailure);
  co_return result;
}

}  // namespace tavrix
