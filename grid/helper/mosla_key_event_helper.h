#pragma once

// Maps the view toolkit's key events (GDK key names, the character typed and
// the held modifiers) onto the grid's logical keys.
//
//   Focus({.onKey = [this](const KeyEvent& key) {
//     return keyManager.handleKey(MoslaKeyEventHelper::fromKeyEvent(key));
//   }, ...})
//
// A shifted character names its unshifted key ("exclam" is the 1 key,
// "ISO_Left_Tab" is Tab), as on a US layout. The Super (logo) key is Meta.
// Keys of the number pad without Num Lock move like the keys they stand for;
// its Page Up and Page Down only throttle (they match no shortcut).

#include "engine/view/interaction_views.h"
#include "grid/manager/mosla_key_manager_event.h"

namespace tavrix {

struct MoslaKeyEventHelper {
  static MoslaLogicalKey logicalKey(std::string_view name);
  static MoslaKeyManagerEvent fromKeyEvent(const engine::view::KeyEvent& event,
                                           MoslaKeyEventKind kind = MoslaKeyEventKind::down);
};

}  // namespace tavrix
