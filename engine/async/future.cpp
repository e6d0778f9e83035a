/*
 * Holds the type-independent half of futures: storing continuations, running them from a
 * micro-task on completion, or releasing them unrun on abandonment. A waiting coroutine is owned
 * by a Resumption inside such a continuation, so releasing the continuation destroys the
 * coroutine's frame. That may drop further producers and abandon more futures in turn, which is
 * why the release paths first take a reference to their own state and empty its members.
 */
#include "engine/async/future.h"

#include "engine/async/handler_failure.h"

namespace engine::async {

namespace detail {

FutureStateBase::FutureStateBase() = default;
FutureStateBase::~FutureStateBase() = default;

void FutureStateBase::whenDone(std::function<void()> cb) {
  loopCheck_.check("A future's continuation");
  if (abandoned_) {
    auto self = shared_from_this();
    // Destroying cb may end a coroutine that holds the last other reference to this state; self,
    // declared first, outlives it.
    std::function<void()> released = std::move(cb);
    return;
  }
  if (completed) {
    scheduleMicrotask([self = shared_from_this(), cb = std::move(cb)] { cb(); });
  } else if (!firstCallback_ && callbacks_.empty()) {
    firstCallback_ = std::move(cb);
  } else {
    callbacks_.push_back(std::move(cb));
  }
}

void FutureStateBase::finishError(std::exception_ptr e) {
  // A non-null error is what marks a failure, so a null one is replaced; otherwise the future
  // would look successful without a value.
  error = e ? std::move(e) : std::make_exception_ptr(std::logic_error("Future failed without an error"));
  finish();
}

namespace {

// The micro-task of a completion: it runs the waiting continuations, or
// releases them when it goes unrun. It holds no more than the state, so that
// the micro-task needs no block of its own.
class RunWaiting {
 public:
  explicit RunWaiting(std::shared_ptr<FutureStateBase> state) : state_(std::move(state)) {}
  RunWaiting(const RunWaiting& other) = default;
  RunWaiting(RunWaiting&& other) noexcept = default;
  RunWaiting& operator=(const RunWaiting&) = delete;
  RunWaiting& operator=(RunWaiting&&) = delete;
  ~RunWaiting() {
    // After a run the lists are already empty and this releases nothing; a moved-from object has
    // no state.
    if (state_) state_->releaseWaiting();
  }
  void operator()() const { state_->runWaiting(); }

 private:
  std::shared_ptr<FutureStateBase> state_;
};

void runReporting(std::function<void()>& cb) {
  if (cb) runHandler("continuation", cb);
}

}  // namespace

void FutureStateBase::finish() {
  loopCheck_.check("Completing a future");
  // Set before queuing, so a continuation added from now on gets its own micro-task behind the one
  // queued here.
  completed = true;
  claimed = true;
  if (!firstCallback_ && callbacks_.empty()) return;
  scheduleMicrotask(RunWaiting(shared_from_this()));
}

void FutureStateBase::runWaiting() {
  auto first = std::move(firstCallback_);
  firstCallback_ = nullptr;
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  runReporting(first);
  for (auto& cb : callbacks) runReporting(cb);
}

void FutureStateBase::releaseWaiting() {
  auto self = shared_from_this();
  auto first = std::move(firstCallback_);
  firstCallback_ = nullptr;
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  while (!callbacks.empty()) callbacks.pop_back();
}

void FutureStateBase::abandon() {
  auto self = shared_from_this();
  // Set first, so that a continuation added during the release is itself released by whenDone.
  abandoned_ = true;
  auto first = std::move(firstCallback_);
  firstCallback_ = nullptr;
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  while (!callbacks.empty()) callbacks.pop_back();
}

void Suspension::resume() {
  // The handle is cleared before resuming, because the coroutine may finish and free its frame
  // during the call.
  if (handle_) std::exchange(handle_, {}).resume();
}

void Suspension::end(bool abandoned) {
  if (!handle_) return;
  // Must precede destroy: the promise's destructor reads the flag to choose between abandoning its
  // future and failing it with DisposedError.
  if (abandoned && promise_ != nullptr) promise_->abandoned = true;
  std::exchange(handle_, {}).destroy();
}

Resumption::~Resumption() {
  if (suspension_.ended()) return;
  leaveGuard();
  suspension_.end(true);
}

void Resumption::leaveGuard() {
  if (auto guard = guard_.lock()) guard->remove(guardEntry_);
  guard_.reset();
}

// The awaiter that calls these lives in the coroutine's frame, which ending
// the suspension destroys: what is needed of it is copied first.
void resumeWhenDone(FutureStateBase& awaited, std::shared_ptr<Resumption> resumption) {
  auto state = awaited.shared_from_this();
  state->whenDone([resumption = std::move(resumption)] { resumption->suspension().resume(); });
}

void resumeWhenDoneUnlessDisposed(FutureStateBase& awaited, const std::weak_ptr<GuardBindings>& bindings,
                                  std::shared_ptr<Resumption> resumption) {
  auto state = awaited.shared_from_this();
  auto live = bindings.lock();
  if (!live) {
    resumption->suspension().end(false);
    return;
  }
  // Whichever comes first ends the wait: the guard's dispose ends the
  // coroutine, the future's completion resumes it, the future's abandonment
  // ends it as abandoned.
  const std::uint64_t id = live->add([weak = std::weak_ptr<Resumption>(resumption)] {
    if (auto waiting = weak.lock()) waiting->suspension().end(false);
  });
  live.reset();
  resumption->boundTo(bindings, id);
  state->whenDone([resumption = std::move(resumption)] {
    // The guard was disposed first, so the frame is already gone.
    if (resumption->suspension().ended()) return;
    resumption->leaveGuard();
    resumption->suspension().resume();
  });
}

void failDisposed(FutureStateBase& state) { state.finishError(std::make_exception_ptr(DisposedError())); }

}  // namespace detail

Future<void> waitAll(std::vector<Future<void>> futures) {
  if (futures.empty()) return Future<void>::value();
  struct Join {
    Completer<void> completer;
    std::exception_ptr firstError;
    std::size_t remaining;
  };
  auto join = std::make_shared<Join>();
  join->remaining = futures.size();
  // Each continuation counts down, and the last one settles the result. If the second of three
  // fails, remaining still goes 3, 2, 1, 0 before its error is passed on. If one future is
  // abandoned, zero is not reached; the last release of join drops the completer and abandons the
  // result as well.
  for (auto& f : futures) {
    const auto& state = detail::Access::state(f);
    auto* raw = state.get();
    state->whenDone([join, raw] {
      // "First" means first to complete with an error, not first in the list.
      if (raw->error && !join->firstError) join->firstError = raw->error;
      if (--join->remaining > 0) return;
      if (join->firstError) {
        join->completer.completeError(join->firstError);
      } else {
        join->completer.complete();
      }
    });
  }
  return join->completer.future();
}

}  // namespace engine::async
