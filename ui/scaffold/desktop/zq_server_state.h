/*
 * Declares the footer views in two shapes. The stateless ones read a model on each build and keep
 * nothing. The stateful ones create a state object in the detail namespace, which holds the bus or
 * model, the last values received and any timers; it takes these up in initState and must give
 * them back in dispose.
 */
#pragma once

// The footer's indicators of the service's state: the maintenance poller
// (tag "zq-maintenance-poller"), the server time ("zq-server-time"), the
// counts of push messages ("zq-web-socket-info"), the memory of the record
// caches ("zq-used-storage"), the mail queue ("zq-mail-queue") and the count
// of scheduled server jobs ("zq-future-calls-info").

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/scaffold/desktop/zq_footer_texts.h"
#include "ui/scaffold/desktop/zq_maintenance_polling.h"

namespace tavrix {

class EventBus;
class UsedStorageEvent;
class WebSocketInfoEvent;
class ZQMaintenanceModel;
class TavrixFutureCallQueue;
template <class M>
class ServiceMessageEvent;

// Either view may be left null; nothing is drawn while that one is due.
struct ZQMaintenancePollerParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr maintenance{};  // shown during maintenance
  engine::view::ViewPtr normal{};       // shown otherwise
};

// The two child views reach the state through view().params, so a rebuild uses the current ones.
class ZQMaintenancePoller final
    : public engine::view::ParamsView<ZQMaintenancePoller, ZQMaintenancePollerParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

// Needs a ZQServerTimeModel above it in the tree; without one it draws nothing.
class ZQServerTime final : public engine::view::StatelessView {
 public:
  explicit ZQServerTime(engine::view::KeyPtr key = {}) : StatelessView(std::move(key)) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

// Likewise draws nothing without its model, which differs from a count of zero: that shows a green
// icon.
class ZQMailQueue final : public engine::view::StatelessView {
 public:
  explicit ZQMailQueue(engine::view::KeyPtr key = {}) : StatelessView(std::move(key)) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

class ZQWebSocketInfo final : public engine::view::StatefulView {
 public:
  explicit ZQWebSocketInfo(engine::view::KeyPtr key = {}) : StatefulView(std::move(key)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQUsedStorage final : public engine::view::StatefulView {
 public:
  explicit ZQUsedStorage(engine::view::KeyPtr key = {}) : StatefulView(std::move(key)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQFutureCallsInfo final : public engine::view::StatefulView {
 public:
  explicit ZQFutureCallsInfo(engine::view::KeyPtr key = {}) : StatefulView(std::move(key)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

namespace detail {

class ZQMaintenancePollerState final : public engine::view::State<ZQMaintenancePoller> {
 public:
  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

 private:
  // Null when no model is provided.
  std::shared_ptr<ZQMaintenanceModel> model_;
  // Null when there is no client to ask. Owning the poller here ties the polling to this state.
  std::unique_ptr<ZQMaintenancePolling> polling_;
};

class ZQWebSocketInfoState final : public engine::view::State<ZQWebSocketInfo> {
 public:
  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;
  void EB_WebSocketInfo(const WebSocketInfoEvent& event);

 private:
  // May be null, in which case the counts below stay at zero.
  std::shared_ptr<EventBus> bus_;
  std::int64_t messages_ = 0;
  std::int64_t notifications_ = 0;
};

class ZQUsedStorageState final : public engine::view::State<ZQUsedStorage> {
 public:
  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;
  void EB_UsedStorage(const UsedStorageEvent& event);

 private:
  std::shared_ptr<EventBus> bus_;
  // Holds the sizes by entity class, so a report on one class leaves the others as they were.
  ZQUsedStorageSum sum_;
};

class ZQFutureCallsInfoState final : public engine::view::State<ZQFutureCallsInfo> {
 public:
  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

 private:
  std::shared_ptr<EventBus> bus_;
  // Set by bus events and by the single delayed call, whichever came last; zero until then.
  std::int64_t count_ = 0;
  // Tracks the delayed call's timer and binds its answer, both of which refer to this object.
  engine::async::LifetimeGuard guard_;
};

}  // namespace detail

}  // namespace tavrix
