#pragma once

// Outcome<T> and co_await outcomeOf(guard, future): a bound wait that hands
// back the failure instead of throwing it.
//
// A coroutine that handles a failed call where it waits (reports it, undoes
// a lock, carries on without the answer) awaits the call's outcome instead
// of wrapping the wait in a try block:
//
//   auto asking = client.findIds(customer, folder);
//   auto ids = co_await outcomeOf(guard_, asking);
//   if (ids.failed()) {
//     reportError(ids.failure());
//     co_return;
//   }
//   show(ids.value());
//
// The wait is co_await guard.bind(future) (lifetime_guard.h): once the guard
// is disposed the coroutine never resumes. A future that fails with
// DisposedError (the coroutine of an owner that went away) is not an outcome
// to handle: it is rethrown, so that it ends the waiting coroutine as well
// and reaches whoever awaits it. Every other failure is kept in the outcome.
//
// As everywhere, the call is started in a statement of its own and the
// named future awaited (README.md, "Awaiting").

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace engine::async {

// What a future completed with: its value (nothing for Outcome<void>) or
// its failure.
template <class T>
class Outcome {
 public:
  explicit Outcome(T value) : value_(std::move(value)) {}
  explicit Outcome(std::exception_ptr failure) : failure_(std::move(failure)) {}

  bool failed() const { return failure_ != nullptr; }
  const std::exception_ptr& failure() const { return failure_; }

  // The value; the failure rethrown when there is none.
  T& value() & {
    if (failure_) std::rethrow_exception(failure_);
    return *value_;
  }
  const T& value() const& {
    if (failure_) std::rethrow_exception(failure_);
    return *value_;
  }
  T value() && {
    if (failure_) std::rethrow_exception(failure_);
    return std::move(*value_);
  }
  // The value, or fallback after a failure.
  T valueOr(T fallback) const& { return failure_ ? std::move(fallback) : *value_; }

 private:
  std::optional<T> value_;
  std::exception_ptr failure_;
};

template <>
class Outcome<void> {
 public:
  Outcome() = default;
  explicit Outcome(std::exception_ptr failure) : failure_(std::move(failure)) {}

  bool failed() const { return failure_ != nullptr; }
  const std::exception_ptr& failure() const { return failure_; }

 private:
  std::exception_ptr failure_;
};

// What co_await outcomeOf(guard, future) waits on.
template <class T>
class BoundOutcome {
 public:
  explicit BoundOutcome(BoundFuture<T> bound) : bound_(std::move(bound)) {}

  bool await_ready() const noexcept { return bound_.await_ready(); }

  template <class P>
  void await_suspend(std::coroutine_handle<P> handle) {
    bound_.await_suspend(handle);
  }

  Outcome<T> await_resume() {
    try {
      if constexpr (std::is_void_v<T>) {
        bound_.await_resume();
        return Outcome<void>();
      } else {
        return Outcome<T>(bound_.await_resume());
      }
    } catch (const DisposedError&) {
      throw;
    } catch (...) {
      return Outcome<T>(std::current_exception());
    }
  }

 private:
  BoundFuture<T> bound_;
};

template <class T>
BoundOutcome<T> outcomeOf(const LifetimeGuard& guard, const Future<T>& future) {
  return BoundOutcome<T>(guard.bind(future));
}

}  // namespace engine::async
