#pragma once

// MoslaGridKeyManager: every key the grid handles passes through here.
//
//   MoslaGridKeyManager keys(stateManager);
//   keys.init();
//   stateManager.setKeyManager(&keys);
//   keys.setClipboard(&Clipboard::of(context));
//   bool taken = keys.handleKey(event);   // from the grid's focus handler
//
// handleKey() offers an event only when a shortcut accepts it or it is
// character input (a character key without modifiers, or with Shift), and
// then queues it: events are handled asynchronously, in order. Arrows, Tab
// and Page Up/Down pass a 1 ms leading-edge throttle, counted by the time
// each key was pressed: presses that waited behind a slow frame are still
// as far apart as the user made them. Events without a time count from
// when they are handled. A key-down or repeat
// goes to the shortcut map; when no shortcut takes a character, it starts
// editing the current cell with that character as the editor's text.

#include <cstdint>
#include <optional>

#include "engine/async/stream.h"
#include "engine/async/timer.h"
#include "engine/view/clipboard.h"
#include "grid/manager/mosla_key_manager_event.h"

namespace tavrix {

class MoslaGridKeyManager {
 public:
  explicit MoslaGridKeyManager(MoslaGridStateManager& stateManager);
  ~MoslaGridKeyManager();
  MoslaGridKeyManager(const MoslaGridKeyManager&) = delete;
  MoslaGridKeyManager& operator=(const MoslaGridKeyManager&) = delete;

  // Builds the event pipeline; once.
  void init();
  // The clipboard that copy and paste use (the view's); an in-memory one
  // until set.
  void setClipboard(engine::view::Clipboard* clipboard) { clipboard_ = clipboard; }
  engine::view::Clipboard& clipboard() { return clipboard_ ? *clipboard_ : ownClipboard_; }

  // Whether the grid takes the event (a shortcut or character input); when
  // it does, the event is queued for handling.
  bool handleKey(const MoslaKeyManagerEvent& event);
  // Queues an event unconditionally (the producers' subject).
  void addEvent(const MoslaKeyManagerEvent& event);
  void dispose();

 private:
  bool passesThrottle(const MoslaKeyManagerEvent& event);
  void handle(const MoslaKeyManagerEvent& event);
  void characterInput(const MoslaKeyManagerEvent& event);

  MoslaGridStateManager& stateManager_;
  engine::async::StreamController<MoslaKeyManagerEvent> subject_;
  engine::async::StreamSubscription subscription_;
  engine::async::ScopedTimer throttleWindow_;
  // The press time of the last timed event that passed the throttle.
  std::optional<std::uint32_t> lastPassedTime_;
  engine::view::MemoryClipboard ownClipboard_;
  engine::view::Clipboard* clipboard_ = nullptr;
  bool initialized_ = false;
  bool disposed_ = false;
  engine::async::LifetimeGuard guard_;  // last
};

}  // namespace tavrix
