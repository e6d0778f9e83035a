/*
 * Shows the service's state in the footer, fed in two ways. Maintenance mode, server time and mail
 * queue come from models watched through ZQSelector; push counts, cache sizes and future calls
 * arrive as bus events that are copied into the state and trigger a rebuild. The maintenance
 * poller and the future-calls indicator also ask the server themselves. Providers are looked up as
 * optional, so a missing one leaves an indicator empty or at its starting value. Bus handlers
 * registered in initState are removed in dispose.
 */
#include "ui/scaffold/desktop/zq_server_state.h"

#include <chrono>

#include "core/events/app_events.h"
#include "core/extensions/number_extension.h"
#include "core/formatters/server_time_text.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/service/zq_service_state_models.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/reactive/zq_selector.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_future_call_queue.h"
#include "protocol/messages/tavrix_mail_queue.h"
#include "protocol/messages/tavrix_server_time.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_tooltip.h"

namespace tavrix {

namespace ev = engine::view;
using namespace std::chrono_literals;

namespace {

// Makes the builder for a view whose constructor takes just a key; the value map is ignored. The
// poller is built from a params struct and so needs its own lambda below.
template <class V>
ZQWidgetFactory::Builder plain() {
  return [](const ev::KeyPtr& key, const ValueMapPtr&) -> ev::ViewPtr { return std::make_shared<const V>(key); };
}

// Created by its tag, the poller has neither child view: it draws nothing but still polls and
// updates the model.
const ZQWidgetFactory::Registration kPoller("zq-maintenance-poller", [](const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQMaintenancePoller>(ZQMaintenancePollerParams{.key = key});
});
const ZQWidgetFactory::Registration kServerTime("zq-server-time", plain<ZQServerTime>());
const ZQWidgetFactory::Registration kWebSocketInfo("zq-web-socket-info", plain<ZQWebSocketInfo>());
const ZQWidgetFactory::Registration kUsedStorage("zq-used-storage", plain<ZQUsedStorage>());
const ZQWidgetFactory::Registration kMailQueue("zq-mail-queue", plain<ZQMailQueue>());
const ZQWidgetFactory::Registration kFutureCalls("zq-future-calls-info", plain<ZQFutureCallsInfo>());

// The tooltip is asked for through a callback, so the text is captured by value and outlives this
// call.
ev::ViewPtr tipped(std::string tooltip, ev::ViewPtr child) {
  return material::ZQTooltip::make({.message = [tooltip] { return tooltip; }, .child = std::move(child)});
}

}  // namespace

// ---- Maintenance poller ----

std::unique_ptr<ev::StateBase> ZQMaintenancePoller::createState() const {
  return std::make_unique<detail::ZQMaintenancePollerState>();
}

namespace detail {

void ZQMaintenancePollerState::initState() {
  model_ = context().maybeRead<ZQMaintenanceModel>();
  auto client = context().maybeRead<Client>();
  // Without a client nothing is polled, yet build still follows the model if there is one.
  if (!client) return;
  // Both callbacks hold the client and the model themselves and not this state, so they do not
  // depend on its lifetime. Without a model the answers are dropped.
  polling_ = std::make_unique<ZQMaintenancePolling>([client] { return client->tavrixPublicApi.getMaintenanceMode(); },
                                                    [model = model_](bool maintenance) {
                                                      if (model) model->setMaintenance(maintenance);
                                                    });
  polling_->start();
}

// Destroying the poller is what stops it.
void ZQMaintenancePollerState::dispose() { polling_.reset(); }

ev::ViewPtr ZQMaintenancePollerState::build(ev::BuildContext&) {
  // Without a model the mode is unknown, and the normal view is shown.
  if (!model_) return view().params.normal ? view().params.normal : ev::Empty();
  // Copied for the builder, which runs later and must not refer to locals of this call.
  auto maintenance = view().params.maintenance;
  auto normal = view().params.normal;
  // Only the flag is selected, so the choice between the two views rests on that value and not on
  // the rest of the model.
  return ZQSelector<ZQMaintenanceModel, bool>(
      {.selector = [](ZQMaintenanceModel& model) { return model.maintenance(); },
       .builder = [maintenance, normal](ev::BuildContext&, ZQMaintenanceModel&, const bool& on) -> ev::ViewPtr {
         const auto& shown = on ? maintenance : normal;
         return shown ? shown : ev::Empty();
       },
       .debounce = 500});
}

}  // namespace detail

// ---- Server time and mail queue ----

ev::ViewPtr ZQServerTime::build(ev::BuildContext& context) const {
  // Leaves the place in the footer empty when no server time is provided.
  if (!context.maybeRead<ZQServerTimeModel>()) return ev::Empty();
  // The time is selected as plain milliseconds, a value that is simple to compare, and is turned
  // back into a date only for display.
  return ZQSelector<ZQServerTimeModel, std::int64_t>(
      {.selector = [](ZQServerTimeModel& model) { return model.get()->time.millisecondsSinceEpoch(); },
       .builder = [](ev::BuildContext&, ZQServerTimeModel&, const std::int64_t& millis) {
         return ev::Text(serverTimeText(DateTime::fromMillisecondsSinceEpoch(millis, true)));
       },
       .debounce = 500});
}

ev::ViewPtr ZQMailQueue::build(ev::BuildContext& context) const {
  if (!context.maybeRead<ZQMailQueueModel>()) return ev::Empty();
  return ZQSelector<ZQMailQueueModel, std::int64_t>(
      {.selector = [](ZQMailQueueModel& model) { return model.get()->count; },
       .builder = [](ev::BuildContext& context, ZQMailQueueModel&, const std::int64_t& count) {
         return tipped(ZQFooterTexts::mailQueueTooltip(count, TavrixText::of(context)),
                       material::ZQIcon::make({.icon = material::ZQIcons::mail,
                                     .color = ev::Color::rgb(count != 0 ? 0xDC3545 : 0x198754),
                                     .size = 22}));
       }});
}

// ---- Web-socket info ----

std::unique_ptr<ev::StateBase> ZQWebSocketInfo::createState() const {
  return std::make_unique<detail::ZQWebSocketInfoState>();
}

namespace detail {

void ZQWebSocketInfoState::initState() {
  bus_ = context().maybeRead<EventBus>();
  if (bus_) bus_->registerHandler(this, &ZQWebSocketInfoState::EB_WebSocketInfo);
}

void ZQWebSocketInfoState::dispose() {
  if (bus_) bus_->unregisterHandler(this, &ZQWebSocketInfoState::EB_WebSocketInfo);
}

void ZQWebSocketInfoState::EB_WebSocketInfo(const WebSocketInfoEvent& event) {
  setState([this, &event] {
    // The event carries totals, so they replace the stored counts and are not added to them.
    messages_ = event.messages;
    notifications_ = event.notifications;
  });
}

ev::ViewPtr ZQWebSocketInfoState::build(ev::BuildContext& context) {
  // The stored counts are put back into an event to reuse its text form. Before the first event
  // this shows two zeros.
  return tipped(ZQFooterTexts::webSocketTooltip(TavrixText::of(context)), ev::Text(WebSocketInfoEvent(messages_, notifications_).toString()));
}

// ---- Used storage ----

void ZQUsedStorageState::initState() {
  bus_ = context().maybeRead<EventBus>();
  if (!bus_) return;
  // The handler must be in place before the request goes out, or an answer sent during fire would
  // be missed.
  bus_->registerHandler(this, &ZQUsedStorageState::EB_UsedStorage);
  bus_->fire(UsedStorageRequestEvent());
}

void ZQUsedStorageState::dispose() {
  if (bus_) bus_->unregisterHandler(this, &ZQUsedStorageState::EB_UsedStorage);
}

void ZQUsedStorageState::EB_UsedStorage(const UsedStorageEvent& event) {
  // Each event reports the size for one entity class. It is stored under that class, and build
  // adds the classes up.
  setState([this, &event] { sum_.set(event.entityClass, event.size); });
}

ev::ViewPtr ZQUsedStorageState::build(ev::BuildContext& context) {
  const std::string text = IntExtension::formatBytes(sum_.sum());
  // The text doubles as the key, so a changed size also gives the view a new key.
  return tipped(ZQFooterTexts::usedStorageTooltip(TavrixText::of(context)), ev::Text({.key = ev::key(text), .text = text}));
}

// ---- Future calls ----

void ZQFutureCallsInfoState::initState() {
  bus_ = context().maybeRead<EventBus>();
  auto client = context().maybeRead<Client>();
  auto user = context().maybeRead<ZQUserInfoModel>();
  if (bus_) {
    // A lambda has no member pointer to identify it, so it is registered under a name. dispose
    // must use exactly the same name to remove it.
    bus_->registerHandler<ServiceMessageEvent<TavrixFutureCallQueue>>(
        this, "EB_FutureCallInfo", [this](const ServiceMessageEvent<TavrixFutureCallQueue>& e) {
          setState([this, count = e.message->count] { count_ = count; });
        });
  }
  if (!client) return;
  // Asks once, 5 seconds after the start; later changes come through the bus. Sign-in is tested
  // when the timer fires, so a user who signs in within those seconds is still served, while one
  // who signs in later gets no call from here.
  guard_.track(engine::async::Timer::run(5s, [this, client, user] {
    if (!user || !user->isSignedIn()) return;
    ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixFutureCallQueue>>(
        [client] { return client->tavrixFutureCalls.report(); }, {.description = "get future call queue count"})
        .then(guard_.bind([this](const std::optional<std::shared_ptr<TavrixFutureCallQueue>>& answer) {
          // An absent answer and a null one both count as 0.
          setState([this, count = answer && *answer ? (*answer)->count : 0] { count_ = count; });
        }));
  }));
}

void ZQFutureCallsInfoState::dispose() {
  if (bus_) bus_->unregisterHandler(this, "EB_FutureCallInfo");
  // Covers the timer, if it has not fired yet, and the callback of a call still under way.
  guard_.dispose();
}

ev::ViewPtr ZQFutureCallsInfoState::build(ev::BuildContext& context) {
  return tipped(ZQFooterTexts::futureCallsTooltip(TavrixText::of(context)), ev::Text("F: " + std::to_string(count_)));
}

}  // namespace detail

std::unique_ptr<ev::StateBase> ZQUsedStorage::createState() const { return std::make_unique<detail::ZQUsedStorageState>(); }
std::unique_ptr<ev::StateBase> ZQFutureCallsInfo::createState() const {
  return std::make_unique<detail::ZQFutureCallsInfoState>();
}

}  // namespace tavrix
