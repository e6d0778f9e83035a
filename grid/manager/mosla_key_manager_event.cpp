/*
 * Turns grid key events into text and sorts keys into groups by comparing enum values. The name
 * table, the letter and digit arithmetic and the character test all rest on the order in which
 * MoslaLogicalKey lists its keys.
 */
#include "grid/manager/mosla_key_manager_event.h"

#include <array>

namespace tavrix {

using K = MoslaLogicalKey;

std::string toString(MoslaLogicalKey key) {
  static const std::array<const char*, 27> named = {
      "Unknown", "Arrow Left", "Arrow Right", "Arrow Up", "Arrow Down", "Page Up", "Page Down",
      "Numpad Page Up", "Numpad Page Down", "Home", "End", "Tab", "Enter", "Numpad Enter", "Escape",
      "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
  // The table covers values 0 to 26, up to F12, in enum order. Later keys are computed: keyC is
  // two past keyA, so it gives 'A' + 2 = "C".
  const auto index = static_cast<std::size_t>(key);
  if (index < named.size()) return named[index];
  if (key >= K::keyA && key <= K::keyZ) return std::string(1, static_cast<char>('A' + (index - static_cast<std::size_t>(K::keyA))));
  if (key >= K::digit0 && key <= K::digit9) {
    return std::string(1, static_cast<char>('0' + (index - static_cast<std::size_t>(K::digit0))));
  }
  return "Key " + std::to_string(index);
}

bool MoslaKeyManagerEvent::needsThrottle() const {
  return isMoving() || key == K::tab || key == K::pageUp || key == K::pageDown || key == K::numpadPageUp ||
         key == K::numpadPageDown;
}

// The range holds more than letters: space, punctuation and the numpad signs lie in it too.
bool MoslaKeyManagerEvent::isCharacter() const { return key >= K::keyA && key <= K::numpadParenRight; }

std::string MoslaKeyManagerEvent::toString() const {
  static const std::array<const char*, 3> kinds = {"KeyDownEvent", "KeyRepeatEvent", "KeyUpEvent"};
  return std::string(kinds[static_cast<std::size_t>(kind)]) + "#" + tavrix::toString(key) + "(character: \"" +
         character + "\")";
}

}  // namespace tavrix
