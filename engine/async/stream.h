#pragma once

// Stream<T> and StreamController<T>.
//
// A controller is single-subscription (one listener; events added before it
// listens are kept for it) or broadcast (any number of listeners; an event
// reaches the listeners present when it was added). Events are delivered
// asynchronously, as micro-tasks, in the order they were added; a listener
// cancelled before delivery gets nothing. Values added together (addAll)
// are one event: they reach the listener one after the other in one go, or
// in one call when it listens in batches (listenInBatches).
// Errors travel as exception_ptr. Controllers are loop-only: adding or listening on another thread fails
// loudly in the test build.

#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/handler_failure.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/scheduler.h"
#include "engine/async/stream_subscription.h"

namespace engine::async {

template <class T>
class Stream;
template <class T>
class StreamController;

namespace detail {

template <class T>
struct Listener {
  std::function<void(const T&)> onData;
  std::function<void(std::exception_ptr)> onError;
  std::function<void()> onDone;
  // The first error ends the subscription: it is delivered, then nothing
  // more (no end event) reaches the listener, and the source is cancelled.
  bool cancelOnError = false;
  // When given, the values of one event of a controller, all those added
  // together, in one call instead of one onData each (onData still gives the
  // values of other sources one at a time).
  std::function<void(std::span<const T>)> onValues;
  // When given, hears as soon as the source knows that it has ended, while
  // its last values, error and end may still be on their way (a source that
  // learns of its end before it has read its last values, as a method stream
  // of the service does, tells so; others say nothing).
  std::function<void()> onEnding;
};

template <class T>
class StreamSource {
 public:
  virtual ~StreamSource() = default;
  virtual StreamSubscription listen(Listener<T> listener) = 0;
  virtual bool isBroadcast() const = 0;
};

template <class T>
struct StreamEvent {
  std::shared_ptr<const T> value;  // data
  std::exception_ptr error;        // error
  bool done = false;               // end of stream
  // Data of several values, delivered one after the other in one go; next is
  // the first one not delivered yet (a listener paused in between).
  std::shared_ptr<const std::vector<T>> values;
  std::size_t next = 0;

  static StreamEvent data(T value) {
    StreamEvent event;
    event.value = std::make_shared<const T>(std::move(value));
    return event;
  }
  static StreamEvent failure(std::exception_ptr error) {
    StreamEvent event;
    event.error = std::move(error);
    return event;
  }
  static StreamEvent end() {
    StreamEvent event;
    event.done = true;
    return event;
  }
};

// The events kept for a listener, oldest first. A plain array with the
// place of the oldest one: most subscriptions keep one event at a time, and
// an empty queue holds no memory (a double-ended queue takes two blocks as
// soon as it is made).
template <class T>
class EventQueue {
 public:
  bool empty() const { return head_ == events_.size(); }
  StreamEvent<T>& front() { return events_[head_]; }
  void push_back(const StreamEvent<T>& event) { events_.push_back(event); }
  void pop_front() {
    events_[head_] = StreamEvent<T>{};
    if (++head_ == events_.size()) clear();
  }
  void clear() {
    events_.clear();
    head_ = 0;
  }

