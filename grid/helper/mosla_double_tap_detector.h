#pragma once

// Recognises double taps where the view reports taps one by one: a tap less
// than 300 ms after the previous one on the same cell is a double tap (a
// third quick tap is again one). Shared by every grid of the program; time
// comes from the scheduler, so tests run it on virtual time.

#include <cstdint>

namespace tavrix {

class MoslaCell;

class MoslaDoubleTapDetector {
 public:
  static bool isDoubleTap(const MoslaCell* cell);
  // Forgets the taps seen (for tests).
  static void reset();
};

}  // namespace tavrix
