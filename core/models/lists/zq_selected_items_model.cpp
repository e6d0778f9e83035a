/*
 * Keeps the selected ids in the order they were selected, without duplicates, and notifies
 * listeners when the selection changes. From construction until dispose or destruction it also
 * listens for deleted entities, so that a deleted record drops out of the selection.
 */
#include "core/models/lists/zq_selected_items_model.h"

#include <algorithm>

#include "core/models/record_stores/service_message_event.h"
#include "core/reactive/event_bus.h"
#include "protocol/messages/tavrix_entity_deleted.h"

namespace tavrix {

ZQSelectedItemsModel::ZQSelectedItemsModel(EntityClass entityClass, bool multiSelect, EventBus& eventbus,
                                           Ids selectedIds)
    : entityClass_(entityClass), multiSelect_(multiSelect), eventbus_(eventbus) {
  for (auto id : selectedIds) {
    if (!isSelected(id)) selectedIds_.push_back(id);
  }
  eventbus_.registerHandler<ServiceMessageEvent<TavrixEntityDeleted>>(
      this, "EB_EntityDeleted", [this](const ServiceMessageEvent<TavrixEntityDeleted>& e) {
        EB_EntityDeleted(e.message->className, e.message->id);
      });
}

ZQSelectedItemsModel::~ZQSelectedItemsModel() {
  if (connected_) eventbus_.unregisterHandler(this, "EB_EntityDeleted");
}

// Leaves the present selection alone; after a switch to single selection, the next doSelect of a
// new id reduces it to that id.
void ZQSelectedItemsModel::setMultiSelect(bool multiSelect) { multiSelect_ = multiSelect; }

bool ZQSelectedItemsModel::isSelected(std::int64_t id) const {
  return std::find(selectedIds_.begin(), selectedIds_.end(), id) != selectedIds_.end();
}

void ZQSelectedItemsModel::remove(std::int64_t id) {
  selectedIds_.erase(std::remove(selectedIds_.begin(), selectedIds_.end(), id), selectedIds_.end());
}

bool ZQSelectedItemsModel::doSelect(std::int64_t id) {
  if (!isSelected(id)) {
    if (!multiSelect_) selectedIds_.clear();
    selectedIds_.push_back(id);
    notifyListeners();
  }
  return isSelected(id);
}

// Gives whether the id is still selected, so false after a removal. In single mode the whole
// selection is emptied, whichever id is passed.
bool ZQSelectedItemsModel::doUnselect(std::int64_t id) {
  if (multiSelect_) {
    if (isSelected(id)) {
      remove(id);
      notifyListeners();
    }
  } else {
    selectedIds_.clear();
    notifyListeners();
  }
  return isSelected(id);
}

void ZQSelectedItemsModel::doSelectAll(const Ids& ids) {
  // The order counts too: the same ids in another order are taken over and notified.
  if (selectedIds_ == ids) return;
  selectedIds_.clear();
  for (auto id : ids) {
    if (!isSelected(id)) selectedIds_.push_back(id);
  }
  notifyListeners();
}

void ZQSelectedItemsModel::doSelectNone() {
  if (selectedIds_.empty()) return;
  selectedIds_.clear();
  notifyListeners();
}

// Toggles each given id and keeps selected ids that are not in the list: 1, 2 selected and 2, 3
// given leaves 1, 3. An id given twice ends as it began.
void ZQSelectedItemsModel::doSelectInverted(const Ids& ids) {
  for (auto id : ids) {
    if (isSelected(id)) {
      remove(id);
    } else {
      selectedIds_.push_back(id);
    }
  }
  notifyListeners();
}

void ZQSelectedItemsModel::EB_EntityDeleted(std::string_view className, std::int64_t id) {
  // The class is compared as well, since records of different classes can have the same id.
  if (className != entityClassName(entityClass_) || !isSelected(id)) return;
  remove(id);
  notifyListeners();
}

void ZQSelectedItemsModel::dispose() {
  if (connected_) eventbus_.unregisterHandler(this, "EB_EntityDeleted");
  // Keeps the destructor, or a second dispose, from unregistering again.
  connected_ = false;
  ZQChangeNotifier::dispose();
}

}  // namespace tavrix
