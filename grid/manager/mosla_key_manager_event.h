#pragma once

// A key event as the grid reads it: its kind, its logical key, the character
// it produces and the modifier keys held at that moment. The view maps the
// platform's events onto it (MoslaKeyEventHelper for the toolkit's events).
// "Meta" is the Super (logo) key; the grid treats it as Control.

#include <cstdint>
#include <string>

#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

enum class MoslaLogicalKey : std::uint8_t {
  unknown,
  arrowLeft, arrowRight, arrowUp, arrowDown,
  pageUp, pageDown,
  // Keys that throttle like Page Up / Page Down and match no shortcut.
  numpadPageUp, numpadPageDown,
  home, end, tab, enter, numpadEnter, escape,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  backspace, deleteKey, insert,
  shiftLeft, shiftRight, controlLeft, controlRight, altLeft, altRight, metaLeft, metaRight,
  keyA, keyB, keyC, keyD, keyE, keyF, keyG, keyH, keyI, keyJ, keyK, keyL, keyM,
  keyN, keyO, keyP, keyQ, keyR, keyS, keyT, keyU, keyV, keyW, keyX, keyY, keyZ,
  digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9,
  space, minus, equal, bracketLeft, bracketRight, backslash, semicolon, quote, backquote, comma, period, slash,
  numpadDivide, numpadMultiply, numpadSubtract, numpadAdd,
  numpad1, numpad2, numpad3, numpad4, numpad5, numpad6, numpad7, numpad8, numpad9, numpad0,
  numpadDecimal, intlBackslash, numpadEqual, numpadComma, intlRo, intlYen, numpadParenLeft, numpadParenRight,
};

std::string toString(MoslaLogicalKey key);

enum class MoslaKeyEventKind : std::uint8_t { down, repeat, up };

struct MoslaKeyManagerEvent {
  MoslaKeyEventKind kind = MoslaKeyEventKind::down;
  MoslaLogicalKey key = MoslaLogicalKey::unknown;
  // The character typed ("" for none).
  std::string character{};
  MoslaHeldKeys held{};
  // When the key was pressed, in milliseconds of the platform's event clock
  // (KeyEvent::time); 0 where unknown.
  std::uint32_t time = 0;

  bool isKeyUpEvent() const { return kind == MoslaKeyEventKind::up; }
  bool isHorizontal() const { return key == MoslaLogicalKey::arrowLeft || key == MoslaLogicalKey::arrowRight; }
  bool isVertical() const { return key == MoslaLogicalKey::arrowUp || key == MoslaLogicalKey::arrowDown; }
  bool isMoving() const { return isHorizontal() || isVertical(); }
  bool needsThrottle() const;
  bool isCharacter() const;
  bool isShiftPressed() const { return held.shift; }
  // Control or Meta.
  bool isCtrlPressed() const { return held.ctrl || held.meta; }
  bool isAltPressed() const { return held.alt; }
  bool isModifierPressed() const { return isShiftPressed() || isCtrlPressed() || isAltPressed(); }
  std::string toString() const;
};

}  // namespace tavrix
