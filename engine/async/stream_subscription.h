#pragma once

// The handle of one listener of a stream. Copies refer to the same
// subscription; destroying a handle does not cancel it.

#include <memory>

namespace engine::async {

class StreamSubscription {
 public:
  struct Impl {
    virtual ~Impl() = default;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void cancel() = 0;
    virtual bool isPaused() const = 0;
    virtual bool isCancelled() const = 0;
  };

  StreamSubscription() = default;
  explicit StreamSubscription(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

  // While paused, events are kept and delivered in order after resume().
  void pause() {
    if (impl_) impl_->pause();
  }
  void resume() {
    if (impl_) impl_->resume();
  }
  // No event reaches the listener afterwards, not even one already added.
  // Idempotent.
  void cancel() {
    if (impl_) impl_->cancel();
  }
  bool isPaused() const { return impl_ && impl_->isPaused(); }
  // True after cancel(), and after the stream's end reached the listener.
  bool isCancelled() const { return !impl_ || impl_->isCancelled(); }

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine::async
