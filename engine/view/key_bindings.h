#pragma once

// Keyboard shortcuts of a part of the screen.
//
//   KeyBindings({.bindings = {{"Ctrl+S", [this] { save(); }},
//                             {"Escape", [this] { close(); }},
//                             {KeyChord{.key = "F2"}, [this] { rename(); }}},
//                .child = page})
//
// The bindings work while the keyboard focus is inside child. An inner
// KeyBindings sees a key before an outer one, and the first binding that
// matches takes it; keys no binding matches go on outwards. The focused
// widget comes first of all: a text input keeps the keys it edits with
// (Ctrl+C copies its selection, Delete deletes), and only the keys it does
// not use (Ctrl+S, F2, Escape) reach the bindings.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/view/interaction_views.h"
#include "engine/view/view.h"

namespace engine::view {

// A key with the modifiers held with it. key is one character ("s", "/",
// "+"; letters in either case mean the same key) or a key's name: F1 to F24,
// Escape, Delete, BackSpace, Insert, Return, Tab, space, Home, End, Page_Up,
// Page_Down, Left, Right, Up, Down, Menu (Esc, Del, Enter, Space, Backspace,
// PageUp and PageDown are read as those too).
struct KeyChord {
  std::string key{};
  bool ctrl = false, shift = false, alt = false, meta = false;

  // Reads "Ctrl+Shift+Z", "Alt+Return", "F2", "Ctrl++" (modifiers Ctrl,
  // Shift, Alt, Meta in any case, joined by '+'). Throws
  // std::invalid_argument for a text that names no key.
  static KeyChord parse(std::string_view text);

  // Whether a pressed key is this chord. Shift counts for letters and named
  // keys; a chord of another character matches however that character was
  // typed ("Ctrl++" matches with or without Shift).
  bool matches(const KeyEvent& event) const;
  bool operator==(const KeyChord&) const = default;
};

struct KeyBinding {
  KeyBinding(KeyChord chord, std::function<void()> onKey);
  // The chord as parse reads it.
  KeyBinding(std::string_view chord, std::function<void()> onKey);
  KeyBinding(const char* chord, std::function<void()> onKey) : KeyBinding(std::string_view(chord), std::move(onKey)) {}
  KeyChord chord;
  std::function<void()> onKey;
};

struct KeyBindingsParams {
  KeyPtr key{};
  std::vector<KeyBinding> bindings{};
  ViewPtr child{};
};
class KeyBindingsView final : public StatelessView {
 public:
  explicit KeyBindingsView(KeyBindingsParams p) : StatelessView(p.key), params(std::move(p)) {}
  ViewPtr build(BuildContext& context) const override;
  const KeyBindingsParams params;
};
ViewPtr KeyBindings(KeyBindingsParams p);

}  // namespace engine::view
