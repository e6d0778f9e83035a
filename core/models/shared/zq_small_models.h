#pragma once

// Single-value change notifiers shared by the applications.

#include <cstdint>
#include <memory>

#include "core/reactive/zq_change_notifier.h"
#include "core/values/value.h"

namespace tavrix {

class IDatabaseObject;

class ZQRecordIdModel : public ZQChangeNotifier {
 public:
  ZQRecordIdModel() = default;
  static std::shared_ptr<ZQRecordIdModel> fromRecordId(std::int64_t id);
  std::int64_t id = 0;
};

// Notifies only when the new value differs from the held one.
class ZQValueModel : public ZQChangeNotifier {
 public:
  const Value& value() const { return value_; }
  void setValue(Value value);

 private:
  Value value_;
};

class ZQDatabaseObjectModel : public ZQChangeNotifier {
 public:
  // Holds a new unsaved dummy record.
  ZQDatabaseObjectModel();
  // A model holding a copy of the record, without notifying.
  static std::shared_ptr<ZQDatabaseObjectModel> fromDatabaseObject(const IDatabaseObject& record);
  const std::shared_ptr<IDatabaseObject>& record() const { return record_; }
  // Stores a clone and notifies.
  void setRecord(const IDatabaseObject& record);

 private:
  std::shared_ptr<IDatabaseObject> record_;
};

// A busy counter: busy while above 0.
class ZQBusyModel : public ZQChangeNotifier {
 public:
  // Adds 1; notifies when the counter was 0.
  void increment();
  // Subtracts 1, not below 0; notifies whenever it ends at 0.
  void decrement();
  bool isBusy() const { return counter_ > 0; }
  bool isNotBusy() const { return counter_ < 1; }
  int counter() const { return counter_; }

 private:
  int counter_ = 0;
};

// Bare notifiers used as signals.
class ZQUsersChangedModel : public ZQChangeNotifier {};
class ZQUserGroupsChangedModel : public ZQChangeNotifier {};
class ZQMetadataDefinitionsChangedModel : public ZQChangeNotifier {};

}  // namespace tavrix
