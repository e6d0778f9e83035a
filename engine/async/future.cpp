#include "engine/async/future.h"

namespace engine::async {

namespace detail {

FutureStateBase::FutureStateBase() = default;
FutureStateBase::~FutureStateBase() = default;

void FutureStateBase::whenDone(std::function<void()> cb) {
  loopCheck_.check("A future's continuation");
  if (abandoned_) {
    auto self = shared_from_this();
    std::function<void()> released = std::move(cb);
    return;
  }
  if (completed) {
    scheduleMicrotask([self = shared_from_this(), cb = std::move(cb)] { cb(); });
  } else {
    callbacks_.push_back(std::move(cb));
  }
}

void FutureStateBase::finishError(std::exception_ptr e) {
  error = e ? std::move(e) : std::make_exception_ptr(std::logic_error("Future failed without an error"));
  finish();
}

void FutureStateBase::finish() {
  loopCheck_.check("Completing a future");
  completed = true;
  claimed = true;
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& cb : callbacks) scheduleMicrotask([self = shared_from_this(), cb = std::move(cb)] { cb(); });
}

void FutureStateBase::abandon() {
  auto self = shared_from_this();
  abandoned_ = true;
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  while (!callbacks.empty()) callbacks.pop_back();
}

void Suspension::resume() {
  if (handle_) std::exchange(handle_, {}).resume();
}

void Suspension::end(bool abandoned) {
  if (!handle_) return;
  if (abandoned && promise_ != nullptr) promise_->abandoned = true;
  std::exchange(handle_, {}).destroy();
}

Resumption::Resumption(std::shared_ptr<Suspension> suspension, std::function<void()> onAbandon)
    : suspension_(std::move(suspension)), onAbandon_(std::move(onAbandon)) {}

Resumption::~Resumption() {
  if (suspension_->ended()) return;
  if (onAbandon_) onAbandon_();
  suspension_->end(true);
}

// The awaiter that calls these lives in the coroutine's frame, which ending
// the suspension destroys: what is needed of it is copied first.
void resumeWhenDone(FutureStateBase& awaited, std::shared_ptr<Suspension> suspension) {
  auto state = awaited.shared_from_this();
  auto resumption = std::make_shared<Resumption>(std::move(suspension));
  state->whenDone([resumption = std::move(resumption)] { resumption->suspension().resume(); });
}

void resumeWhenDoneUnlessDisposed(FutureStateBase& awaited, const std::weak_ptr<GuardBindings>& bindings,
                                  std::shared_ptr<Suspension> suspension) {
  auto state = awaited.shared_from_this();
  std::weak_ptr<GuardBindings> weak = bindings;
  auto live = weak.lock();
  if (!live) {
    suspension->end(false);
    return;
  }
  // Whichever comes first ends the wait: the guard's dispose ends the
  // coroutine, the future's completion resumes it, the future's abandonment
  // ends it as abandoned.
  const std::uint64_t id = live->add([suspension] { suspension->end(false); });
  live.reset();
  auto leaveGuard = [weak, id] {
    if (auto guard = weak.lock()) guard->remove(id);
  };
  auto resumption = std::make_shared<Resumption>(std::move(suspension), leaveGuard);
  state->whenDone([resumption = std::move(resumption), leaveGuard] {
    if (resumption->suspension().ended()) return;
    leaveGuard();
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
  for (auto& f : futures) {
    const auto& state = detail::Access::state(f);
    auto* raw = state.get();
    state->whenDone([join, raw] {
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
