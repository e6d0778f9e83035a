#pragma once

// The change notifier of the grid's state manager.
//
// Every state operation that changes what a view shows ends with
// notifyListeners(notify, itsOperation). The identifier joins the pending
// set; with notify true the plain listeners are called and one
// MoslaNotifierEvent carrying the pending set (then cleared) is added to the
// event stream. So changes made with notify false followed by one with notify
// true reach the views as one event carrying all their identifiers.
//
//   auto filter = MoslaNotifierFilterResolverDefault::resolve(MoslaGridViewType::bodyRows);
//   guard.track(manager.events().where([filter](const MoslaNotifierEvent& e) { return filter.any(e); })
//                   .listen([this](const MoslaNotifierEvent&) { repaint(); }));
//
// Events are delivered asynchronously (micro-tasks), to the listeners present
// when they were added. After dispose() nothing reaches anybody, not even an
// event added just before it and still on its way.

#include <functional>

#include "engine/async/stream.h"
#include "engine/view/listenable.h"
#include "grid/manager/mosla_grid_operation.h"

namespace tavrix {

struct MoslaNotifierEvent {
  MoslaGridOperationSet operations;
  // The force-update event: not a plain notification, so every view reacts.
  bool forceUpdate = false;
};

// The views of the grid, for the choice of the operations they listen to.
enum class MoslaGridViewType {
  grid,
  bodyColumns,
  bodyColumnsFooter,
  leftFrozenColumns,
  leftFrozenColumnsFooter,
  rightFrozenColumns,
  rightFrozenColumnsFooter,
  baseColumn,
  columnFilter,
  bodyRows,
  leftFrozenRows,
  rightFrozenRows,
  noRows,
  aggregateColumnFooter,
  checkboxSelection,
  checkboxAllSelection,
  other,
};

// Whether a view with this set of operations reacts to an event.
class MoslaChangeNotifierFilter {
 public:
  explicit MoslaChangeNotifierFilter(MoslaGridOperationSet operations) : operations_(operations) {}
  // An empty set, a force-update event or an event without identifiers:
  // true; else whether the sets meet.
  bool any(const MoslaNotifierEvent& event) const;
  const MoslaGridOperationSet& operations() const { return operations_; }

 private:
  MoslaGridOperationSet operations_;
};

struct MoslaNotifierFilterResolverDefault {
  static MoslaGridOperationSet resolve(MoslaGridViewType viewType);
  static MoslaChangeNotifierFilter filterFor(MoslaGridViewType viewType) {
    return MoslaChangeNotifierFilter(resolve(viewType));
  }
};

class MoslaChangeNotifier : public engine::view::ChangeNotifier {
 public:
  MoslaChangeNotifier();
  ~MoslaChangeNotifier() override;

  // Adds the identifier to the pending set; with notify true (and not
  // disposed) calls the listeners and sends one event with the pending set.
  void notifyListeners(bool notify, std::optional<MoslaGridOperation> operation);
  void notifyListeners() override { notifyListeners(true, std::nullopt); }
  // notifyListeners after the next frame has been drawn (postFrame hook).
  void notifyListenersOnPostFrame(bool notify, std::optional<MoslaGridOperation> operation);
  void addNotifier(MoslaGridOperation operation) { pending_.add(operation); }

  // The stream of notification events (broadcast, no replay).
  engine::async::Stream<MoslaNotifierEvent> events() const { return stream_; }
  // Sends the force-update event.
  void forceUpdate();

  // Runs fn after the next frame. The view sets it to its frame's post-frame
  // callbacks; without a view it runs on a later turn of the loop.
  void setPostFrameHook(std::function<void(std::function<void()>)> hook) { postFrame_ = std::move(hook); }
  void runAfterFrame(std::function<void()> fn);

  // Binds a callback to this notifier's life: it does nothing once disposed.
  template <class F>
  auto bindToLifetime(F fn) {
    return guard_.bind(std::move(fn));
  }

  void dispose() override;
  bool disposed() const { return disposed_; }
  const MoslaGridOperationSet& pending() const { return pending_; }

 private:
  engine::async::StreamController<MoslaNotifierEvent> events_;
  // Drops on delivery the events still queued when the guard is disposed.
  engine::async::Stream<MoslaNotifierEvent> stream_;
  MoslaGridOperationSet pending_;
  std::function<void(std::function<void()>)> postFrame_;
  bool disposed_ = false;
  engine::async::LifetimeGuard guard_;  // last
};

}  // namespace tavrix
