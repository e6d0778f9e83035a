#include "engine/view/ticker.h"

#include <vector>

#include "engine/async/scheduler.h"

namespace engine::view {

std::uint64_t TickCallbacks::add(TickCallback onTick) {
  std::uint64_t id = nextId_++;
  callbacks_.emplace(id, std::move(onTick));
  return id;
}

bool TickCallbacks::remove(std::uint64_t id) { return callbacks_.erase(id) > 0; }

void TickCallbacks::tick(TickTime frameTime) {
  std::vector<std::uint64_t> ids;
  ids.reserve(callbacks_.size());
  for (const auto& [id, fn] : callbacks_) ids.push_back(id);
  for (std::uint64_t id : ids) {
    auto it = callbacks_.find(id);
    if (it == callbacks_.end()) continue;
    // A copy: the callback may remove itself.
    TickCallback fn = it->second;
    fn(frameTime);
  }
}

std::uint64_t SchedulerTickSource::addTickCallback(TickCallback onTick) {
  std::uint64_t id = callbacks_.add(std::move(onTick));
  if (!timer_.isActive()) {
    // Raw this: the timer is owned by this source and cancelled with it.
    timer_ = engine::async::Timer::periodic(kFrame, [this](engine::async::Timer&) {
      callbacks_.tick(std::chrono::duration_cast<TickTime>(std::chrono::milliseconds(engine::async::nowMillis())));
      if (callbacks_.empty()) timer_.cancel();
    });
  }
  return id;
}

void SchedulerTickSource::removeTickCallback(std::uint64_t id) {
  callbacks_.remove(id);
  if (callbacks_.empty()) timer_.cancel();
}

void Ticker::start() {
  stop();
  firstTick_.reset();
  // Raw this: the ticker removes its callback when it stops or dies.
  id_ = source_.addTickCallback([this](TickTime frameTime) {
    if (!firstTick_) firstTick_ = frameTime;
    onTick_(frameTime - *firstTick_);
  });
}

void Ticker::stop() {
  if (id_ == 0) return;
  source_.removeTickCallback(id_);
  id_ = 0;
}

}  // namespace engine::view
