#pragma once

// What the start of a session tells the signed-in frame beyond what failed
// (SessionStartFailedEvent): that the service answered, with answers larger
// than they may be. Fired before the failure, so that the frame names the
// cause in words.

#include "core/reactive/event.h"

namespace tavrix {

class SessionAnswersTooLargeEvent final : public Event {};

}  // namespace tavrix
