/*
 * Judges each tap by its time since the previous one and by cell identity, in one state shared by
 * all callers.
 */
#include "grid/helper/mosla_double_tap_detector.h"

#include <optional>

#include "engine/async/scheduler.h"

namespace tavrix {

namespace {

struct Taps {
  std::optional<std::int64_t> lastTap;
  int count = 0;
  const MoslaCell* lastCell = nullptr;
};

Taps& taps() {
  static Taps state;
  return state;
}

}  // namespace

bool MoslaDoubleTapDetector::isDoubleTap(const MoslaCell* cell) {
  Taps& state = taps();
  const std::int64_t now = engine::async::nowMillis();
  // The first tap measures 0 ms against itself and counts as 1, so it is no double tap.
  if (!state.lastTap) state.lastTap = now;
  bool result = false;
  if (now - *state.lastTap < 300) {
    ++state.count;
    // Quick taps on A, B, B give false, false, true.
    result = state.count >= 2 && cell == state.lastCell;
  } else {
    state.count = 1;
  }
  state.lastTap = now;
  state.lastCell = cell;
  return result;
}

void MoslaDoubleTapDetector::reset() { taps() = Taps{}; }

}  // namespace tavrix
