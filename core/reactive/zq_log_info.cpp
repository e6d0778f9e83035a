/*
 * Fills in the record's fields once, at construction: a given id or time is moved in as it is, and
 * only an absent one is generated.
 */
#include "core/reactive/zq_log_info.h"

#include "core/types/zq_uuid_factory.h"
#include "engine/async/scheduler.h"

namespace tavrix {

ZQLogInfo::ZQLogInfo(std::string message, ZQLogInfoOptions options)
    : message_(std::move(message)),
      bold_(options.bold),
      id_(options.id ? std::move(*options.id) : ZQUuidFactory::instance().newUuid()),
      severity_(options.severity),
      time_(options.time ? std::move(*options.time) : formatTimestamp(engine::async::nowMillis())) {}

}  // namespace tavrix
