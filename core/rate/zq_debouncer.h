#pragma once

// A stream transformer that limits how often events pass to the listener.
//
// The first event of a quiet period passes at once when `leading` is set, and
// opens a window of `duration`. Each further event inside the window becomes
// the pending one (replacing an earlier pending event) and moves the window's
// end to `duration` after it, but never beyond `maxDuration` after the
// window's start. When the window ends, the pending event passes when
// `trailing` is set. With duration == maxDuration and both flags set the
// window keeps its first end: that is a throttle (ZQThrottler).
//
// The output is single-listener per listen() and synchronous: events go to
// the listener as soon as the transformer emits them. Pausing the output
// pauses the source (events that fall due meanwhile wait for resume());
// cancelling it cancels the window and the source. When the source ends, the
// output ends at once, or at the end of an open window after its pending
// event. Errors are passed on as they come; a listener that listens with
// cancel-on-error (the source is listened to with the same choice) ends with
// the first error: the window is cancelled, the pending event dropped, and
// nothing follows the error.
//
// The source's listener keeps the output's state alive, so dropping the
// StreamSubscription handle does not stop the output (as with any stream).

#include <algorithm>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "engine/async/scheduler.h"
#include "engine/async/stream.h"
#include "engine/async/timer.h"

namespace tavrix {

namespace detail {

struct DebounceConfig {
  engine::async::Millis duration;
  engine::async::Millis maxDuration;
  bool leading;
  bool trailing;
};

// What one listen() of the output holds: the window, the pending event and
// the listener. The source's listener keeps it alive; it holds nothing of the
// source, so no cycle forms when a source is dropped without being closed.
template <class T>
class DebounceCore final : public std::enable_shared_from_this<DebounceCore<T>> {
 public:
  DebounceCore(DebounceConfig config, engine::async::detail::Listener<T> listener)
      : config_(config), out_(std::move(listener)) {}

  void onSourceData(const T& value) {
    if (finished_) return;
    pending_ = value;
    const std::int64_t now = engine::async::nowMillis();
    if (!window_.isActive()) {
      windowStart_ = now;
      if (config_.leading) {
        Event event{Event::Kind::data, std::move(pending_), nullptr};
        pending_.reset();
        emit(std::move(event));
        if (finished_) return;
      }
      openWindow(now + config_.duration.count());
      return;
    }
    const std::int64_t end = std::min(now + config_.duration.count(), windowStart_ + config_.maxDuration.count());
    if (end != windowEnd_) openWindow(end);
  }

  void onSourceError(std::exception_ptr error) {
    if (finished_) return;
    if (out_.cancelOnError) {
      finished_ = true;
      window_.cancel();
      pending_.reset();
      emit(Event{Event::Kind::error, std::nullopt, std::move(error)}, /*force=*/true);
      return;
    }
    emit(Event{Event::Kind::error, std::nullopt, std::move(error)});
  }

  bool cancelsOnError() const { return out_.cancelOnError; }

  void onSourceDone() {
    if (finished_) return;
    sourceDone_ = true;
    if (!window_.isActive()) finish();
  }

  void pause() {
    if (!cancelled_) paused_ = true;
  }

  // Delivers what was held while paused; false when the listener paused again
  // or cancelled meanwhile.
  bool resume() {
    paused_ = false;
    auto self = this->shared_from_this();  // the listener may drop its handle while we deliver
    while (!held_.empty() && !paused_ && !cancelled_) {
      Event event = std::move(held_.front());
      held_.pop_front();
      dispatch(std::move(event));
    }
    return !paused_ && !cancelled_;
  }

  void cancel() {
    cancelled_ = true;
    finished_ = true;
    paused_ = false;
    held_.clear();
    pending_.reset();
    window_.cancel();
  }

  bool isPaused() const { return paused_; }
  bool isCancelled() const { return cancelled_; }

 private:
  struct Event {
    enum class Kind { data, error, done } kind;
    std::optional<T> value;
    std::exception_ptr error;
  };

  void openWindow(std::int64_t end) {
    window_.cancel();
    windowEnd_ = end;
    const auto delay = engine::async::Millis(std::max<std::int64_t>(0, end - engine::async::nowMillis()));
    // The scheduler keeps this alive until the window ends or is cancelled.
    window_ = engine::async::Timer::run(delay, [self = this->shared_from_this()] { self->onWindowEnd(); });
  }

