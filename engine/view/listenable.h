#pragma once

// Change notification for models and views: a Listenable tells its listeners
// that something changed; a ChangeNotifier keeps the listener list; a
// ValueNotifier holds one value and notifies when it changes.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/lifetime_guard.h"

namespace engine::view {

using Listener = std::function<void()>;
// Identifies one added listener; 0 is never handed out.
using ListenerId = std::uint64_t;

class Listenable {
 public:
  virtual ~Listenable() = default;
  // Adds a listener; it is called on every later notification until removed.
  virtual ListenerId addListener(Listener listener) = 0;
  // Removes a listener; unknown ids are ignored.
  virtual void removeListener(ListenerId id) = 0;
};

// Keeps listeners in the order they were added and calls them in that order.
// A listener removed during a notification is not called any more by it; one
// added during a notification is first called by the next one. The notifier
// may be destroyed by one of its own listeners. A listener that throws is
// reported (SEVERE, to the logger "ChangeNotifier", with the notifier's type)
// and the others are still called.
class ChangeNotifier : public virtual Listenable {
 public:
  ChangeNotifier() = default;
  ~ChangeNotifier() override = default;
  ChangeNotifier(const ChangeNotifier&) = delete;
  ChangeNotifier& operator=(const ChangeNotifier&) = delete;

  ListenerId addListener(Listener listener) override;
  void removeListener(ListenerId id) override;

  // Calls every listener. Does nothing after dispose().
  virtual void notifyListeners();
  // Drops all listeners; the notifier notifies nobody afterwards. Calling it
  // again does nothing.
  virtual void dispose();

  bool hasListeners() const { return live_ > 0; }
  std::size_t listenerCount() const { return live_; }
  bool isDisposed() const { return disposed_; }
  // Ends with the notifier: callbacks that others hold on its behalf (event
  // handlers) are bound to it.
  engine::async::LifetimeGuard& lifetimeGuard() { return guard_; }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;  // empty once removed during a notification
  };
  void compact();

  std::vector<Entry> entries_;
  std::size_t live_ = 0;
  ListenerId nextId_ = 1;
  int notifying_ = 0;
  bool needsCompaction_ = false;
  bool disposed_ = false;
  engine::async::LifetimeGuard guard_;
};

template <class T>
class ValueListenable : public virtual Listenable {
 public:
  virtual const T& value() const = 0;
};

// Holds a value; setting a different value notifies the listeners (values
// that cannot be compared notify on every set).
template <class T>
class ValueNotifier : public ChangeNotifier, public ValueListenable<T> {
 public:
  explicit ValueNotifier(T value) : value_(std::move(value)) {}

  const T& value() const override { return value_; }
  void setValue(T value) {
    if constexpr (std::equality_comparable<T>) {
      if (value_ == value) return;
    }
    value_ = std::move(value);
    notifyListeners();
  }

 private:
  T value_;
};

// One listener kept on a shared listenable: listening to another one, or
// destroying the binding, removes it.
//   controller_.listen(p.controller, [this] { showText(); });
template <class L>
class ListenerBinding {
 public:
  ListenerBinding() = default;
  ~ListenerBinding() { reset(); }
  ListenerBinding(const ListenerBinding&) = delete;
  ListenerBinding& operator=(const ListenerBinding&) = delete;

  // Listens to target (none: listens to nothing).
  void listen(std::shared_ptr<L> target, Listener listener) {
    reset();
    target_ = std::move(target);
    if (target_) id_ = target_->addListener(std::move(listener));
  }
  void reset() {
    if (target_) target_->removeListener(id_);
    target_.reset();
    id_ = 0;
  }
  const std::shared_ptr<L>& target() const { return target_; }
  L* operator->() const { return target_.get(); }
  explicit operator bool() const { return target_ != nullptr; }

 private:
  std::shared_ptr<L> target_;
  ListenerId id_ = 0;
};

// Notifies its listeners whenever any of the given listenables notifies. It
// does not own them: they must outlive every listener added here.
class MergedListenable : public Listenable {
 public:
  explicit MergedListenable(std::vector<Listenable*> members);
  ~MergedListenable() override;

  ListenerId addListener(Listener listener) override;
  void removeListener(ListenerId id) override;

 private:
  struct Entry {
    ListenerId id;
    std::vector<ListenerId> memberIds;
  };
  std::vector<Listenable*> members_;
  std::vector<Entry> entries_;
  ListenerId nextId_ = 1;
};

}  // namespace engine::view