 private:
  std::vector<StreamEvent<T>> events_;
  std::size_t head_ = 0;
};

template <class T>
class ControllerState;

template <class T>
class ControllerSubscription final : public StreamSubscription::Impl,
                                     public std::enable_shared_from_this<ControllerSubscription<T>> {
 public:
  ControllerSubscription(Listener<T> listener, std::weak_ptr<ControllerState<T>> owner)
      : listener_(std::move(listener)), owner_(std::move(owner)) {}

  void enqueue(const StreamEvent<T>& event) {
    if (!cancelled_) queue_.push_back(event);
  }

  // Delivers the oldest kept event, unless paused or cancelled.
  void deliverOne() {
    if (cancelled_ || paused_ || queue_.empty()) return;
    if (queue_.front().values) {
      deliverBatch();
      return;
    }
    StreamEvent<T> event = std::move(queue_.front());
    queue_.pop_front();
    dispatching_ = true;
    if (event.done) {
      finish();
      if (listener_.onDone) runHandler("stream listener", listener_.onDone);
    } else if (event.error) {
      if (listener_.cancelOnError) finish();
      if (listener_.onError) {
        runHandler("stream error handler", listener_.onError, event.error);
      } else {
        reportUncaughtError("stream", event.error);
      }
    } else if (listener_.onData) {
      runHandler("stream listener", listener_.onData, *event.value);
    }
    dispatching_ = false;
    if (cancelled_) listener_ = {};
  }

  void deliverAll() {
    while (!cancelled_ && !paused_ && !queue_.empty()) deliverOne();
  }

  // The values of the oldest event, as long as the listener neither pauses
  // nor cancels.
  void deliverBatch() {
    const std::shared_ptr<const std::vector<T>> values = queue_.front().values;
    std::size_t next = queue_.front().next;
    dispatching_ = true;
    if (listener_.onValues) {
      queue_.pop_front();
      runHandler("stream listener", listener_.onValues, std::span<const T>(*values).subspan(next));
      dispatching_ = false;
      if (cancelled_) listener_ = {};
      return;
    }
    while (next < values->size() && !cancelled_ && !paused_) {
      const T& value = (*values)[next++];
      if (listener_.onData) runHandler("stream listener", listener_.onData, value);
    }
    dispatching_ = false;
    if (cancelled_) {
      listener_ = {};
      return;
    }
    if (next < values->size()) {
      queue_.front().next = next;
    } else {
      queue_.pop_front();
    }
  }

  void pause() override { paused_ = !cancelled_; }
  void resume() override {
    if (!paused_) return;
    paused_ = false;
    if (!queue_.empty()) scheduleMicrotask([self = this->shared_from_this()] { self->deliverAll(); });
  }
  void cancel() override {
    if (cancelled_) return;
    finish();
    if (!dispatching_) listener_ = {};
  }
  bool isPaused() const override { return paused_; }
  bool isCancelled() const override { return cancelled_; }

 private:
  // Ends the subscription: no more events, detached from the controller.
  void finish() {
    cancelled_ = true;
    paused_ = false;
    queue_.clear();
    if (auto owner = owner_.lock()) owner->detach(this);
  }

  Listener<T> listener_;
  std::weak_ptr<ControllerState<T>> owner_;
  EventQueue<T> queue_;
  bool paused_ = false;
  bool cancelled_ = false;
  bool dispatching_ = false;
};

template <class T>
class ControllerState final : public StreamSource<T>, public std::enable_shared_from_this<ControllerState<T>> {
 public:
  explicit ControllerState(bool broadcast) : broadcast_(broadcast) {}

  bool isBroadcast() const override { return broadcast_; }

  StreamSubscription listen(Listener<T> listener) override {
    loopCheck_.check("Listening to a stream");
    if (!broadcast_ && listened_) throw std::logic_error("Stream has already been listened to");
    listened_ = true;
    auto sub = std::make_shared<ControllerSubscription<T>>(std::move(listener), this->weak_from_this());
    if (broadcast_ && closed_) {
      // A late listener of a closed broadcast stream only learns that it ended.
      sub->enqueue(StreamEvent<T>::end());
      scheduleMicrotask([sub] { sub->deliverAll(); });
      return StreamSubscription(sub);
    }
    subs_.push_back(sub);
    if (!buffer_.empty()) {
      for (auto& event : buffer_) sub->enqueue(event);
      buffer_.clear();
      scheduleMicrotask([sub] { sub->deliverAll(); });
    }
    if (onListen) onListen();
    return StreamSubscription(sub);
  }

  void push(StreamEvent<T> event) {
    loopCheck_.check("Adding to a stream");
    if (closed_) throw std::logic_error("Cannot add event after closing");
    if (event.done) closed_ = true;
    if (subs_.empty()) {
      if (!broadcast_ && !listened_) buffer_.push_back(std::move(event));
      return;
    }
    for (auto& sub : subs_) sub->enqueue(event);
    if (subs_.size() == 1) {  // no copy of the list for a single listener
      scheduleMicrotask([sub = subs_.front()] { sub->deliverOne(); });
      return;
    }
    scheduleMicrotask([targets = subs_] {
      for (auto& sub : targets) sub->deliverOne();
    });
  }

