/*
 * Turns a toolkit key event into the grid's own: a logical key, the text typed, the held modifiers
 * and the time. fromKeyEvent() takes the key from the event's name through logicalKey() and the
 * text from its character code through utf8Of(). The two are found independently, so a key unknown
 * to the grid can still type its character.
 */
#include "grid/helper/mosla_key_event_helper.h"

#include <string>
#include <unordered_map>

#include "core/text/text.h"

namespace tavrix {

using K = MoslaLogicalKey;

// Single letters and digits are worked out by arithmetic and other names looked up in the table.
// The lookup is exact, letter case included, and a name found in neither way gives K::unknown.
MoslaLogicalKey MoslaKeyEventHelper::logicalKey(std::string_view name) {
  // The keys are views of string literals, which live as long as the program, so the table needs
  // no copies. Shifted and unshifted names share an entry's key: "plus" and "equal" both give
  // K::equal.
  static const std::unordered_map<std::string_view, MoslaLogicalKey> names = {
      {"Left", K::arrowLeft}, {"Right", K::arrowRight}, {"Up", K::arrowUp}, {"Down", K::arrowDown},
      {"KP_Left", K::arrowLeft}, {"KP_Right", K::arrowRight}, {"KP_Up", K::arrowUp}, {"KP_Down", K::arrowDown},
      {"Page_Up", K::pageUp}, {"Prior", K::pageUp}, {"Page_Down", K::pageDown}, {"Next", K::pageDown},
      {"KP_Page_Up", K::numpadPageUp}, {"KP_Prior", K::numpadPageUp},
      {"KP_Page_Down", K::numpadPageDown}, {"KP_Next", K::numpadPageDown},
      {"Home", K::home}, {"KP_Home", K::home}, {"End", K::end}, {"KP_End", K::end},
      {"Tab", K::tab}, {"ISO_Left_Tab", K::tab}, {"KP_Tab", K::tab},
      {"Return", K::enter}, {"KP_Enter", K::numpadEnter}, {"Escape", K::escape},
      {"F1", K::f1}, {"F2", K::f2}, {"F3", K::f3}, {"F4", K::f4}, {"F5", K::f5}, {"F6", K::f6},
      {"F7", K::f7}, {"F8", K::f8}, {"F9", K::f9}, {"F10", K::f10}, {"F11", K::f11}, {"F12", K::f12},
      {"BackSpace", K::backspace}, {"Delete", K::deleteKey}, {"KP_Delete", K::deleteKey}, {"Insert", K::insert},
      {"Shift_L", K::shiftLeft}, {"Shift_R", K::shiftRight}, {"Control_L", K::controlLeft},
      {"Control_R", K::controlRight}, {"Alt_L", K::altLeft}, {"Alt_R", K::altRight},
      {"Super_L", K::metaLeft}, {"Super_R", K::metaRight}, {"Meta_L", K::metaLeft}, {"Meta_R", K::metaRight},
      {"space", K::space}, {"minus", K::minus}, {"underscore", K::minus}, {"equal", K::equal}, {"plus", K::equal},
      {"bracketleft", K::bracketLeft}, {"braceleft", K::bracketLeft}, {"bracketright", K::bracketRight},
      {"braceright", K::bracketRight}, {"backslash", K::backslash}, {"bar", K::backslash},
      {"semicolon", K::semicolon}, {"colon", K::semicolon}, {"apostrophe", K::quote}, {"quotedbl", K::quote},
      {"grave", K::backquote}, {"asciitilde", K::backquote}, {"comma", K::comma}, {"less", K::comma},
      {"period", K::period}, {"greater", K::period}, {"slash", K::slash}, {"question", K::slash},
      {"parenright", K::digit0}, {"exclam", K::digit1}, {"at", K::digit2}, {"numbersign", K::digit3},
      {"dollar", K::digit4}, {"percent", K::digit5}, {"asciicircum", K::digit6}, {"ampersand", K::digit7},
      {"asterisk", K::digit8}, {"parenleft", K::digit9},
      {"KP_Divide", K::numpadDivide}, {"KP_Multiply", K::numpadMultiply}, {"KP_Subtract", K::numpadSubtract},
      {"KP_Add", K::numpadAdd}, {"KP_1", K::numpad1}, {"KP_2", K::numpad2}, {"KP_3", K::numpad3},
      {"KP_4", K::numpad4}, {"KP_5", K::numpad5}, {"KP_6", K::numpad6}, {"KP_7", K::numpad7},
      {"KP_8", K::numpad8}, {"KP_9", K::numpad9}, {"KP_0", K::numpad0}, {"KP_Decimal", K::numpadDecimal},
      {"KP_Equal", K::numpadEqual}, {"KP_Separator", K::numpadComma}, {"less_than_greater", K::intlBackslash},
  };
  if (name.size() == 1) {
    const char c = name[0];
    // Needs keyA to keyZ to be consecutive enumerators in letter order: 'c' is keyA + 2, and so is
    // 'C' by the next line.
    if (c >= 'a' && c <= 'z') return static_cast<K>(static_cast<int>(K::keyA) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<K>(static_cast<int>(K::keyA) + (c - 'A'));
    // Likewise needs digit0 to digit9 in a row: '7' is digit0 + 7.
    if (c >= '0' && c <= '9') return static_cast<K>(static_cast<int>(K::digit0) + (c - '0'));
  }
  auto it = names.find(name);
  return it == names.end() ? K::unknown : it->second;
}

namespace {

std::string utf8Of(std::uint32_t c) {
  // Zero stands for no character, and surrogate halves and codes above 0x10FFFF are not
  // characters; all of them give an empty text.
  if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
  std::u16string units;
  if (c < 0x10000) {
    units += static_cast<char16_t>(c);
  } else {
    // A character above 0xFFFF takes two UTF-16 units. For 0x1F600 the remainder is 0xF600: its
    // upper bits, 0x3D, give 0xD83D, and its lower ten, 0x200, give 0xDE00.
    units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  }
  return text::toUtf8(units);
}

}  // namespace

// Whether the key went down or up comes from the caller through `kind`; nothing in the event is
// read for it.
MoslaKeyManagerEvent MoslaKeyEventHelper::fromKeyEvent(const engine::view::KeyEvent& event, MoslaKeyEventKind kind) {
  MoslaKeyManagerEvent result;
  result.kind = kind;
  result.key = logicalKey(event.name);
  // Control characters (Tab, Return, Escape) type nothing into a cell.
  if (event.unicode >= 0x20 && event.unicode != 0x7F) result.character = utf8Of(event.unicode);
  result.held = MoslaHeldKeys{.shift = event.shift, .ctrl = event.ctrl, .alt = event.alt, .meta = event.meta};
  result.time = event.time;
  return result;
}

}  // namespace tavrix
