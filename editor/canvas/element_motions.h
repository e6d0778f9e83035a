#pragma once

// Where the canvas draws an element while it moves, turns or scales: a
// change of its position (offset and snap), angle or scale runs linearly from
// what was shown to the new value over the element's own duration
// (positioningDuration, rotationDuration, scaleDuration, in milliseconds; 0:
// at once). Hit tests and the document use the new values at once; only the
// drawing follows. Plain arithmetic on the scheduler's clock:
//
//   motions.follow(element, now);            // after every change of the element
//   const Motion shown = motions.shown(element, now);
//   for (const auto& id : motions.settle(now)) repaint(id);   // at each tick

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/extensions/geometry_extension.h"

namespace tavrix::lettrix {

class ElementModel;

struct Motion {
  Offset position;
  double angle = 0;
  double scale = 1;
};

class ElementMotions {
 public:
  // The longest run of a change: a stored duration beyond it (or below 0)
  // is taken as this (or as 0), so that no element stays on its way.
  static constexpr std::int64_t kLongestMillis = 10000;

  // Takes the element's values: a value that differs from the one followed
  // last starts to run from what is shown now, over its duration. An element
  // seen for the first time is shown where it is.
  void follow(const ElementModel& element, std::int64_t now);
  // What is shown of the element at the time.
  Motion shown(const ElementModel& element, std::int64_t now) const;
  // The elements on their way at the time, and those that arrived since the
  // last call (drawn once more where they end); the arrived ones are let go.
  std::vector<std::string> settle(std::int64_t now);
  bool moving() const { return moving_ > 0; }
  // Forgets every element (a new document).
  void clear() {
    tracks_.clear();
    moving_ = 0;
  }

 private:
  struct Run {
    double from = 0, to = 0;
    std::int64_t start = 0, duration = 0;
    double at(std::int64_t now) const;
    bool running(std::int64_t now) const { return duration > 0 && now < start + duration; }
  };
  struct Track {
    Run dx, dy, angle, scale;
    bool moving = false;
  };
  static Motion target(const ElementModel& element);

  std::unordered_map<std::string, Track> tracks_;
  // The tracks with a run under way.
  int moving_ = 0;
};

}  // namespace tavrix::lettrix