  void detach(ControllerSubscription<T>* sub) {
    for (auto it = subs_.begin(); it != subs_.end(); ++it) {
      if (it->get() == sub) {
        subs_.erase(it);
        if (subs_.empty() && onCancel) onCancel();
        return;
      }
    }
  }

  bool closed() const { return closed_; }
  bool hasListener() const { return !subs_.empty(); }

  std::function<void()> onListen;
  std::function<void()> onCancel;

 private:
  bool broadcast_;
  bool closed_ = false;
  bool listened_ = false;
  std::vector<std::shared_ptr<ControllerSubscription<T>>> subs_;
  std::vector<StreamEvent<T>> buffer_;
  [[no_unique_address]] LoopThreadCheck loopCheck_;
};

// A stream derived from another one event by event (map, where): listening
// to it listens to the source.
template <class T, class S>
class TransformSource final : public StreamSource<T> {
 public:
  using Step = std::function<void(const S&, const Listener<T>&)>;
  TransformSource(std::shared_ptr<StreamSource<S>> source, Step step)
      : source_(std::move(source)), step_(std::move(step)) {}

  bool isBroadcast() const override { return source_->isBroadcast(); }

  StreamSubscription listen(Listener<T> listener) override {
    auto target = std::make_shared<Listener<T>>(std::move(listener));
    Listener<S> upstream;
    upstream.onData = [target, step = step_](const S& value) {
      try {
        step(value, *target);
      } catch (...) {
        if (target->onError) {
          target->onError(std::current_exception());
        } else {
          reportUncaughtError("stream", std::current_exception());
        }
      }
    };
    upstream.onError = [target](std::exception_ptr e) {
      if (target->onError) {
        target->onError(e);
      } else {
        reportUncaughtError("stream", e);
      }
    };
    upstream.onDone = [target] {
      if (target->onDone) target->onDone();
    };
    upstream.cancelOnError = target->cancelOnError;
    upstream.onEnding = target->onEnding;
    return source_->listen(std::move(upstream));
  }

 private:
  std::shared_ptr<StreamSource<S>> source_;
  Step step_;
};

}  // namespace detail

template <class T>
class Stream {
 public:
  using value_type = T;
  using DataFn = std::function<void(const T&)>;
  using ErrorFn = std::function<void(std::exception_ptr)>;
  using DoneFn = std::function<void()>;
  using ValuesFn = std::function<void(std::span<const T>)>;

  // A stream with no source: listening to it throws std::logic_error.
  Stream() = default;
  explicit Stream(std::shared_ptr<detail::StreamSource<T>> source) : source_(std::move(source)) {}

  // cancelOnError: the first error ends the subscription (see Listener).
  StreamSubscription listen(DataFn onData, ErrorFn onError = {}, DoneFn onDone = {},
                            bool cancelOnError = false) const {
    if (!source_) throw std::logic_error("Stream has no source");
    return source_->listen(
        detail::Listener<T>{std::move(onData), std::move(onError), std::move(onDone), cancelOnError, {}, {}});
  }

  // Listens in batches: onValues gets the values that were added together
  // in one call (a single value as a batch of one), in order. onEnding: see
  // Listener.
  StreamSubscription listenInBatches(ValuesFn onValues, ErrorFn onError = {}, DoneFn onDone = {},
                                     DoneFn onEnding = {}) const {
    auto shared = std::make_shared<ValuesFn>(std::move(onValues));
    return listen(detail::Listener<T>{[shared](const T& value) { (*shared)(std::span<const T>(&value, 1)); },
                                      std::move(onError), std::move(onDone), false,
                                      [shared](std::span<const T> values) { (*shared)(values); },
                                      std::move(onEnding)});
  }

  StreamSubscription listen(detail::Listener<T> listener) const {
    if (!source_) throw std::logic_error("Stream has no source");
    return source_->listen(std::move(listener));
  }

