/*
 * Constructors, factories and setters of the small notifier models; where a change is announced,
 * the member is updated first and notifyListeners is called last, so listeners read the new state.
 */
#include "core/models/shared/zq_small_models.h"

#include "protocol/records/i_database_object.h"
#include "protocol/records/model_desc.h"

namespace tavrix {

std::shared_ptr<ZQRecordIdModel> ZQRecordIdModel::fromRecordId(std::int64_t id) {
  auto model = std::make_shared<ZQRecordIdModel>();
  model->id = id;
  return model;
}

void ZQValueModel::setValue(Value value) {
  if (value == value_) return;
  value_ = std::move(value);
  notifyListeners();
}

ZQDatabaseObjectModel::ZQDatabaseObjectModel() : record_(IDatabaseObject::forClass(EntityClass::TavrixDummyRecord)) {}

std::shared_ptr<ZQDatabaseObjectModel> ZQDatabaseObjectModel::fromDatabaseObject(const IDatabaseObject& record) {
  auto model = std::make_shared<ZQDatabaseObjectModel>();
  model->record_ = std::dynamic_pointer_cast<IDatabaseObject>(copyModel(record));
  return model;
}

void ZQDatabaseObjectModel::setRecord(const IDatabaseObject& record) {
  record_ = std::dynamic_pointer_cast<IDatabaseObject>(copyModel(record));
  notifyListeners();
}

void ZQBusyModel::increment() {
  // Taken before the step: going from 0 to 1 notifies, going from 1 to 2 does not.
  const bool wasIdle = counter_ == 0;
  ++counter_;
  if (wasIdle) notifyListeners();
}

void ZQBusyModel::decrement() {
  // Going from 2 to 1 is silent, going from 1 to 0 notifies.
  if (counter_ > 0) --counter_;
  if (counter_ == 0) notifyListeners();
}

}  // namespace tavrix
