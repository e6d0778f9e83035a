#pragma once

// The service's last word on three matters: maintenance mode, server time
// and the mail queue. Each model listens for its push message on the bus.

#include <memory>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/timer.h"

namespace tavrix {

class EventBus;
class TavrixMaintenanceMode;
class TavrixServerTime;
class TavrixMailQueue;

class ZQMaintenanceModel : public ZQChangeNotifier {
 public:
  explicit ZQMaintenanceModel(EventBus& eventBus);
  ~ZQMaintenanceModel() override;

  bool maintenance() const { return maintenance_; }
  // Equal to the stored flag: nothing. Else stores it, notifies, and fires
  // SimpleWarningEvent (now on) or SimpleOkEvent (now off) on the root bus
  // in the interface language.
  void setMaintenance(bool value);
  // Clears the flag without notifying anybody or firing an event.
  void resetMaintenance() { maintenance_ = false; }

  void EB_MaintenanceMode(const TavrixMaintenanceMode& message);
  void dispose() override;

 private:
  EventBus& eventBus_;
  bool connected_ = true;
  bool maintenance_ = false;
};

class ZQServerTimeModel : public ZQChangeNotifier {
 public:
  explicit ZQServerTimeModel(EventBus& eventBus);
  ~ZQServerTimeModel() override;
  // The last message, or a new one holding the local current time. Until
  // the first message comes (while nobody is signed in, say), and again
  // after a sign-out, the model notifies every second, so that the local
  // time shown keeps going.
  std::shared_ptr<const TavrixServerTime> get() const;
  void EB_ServerTime(const std::shared_ptr<const TavrixServerTime>& message);
  void EB_SignedOut();
  void dispose() override;

 private:
  void tickLocally();

  EventBus& eventBus_;
  bool connected_ = true;
  std::shared_ptr<const TavrixServerTime> last_;
  engine::async::ScopedTimer localTick_;
};

class ZQMailQueueModel : public ZQChangeNotifier {
 public:
  explicit ZQMailQueueModel(EventBus& eventBus);
  ~ZQMailQueueModel() override;
  // The last message, or a new one with count 0.
  std::shared_ptr<const TavrixMailQueue> get() const;
  void EB_MailQueue(const std::shared_ptr<const TavrixMailQueue>& message);
  void dispose() override;

 private:
  EventBus& eventBus_;
  bool connected_ = true;
  std::shared_ptr<const TavrixMailQueue> last_;
};

}  // namespace tavrix
