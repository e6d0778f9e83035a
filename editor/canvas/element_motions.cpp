/*
 * Keeps four linear runs per element id (x, y, angle and scale), started by follow when a target
 * changes, read by shown and ended by settle. The count of moving tracks lets shown skip the
 * look-up while everything rests.
 */
#include "editor/canvas/element_motions.h"

#include <algorithm>

#include "editor/lettrix/models/element_model.h"

namespace tavrix::lettrix {

namespace {

std::int64_t heldDuration(std::int64_t millis) { return std::clamp<std::int64_t>(millis, 0, ElementMotions::kLongestMillis); }

}  // namespace

double ElementMotions::Run::at(std::int64_t now) const {
  if (!running(now)) return to;
  // A run from 10 to 30 over 200 ms is a quarter done after 50 ms and gives 15. The duration is
  // above 0 here, since running demands it.
  const double done = static_cast<double>(std::max<std::int64_t>(now - start, 0)) / static_cast<double>(duration);
  return from + (to - from) * done;
}

Motion ElementMotions::target(const ElementModel& element) {
  const auto& p = element.properties();
  return {{p.offset.dx + element.moveSnap.dx, p.offset.dy + element.moveSnap.dy}, p.angle, p.scale};
}

void ElementMotions::follow(const ElementModel& element, std::int64_t now) {
  const Motion next = target(element);
  const auto& p = element.properties();
  auto [at, first] = tracks_.try_emplace(element.id());
  Track& track = at->second;
  // Without a duration these runs count as arrived.
  if (first) {
    track.dx = {next.position.dx, next.position.dx};
    track.dy = {next.position.dy, next.position.dy};
    track.angle = {next.angle, next.angle};
    track.scale = {next.scale, next.scale};
    return;
  }
  auto start = [now](Run& r, double value, std::int64_t millis) {
    // An unchanged target leaves its run alone, so other changes of the element do not restart it.
    if (r.to == value) return;
    // The old run is read before it is replaced, so a change midway goes on without a jump.
    r = {r.at(now), value, now, heldDuration(millis)};
  };
  start(track.dx, next.position.dx, p.positioningDuration);
  start(track.dy, next.position.dy, p.positioningDuration);
  start(track.angle, next.angle, p.rotationDuration);
  start(track.scale, next.scale, p.scaleDuration);
  const bool was = track.moving;
  track.moving = track.dx.running(now) || track.dy.running(now) || track.angle.running(now) || track.scale.running(now);
  // Adds 1, 0 or −1, so the count follows the flags.
  moving_ += track.moving - was;
}

Motion ElementMotions::shown(const ElementModel& element, std::int64_t now) const {
  if (moving_ == 0) return target(element);
  const auto found = tracks_.find(element.id());
  if (found == tracks_.end() || !found->second.moving) return target(element);
  const Track& t = found->second;
  return {{t.dx.at(now), t.dy.at(now)}, t.angle.at(now), t.scale.at(now)};
}

std::vector<std::string> ElementMotions::settle(std::int64_t now) {
  std::vector<std::string> ids;
  for (auto& [id, track] : tracks_) {
    if (!track.moving) continue;
    // Listed before the flag is renewed, so an arrived element is named one last time.
    ids.push_back(id);
    track.moving = track.dx.running(now) || track.dy.running(now) || track.angle.running(now) || track.scale.running(now);
    moving_ -= !track.moving;
  }
  return ids;
}

}  // namespace tavrix::lettrix
