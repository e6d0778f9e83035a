#pragma once

// The form-field models of the shop shell, provided at the root for its
// forms: change notifiers without state of their own.

#include "core/reactive/zq_change_notifier.h"

namespace tavrix {

namespace shell {
class ZQFormFieldModel : public ZQChangeNotifier {};
}  // namespace shell

class ZQFlexibleFormFieldModel : public ZQChangeNotifier {};

}  // namespace tavrix
