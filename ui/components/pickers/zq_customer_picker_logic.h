#pragma once

// What the customer picker knows and does, without a screen: the customers it
// lists, whether it can show its dropdown, its "show inactive" setting, and
// the switch to another customer.
//
// A switch releases the user's record locks in the old customer (unlockAll),
// then impersonates the chosen customer, releases the impersonated user's
// locks in the new one and announces the switch. The picker's selection
// follows only a switch that took place: when releasing the locks fails, the
// failure is reported as an error event, nothing is impersonated and the
// picker stays on the customer it showed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/mixins/zq_cookie_settings_mixin.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "ui/components/common/zq_component_texts.h"

namespace tavrix {

class Client;
class CustomersStore;
class EventBus;
class IApplication;
class TavrixCustomer;
class ZQUserInfoModel;

class ZQCustomerPickerLogic : public ZQCookieSettingsMixin {
 public:
  struct Params {
    std::shared_ptr<Client> client{};
    std::shared_ptr<EventBus> bus{};
    std::shared_ptr<CustomersStore> customers{};
    std::shared_ptr<ZQUserInfoModel> user{};
    std::shared_ptr<IApplication> application{};
  };
  // Takes the effective customer as the selection and names the settings
  // after it.
  explicit ZQCustomerPickerLogic(Params params);
  ~ZQCustomerPickerLogic();

  std::int64_t customerId() const { return customerId_; }
  bool showInactive() const { return showInactive_; }
  bool switching() const { return switching_; }

  // The cached customers (the active ones unless showInactive), by name
  // without regard to case.
  std::vector<std::shared_ptr<TavrixCustomer>> listedCustomers() const;
  // No dropdown while the selection is not listed or fewer than two
  // customers are cached: a progress indicator instead.
  bool showsProgress() const;
  // The listed customer that is selected, or null.
  std::shared_ptr<TavrixCustomer> selected() const;

  // Reads the stored setting; "showInactive" takes its boolean.
  engine::async::Future<void> loadSettings();
  // A missing value keeps the old one; the setting is stored.
  engine::async::Future<void> setShowInactive(std::optional<bool> value);
  // The switch; true when the customer was switched. An id that is not a
  // record id, the current one, or one not cached changes nothing.
  engine::async::Future<bool> ON_CustomerClick(std::optional<std::int64_t> id, ZQComponentTexts texts);

 private:
  Params p_;
  std::int64_t customerId_ = 0;
  bool showInactive_ = false;
  bool switching_ = false;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
