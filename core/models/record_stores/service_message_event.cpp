/*
 * Wraps a message model in an event typed by the model's runtime class, so that the class is
 * tested here, once, by trying a fixed list of message classes in turn. A model that matches none
 * of them still yields an event, the general one.
 */
#include "core/models/record_stores/service_message_event.h"

#include "protocol/messages/machine_metrics.h"
#include "protocol/messages/queue_metrics.h"
#include "protocol/messages/tavrix_chat_are_you_there.h"
#include "protocol/messages/tavrix_chat_message.h"
#include "protocol/messages/tavrix_chat_user_entered.h"
#include "protocol/messages/tavrix_chat_user_left.h"
#include "protocol/messages/tavrix_dna_get_history_changes_talkback.h"
#include "protocol/messages/tavrix_entity_changed.h"
#include "protocol/messages/tavrix_entity_created.h"
#include "protocol/messages/tavrix_entity_deleted.h"
#include "protocol/messages/tavrix_future_call_queue.h"
#include "protocol/messages/tavrix_mail_queue.h"
#include "protocol/messages/tavrix_maintenance_mode.h"
#include "protocol/messages/tavrix_preview_changed.h"
#include "protocol/messages/tavrix_server_time.h"
#include "protocol/messages/tavrix_thumbnail_changed.h"

namespace tavrix {

namespace {
template <class M>
std::shared_ptr<const Event> tryWrap(const ModelPtr& model) {
  // The cast also accepts classes derived from M, and gives null for a null model, which therefore
  // passes through every attempt to the general event.
  if (auto typed = std::dynamic_pointer_cast<M>(model)) return std::make_shared<const ServiceMessageEvent<M>>(typed);
  return nullptr;
}
}  // namespace

std::shared_ptr<const Event> wrapServiceMessage(const ModelPtr& model) {
  // The first match wins, so a class derived from another listed one would have to stand before
  // it. The instantiations share one signature, which lets the braced list deduce a single pointer
  // type.
  for (auto wrap : {&tryWrap<TavrixEntityCreated>, &tryWrap<TavrixEntityChanged>, &tryWrap<TavrixEntityDeleted>,
                    &tryWrap<TavrixChatUserEntered>, &tryWrap<TavrixChatUserLeft>, &tryWrap<TavrixChatMessage>,
                    &tryWrap<TavrixChatAreYouThere>, &tryWrap<MachineMetrics>, &tryWrap<QueueMetrics>,
                    &tryWrap<TavrixServerTime>, &tryWrap<TavrixMailQueue>, &tryWrap<TavrixMaintenanceMode>,
                    &tryWrap<TavrixFutureCallQueue>, &tryWrap<TavrixThumbnailChanged>,
                    &tryWrap<TavrixPreviewChanged>, &tryWrap<TavrixDnaGetHistoryChangesTalkback>}) {
    if (auto event = wrap(model)) return event;
  }
  return std::make_shared<const AnyServiceMessageEvent>(model);
}

}  // namespace tavrix
