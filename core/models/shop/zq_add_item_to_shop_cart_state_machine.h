#pragma once

// Puts one record of the web shop into the signed-in user's shop cart: finds
// or creates the cart, then raises the amount of the line that refers to the
// record or creates a new line. One run at a time per machine; every run
// ends in the ready state. The component that shows the order control
// derives from it and supplies five operations.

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
class IStoreUserInfo;
class TavrixMetadataDefinition;
class TavrixShopCartItem;

struct AddItemToShopCartSetup {
  std::shared_ptr<Client> client;
  std::shared_ptr<EventBus> eventBus;
  std::shared_ptr<IStoreUserInfo> userInfo;
  // The cached metadata definition of an id, or null (never fetches).
  std::function<std::shared_ptr<TavrixMetadataDefinition>(std::int64_t)> findDefinition;
  std::string locale = "en_US";
  // The catalogue of the texts told (kept for the whole run).
  const TavrixText* texts = &TavrixText::in(TextLanguage::en);
  std::shared_ptr<IDatabaseObject> owner;
  std::shared_ptr<TavrixMetadataDefinition> definition;
  // The metadata container that shows the owner with editable fields: a copy
  // of the owner with the current value of every shown field editor, or null
  // while no container is shown. Absent for an owner shown without one.
  std::function<std::shared_ptr<IDatabaseObject>()> containerData = nullptr;
};

class ZQAddItemToShopCartStateMachine {
 public:
  ZQAddItemToShopCartStateMachine();
  virtual ~ZQAddItemToShopCartStateMachine();
  ZQAddItemToShopCartStateMachine(const ZQAddItemToShopCartStateMachine&) = delete;
  ZQAddItemToShopCartStateMachine& operator=(const ZQAddItemToShopCartStateMachine&) = delete;

  // Once per machine, before the first doOrder; a second call throws
  // std::logic_error.
  void initAdditemToShopCart(AddItemToShopCartSetup setup);

  // Runs from the start state to the ready state; does nothing while a run
  // is under way.
  engine::async::Future<void> doOrder();
  bool busy() const { return busy_; }

  // The line name: the owner's caption with the owner's values of the
  // definitions listed under "fields", then the values that the shown
  // container holds for them (a value that is a definition id adds that
  // definition's label).
  std::string composeLineName() const;
  // A file name loses a known extension: "Poster.PDF" gives "Poster".
  static std::string caption(const std::string& text);
  static std::string removeMarkup(const std::string& text);

 protected:
  virtual void doDisable() = 0;
  virtual void doEnable() = 0;
  virtual int getAmount() = 0;
  virtual void doAddExtraDataToOrderLine(TavrixShopCartItem& line) = 0;
  virtual void onAddedToShopCart() = 0;

 private:
  engine::async::Future<void> run();
  void copyFieldsToOrderLine(TavrixShopCartItem& line) const;
  std::shared_ptr<IDatabaseObject> shownContainerData() const;
  void stateError(std::exception_ptr error);
  void stateReady();
  void announce(const std::string& message);

  std::shared_ptr<AddItemToShopCartSetup> setup_;
  bool busy_ = false;
  std::int64_t shopCart_ = 0;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
