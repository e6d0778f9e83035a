#pragma once

// Frame ticks for animations. A TickSource calls its callbacks once per frame
// with the frame's time; the host of a view tree supplies it (the GTK host
// ticks from the window's frame clock, see BuildOwner::setTickSource), and a
// tree without one ticks from the current scheduler's timers, so that tests
// on virtual time drive animations with VirtualScheduler::advance.
//
// A Ticker is what an animation holds: started, it calls its callback on
// every tick with the time since its first tick (which gets zero: a window
// shown late does not skip the start), until it is stopped or destroyed. It
// must not outlive its source.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "engine/async/timer.h"

namespace engine::view {

using TickTime = std::chrono::microseconds;
using TickCallback = std::function<void(TickTime frameTime)>;

class TickSource {
 public:
  virtual ~TickSource() = default;
  // Calls onTick on every frame until removed; ids are never 0.
  virtual std::uint64_t addTickCallback(TickCallback onTick) = 0;
  virtual void removeTickCallback(std::uint64_t id) = 0;
};

// Keeps the callbacks of a tick source; a callback may add or remove
// callbacks (itself included) while it runs.
class TickCallbacks {
 public:
  std::uint64_t add(TickCallback onTick);
  // Returns whether it was there.
  bool remove(std::uint64_t id);
  bool empty() const { return callbacks_.empty(); }
  // Calls every callback that was there when the tick started and still is.
  void tick(TickTime frameTime);

 private:
  std::map<std::uint64_t, TickCallback> callbacks_;
  std::uint64_t nextId_ = 1;
};

// Ticks every 16 ms from the current scheduler, while it has callbacks.
class SchedulerTickSource final : public TickSource {
 public:
  static constexpr std::chrono::milliseconds kFrame{16};

  SchedulerTickSource() = default;
  SchedulerTickSource(const SchedulerTickSource&) = delete;
  SchedulerTickSource& operator=(const SchedulerTickSource&) = delete;

  std::uint64_t addTickCallback(TickCallback onTick) override;
  void removeTickCallback(std::uint64_t id) override;

 private:
  TickCallbacks callbacks_;
  engine::async::ScopedTimer timer_;
};

class Ticker {
 public:
  using OnTick = std::function<void(TickTime elapsed)>;
  Ticker(TickSource& source, OnTick onTick) : source_(source), onTick_(std::move(onTick)) {}
  ~Ticker() { stop(); }
  Ticker(const Ticker&) = delete;
  Ticker& operator=(const Ticker&) = delete;

  // Starts again from zero when already running.
  void start();
  void stop();
  bool isActive() const { return id_ != 0; }

 private:
  TickSource& source_;
  OnTick onTick_;
  std::uint64_t id_ = 0;
  std::optional<TickTime> firstTick_{};
};

}  // namespace engine::view
