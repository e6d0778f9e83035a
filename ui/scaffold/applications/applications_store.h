#pragma once

// The session's store of running applications. ZQApplicationsStoreImpl
// keeps the running entries and the active one; ApplicationsStore closes
// every running application when the user signs out and whenever an
// impersonation starts or ends.

#include <optional>
#include <string>
#include <vector>

#include "core/reactive/event_bus.h"
#include "core/reactive/zq_change_notifier.h"
#include "engine/log/logger.h"

namespace tavrix {

// One running application: its tab id (the launch id).
struct ZQTabbedApplication {
  std::string tabId;
};

// The interface under which the session provides the store.
class ZQApplicationsStore : public ZQChangeNotifier {
 public:
  virtual const std::vector<ZQTabbedApplication>& runningApplications() const = 0;
  virtual std::optional<std::string> activeId() const = 0;
  bool hasItems() const { return !runningApplications().empty(); }
};

class ZQApplicationsStoreImpl : public ZQApplicationsStore {
 public:
  explicit ZQApplicationsStoreImpl(EventBus& bus) : bus_(bus) {}

  const std::vector<ZQTabbedApplication>& runningApplications() const override { return running_; }
  std::optional<std::string> activeId() const override { return activeId_; }

  // The active id becomes the given one (none when empty); notifies.
  void activate(const std::string& id);
  // Appends the entry and activates it.
  void add(ZQTabbedApplication entry);
  // Empties the list and activates no application.
  void clear();

 protected:
  EventBus& bus_;

 private:
  std::vector<ZQTabbedApplication> running_;
  std::optional<std::string> activeId_;
};

class ApplicationsStore : public ZQApplicationsStoreImpl {
 public:
  explicit ApplicationsStore(EventBus& bus);
  ~ApplicationsStore() override;
  void dispose() override;

 private:
  void disconnect();
  engine::log::Logger& log_;
  bool connected_ = true;
};

}  // namespace tavrix
