#pragma once

// Future<T>, Completer<T> and co_await.
//
// A future completes once, with a value or with an error (a C++ exception
// held as std::exception_ptr). Continuations (then, catchError, whenComplete,
// co_await) always run as micro-tasks, never inside complete(). A failed
// future that nobody listens to is simply dropped.
//
// Coroutines that return Future<T> may co_await any Future<U>: the coroutine
// runs synchronously up to its first co_await; an exception that leaves the
// coroutine fails its future; awaiting a failed future rethrows its error in
// the awaiting coroutine. A coroutine of an object that may go away awaits
// through the object's LifetimeGuard, co_await guard.bind(future): once the
// guard is disposed the coroutine never resumes, its frame is destroyed and
// its future fails with DisposedError (lifetime_guard.h).
//
// A future that nothing can complete any more is abandoned: whatever could
// complete it (its completers, the coroutine that returns it, the
// continuation or timer that would settle it) has gone away without doing
// so. Its continuations are then released without running, and a coroutine
// waiting on it is ended: its frame is destroyed (the destructors of its
// locals run) and its own future is abandoned in turn, so a whole chain of
// waiting coroutines is freed. A default-constructed Future() has nothing
// that could complete it and is never abandoned.
//
// Futures are loop-only: completing one or adding a continuation on another
// thread fails loudly in the test build (loop_thread_check.h).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/lifetime_guard.h"
#include "engine/async/loop_thread_check.h"
#include "engine/async/scheduler.h"

namespace engine::async {

template <class T>
class Future;
template <class T>
class Completer;

namespace detail {

struct Unit {};
template <class T>
using ValueArg = std::conditional_t<std::is_void_v<T>, Unit, T>;

template <class R>
struct FutureTraits : std::false_type {
  using Inner = R;
};
template <class U>
struct FutureTraits<Future<U>> : std::true_type {
  using Inner = U;
};
template <class R>
using Flatten = typename FutureTraits<std::remove_cvref_t<R>>::Inner;
template <class R>
inline constexpr bool kIsFuture = FutureTraits<std::remove_cvref_t<R>>::value;

// The part of a future's state that does not depend on its value type. Its
// members are compiled once, in future.cpp, rather than in every file that
// uses a future.
class FutureStateBase : public std::enable_shared_from_this<FutureStateBase> {
 public:
  FutureStateBase();
  ~FutureStateBase();
  FutureStateBase(const FutureStateBase&) = delete;
  FutureStateBase& operator=(const FutureStateBase&) = delete;

  bool completed = false;
  bool claimed = false;  // a completer has been told the outcome
  std::exception_ptr error;

  // Runs cb as a micro-task once the state is completed (at once queued when
  // it already is). The state is alive while cb runs. An abandoned state
  // releases cb at once without running it.
  void whenDone(std::function<void()> cb);

  void finishError(std::exception_ptr e);
  void finish();

  // The continuations that waited for the completion, run in the order they
  // came by the one micro-task that the completion queues (each as a
  // micro-task of its own would run: one after the other, a failure of one
  // reported and the next one run).
  void runWaiting();
  // Releases them unrun (the micro-task went without running).
  void releaseWaiting();

  // Whatever may still complete the state holds a Producer of it. The last
  // one to go before completion abandons the state.
  void addProducer() { ++producers_; }
  void dropProducer() {
    if (--producers_ == 0 && !completed) abandon();
  }

 private:
  // Releases the continuations unrun; releasing one may end a waiting
  // coroutine and abandon further states.
  void abandon();

  // The first continuation apart: most states get one at most, and so no
  // block of their own for it.
  std::function<void()> firstCallback_;
  std::vector<std::function<void()>> callbacks_;
  std::size_t producers_ = 0;
  bool abandoned_ = false;
  [[no_unique_address]] LoopThreadCheck loopCheck_;
};

template <class T>
class FutureState : public FutureStateBase {
 public:
  std::optional<ValueArg<T>> value;

  void finishValue(ValueArg<T> v) {
    value.emplace(std::move(v));
    finish();
  }
  // Copies the outcome of another completed state.
  void finishLike(const FutureState& other) {
    if (other.error) {
      finishError(other.error);
    } else {
      value = other.value;
      finish();
    }
  }
};

template <class T>
using StatePtr = std::shared_ptr<FutureState<T>>;

// A handle of what may still complete a state (see FutureStateBase). Copies
// count; a moved-from producer counts no more.
template <class T>
class Producer {
 public:
  explicit Producer(StatePtr<T> state) : state_(std::move(state)) { state_->addProducer(); }
  Producer(const Producer& other) : state_(other.state_) {
    if (state_) state_->addProducer();
  }
  Producer(Producer&& other) noexcept : state_(std::move(other.state_)) {}
  Producer& operator=(Producer other) noexcept {
    state_.swap(other.state_);
    return *this;
  }
  ~Producer() {
    if (auto state = std::move(state_)) state->dropProducer();
  }

