#pragma once

// How the shell shows a keyboard shortcut beside what it does: the nearest
// ZQShortcutDisplay above says. Its default builder, which also answers where
// there is none, shows each key of the chord as a small key cap, the
// modifiers first:
//
//   ZQShortcutDisplay::show(context, KeyChord::parse("Ctrl+Shift+S"))   // [Ctrl] [Shift] [S]

#include <functional>
#include <string>
#include <vector>

#include "engine/view/key_bindings.h"
#include "engine/view/view.h"

namespace tavrix {

using ZQShortcutBuilder = std::function<engine::view::ViewPtr(engine::view::BuildContext&, const engine::view::KeyChord&)>;

class ZQShortcutDisplay final : public engine::view::InheritedView {
 public:
  ZQShortcutDisplay(ZQShortcutBuilder builder, engine::view::ViewPtr child)
      : InheritedView(std::move(child)), builder(std::move(builder)) {}
  static engine::view::ViewPtr make(ZQShortcutBuilder builder, engine::view::ViewPtr child) {
    return std::make_shared<const ZQShortcutDisplay>(std::move(builder), std::move(child));
  }
  bool updateShouldNotify(const InheritedView&) const override { return true; }

  // The chord as the display above context shows it.
  static engine::view::ViewPtr show(engine::view::BuildContext& context, const engine::view::KeyChord& chord);
  // The key caps, in the shell's muted colours and its monospace face.
  static engine::view::ViewPtr defaultBuilder(engine::view::BuildContext& context, const engine::view::KeyChord& chord);
  // The captions of the chord's keys: "Ctrl", "Shift", "Alt", "Super", then
  // the key (a letter in upper case, "Enter", "Esc", "Del", "Space", arrows,
  // "F2").
  static std::vector<std::string> keysOf(const engine::view::KeyChord& chord);

  const ZQShortcutBuilder builder;
};

}  // namespace tavrix