  // Listens on behalf of an owner: the callbacks are bound to its guard and
  // the subscription is cancelled when the guard is disposed.
  StreamSubscription listen(LifetimeGuard& guard, DataFn onData, ErrorFn onError = {}, DoneFn onDone = {}) const {
    if (onError) onError = guard.bind(std::move(onError));
    if (onDone) onDone = guard.bind(std::move(onDone));
    return guard.track(listen(guard.bind(std::move(onData)), std::move(onError), std::move(onDone)));
  }

  bool isBroadcast() const { return source_ && source_->isBroadcast(); }

  // fn(value) gives the new event; an exception thrown by fn (or by the
  // listener of the mapped stream) reaches that listener as an error event.
  template <class F>
  auto map(F fn) const -> Stream<std::remove_cvref_t<std::invoke_result_t<F&, const T&>>> {
    using U = std::remove_cvref_t<std::invoke_result_t<F&, const T&>>;
    auto step = [fn = std::move(fn)](const T& value, const detail::Listener<U>& out) mutable {
      if (out.onData) out.onData(fn(value));
    };
    return Stream<U>(std::make_shared<detail::TransformSource<U, T>>(source_, std::move(step)));
  }

  // Keeps the events for which pred(value) is true.
  template <class F>
  Stream where(F pred) const {
    auto step = [pred = std::move(pred)](const T& value, const detail::Listener<T>& out) mutable {
      if (pred(value) && out.onData) out.onData(value);
    };
    return Stream(std::make_shared<detail::TransformSource<T, T>>(source_, std::move(step)));
  }

  // The first event: its value, or its error; a stream that ends without an
  // event fails with std::logic_error("No element").
  Future<T> first() const {
    struct First {
      Completer<T> completer;
      StreamSubscription sub;
    };
    auto state = std::make_shared<First>();
    state->sub = listen(
        [state](const T& value) {
          if (state->completer.isCompleted()) return;
          state->completer.complete(value);
          state->sub.cancel();
        },
        [state](std::exception_ptr e) {
          if (state->completer.isCompleted()) return;
          state->completer.completeError(e);
          state->sub.cancel();
        },
        [state] {
          if (!state->completer.isCompleted()) state->completer.completeError(std::logic_error("No element"));
        });
    return state->completer.future();
  }

 private:
  std::shared_ptr<detail::StreamSource<T>> source_;
};

template <class T>
class StreamController {
 public:
  // A single-subscription controller.
  StreamController() : state_(std::make_shared<detail::ControllerState<T>>(false)) {}
  static StreamController broadcast() { return StreamController(true); }

  Stream<T> stream() const { return Stream<T>(state_); }

  // Adding after close() throws std::logic_error.
  void add(T value) { state_->push(detail::StreamEvent<T>::data(std::move(value))); }
  // Adds the values in order, delivered in one go: one event of the
  // controller rather than one each.
  void addAll(std::vector<T> values) {
    if (values.empty()) return;
    detail::StreamEvent<T> event;
    event.values = std::make_shared<const std::vector<T>>(std::move(values));
    state_->push(std::move(event));
  }
  void addError(std::exception_ptr error) { state_->push(detail::StreamEvent<T>::failure(std::move(error))); }
  template <class E>
    requires(!std::is_same_v<std::remove_cvref_t<E>, std::exception_ptr>)
  void addError(E&& error) {
    addError(std::make_exception_ptr(std::forward<E>(error)));
  }
  // Ends the stream: listeners get onDone after the events added before.
  // Closing twice does nothing.
  void close() {
    if (!state_->closed()) state_->push(detail::StreamEvent<T>::end());
  }

  bool isClosed() const { return state_->closed(); }
  bool isBroadcast() const { return state_->isBroadcast(); }
  bool hasListener() const { return state_->hasListener(); }

  // Called when a listener arrives, and when the last one leaves.
  void setOnListen(std::function<void()> fn) { state_->onListen = std::move(fn); }
  void setOnCancel(std::function<void()> fn) { state_->onCancel = std::move(fn); }

 private:
  explicit StreamController(bool broadcast) : state_(std::make_shared<detail::ControllerState<T>>(broadcast)) {}
  std::shared_ptr<detail::ControllerState<T>> state_;
};

}  // namespace engine::async
