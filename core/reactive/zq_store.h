#pragma once

// A flux store: holds data, changes it in handlers bound to actions, and
// announces each change on its change stream (each event is the store
// itself). The change stream passes through the store's transformer once
// and is shared by all its listeners; changes announced while nobody
// listens are dropped.

#include <functional>
#include <utility>

#include "core/reactive/zq_action.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/stream.h"

namespace tavrix {

class ZQStore {
 public:
  using ChangeStream = engine::async::Stream<ZQStore*>;
  using Transformer = std::function<ChangeStream(const ChangeStream&)>;

  ZQStore();
  // The store's change stream passes through `transformer`.
  explicit ZQStore(Transformer transformer);
  virtual ~ZQStore();
  ZQStore(const ZQStore&) = delete;
  ZQStore& operator=(const ZQStore&) = delete;

  // Broadcast; listeners are called asynchronously.
  ChangeStream changes() const { return output_.stream(); }

  // Announces a change.
  void trigger();

  // Listens to the action: each payload goes to handler, and then the store
  // triggers. The listening ends with the action or with the store.
  template <class T, class F>
  void triggerOnActionV2(ZQAction<T>& action, F handler) {
    if constexpr (std::is_void_v<T>) {
      guard_.track(action.listen(guard_.bind([this, handler = std::move(handler)]() mutable {
        handler();
        trigger();
      })));
    } else {
      guard_.track(action.listen(guard_.bind([this, handler = std::move(handler)](const T& payload) mutable {
        handler(payload);
        trigger();
      })));
    }
  }

 private:
  void ON_FirstListener();

  Transformer transformer_;
  engine::async::StreamController<ZQStore*> input_;
  engine::async::StreamController<ZQStore*> output_;
  engine::async::StreamSubscription upstream_;
  bool upstreamActive_ = false;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
