/*
 * Follows one service job at a time by its talkback address and passes matching bus messages to
 * the status line. The caller starts first, hands the address to the service, listens under a
 * status name, and stops with that same name.
 */
#include "applications/zq_file_system_app/zq_file_system_talkbacks.h"

#include "core/mixins/zq_status_message_mixin.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/reactive/event_bus.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/types/i_uuid_factory.h"
#include "engine/log/logger.h"
#include "protocol/messages/tavrix_entity_talkback.h"

namespace tavrix {

FileSystemTalkbacks::FileSystemTalkbacks(std::shared_ptr<EventBus> bus, const IUuidFactory* uuids,
                                         std::string applicationId, std::function<void()> changed)
    : bus_(std::move(bus)), uuids_(uuids), applicationId_(std::move(applicationId)), changed_(std::move(changed)) {}

// The returned reference points into the member that stop() empties, so a caller needing the
// address longer must copy it.
const std::string& FileSystemTalkbacks::start() {
  address_ = uuids_ ? uuids_->newUuid() : std::string();
  if (changed_) changed_();
  return *address_;
}

void FileSystemTalkbacks::listen(const char* statusName) {
  status_ = statusName;
  if (!bus_) return;
  // Ends the previous subscription, so a message isn't shown twice after a second listen.
  subscription_.cancel();
  // The subscription is a member: it ends with the talkbacks, so `this` is safe.
  subscription_ = bus_->on<AnyServiceMessageEvent>().listen(
      [this](const std::shared_ptr<const AnyServiceMessageEvent>& event) {
        auto talkback = std::dynamic_pointer_cast<const TavrixEntityTalkback>(event->model);
        // The address is compared at each event, so messages of an earlier job are dropped once a
        // new address is set.
        if (!talkback || !address_ || *address_ != talkback->talkbackAddress) return;
        ZQTracerMixin::trace(engine::log::Logger::get("ZQFileSystemApp"), talkback->message);
        ZQStatusMessageMixin::statusMessageUpdate(*bus_, applicationId_, talkback->message, status_);
      });
}

void FileSystemTalkbacks::stop(const char* statusName) {
  if (bus_) ZQStatusMessageMixin::statusMessageClear(*bus_, applicationId_, statusName);
  // Reset before the callback, which then already finds no address.
  address_.reset();
  if (changed_) changed_();
  subscription_.cancel();
}

}  // namespace tavrix
