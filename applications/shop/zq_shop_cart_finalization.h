#pragma once

// Turns the user's current shop cart into an order: proposes the delivery
// address of a shop record and marks the cart as finalized with a reference
// and the address. The order counts as placed only when the service confirms
// the update of the cart; otherwise the user is told and may try again.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/translations/tavrix_text.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class EventBus;
class IDatabaseObject;
class ZQCustomerConfiguration;

class ZQShopCartFinalization {
 public:
  struct Setup {
    std::shared_ptr<Client> client;
    std::shared_ptr<EventBus> bus;
    std::shared_ptr<ZQCustomerConfiguration> configuration;
    std::int64_t customerId = 0;
    std::int64_t userId = 0;
    std::string customerName;
    // Closes the finalisation (a second after the order was placed).
    std::function<void()> close;
    // The processing state changed.
    std::function<void()> changed;
    // Reports a failed call to the user (by default the error-reporting
    // mixin); the step that made it ends there.
    std::function<void(std::exception_ptr)> reportError{};
  };

  explicit ZQShopCartFinalization(Setup setup);
  ~ZQShopCartFinalization();
  ZQShopCartFinalization(const ZQShopCartFinalization&) = delete;
  ZQShopCartFinalization& operator=(const ZQShopCartFinalization&) = delete;

  // Four lines: customer "Filiaal" shop name, branch name; street and
  // number; postal code and place; telephone. "null" counts as empty; empty
  // fields keep their separators.
  static std::string composeAddress(const std::string& customerName, const IDatabaseObject& shop,
                                    const ZQCustomerConfiguration& configuration);
  static std::string emptyForNull(const std::string& text);
  // Every "<br>" becomes a line break.
  static std::string makeAddress(const std::string& text);

  // The address of the shop record of that id; nothing for an id that is not
  // a record id (the address is to be emptied), or a shop the service does
  // not return.
  engine::async::Future<std::optional<std::string>> shopAddress(std::int64_t shopId);

  // The shop that the user's own record names in its shop link field; none
  // without a user record or a shop id there.
  engine::async::Future<std::optional<std::int64_t>> userShopId(std::string linkField);

  // While an order is being placed every control of the finalisation is
  // disabled.
  bool processing() const { return processing_; }
  // The thanks or the refusal are told in the language of the texts the
  // order was placed in.
  engine::async::Future<void> placeOrder(std::string reference, std::string address, const TavrixText& texts);

 private:
  void setProcessing(bool processing);
  void fail();
  // A placement goes on only with an answer that the service gave and that
  // confirms; otherwise the controls are enabled again (with an error for a
  // refusal or a missing cart).
  bool goesOn(bool answered, bool confirmed);

  Setup setup_;
  bool processing_ = false;
  // The catalogue of the order being placed.
  const TavrixText* texts_ = &TavrixText::in(TextLanguage::en);
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
