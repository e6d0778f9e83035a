#pragma once

// The header's customer components: the logo that the effective customer's
// "customer_logo" field names ("zq-selectable-customer-logo"), the
// customer's name as a heading unless its "customer_display_title" field is
// false ("zq-selectable-customer-title"), and the body's picture that the
// "customer_background" field names ("zq-selectable-desktop-background").
// Each looks again at every change of the customers store, the metadata
// definitions store and the user model.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"
#include "engine/view/view.h"

namespace tavrix {

class Client;
class CustomersStore;
class MetadataDefinitionsStore;
class ZQUserInfoModel;

// The picture a customer field names; logo or background.
class ZQSelectableCustomerPicture final : public engine::view::StatefulView {
 public:
  enum class Kind { logo, background };
  ZQSelectableCustomerPicture(Kind kind, engine::view::KeyPtr key = {}) : StatefulView(std::move(key)), kind(kind) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const Kind kind;
};

class ZQSelectableCustomerTitle final : public engine::view::StatefulView {
 public:
  explicit ZQSelectableCustomerTitle(engine::view::KeyPtr key = {}) : StatefulView(std::move(key)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

namespace detail {

// Listens to the three notifiers and runs onChange on a later turn of the
// loop after initialisation and at each of their notifications.
class ZQCustomerWatch {
 public:
  void start(engine::view::BuildContext& context, engine::async::LifetimeGuard& guard, std::function<void()> onChange);
  void stop();

  std::shared_ptr<Client> client;
  std::shared_ptr<CustomersStore> customers;
  std::shared_ptr<MetadataDefinitionsStore> definitions;
  std::shared_ptr<ZQUserInfoModel> user;

 private:
  engine::view::ListenerBinding<CustomersStore> customersListening_;
  engine::view::ListenerBinding<MetadataDefinitionsStore> definitionsListening_;
  engine::view::ListenerBinding<ZQUserInfoModel> userListening_;
};

class ZQSelectableCustomerPictureState final : public engine::view::State<ZQSelectableCustomerPicture> {
 public:
  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  bool shows() const { return picture_ != nullptr && valid_; }

 private:
  void onChange();
  void clear();

  ZQCustomerWatch watch_;
  std::shared_ptr<const std::vector<unsigned char>> picture_;
  bool svg_ = false;
  bool valid_ = true;
  std::uint64_t request_ = 0;
  engine::async::LifetimeGuard guard_;
};

class ZQSelectableCustomerTitleState final : public engine::view::State<ZQSelectableCustomerTitle> {
 public:
  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

 private:
  void onChange();

  ZQCustomerWatch watch_;
  bool show_ = true;
  engine::async::LifetimeGuard guard_;
};

}  // namespace detail

}  // namespace tavrix
