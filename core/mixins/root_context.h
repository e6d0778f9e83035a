#pragma once

// What code outside the view tree reaches through the root navigator's
// context: the event bus and the translations that the root providers hold.
// Both are absent before the application view exists.

#include <memory>

#include "core/translations/tavrix_text.h"

namespace tavrix {

class EventBus;

std::shared_ptr<EventBus> rootEventBus();
// The catalogue of the text scope above the root navigator, or outside one
// the catalogue given (English when none is); kept for the whole run, so it
// may be held, though a change of language makes another one current.
const TavrixText& rootTexts(const TavrixText& outside = TavrixText::in(TextLanguage::en));

}  // namespace tavrix