  FutureState<T>* operator->() const { return state_.get(); }
  const StatePtr<T>& state() const { return state_; }

 private:
  StatePtr<T> state_;
};

// The part of a coroutine's promise that a waiting await reaches.
struct PromiseCore {
  // Set when the frame is destroyed because what it waited for can never
  // complete: its own future is then abandoned rather than failed.
  bool abandoned = false;
};

// A coroutine suspended in a co_await, owned by whatever will resume it.
class Suspension {
 public:
  template <class P>
  explicit Suspension(std::coroutine_handle<P> handle) : handle_(handle) {
    if constexpr (std::is_base_of_v<PromiseCore, P>) promise_ = &handle.promise();
  }
  Suspension(const Suspension&) = delete;
  Suspension& operator=(const Suspension&) = delete;

  bool ended() const { return !handle_; }
  void resume();
  // Destroys the frame without resuming it. abandoned: the awaited future
  // can never complete; otherwise the owner was disposed (DisposedError).
  void end(bool abandoned);

 private:
  std::coroutine_handle<> handle_;
  PromiseCore* promise_ = nullptr;
};

// The continuation that resumes a suspension, which it holds. Released
// without having run (its future was abandoned), it ends the suspension,
// after taking its entry out of the guard it was bound through, if any.
class Resumption {
 public:
  template <class P>
  explicit Resumption(std::coroutine_handle<P> handle) : suspension_(handle) {}
  Resumption(const Resumption&) = delete;
  Resumption& operator=(const Resumption&) = delete;
  ~Resumption();

  Suspension& suspension() { return suspension_; }
  // The guard's entry that ends the suspension when the guard is disposed.
  void boundTo(std::weak_ptr<GuardBindings> guard, std::uint64_t entry) {
    guard_ = std::move(guard);
    guardEntry_ = entry;
  }
  // Takes that entry out again.
  void leaveGuard();

 private:
  Suspension suspension_;
  std::weak_ptr<GuardBindings> guard_;
  std::uint64_t guardEntry_ = 0;
};

// Resumes the suspension once awaited completes; ends it when awaited is
// abandoned (co_await future).
void resumeWhenDone(FutureStateBase& awaited, std::shared_ptr<Resumption> resumption);

// co_await guard.bind(future): resumes the suspension once awaited
// completes, unless the guard is disposed first, which ends it. A guard
// disposed already ends it at once.
void resumeWhenDoneUnlessDisposed(FutureStateBase& awaited, const std::weak_ptr<GuardBindings>& bindings,
                                  std::shared_ptr<Resumption> resumption);

// The error of a coroutine's future whose frame went before it returned.
void failDisposed(FutureStateBase& state);

struct Access {
  template <class T>
  static const StatePtr<T>& state(const Future<T>& f) {
    return f.state_;
  }
  template <class T>
  static Future<T> make(StatePtr<T> s) {
    return Future<T>(std::move(s));
  }
};

// Completes target with the outcome of source once source completes.
template <class T>
void follow(const StatePtr<T>& target, const StatePtr<T>& source) {
  FutureState<T>* src = source.get();
  source->whenDone([target = Producer<T>(target), src] { target->finishLike(*src); });
}

// Completes target with what produce() gives: a value, nothing (void), or
// the outcome of a future; a thrown exception fails target.
template <class U, class Produce>
void settle(const StatePtr<U>& target, Produce&& produce) {
  using R = decltype(produce());
  try {
    if constexpr (kIsFuture<R>) {
      static_assert(std::is_same_v<Flatten<R>, U>, "the callback's future has the wrong type");
      auto inner = produce();
      follow<U>(target, Access::state(inner));
    } else if constexpr (std::is_void_v<R>) {
      static_assert(std::is_void_v<U>, "the callback must return a value");
      produce();
      target->finishValue(Unit{});
    } else {
      target->finishValue(produce());
    }
  } catch (...) {
    target->finishError(std::current_exception());
  }
}

template <class T, class F>
struct ThenResult {
  using type = std::invoke_result_t<F&, const T&>;
};
template <class F>
struct ThenResult<void, F> {
  using type = std::invoke_result_t<F&>;
};

template <class T>
struct PromiseBase : PromiseCore {
  StatePtr<T> state = std::make_shared<FutureState<T>>();
  Producer<T> producer{state};
  // A frame destroyed before the coroutine returned: its guard was disposed,
  // or what it waited for was abandoned (then so is its own future, when
  // the producer goes).
  ~PromiseBase() {
    if (!state->completed && !abandoned) failDisposed(*state);
  }
  Future<T> get_return_object() { return Access::make<T>(state); }
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() { state->finishError(std::current_exception()); }
};

template <class T>
struct Promise : PromiseBase<T> {
  void return_value(T value) { this->state->finishValue(std::move(value)); }
};
template <>
struct Promise<void> : PromiseBase<void> {
  void return_void() { this->state->finishValue(Unit{}); }
};

}  // namespace detail

template <class T>
class Future {
 public:
  using value_type = T;
  using promise_type = detail::Promise<T>;

