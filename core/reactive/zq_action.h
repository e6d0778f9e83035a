#pragma once

// A flux action: carries a payload to its listeners.
//
// call() starts each listener present at that moment in a micro-task of its
// own, in the order they listened (one cancelled before its micro-task runs
// is skipped, so that a disposed owner is never called), and returns a future that completes once
// every listener has completed (a listener that returns a future counts
// when that future completes). When listeners fail, the future fails with
// the first error after all of them have finished. ZQAction<> (ZQAction of
// void) carries no payload.

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/scheduler.h"

namespace tavrix {

// Removes one listener from its action. Copies refer to the same listener;
// cancelling is idempotent and safe after the action is gone.
class ZQActionSubscription {
 public:
  ZQActionSubscription() = default;
  explicit ZQActionSubscription(std::function<void()> remove)
      : remove_(std::make_shared<std::function<void()>>(std::move(remove))) {}

  void cancel() {
    if (!remove_ || !*remove_) return;
    auto remove = std::move(*remove_);
    *remove_ = nullptr;
    remove();
  }

 private:
  std::shared_ptr<std::function<void()>> remove_;
};

template <class T = void>
class ZQAction {
 public:
  using Payload = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  ZQAction() : state_(std::make_shared<State>()) {}
  ZQAction(const ZQAction&) = delete;
  ZQAction& operator=(const ZQAction&) = delete;

  // listener(payload) (listener() for ZQAction<>) returns nothing or a
  // Future<void>.
  template <class F>
  ZQActionSubscription listen(F listener) {
    auto entry = std::make_shared<Entry>(Entry{wrap(std::move(listener))});
    state_->listeners.push_back(entry);
    return ZQActionSubscription([weak = std::weak_ptr<State>(state_), entry] {
      entry->cancelled = true;
      if (auto state = weak.lock()) {
        auto it = std::find(state->listeners.begin(), state->listeners.end(), entry);
        if (it != state->listeners.end()) state->listeners.erase(it);
      }
    });
  }

  engine::async::Future<void> call(Payload payload)
    requires(!std::is_void_v<T>)
  {
    return dispatch(std::move(payload));
  }
  engine::async::Future<void> call()
    requires(std::is_void_v<T>)
  {
    return dispatch(Payload{});
  }

  std::size_t listenerCount() const { return state_->listeners.size(); }

 private:
  using Fn = std::function<engine::async::Future<void>(const Payload&)>;
  struct Entry {
    Fn fn;
    bool cancelled = false;
  };
  struct State {
    std::vector<std::shared_ptr<Entry>> listeners;
  };
  struct Join {
    engine::async::Completer<void> completer;
    std::size_t remaining = 0;
    std::exception_ptr firstError;
    void finish(std::exception_ptr error) {
      if (error && !firstError) firstError = error;
      if (--remaining > 0) return;
      if (firstError) {
        completer.completeError(firstError);
      } else {
        completer.complete();
      }
    }
  };

  template <class F>
  static Fn wrap(F listener) {
    return [listener = std::move(listener)](const Payload& payload) mutable -> engine::async::Future<void> {
      auto invoke = [&]() -> decltype(auto) {
        if constexpr (std::is_void_v<T>) {
          return listener();
        } else {
          return listener(payload);
        }
      };
      using R = decltype(invoke());
      if constexpr (std::is_void_v<R>) {
        invoke();
        return engine::async::Future<void>::value();
      } else {
        return engine::async::Future<void>(invoke());
      }
    };
  }

  engine::async::Future<void> dispatch(Payload payload) {
    auto listeners = state_->listeners;
    if (listeners.empty()) return engine::async::Future<void>::value();
    auto join = std::make_shared<Join>();
    join->remaining = listeners.size();
    auto shared = std::make_shared<const Payload>(std::move(payload));
    for (auto& entry : listeners) {
      engine::async::scheduleMicrotask([entry, shared, join] {
        engine::async::Future<void> done;
        if (entry->cancelled) {
          join->finish(nullptr);
          return;
        }
        try {
          done = entry->fn(*shared);
        } catch (...) {
          join->finish(std::current_exception());
          return;
        }
        done.then([join] { join->finish(nullptr); }).catchError([join](std::exception_ptr e) {
          join->finish(e);
        });
      });
    }
    return join->completer.future();
  }

  std::shared_ptr<State> state_;
};

}  // namespace tavrix
