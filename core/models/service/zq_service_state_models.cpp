/*
 * Keeps the latest maintenance flag, server time and mail queue message that arrive as typed
 * events on the bus, and notifies listeners when one of them changes. Each model registers its
 * handlers in the constructor under its own address and a name, and uses the same pair to
 * unregister in dispose(), or in the destructor if dispose() was not called. The flag connected_
 * keeps the two from unregistering twice. The server time model also runs a timer for as long as
 * it holds no message.
 */
#include "core/models/service/zq_service_state_models.h"

#include "core/events/app_events.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/mixins/root_context.h"
#include "core/reactive/event_bus.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/text_area.h"
#include "protocol/messages/tavrix_mail_queue.h"
#include "protocol/messages/tavrix_maintenance_mode.h"
#include "protocol/messages/tavrix_server_time.h"

#include "core/translations/text_area_listing_begin.inc"
#include "core/models/service/zq_service_state_texts.inc"
#include "core/translations/text_area_listing_end.inc"

namespace tavrix {

namespace {

// The same .inc file is included above at file scope and again inside this class, each time
// between different begin and end files, so an entry in it has to suit both uses.
class ServiceStateTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "core/models/service/zq_service_state_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace

// ---- Maintenance ----

ZQMaintenanceModel::ZQMaintenanceModel(EventBus& eventBus) : eventBus_(eventBus) {
  eventBus_.registerHandler<ServiceMessageEvent<TavrixMaintenanceMode>>(
      this, "EB_MaintenanceMode",
      [this](const ServiceMessageEvent<TavrixMaintenanceMode>& e) { EB_MaintenanceMode(*e.message); });
}

ZQMaintenanceModel::~ZQMaintenanceModel() {
  if (connected_) eventBus_.unregisterHandler(this, "EB_MaintenanceMode");
}

void ZQMaintenanceModel::EB_MaintenanceMode(const TavrixMaintenanceMode& message) {
  ZQTracerMixin::trace(engine::log::Logger::get("ZQMaintenanceModel"), message.toString());
  setMaintenance(message.maintenance);
}

void ZQMaintenanceModel::setMaintenance(bool value) {
  // A repeated message with the same flag ends here, so users see one warning per change. After
  // resetMaintenance() the stored flag is false, and the next "on" message counts as a change
  // again.
  if (value == maintenance_) return;
  // Stored before notifying, so that a listener calling maintenance() reads the new value.
  maintenance_ = value;
  notifyListeners();
  // Before the interface exists there is nobody to tell.
  auto bus = rootEventBus();
  if (!bus) return;
  // Built anew for each change, so the wording follows the root texts of that moment.
  const ServiceStateTexts texts(rootTexts());
  if (value) {
    bus->fire(SimpleWarningEvent(std::string(texts.maintenanceOn())));
  } else {
    bus->fire(SimpleOkEvent(std::string(texts.maintenanceOff())));
  }
}

void ZQMaintenanceModel::dispose() {
  if (connected_) eventBus_.unregisterHandler(this, "EB_MaintenanceMode");
  // Cleared so that the destructor, or a second dispose(), does not unregister again.
  connected_ = false;
  ZQChangeNotifier::dispose();
}

// ---- Server time ----

ZQServerTimeModel::ZQServerTimeModel(EventBus& eventBus) : eventBus_(eventBus) {
  eventBus_.registerHandler<ServiceMessageEvent<TavrixServerTime>>(
      this, "EB_ServerTime", [this](const ServiceMessageEvent<TavrixServerTime>& e) { EB_ServerTime(e.message); });
  eventBus_.registerHandler<SignedOutEvent>(this, "EB_SignedOut", [this](const SignedOutEvent&) { EB_SignedOut(); });
  // No message is held yet, so the model starts on local time.
  tickLocally();
}

ZQServerTimeModel::~ZQServerTimeModel() {
  if (connected_) {
    eventBus_.unregisterHandler(this, "EB_ServerTime");
    eventBus_.unregisterHandler(this, "EB_SignedOut");
  }
}

void ZQServerTimeModel::tickLocally() {
  // Ticks once a second. A tick carries no time itself: listeners call get(), which reads the
  // clock afresh.
  localTick_ = engine::async::Timer::periodic(engine::async::Millis(1000), [this](engine::async::Timer&) {
    if (!last_) notifyListeners();
  });
}

// The service's messages end with the session: the last of them would stand
// still on the login page, so the local time takes over again.
void ZQServerTimeModel::EB_SignedOut() {
  // Without a held message the timer is already running, and after dispose() it must not start
  // again.
  if (!connected_ || !last_) return;
  // Emptied before the timer restarts, because a tick notifies only while last_ is empty. The
  // notification below spares listeners the wait of up to a second for the first tick.
  last_.reset();
  tickLocally();
  notifyListeners();
}

std::shared_ptr<const TavrixServerTime> ZQServerTimeModel::get() const {
  if (last_) return last_;
  // Each call creates a new object here, so two results are never the same pointer while local
  // time is in use.
  return TavrixServerTime::create({.time = DateTime::now()});
}

void ZQServerTimeModel::EB_ServerTime(const std::shared_ptr<const TavrixServerTime>& message) {
  ZQTracerMixin::trace(engine::log::Logger::get("ZQServerTimeModel"), message->toString());
  // Compares pointers, not contents: another message object with an equal time is still stored and
  // notified.
  if (message == last_) return;
  last_ = message;
  localTick_.cancel();
  notifyListeners();
}

void ZQServerTimeModel::dispose() {
  // Stopped first, so that no tick notifies a disposed model.
  localTick_.cancel();
  if (connected_) {
    eventBus_.unregisterHandler(this, "EB_ServerTime");
    eventBus_.unregisterHandler(this, "EB_SignedOut");
  }
  connected_ = false;
  ZQChangeNotifier::dispose();
}

// ---- Mail queue ----

ZQMailQueueModel::ZQMailQueueModel(EventBus& eventBus) : eventBus_(eventBus) {
  eventBus_.registerHandler<ServiceMessageEvent<TavrixMailQueue>>(
      this, "EB_MailQueue", [this](const ServiceMessageEvent<TavrixMailQueue>& e) { EB_MailQueue(e.message); });
}

ZQMailQueueModel::~ZQMailQueueModel() {
  if (connected_) eventBus_.unregisterHandler(this, "EB_MailQueue");
}

std::shared_ptr<const TavrixMailQueue> ZQMailQueueModel::get() const {
  if (last_) return last_;
  // Callers get an object with count 0 instead of null before the first message.
  return TavrixMailQueue::create({.count = 0});
}

void ZQMailQueueModel::EB_MailQueue(const std::shared_ptr<const TavrixMailQueue>& message) {
  ZQTracerMixin::trace(engine::log::Logger::get("ZQMailQueueModel"), message->toString());
  // As with the server time, only the very same object is skipped; two separate messages with
  // count 3 notify twice.
  if (message == last_) return;
  last_ = message;
  notifyListeners();
}

void ZQMailQueueModel::dispose() {
  if (connected_) eventBus_.unregisterHandler(this, "EB_MailQueue");
  connected_ = false;
  ZQChangeNotifier::dispose();
}

}  // namespace tavrix
