#pragma once

// Lifetime safety for callbacks.
//
// An owner keeps a LifetimeGuard and binds its callbacks through it. Once the
// guard is disposed (by dispose() or by its destruction), every bound callback
// is a no-op, and every tracked subscription or timer is cancelled: a
// disposed owner's pending callback never runs.
//
//   guard_.bind([this] { refresh(); })                 // any callback
//   future.then(guard_.bind([this](int n) { ... }))    // a continuation
//   guard_.track(stream.listen(...))                    // cancelled on dispose
//
// A bound callback that returns a value cannot return "nothing": after
// disposal it throws DisposedError instead, which fails the future of a
// continuation (and is otherwise dropped like any unheard failure).

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::async {

class DisposedError : public std::runtime_error {
 public:
  DisposedError() : std::runtime_error("owner disposed") {}
};

class LifetimeGuard {
 public:
  LifetimeGuard() : alive_(std::make_shared<int>(0)) {}
  ~LifetimeGuard() { dispose(); }
  LifetimeGuard(const LifetimeGuard&) = delete;
  LifetimeGuard& operator=(const LifetimeGuard&) = delete;

  // Idempotent: cancels what is tracked and disables what is bound.
  void dispose() {
    if (!alive_) return;
    alive_.reset();
    auto cancellers = std::move(cancellers_);
    cancellers_.clear();
    for (auto& cancel : cancellers) cancel();
  }
  bool isDisposed() const { return !alive_; }

  // fn wrapped so that it does nothing once the guard is disposed. The
  // wrapper keeps fn's arguments and result type.
  template <class F>
  auto bind(F fn) const {
    return [alive = std::weak_ptr<int>(alive_), fn = std::move(fn)](auto&&... args) mutable -> decltype(auto) {
      using R = std::invoke_result_t<F&, decltype(args)...>;
      if (alive.expired()) {
        if constexpr (std::is_void_v<R>) {
          return;
        } else {
          throw DisposedError();
        }
      }
      return fn(std::forward<decltype(args)>(args)...);
    };
  }

  // Anything with cancel() (a StreamSubscription, a Timer): cancelled when
  // the guard is disposed, at once when it already is. Returns it.
  template <class C>
  C track(C cancellable) {
    if (!alive_) {
      cancellable.cancel();
    } else {
      cancellers_.push_back([c = cancellable]() mutable { c.cancel(); });
    }
    return cancellable;
  }

  // Runs fn when the guard is disposed (at once when it already is).
  void onDispose(std::function<void()> fn) {
    if (!alive_) {
      fn();
    } else {
      cancellers_.push_back(std::move(fn));
    }
  }

  // Expires when the guard is disposed.
  std::weak_ptr<void> token() const { return alive_; }

 private:
  std::shared_ptr<int> alive_;
  std::vector<std::function<void()>> cancellers_;
};

}  // namespace engine::async
