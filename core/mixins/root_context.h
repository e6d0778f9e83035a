#pragma once

// What code outside the view tree reaches through the root navigator's
// context: the event bus and the translations that the root providers hold.
// Both are absent before the application view exists.

#include <memory>

namespace tavrix {

class EventBus;
class TavrixText;

std::shared_ptr<EventBus> rootEventBus();
std::shared_ptr<TavrixText> rootTexts();
// True when the current translations are the Dutch ones.
bool rootIsDutch();
bool isDutch(const TavrixText* texts);

}  // namespace tavrix
