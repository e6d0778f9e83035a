#pragma once

// The model of the switch between one shop and several shops (DNA links) of
// the current user, and the step that makes a shop the active one.
//
// Two twins share it. The user twin serves a campaign user who is not a
// manager: a chosen shop is written into the user's record on the service.
// The manager twin serves a campaign manager: the choice only changes the
// manager's copy of the user record in the user model (an impersonation of
// the shop), and may be cleared with 0. Both then ask the dashboard to
// refresh (ZQDashboardUpdateRequestEvent).
//
// hasMultipleLinks follows the user's DNA links field after every user model
// event; changeCount rises whenever a linked shop record changes, so the view
// builds its children afresh. Loop-only.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/models/record_stores/record_store.h"
#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class EventBus;
class FilesStore;
class UserInfoModelEvent;
class ZQUserInfoModel;

enum class ZQDnaLinkTwin { user, manager };

class ZQConditionalDnaLinkModel final : public ZQChangeNotifier {
 public:
  struct Params {
    ZQDnaLinkTwin twin = ZQDnaLinkTwin::user;
    std::shared_ptr<Client> client{};
    std::shared_ptr<EventBus> bus{};
    std::shared_ptr<ZQUserInfoModel> user{};
    std::shared_ptr<FilesStore> files{};
  };
  // The manager twin first gives the manager's user copy the DNA link
  // definitions; both schedule their first update on a later turn.
  explicit ZQConditionalDnaLinkModel(Params params);
  ~ZQConditionalDnaLinkModel() override;

  ZQDnaLinkTwin twin() const { return p_.twin; }
  bool hasMultipleLinks() const { return hasMultipleLinks_; }
  int changeCount() const { return changeCount_; }

  // The controller's step: makes the shop active (see above).
  engine::async::Future<void> setActiveDnaLink(std::int64_t recordId);
  // Manager twin: the id into the manager's user copy.
  void doSetUserDnaLinkField(std::int64_t recordId);

  // Completes when the scheduled update has run (for tests).
  engine::async::Future<void> settled() const { return lastUpdate_; }
  engine::async::LifetimeGuard& lifetimeGuard() { return guard_; }
  void dispose() override;

 private:
  void scheduleUpdate();
  void update();
  void ON_FileChanged(std::int64_t id);
  std::vector<std::int64_t> linkedIds() const;

  Params p_;
  bool hasMultipleLinks_ = false;
  int changeCount_ = 0;
  ChangedListenerId listener_ = 0;
  engine::async::Future<void> lastUpdate_ = engine::async::Future<void>::value();
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
