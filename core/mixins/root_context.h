#pragma once

// What code outside the view tree reaches through the root navigator's
// context: the event bus and the translations that the root providers hold.
// Both are absent before the application view exists.

#include <memory>

namespace tavrix {

class EventBus;
class TavrixText;

std::shared_ptr<EventBus> rootEventBus();
// The catalogue of the text scope above the root navigator; null outside
// one. Use it at once: a change of language replaces it.
const TavrixText* rootTexts();
// True when the current translations are the Dutch ones.
bool rootIsDutch();
// The catalogue of the text scope above the root navigator, or outside one
// the catalogue of the language the caller was made in (Dutch when dutch);
// kept for the whole run, so it may be held.
const TavrixText& rootTextsOr(bool dutch);
bool isDutch(const TavrixText* texts);

}  // namespace tavrix
