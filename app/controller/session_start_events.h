#pragma once

// What the start of a session tells the signed-in frame beyond what failed
// (SessionStartFailedEvent): that the service answered, with answers larger
// than they may be, or with answers that broke off. Fired before the
// failure, so that the frame names the cause in words. Answers that broke
// off also tell the session that the service is to be asked again.

#include "core/reactive/event.h"

namespace tavrix {

class SessionAnswersTooLargeEvent final : public Event {};
class SessionAnswersBrokeOffEvent final : public Event {};

}  // namespace tavrix
