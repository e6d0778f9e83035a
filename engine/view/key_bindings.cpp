/*
 * Turns chord texts such as "Ctrl+S" into key-and-modifier values and runs the callback of the
 * first binding a key event matches. A text is parsed once, when its binding is constructed, and
 * each event is then compared with the stored chords. Parsing and matching share the same helpers
 * for single characters and key names, so both sides agree on spelling. The built view is a Focus
 * around the child, whose key handler reports whether the event was taken.
 */
#include "engine/view/key_bindings.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace engine::view {

namespace {

// Folds ASCII letters only, whatever the locale, so the bytes of multi-byte UTF-8 characters pass
// through unchanged.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = g_ascii_tolower(c);
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The one character of s, or 0 when s is not exactly one character.
gunichar singleCharacter(std::string_view s) {
  // Validation comes first because the GLib length and decoding calls below require valid UTF-8.
  // The count is of characters, not bytes: "é" is two bytes but passes.
  if (s.empty() || !g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr)) return 0;
  if (g_utf8_strlen(s.data(), static_cast<gssize>(s.size())) != 1) return 0;
  return g_utf8_get_char(s.data());
}

// The key names a chord may use, and the other spellings read as them.
constexpr std::pair<std::string_view, std::string_view> kNamedKeys[] = {
    {"escape", "Escape"},     {"esc", "Escape"},     {"delete", "Delete"},       {"del", "Delete"},
    {"backspace", "BackSpace"}, {"insert", "Insert"}, {"return", "Return"},      {"enter", "Return"},
    {"tab", "Tab"},           {"space", "space"},    {"home", "Home"},           {"end", "End"},
    {"page_up", "Page_Up"},   {"pageup", "Page_Up"}, {"page_down", "Page_Down"}, {"pagedown", "Page_Down"},
    {"left", "Left"},         {"right", "Right"},    {"up", "Up"},               {"down", "Down"},
    {"menu", "Menu"},
};

// The key's name as key events give it, or nothing for an unknown name.
std::string namedKey(std::string_view name) {
  std::string l = lower(name);
  for (const auto& [spelling, canonical] : kNamedKeys) {
    if (spelling == l) return std::string(canonical);
  }
  int n = 0;
  if (l.size() >= 2 && l[0] == 'f') {
    auto [end, ec] = std::from_chars(l.data() + 1, l.data() + l.size(), n);
    // The whole rest must be a number from 1 to 24 without a leading zero: "f12" gives "F12",
    // while "f1x", "f01" and "f25" give nothing.
    if (ec == std::errc() && end == l.data() + l.size() && n >= 1 && n <= 24 && l[1] != '0') return "F" + std::to_string(n);
  }
  return {};
}

// A key event's name as chords spell it: Shift+Tab arrives as its own key.
std::string_view eventKeyName(const KeyEvent& event) {
  return event.name == "ISO_Left_Tab" ? std::string_view("Tab") : std::string_view(event.name);
}

}  // namespace

KeyChord KeyChord::parse(std::string_view text) {
  auto fail = [text](const std::string& why) {
    return std::invalid_argument("key binding '" + std::string(text) + "': " + why);
  };
  std::string_view rest = trim(text);
  std::string_view keyPart;
  if (!rest.empty() && rest.back() == '+') {
    // "Ctrl++" and "+": the plus key.
    keyPart = rest.substr(rest.size() - 1);
    rest.remove_suffix(1);
    rest = trim(rest);
    if (!rest.empty()) {
      // The key's own '+' is already cut off here, so "Ctrl++" leaves "Ctrl+" and passes, while
      // "Ctrl+" leaves "Ctrl" and throws.
      if (rest.back() != '+') throw fail("a '+' must join the modifiers and the key");
      rest.remove_suffix(1);
    }
  } else {
    auto plus = rest.rfind('+');
    keyPart = plus == std::string_view::npos ? rest : rest.substr(plus + 1);
    rest = plus == std::string_view::npos ? std::string_view() : rest.substr(0, plus);
  }
  keyPart = trim(keyPart);

  KeyChord chord;
  if (singleCharacter(keyPart) != 0) {
    // Kept in the case it was written in; matches folds case when comparing.
    chord.key = std::string(keyPart);
  } else {
    // Stores the canonical name, so "Esc" and "Escape" parse to equal chords.
    chord.key = namedKey(keyPart);
    if (chord.key.empty()) {
      throw fail(keyPart.empty() ? "no key after the modifiers"
                                 : "unknown key '" + std::string(keyPart) +
                                       "': give one character or a key name such as F2, Escape, Delete or Page_Down");
    }
  }
  // Takes modifiers from the left, in any order; "Ctrl+Shift+Z" arrives here as "Ctrl+Shift". A
  // repeated one just sets its flag again.
  while (!rest.empty()) {
    auto plus = rest.find('+');
    std::string modifier = lower(trim(rest.substr(0, plus)));
    rest = plus == std::string_view::npos ? std::string_view() : rest.substr(plus + 1);
    if (modifier == "ctrl" || modifier == "control") {
      chord.ctrl = true;
    } else if (modifier == "shift") {
      chord.shift = true;
    } else if (modifier == "alt") {
      chord.alt = true;
    } else if (modifier == "meta") {
      chord.meta = true;
    } else {
      throw fail("unknown modifier '" + modifier + "': use Ctrl, Shift, Alt or Meta");
    }
  }
  return chord;
}

bool KeyChord::matches(const KeyEvent& event) const {
  // These modifiers must agree exactly: a chord for S does not match while Ctrl is held.
  if (event.ctrl != ctrl || event.alt != alt || event.meta != meta) return false;
  if (gunichar c = singleCharacter(key)) {
    if (event.unicode == 0 || g_unichar_tolower(event.unicode) != g_unichar_tolower(c)) return false;
    // Shift makes a different letter key, but is part of typing many a sign.
    return !g_unichar_isalpha(c) || event.shift == shift;
  }
  // The key is looked up again because a chord filled in directly, without parse, may hold another
  // spelling such as "Esc".
  return event.shift == shift && eventKeyName(event) == namedKey(key);
}

KeyBinding::KeyBinding(KeyChord chord, std::function<void()> onKey) : chord(std::move(chord)), onKey(std::move(onKey)) {}
KeyBinding::KeyBinding(std::string_view chord, std::function<void()> onKey)
    : chord(KeyChord::parse(chord)), onKey(std::move(onKey)) {}

ViewPtr KeyBindingsView::build(BuildContext&) const {
  // The handler owns a copy of the bindings, so it does not depend on this view staying alive.
  return Focus({.child = params.child, .onKey = [bindings = params.bindings](const KeyEvent& event) {
                  for (const auto& binding : bindings) {
                    if (!binding.chord.matches(event)) continue;
                    if (binding.onKey) {
                      // Calling a copy keeps the callable alive even if the callback leads to this
                      // handler and its bindings being destroyed; nothing captured is touched
                      // afterwards.
                      auto fn = binding.onKey;
                      fn();
                    }
                    // A matching binding takes the key even when its callback is empty, and later
                    // bindings are not tried.
                    return true;
                  }
                  return false;
                }});
}

ViewPtr KeyBindings(KeyBindingsParams p) { return std::make_shared<KeyBindingsView>(std::move(p)); }

}  // namespace engine::view