  // A future that never completes.
  Future() : state_(std::make_shared<detail::FutureState<T>>()) {}

  static Future value(detail::ValueArg<T> v)
    requires(!std::is_void_v<T>)
  {
    auto s = std::make_shared<detail::FutureState<T>>();
    s->finishValue(std::move(v));
    return Future(std::move(s));
  }
  static Future value()
    requires(std::is_void_v<T>)
  {
    auto s = std::make_shared<detail::FutureState<T>>();
    s->finishValue({});
    return Future(std::move(s));
  }
  static Future error(std::exception_ptr e) {
    auto s = std::make_shared<detail::FutureState<T>>();
    s->finishError(std::move(e));
    return Future(std::move(s));
  }
  template <class E>
    requires(!std::is_same_v<std::remove_cvref_t<E>, std::exception_ptr>)
  static Future error(E&& e) {
    return error(std::make_exception_ptr(std::forward<E>(e)));
  }

  // Completes with fn() (a value, or a future's outcome) after delay.
  template <class F>
  static Future delayed(Millis delay, F fn) {
    auto s = std::make_shared<detail::FutureState<T>>();
    Scheduler::current().startTimer(
        delay, [target = detail::Producer<T>(s), fn = std::move(fn)]() mutable { detail::settle<T>(target.state(), fn); });
    return Future(std::move(s));
  }
  static Future delayed(Millis delay)
    requires(std::is_void_v<T>)
  {
    return delayed(delay, [] {});
  }

  bool isCompleted() const { return state_->completed; }
  bool hasError() const { return state_->completed && state_->error != nullptr; }

  // The outcome of a completed future: its value, or its error rethrown.
  // Throws std::logic_error while it is pending.
  decltype(auto) get() const {
    if (!state_->completed) throw std::logic_error("Future is not completed");
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
  }

  // fn gets the value (nothing for Future<void>) and returns U, void or
  // Future<U>. An error skips fn and passes on; an exception of fn fails the
  // result.
  template <class F>
  auto then(F fn) const -> Future<detail::Flatten<typename detail::ThenResult<T, F>::type>> {
    using U = detail::Flatten<typename detail::ThenResult<T, F>::type>;
    auto result = std::make_shared<detail::FutureState<U>>();
    detail::FutureState<T>* src = state_.get();
    state_->whenDone([src, target = detail::Producer<U>(result), fn = std::move(fn)]() mutable {
      if (src->error) {
        target->finishError(src->error);
      } else if constexpr (std::is_void_v<T>) {
        detail::settle<U>(target.state(), [&]() -> decltype(auto) { return fn(); });
      } else {
        detail::settle<U>(target.state(), [&]() -> decltype(auto) { return fn(static_cast<const T&>(*src->value)); });
      }
    });
    return detail::Access::make<U>(std::move(result));
  }

  // fn(std::exception_ptr) handles an error and returns the replacement value
  // (void for Future<void>) or a future of it; it may rethrow. A value passes
  // on untouched.
  template <class F>
  Future catchError(F fn) const {
    auto result = std::make_shared<detail::FutureState<T>>();
    detail::FutureState<T>* src = state_.get();
    state_->whenDone([src, target = detail::Producer<T>(result), fn = std::move(fn)]() mutable {
      if (!src->error) {
        target->finishLike(*src);
      } else {
        detail::settle<T>(target.state(), [&]() -> decltype(auto) { return fn(src->error); });
      }
    });
    return Future(std::move(result));
  }
  template <class F>
  Future onError(F fn) const {
    return catchError(std::move(fn));
  }

  // fn() runs on either outcome; the result completes like this future once
  // fn (or the future that fn returns) is done, or fails with fn's error.
  template <class F>
  Future whenComplete(F fn) const {
    auto result = std::make_shared<detail::FutureState<T>>();
    detail::FutureState<T>* srcRaw = state_.get();
    state_->whenDone([srcRaw, target = detail::Producer<T>(result), fn = std::move(fn)]() mutable {
      using R = std::invoke_result_t<F&>;
      auto src = std::static_pointer_cast<detail::FutureState<T>>(srcRaw->shared_from_this());
      try {
        if constexpr (detail::kIsFuture<R>) {
          auto inner = fn();
          auto innerState = detail::Access::state(inner);
          auto* raw = innerState.get();
          innerState->whenDone([src, target, raw] {
            if (raw->error) {
              target->finishError(raw->error);
            } else {
              target->finishLike(*src);
            }
          });
        } else {
          fn();
          target->finishLike(*src);
        }
      } catch (...) {
        target->finishError(std::current_exception());
      }
    });
    return Future(std::move(result));
  }

