#pragma once

// The one way to tie callbacks and coroutines to the life of their owner.
//
// An owner keeps a LifetimeGuard, declared as its last member so that it is
// disposed first, and binds through it whatever may outlive it. Once the
// guard is disposed (by dispose() or by its destruction), nothing bound runs
// again: bound callbacks are no-ops, tracked subscriptions and timers are
// cancelled, and a coroutine waiting on a bound future never resumes.
//
//   guard_.bind([this] { refresh(); })                 // any callback
//   future.then(guard_.bind([this](int n) { ... }))    // a continuation
//   guard_.track(stream.listen(...))                    // cancelled on dispose
//
//   auto fetching = store.fetch();                      // in a coroutine
//   auto page = co_await guard_.bind(fetching);
//
// A bound callback that returns a value cannot return "nothing": after
// disposal it throws DisposedError instead, which fails the future of a
// continuation (and is otherwise dropped like any unheard failure).
//
// co_await guard.bind(future) (future.h) suspends the coroutine until the
// future completes and then resumes it as co_await future would. When the
// guard is disposed first, or was disposed before the co_await, the coroutine
// is not resumed: its frame is destroyed on the spot, running the destructors
// of its locals, and the coroutine's own future fails with DisposedError. So
// the code after a bound co_await may use the owner freely; a caller that
// awaits a disposed owner's coroutine learns of it through DisposedError.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine::async {

template <class T>
class Future;
template <class T>
class BoundFuture;

class DisposedError : public std::runtime_error {
 public:
  DisposedError() : std::runtime_error("owner disposed") {}
};

namespace detail {

// What a guard runs when it is disposed; a bound co_await takes its entry out
// again when it resumes.
struct GuardBindings {
  std::map<std::uint64_t, std::function<void()>> onDispose;
  std::uint64_t next = 0;

  std::uint64_t add(std::function<void()> fn);
  void remove(std::uint64_t id);
};

}  // namespace detail

class LifetimeGuard {
 public:
  LifetimeGuard();
  ~LifetimeGuard() { dispose(); }
  LifetimeGuard(const LifetimeGuard&) = delete;
  LifetimeGuard& operator=(const LifetimeGuard&) = delete;

  // Idempotent: cancels what is tracked, disables what is bound and ends the
  // coroutines waiting on bound futures, in the order they were bound.
  void dispose();
  bool isDisposed() const { return !bindings_; }

  // fn wrapped so that it does nothing once the guard is disposed. The
  // wrapper keeps fn's arguments and result type.
  template <class F>
  auto bind(F fn) const {
    return [alive = std::weak_ptr<detail::GuardBindings>(bindings_), fn = std::move(fn)](
               auto&&... args) mutable -> decltype(auto) {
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

  // For co_await in a coroutine that returns a Future: see the top of this
  // file. Defined in future.h.
  template <class T>
  BoundFuture<T> bind(Future<T> future) const;

  // Anything with cancel() (a StreamSubscription, a Timer): cancelled when
  // the guard is disposed, at once when it already is. Returns it.
  template <class C>
  C track(C cancellable) {
    onDispose([c = cancellable]() mutable { c.cancel(); });
    return cancellable;
  }

  // Runs fn when the guard is disposed (at once when it already is).
  void onDispose(std::function<void()> fn);

  // Expires when the guard is disposed.
  std::weak_ptr<void> token() const { return bindings_; }

 private:
  std::shared_ptr<detail::GuardBindings> bindings_;
};

}  // namespace engine::async
