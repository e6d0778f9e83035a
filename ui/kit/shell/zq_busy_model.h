#pragma once

// The shop shell's busy counter.

#include "core/models/shared/zq_small_models.h"

namespace tavrix::shell {

// increment notifies when the model becomes busy; decrement (never below 0)
// notifies whenever the counter ends at 0; isNotBusy while it is below 1.
class ZQBusyModel : public ::tavrix::ZQBusyModel {};

}  // namespace tavrix::shell
