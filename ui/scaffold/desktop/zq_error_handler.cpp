/*
 * Receives message events from the event bus and turns each into a pop-up, an alert event or
 * nothing. The EB_ methods only pack an event into a ZQMessageInput; handle() adds the connection,
 * dialog and text state, asks ZQErrorMessages::route() and carries out the answer. The severity of
 * the last handled message stays in severity_ and picks the icon and colour in build().
 * initState() registers the handlers and dispose() takes the same ones off again.
 */
#include "ui/scaffold/desktop/zq_error_handler.h"

#include "core/events/app_events.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/navigation/my_navigator_observer.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/alert_event.h"
#include "engine/log/logger.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_tooltip.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/desktop/zq_message_popup.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

const engine::log::Logger& errorHandlerLogger() { return engine::log::Logger::get("ZQErrorHandler"); }

const ZQWidgetFactory::Registration kErrorHandlerRegistration("zq-error-handler", [](const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQErrorHandler>(key);
});

}  // namespace

std::unique_ptr<ev::StateBase> ZQErrorHandler::createState() const {
  return std::make_unique<detail::ZQErrorHandlerState>();
}

namespace detail {

void ZQErrorHandlerState::initState() {
  // All three lookups may come back null, and the rest of the class checks for that before each
  // use.
  bus_ = context().maybeRead<EventBus>();
  user_ = context().maybeRead<ZQUserInfoModel>();
  navigator_ = context().maybeRead<MyNavigatorObserver>();
  // build() reads isSignedIn() from the user model, so a change there needs a redraw although no
  // field of this state changes; hence the empty setState. This is set up before the bus check, so
  // the icon follows the sign-in state even without a bus.
  if (user_) listening_.listen(user_, guard_.bind([this] { setState([] {}); }));
  if (!bus_) return;
  bus_->registerHandler(this, &ZQErrorHandlerState::EB_Ok);
  bus_->registerHandler(this, &ZQErrorHandlerState::EB_Info);
  bus_->registerHandler(this, &ZQErrorHandlerState::EB_Warning);
  bus_->registerHandler(this, &ZQErrorHandlerState::EB_SimpleError);
  bus_->registerHandler(this, &ZQErrorHandlerState::EB_FatalError);
  bus_->registerHandler(this, &ZQErrorHandlerState::EB_ApplicationNotFound);
  bus_->registerHandler(this, &ZQErrorHandlerState::EB_AccessDeniedError);
}

void ZQErrorHandlerState::dispose() {
  // This list must mirror the one in initState(). A handler added there but not here would stay
  // registered with a pointer to a state that is gone.
  if (bus_) {
    bus_->unregisterHandler(this, &ZQErrorHandlerState::EB_Ok);
    bus_->unregisterHandler(this, &ZQErrorHandlerState::EB_Info);
    bus_->unregisterHandler(this, &ZQErrorHandlerState::EB_Warning);
    bus_->unregisterHandler(this, &ZQErrorHandlerState::EB_SimpleError);
    bus_->unregisterHandler(this, &ZQErrorHandlerState::EB_FatalError);
    bus_->unregisterHandler(this, &ZQErrorHandlerState::EB_ApplicationNotFound);
    bus_->unregisterHandler(this, &ZQErrorHandlerState::EB_AccessDeniedError);
  }
  listening_.reset();
  guard_.dispose();
}

bool ZQErrorHandlerState::dialogOpen() {
  // The navigator's answer is enough when it is true; otherwise the overlay is searched as well,
  // so a dialog known to either one counts.
  if (navigator_ && navigator_->isDialogActive()) return true;
  auto* overlay = ev::Overlay::maybeOf(context());
  if (!overlay) return false;
  for (const auto& layer : overlay->layers()) {
    // get_if gives null for layers of another kind, so dialog is tested before it is dereferenced.
    // A dialog that is already closing does not count: a message arriving at that moment can still
    // become a pop-up.
    if (auto* dialog = std::get_if<std::shared_ptr<ev::Overlay::Dialog>>(&layer); dialog && !(*dialog)->closing) return true;
  }
  return false;
}

// Callers fill in only the kind, message and detail; the rest of the input is set here, at the
// moment the event arrives.
void ZQErrorHandlerState::handle(ZQMessageInput input, const char* handler) {
  errorHandlerLogger().info(handler);
  // Without a user model a connection is assumed, because route() drops simple errors when there
  // is none.
  input.hasConnection = user_ ? user_->hasConnection() : true;
  input.dialogOpen = dialogOpen();
  input.texts = &TavrixText::of(context());
  const auto route = ZQErrorMessages::route(input);
  // Leaving before setState keeps the icon at the severity of the last handled message.
  if (!route.handled) return;
  setState([this, &route] { severity_ = route.severity; });
  // An alert is not drawn here but sent on as an AlertEvent over the same bus. Without an alert, a
  // handled route has its popup set, which is why it is dereferenced below without a check.
  if (route.alert) {
    if (bus_) bus_->fire(AlertEvent(route.alert->text, route.alert->detail, route.severity));
    return;
  }
  showMessagePopup(context(), {.title = route.popup->title,
                               .text = route.popup->text,
                               .detail = route.popup->detail,
                               .severity = severity_});
}

void ZQErrorHandlerState::EB_Ok(const SimpleOkEvent& e) { handle({.kind = ZQMessageKind::ok, .message = e.message}, "EB_Ok"); }
void ZQErrorHandlerState::EB_Info(const SimpleInfoEvent& e) {
  handle({.kind = ZQMessageKind::info, .message = e.message}, "EB_Info");
}
void ZQErrorHandlerState::EB_Warning(const SimpleWarningEvent& e) {
  handle({.kind = ZQMessageKind::warning, .message = e.message}, "EB_Warning");
}
void ZQErrorHandlerState::EB_SimpleError(const SimpleErrorEvent& e) {
  handle({.kind = ZQMessageKind::simpleError, .message = e.message, .detail = e.detail}, "EB_SimpleError");
}
void ZQErrorHandlerState::EB_FatalError(const FatalErrorEvent& e) {
  handle({.kind = ZQMessageKind::fatalError, .message = e.message, .detail = e.detail}, "EB_FatalError");
}
// The stack trace travels as the detail, so it reaches the pop-up apart from the cleaned message.
void ZQErrorHandlerState::EB_ApplicationNotFound(const ZQApplicationNotFoundEvent& e) {
  handle({.kind = ZQMessageKind::applicationNotFound, .message = e.message, .detail = e.stackTrace},
         "EB_ApplicationNotFound");
}
// Nothing is read from the event; route() takes both title and text from the catalogue.
void ZQErrorHandlerState::EB_AccessDeniedError(const AccessDeniedErrorEvent&) {
  handle({.kind = ZQMessageKind::accessDenied}, "EB_AccessDeniedError");
}

// The demonstration of every pop-up kind, two seconds apart.
void ZQErrorHandlerState::demonstrate() {
  using namespace std::chrono_literals;
  auto bus = bus_;
  if (!bus) return;
  // Each delay counts from the call and not from the timer before it, so the steps at 2s to 14s
  // are all started at once. The timers are handed to guard_, which dispose() ends.
  auto at = [this](std::chrono::milliseconds delay, std::function<void()> fire) {
    guard_.track(engine::async::Timer::run(delay, std::move(fire)));
  };
  at(2s, [bus] { bus->fire(SimpleWarningEvent("TEST: warning")); });
  at(4s, [bus] { bus->fire(SimpleErrorEvent("TEST: error")); });
  at(6s, [bus] { bus->fire(SimpleInfoEvent("TEST: info")); });
  at(8s, [bus] { bus->fire(FatalErrorEvent("TEST: fatal")); });
  at(10s, [bus] { bus->fire(AccessDeniedErrorEvent()); });
  at(12s, [bus] { bus->fire(SimpleOkEvent("TEST: ok")); });
  at(14s, [bus] { bus->fire(SimpleOkEvent("TEST: ok")); });
}

ev::ViewPtr ZQErrorHandlerState::build(ev::BuildContext& context) {
  // Signing out hides only the icon. The handlers stay registered, so messages are still shown to
  // a user who is not signed in.
  if (!user_ || !user_->isSignedIn()) return ev::Empty();
  const TavrixText& texts = TavrixText::of(context);
  // Pointer down hands demonstrate() to press_ and pointer up cancels it, so the demonstration
  // starts only if the icon is held until press_ fires.
  return material::ZQTooltip::make(
      {.message = [text = std::string(texts.errors())] { return text; },
       .child = ev::Gesture({.child = material::ZQIcon::make({.icon = severityIcon(severity_), .color = severityColor(severity_), .size = 16}),
                             .onPointerDown = [this](const ev::PointerEvent&) { press_.start([this] { demonstrate(); }); },
                             .onPointerUp = [this](const ev::PointerEvent&) { press_.cancel(); }})});
}

}  // namespace detail

}  // namespace tavrix