  void onWindowEnd() {
    if (finished_) return;
    window_ = engine::async::Timer();
    if (pending_) {
      Event event{Event::Kind::data, std::move(pending_), nullptr};
      pending_.reset();
      if (config_.trailing) emit(std::move(event));
    }
    if (sourceDone_ && !finished_) finish();
  }

  void finish() {
    finished_ = true;
    window_.cancel();
    emit(Event{Event::Kind::done, std::nullopt, nullptr}, /*force=*/true);
  }

  // Sends an event to the listener now, or keeps it while paused.
  void emit(Event event, bool force = false) {
    if (cancelled_ || (finished_ && !force)) return;
    if (paused_) {
      held_.push_back(std::move(event));
      return;
    }
    dispatch(std::move(event));
  }

  void dispatch(Event event) {
    try {
      switch (event.kind) {
        case Event::Kind::data:
          if (out_.onData) out_.onData(*event.value);
          break;
        case Event::Kind::error:
          if (out_.cancelOnError) cancelled_ = true;  // the error is the last event
          if (out_.onError) {
            out_.onError(event.error);
          } else {
            engine::async::detail::reportUncaughtError("stream", event.error);
          }
          break;
        case Event::Kind::done:
          cancelled_ = true;  // ended: nothing more reaches the listener
          if (out_.onDone) out_.onDone();
          break;
      }
    } catch (...) {
      engine::async::detail::reportUncaughtError("stream listener", std::current_exception());
    }
  }

  DebounceConfig config_;
  engine::async::detail::Listener<T> out_;
  engine::async::Timer window_;
  std::int64_t windowStart_ = 0;
  std::int64_t windowEnd_ = 0;
  std::optional<T> pending_;
  std::deque<Event> held_;
  bool sourceDone_ = false;
  bool finished_ = false;   // no further events are produced
  bool cancelled_ = false;  // nothing more reaches the listener
  bool paused_ = false;
};

// The listener's handle: pauses, resumes and cancels the source with the core.
template <class T>
class DebounceSubscription final : public engine::async::StreamSubscription::Impl {
 public:
  DebounceSubscription(std::shared_ptr<DebounceCore<T>> core, const engine::async::Stream<T>& source) : core_(core) {
    source_ = source.listen([core](const T& value) { core->onSourceData(value); },
                            [core](std::exception_ptr error) { core->onSourceError(std::move(error)); },
                            [core] { core->onSourceDone(); }, core->cancelsOnError());
  }

  void pause() override {
    if (core_->isCancelled() || core_->isPaused()) return;
    core_->pause();
    source_.pause();
  }
  void resume() override {
    if (!core_->isPaused()) return;
    if (core_->resume()) source_.resume();
  }
  void cancel() override {
    if (core_->isCancelled()) return;
    core_->cancel();
    source_.cancel();
  }
  bool isPaused() const override { return core_->isPaused(); }
  bool isCancelled() const override { return core_->isCancelled(); }

 private:
  std::shared_ptr<DebounceCore<T>> core_;
  engine::async::StreamSubscription source_;
};

template <class T>
class DebounceSource final : public engine::async::detail::StreamSource<T> {
 public:
  DebounceSource(engine::async::Stream<T> source, DebounceConfig config)
      : source_(std::move(source)), config_(config) {}

  engine::async::StreamSubscription listen(engine::async::detail::Listener<T> listener) override {
    auto core = std::make_shared<DebounceCore<T>>(config_, std::move(listener));
    return engine::async::StreamSubscription(std::make_shared<DebounceSubscription<T>>(core, source_));
  }

  bool isBroadcast() const override { return source_.isBroadcast(); }

 private:
  engine::async::Stream<T> source_;
  DebounceConfig config_;
};

}  // namespace detail

template <class T>
class ZQDebouncer {
 public:
  ZQDebouncer(engine::async::Millis duration, engine::async::Millis maxDuration, bool leading, bool trailing)
      : config_{duration, maxDuration, leading, trailing} {}

  // A stream of the source's events, limited as described above; each listen
  // gets its own window.
  engine::async::Stream<T> bind(const engine::async::Stream<T>& source) const {
    return engine::async::Stream<T>(std::make_shared<detail::DebounceSource<T>>(source, config_));
  }

 private:
  detail::DebounceConfig config_;
};

}  // namespace tavrix
