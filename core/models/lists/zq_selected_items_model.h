#pragma once

// The ids of the selected records of a list, in single- or multi-select
// mode, kept in insertion order and cleaned when records of the list's class
// are deleted on the service.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "core/values/entity_class.h"

namespace tavrix {

class EventBus;

class ZQSelectedItemsModel : public ZQChangeNotifier {
 public:
  using Ids = std::vector<std::int64_t>;

  ZQSelectedItemsModel(EntityClass entityClass, bool multiSelect, EventBus& eventbus, Ids selectedIds = {});
  ~ZQSelectedItemsModel() override;

  EntityClass entityClass() const { return entityClass_; }
  bool multiSelect() const { return multiSelect_; }
  // Takes the mode without a notification (the selection is kept).
  void setMultiSelect(bool multiSelect);
  // In insertion order.
  const Ids& selectedIds() const { return selectedIds_; }

  bool isSelected(std::int64_t id) const;
  bool doSelect(std::int64_t id);
  bool doUnselect(std::int64_t id);
  void doSelectAll(const Ids& ids);
  void doSelectNone();
  void doUnselectAll() { selectedIds_.clear(); }
  void doSelectInverted(const Ids& ids);

  // A record of `className` with this id was deleted on the service.
  void EB_EntityDeleted(std::string_view className, std::int64_t id);

  void dispose() override;

 private:
  void remove(std::int64_t id);

  EntityClass entityClass_;
  bool multiSelect_;
  EventBus& eventbus_;
  bool connected_ = true;
  Ids selectedIds_;
};

}  // namespace tavrix
