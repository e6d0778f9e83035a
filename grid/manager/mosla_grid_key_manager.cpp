/*
 * Splits key handling in two: handleKey() answers at once whether the grid claims a key, and the
 * subscription made by init() does the work later through the throttle and handle(). Both halves
 * read the shortcut map from the configuration at their own moment, so a map exchanged in between
 * decides the outcome.
 */
#include "grid/manager/mosla_grid_key_manager.h"

#include <stdexcept>

#include "grid/manager/shortcut/mosla_grid_shortcut.h"

namespace tavrix {

MoslaGridKeyManager::MoslaGridKeyManager(MoslaGridStateManager& stateManager)
    : stateManager_(stateManager),
      subject_(engine::async::StreamController<MoslaKeyManagerEvent>::broadcast()) {}

MoslaGridKeyManager::~MoslaGridKeyManager() { dispose(); }

void MoslaGridKeyManager::init() {
  if (initialized_) throw std::logic_error("MoslaGridKeyManager::init called twice: the pipeline is set once");
  initialized_ = true;
  subscription_ = subject_.stream().listen(guard_.bind([this](const MoslaKeyManagerEvent& event) {
    if (event.needsThrottle() && !passesThrottle(event)) return;
    handle(event);
  }));
}

bool MoslaGridKeyManager::passesThrottle(const MoslaKeyManagerEvent& event) {
  constexpr std::uint32_t kWindowMs = 1;
  // With 1000 as the last passed time, 1000 and 995 are dropped (differences 0 and -5) and 1001
  // passes. A time of 0 means the event carries none.
  if (event.time != 0) {
    // Differences of the wrapping clock, signed: a press from before the
    // last one passed is inside its window too.
    if (lastPassedTime_ && static_cast<std::int32_t>(event.time - *lastPassedTime_) < static_cast<std::int32_t>(kWindowMs)) {
      return false;
    }
    // Moved only by events that pass, so dropped ones never extend the window.
    lastPassedTime_ = event.time;
    return true;
  }
  // Without a press time the window is a running timer, kept apart from lastPassedTime_.
  if (throttleWindow_.isActive()) return false;
  throttleWindow_ = engine::async::Timer::run(engine::async::Millis(kWindowMs), [] {});
  return true;
}

bool MoslaGridKeyManager::handleKey(const MoslaKeyManagerEvent& event) {
  // The same test as in handle(); keep the two alike, or a key could be claimed here and then do
  // nothing there.
  const bool character = event.isCharacter() && (!event.isModifierPressed() || event.isShiftPressed());
  const auto& shortcut = stateManager_.configuration().shortcut;
  if (!character && !(shortcut && shortcut->accepts(event))) return false;
  addEvent(event);
  return true;
}

void MoslaGridKeyManager::addEvent(const MoslaKeyManagerEvent& event) {
  if (disposed_) return;
  subject_.add(event);
}

void MoslaGridKeyManager::handle(const MoslaKeyManagerEvent& event) {
  // A key-up can be queued like other events, but its handling ends here.
  if (event.isKeyUpEvent()) return;
  MoslaGridShortcutContext context{clipboard()};
  // The configuration's map, as it is when the key comes.
  const auto shortcut = stateManager_.configuration().shortcut;
  if (shortcut && shortcut->handle(event, stateManager_, context)) return;
  if (event.isCharacter() && (!event.isModifierPressed() || event.isShiftPressed())) characterInput(event);
}

void MoslaGridKeyManager::characterInput(const MoslaKeyManagerEvent& event) {
  MoslaGridStateManager& s = stateManager_;
  if (s.isEditing() || !s.currentCell()) return;
  s.setEditing(true);
  // Asked again because the call above may leave the cell out of editing.
  if (!s.isEditing()) return;
  // After the frame that shows the editor, and a turn later, the editor's
  // controller exists: its text becomes the typed character.
  s.runAfterFrame(guard_.bind([this, character = event.character] {
    // The state is read afresh inside, since editing may have ended while the two callbacks
    // waited.
    engine::async::runLater(guard_.bind([this, character] {
      MoslaGridStateManager& state = stateManager_;
      const auto& editor = state.textEditingController();
      if (!editor || character.empty() || !state.isEditing()) return;
      editor->setText(character);
      // An equal start and end put the caret behind the text, so the next key appends instead of
      // replacing the character.
      const int end = static_cast<int>(editor->text().size());
      editor->setSelection(end, end);
    }));
  }));
}

void MoslaGridKeyManager::dispose() {
  if (disposed_) return;
  disposed_ = true;
  subscription_.cancel();
  subject_.close();
  throttleWindow_.cancel();
  guard_.dispose();
}

}  // namespace tavrix