  struct Awaiter {
    detail::StatePtr<T> state;
    bool await_ready() const noexcept { return false; }
    // The continuation owns the suspended coroutine: released unrun, when
    // the future is abandoned, it ends the coroutine (which may happen at
    // once, inside this call: nothing of the awaiter is touched after).
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
      detail::resumeWhenDone(*state, std::make_shared<detail::Resumption>(handle));
    }
    T await_resume() {
      if (state->error) std::rethrow_exception(state->error);
      if constexpr (!std::is_void_v<T>) return *state->value;
    }
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

 private:
  friend struct detail::Access;
  friend class Completer<T>;
  explicit Future(detail::StatePtr<T> state) : state_(std::move(state)) {}

  detail::StatePtr<T> state_;
};

template <class T>
class Completer {
 public:
  // Copies share the future. When the last copy goes away without having
  // completed it, the future is abandoned (see the top of this file).
  Completer() : state_(std::make_shared<detail::FutureState<T>>()) {}

  Future<T> future() const { return Future<T>(state_.state()); }

  // Completing twice throws std::logic_error.
  void complete(detail::ValueArg<T> value)
    requires(!std::is_void_v<T>)
  {
    claim();
    state_->finishValue(std::move(value));
  }
  void complete()
    requires(std::is_void_v<T>)
  {
    claim();
    state_->finishValue({});
  }
  // Completes with the outcome of another future, once it has one.
  void completeWith(const Future<T>& other) {
    claim();
    detail::follow<T>(state_.state(), detail::Access::state(other));
  }
  void completeError(std::exception_ptr error) {
    claim();
    state_->finishError(std::move(error));
  }
  template <class E>
    requires(!std::is_same_v<std::remove_cvref_t<E>, std::exception_ptr>)
  void completeError(E&& error) {
    completeError(std::make_exception_ptr(std::forward<E>(error)));
  }

  bool isCompleted() const { return state_->claimed; }

 private:
  void claim() {
    if (state_->claimed) throw std::logic_error("Future already completed");
    state_->claimed = true;
  }
  detail::Producer<T> state_;
};

// Completes once every future has completed: with their values in order, or
// with the error of the future that failed first.
template <class T>
Future<std::vector<T>> waitAll(std::vector<Future<T>> futures) {
  if (futures.empty()) return Future<std::vector<T>>::value({});
  struct Join {
    Completer<std::vector<T>> completer;
    std::vector<std::optional<T>> values;
    std::exception_ptr firstError;
    std::size_t remaining;
  };
  auto join = std::make_shared<Join>();
  join->values.resize(futures.size());
  join->remaining = futures.size();
  for (std::size_t i = 0; i < futures.size(); ++i) {
    const auto& state = detail::Access::state(futures[i]);
    auto* raw = state.get();
    state->whenDone([join, raw, i] {
      if (raw->error) {
        if (!join->firstError) join->firstError = raw->error;
      } else {
        join->values[i] = *raw->value;
      }
      if (--join->remaining > 0) return;
      if (join->firstError) {
        join->completer.completeError(join->firstError);
      } else {
        std::vector<T> out;
        out.reserve(join->values.size());
        for (auto& v : join->values) out.push_back(std::move(*v));
        join->completer.complete(std::move(out));
      }
    });
  }
  return join->completer.future();
}

Future<void> waitAll(std::vector<Future<void>> futures);

// What co_await guard.bind(future) waits on (lifetime_guard.h). Awaiting it
// gives the future's value or rethrows its error, like awaiting the future;
// a disposed guard destroys the waiting coroutine instead of resuming it.
template <class T>
class BoundFuture {
 public:
  BoundFuture(const Future<T>& future, std::weak_ptr<detail::GuardBindings> bindings)
      : state_(detail::Access::state(future)), bindings_(std::move(bindings)) {}

  bool await_ready() const noexcept { return false; }

  template <class P>
  void await_suspend(std::coroutine_handle<P> handle) {
    detail::resumeWhenDoneUnlessDisposed(*state_, bindings_, std::make_shared<detail::Resumption>(handle));
  }

  T await_resume() {
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return *state_->value;
  }

 private:
  detail::StatePtr<T> state_;
  std::weak_ptr<detail::GuardBindings> bindings_;
};

template <class T>
BoundFuture<T> LifetimeGuard::bind(Future<T> future) const {
  return BoundFuture<T>(future, bindings_);
}

}  // namespace engine::async
