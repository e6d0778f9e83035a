#pragma once

// The trunk order: a shop file whose trunk order field names a folder orders
// every active file of the active folders directly below that folder, an
// amount per file, as one cart line of the shop file. Loads the record of
// the slide-out's parameters (the shop file, or the trunk line of the cart
// being changed), groups the set's files by folder, keeps one open group,
// and hands the line to the add-to-cart state machine with the amounts that
// the view's inputs hold.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/models/shop/zq_add_item_to_shop_cart_state_machine.h"
#include "core/reactive/zq_change_notifier.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class EventBus;
class IDatabaseObject;
class IStoreUserInfo;
class MetadataDefinitionsStore;
class TavrixFile;
class TavrixFolder;
class TavrixMetadataDefinition;

// The slide-out's payload: {"id": record id, "@class": "TavrixFile" or
// "TavrixShopCartItem"}.
struct ZQShopOrderTrunkFormParameters {
  std::int64_t id = 0;
  std::string entityClass{};
  bool empty = true;

  static ZQShopOrderTrunkFormParameters fromPayload(const std::string& payload);
};

struct ZQShopTrunkItem {
  std::string domId{};
  std::int64_t recordId = 0;
  std::string name{};
  std::string sortKey{};
  std::string label{};
  std::int64_t minimum = 0;
  std::int64_t count = 0;
};

struct ZQShopTrunkGroup {
  std::int64_t id = 0;
  std::string label{};
  std::optional<std::string> sortKey{};
  std::vector<ZQShopTrunkItem> files{};

  // The sort key followed by the label.
  std::string sortText() const { return sortKey.value_or("") + label; }
};

class ZQShopTrunkOrder final : public ZQChangeNotifier, public ZQAddItemToShopCartStateMachine {
 public:
  struct Setup {
    std::shared_ptr<Client> client{};
    std::shared_ptr<EventBus> bus{};
    std::shared_ptr<IStoreUserInfo> user{};
    std::shared_ptr<MetadataDefinitionsStore> definitions{};
    std::string locale = "nl_NL";
    // The catalogue of what the order tells (kept for the whole run).
    const TavrixText* texts = &TavrixText::in(TextLanguage::en);
    // The amount input's text of a file; none while it is not drawn.
    std::function<std::optional<std::string>(std::int64_t fileId)> amountText{};
    // Closes the slide-out.
    std::function<void()> close{};
  };

  explicit ZQShopTrunkOrder(Setup setup);
  ~ZQShopTrunkOrder() override;

  // Reads the record of the parameters and loads the set (not awaited).
  engine::async::Future<void> start(ZQShopOrderTrunkFormParameters parameters);
  void dispose() override;

  // The shop file once loaded; the cart line or nothing before.
  const std::shared_ptr<IDatabaseObject>& record() const { return record_; }
  // The record's name without a known extension.
  std::string caption() const { return transformCaption(record_ ? recordName() : std::string()); }
  static std::string transformCaption(const std::string& name);
  bool prepared() const { return prepared_; }
  // The groups that hold a file, sorted by their sort text.
  std::vector<const ZQShopTrunkGroup*> shownGroups() const;
  const std::vector<ZQShopTrunkGroup>& groups() const { return groups_; }

  // At most one group is open: opening one closes the others.
  bool expanded(std::size_t index) const;
  void setExpanded(std::size_t index, bool open);

  // "Add to shop cart".
  engine::async::Future<void> order();
  // The amounts the line carries: every file of the set under its id.
  std::map<std::string, std::int64_t> collectAmounts() const;

  // The sorted redraw: a burst of arrivals within 30 ms sorts and notifies once.
  void sortAndRedraw();
  static void sortGroups(std::vector<ZQShopTrunkGroup>& groups);

 protected:
  void doDisable() override;
  void doEnable() override;
  int getAmount() override { return 1; }
  void doAddExtraDataToOrderLine(TavrixShopCartItem& line) override;
  void onAddedToShopCart() override;

 private:
  engine::async::Future<void> update(std::shared_ptr<IDatabaseObject> record);
  engine::async::Future<void> addFolder(std::int64_t folderId);
  void addFile(const TavrixFile& file);
  std::string recordName() const;
  std::int64_t customerId() const;

  Setup setup_;
  std::shared_ptr<IDatabaseObject> record_{};
  std::shared_ptr<TavrixMetadataDefinition> trunkDefinition_{};
  std::map<std::string, std::int64_t> previousAmounts_;
  std::vector<ZQShopTrunkGroup> groups_{};
  std::optional<std::size_t> expanded_{};
  bool updated_ = false;
  bool prepared_ = false;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
