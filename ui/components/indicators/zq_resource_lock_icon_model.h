#pragma once

// The lock state of one record as the resource lock icon shows it: whether
// somebody holds its edit lock (and who), whether it lies in a folder locked
// by approval, and whether it is inactive. `update` asks the service; the
// values are kept in the application-wide cache under the record's class and
// id, so another icon for the same record starts from the last known state.
// Setters notify only on a change.
//
// What the icon shows follows from the values alone (`look`): an approval
// lock beats a holder's lock in the tooltip.

#include <cstdint>
#include <memory>
#include <string>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

class Client;
class FoldersStore;
class IDatabaseObject;
class SimpleCaching;
class TavrixText;
class ZQUserInfoModel;

struct ZQResourceLockLook {
  material::ZQIcons icon = material::ZQIcons::lockOpen;
  bool dimmed = false;
  // Drawn in the theme's tab indicator colour (a closed lock).
  bool highlighted = false;
  std::string tooltip;
  bool operator==(const ZQResourceLockLook&) const = default;
};

class ZQResourceLockIconModel final : public ZQChangeNotifier {
 public:
  ZQResourceLockIconModel(std::shared_ptr<IDatabaseObject> record, std::shared_ptr<Client> client,
                          std::shared_ptr<ZQUserInfoModel> user, std::shared_ptr<FoldersStore> folders,
                          std::shared_ptr<SimpleCaching> cache);
  ~ZQResourceLockIconModel() override;

  bool locked() const { return locked_; }
  bool lockedByApproval() const { return lockedByApproval_; }
  bool disabled() const { return disabled_; }
  const std::string& lockedBy() const { return lockedBy_; }
  void setLocked(bool value);
  void setLockedByApproval(bool value);
  void setDisabled(bool value);
  void setLockedBy(const std::string& value);

  // Reads the lock from the service (a failing call keeps the values).
  engine::async::Future<void> update();
  // A newer copy of the record: when its active flag changed, the dimmed
  // look and the approval lock follow it.
  void recordChanged(std::shared_ptr<IDatabaseObject> record);
  // Whether a service message about (class name, id) concerns this record.
  bool concerns(const std::string& className, std::int64_t id) const;

  ZQResourceLockLook look(const TavrixText& texts) const;
  static ZQResourceLockLook lookOf(bool locked, bool lockedByApproval, bool disabled, const std::string& lockedBy,
                                   const TavrixText& texts);

  const std::string& className() const { return className_; }

 private:
  bool approvalOf(const IDatabaseObject& record) const;
  std::string key(const char* part) const;

  std::shared_ptr<IDatabaseObject> record_;
  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<FoldersStore> folders_;
  std::shared_ptr<SimpleCaching> cache_;
  std::string className_;
  bool locked_ = false;
  bool lockedByApproval_ = false;
  bool disabled_ = false;
  std::string lockedBy_ = "--";
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
