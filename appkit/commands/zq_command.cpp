/*
 * Lets a command reach its runner's customer and pass its record lock to a component, after launch
 * has returned.
 */
#include "appkit/commands/zq_command.h"

#include "appkit/commands/zq_command_runner.h"
#include "appkit/commands/zq_record_lock.h"

namespace tavrix {

std::int64_t ZQCommandContext::customerId() const { return runner.customerId(); }

void ZQCommandContext::launchWith(ZQRecordLock& lock, const ZQApplicationInfoPtr& info) const {
  if (launch) launch(info);
  lock.handTo(info->componentId);
}

}  // namespace tavrix
