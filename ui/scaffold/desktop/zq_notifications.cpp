/*
 * Turns alerts and notifications from the event bus into toasts, and keeps the last severity for
 * the footer icon. Each handler stores the severity, builds a coloured box and passes it to show,
 * the one place that sets position, duration and replacement. A notification gets a clickable
 * detail only if it passes the download-link test; otherwise its detail is plain text. Holding the
 * icon down fires sample events into the same bus, so they take the ordinary path through the
 * handlers.
 */
#include "ui/scaffold/desktop/zq_notifications.h"

#include <chrono>

#include "core/events/app_events.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/platform/zq_file_open.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/services/file_io.h"
#include "core/translations/tavrix_text.h"
#include "core/types/alert_event.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/clipboard.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "engine/view/rich_text.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_tooltip.h"
#include "ui/scaffold/desktop/zq_message_popup.h"
#include "ui/scaffold/desktop/zq_notification_texts.h"

namespace tavrix {

namespace ev = engine::view;
using namespace std::chrono_literals;

namespace {

const engine::log::Logger& notificationsLogger() { return engine::log::Logger::get("ZQNotifications"); }

// Ties the tag to the component while the program's static objects are set up. The value map is
// ignored, since the view takes nothing but a key.
const ZQWidgetFactory::Registration kNotificationsRegistration("zq-notifications", [](const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQNotifications>(key);
});

constexpr auto kShown = 6s;
// Below the window's top edge, and from its sides.
constexpr double kToastTop = 75;
constexpr double kToastMargin = 50;
// White at 70 per cent, for the title above a file link and for the message and icon of a copyable
// alert.
const ev::Color kNotificationInk = ev::Color::rgb(0xFFFFFF, 0.7);

// The toast texts are white whatever the theme, so none gets a nearly black ground here instead of
// the theme colour that the footer icon uses.
ev::Color toastColor(ErrorSeverity severity) {
  return severity == ErrorSeverity::none ? ev::Color::rgb(0x000000, 0.87) : color(severity);
}

ev::ViewPtr toastBox(ErrorSeverity severity, ev::ViewPtr child) {
  return ev::DecoratedBox({.color = toastColor(severity), .radius = 5, .padding = ev::EdgeInsets::all(10), .child = std::move(child)});
}

ev::ViewPtr toastText(const std::string& text) {
  return ev::Text({.text = text, .style = {.color = ev::Color::rgb(0xFFFFFF), .size = 15, .weight = 400}, .wrap = true});
}

// The detail as text with its file links; a link opens its file.
ev::ViewPtr linkText(const std::string& detail) {
  std::vector<ev::TextSpan> spans;
  for (const auto& element : ZQFileLinkifier::parse({ZQTextElement{ZQNotificationTexts::linkText(detail)}})) {
    if (auto* file = std::get_if<ZQFileElement>(&element)) {
      // The link carries the original text and not the shown one, which has only its "%20"
      // decoded; pathOfLink decodes all escapes when the link is clicked.
      spans.push_back({.text = file->text, .style = {.color = ev::Color::rgb(0xFFFFFF), .underline = true}, .link = file->originText});
    } else {
      spans.push_back({.text = std::get<ZQTextElement>(element).text, .style = {.color = ev::Color::rgb(0xFFFFFF)}});
    }
  }
  // The handler captures nothing of the component, so a click still works on a toast that outlives
  // it.
  return ev::RichText({.spans = std::move(spans), .onLink = [](const std::string& target) {
                         ZQFileOpen::open(ZQNotificationTexts::pathOfLink(target));
                       }});
}

}  // namespace

std::unique_ptr<ev::StateBase> ZQNotifications::createState() const {
  return std::make_unique<detail::ZQNotificationsState>();
}

namespace detail {

// Both the bus and the user model are optional: without a bus no toasts appear, without a user
// model the footer icon stays hidden.
void ZQNotificationsState::initState() {
  bus_ = context().maybeRead<EventBus>();
  user_ = context().maybeRead<ZQUserInfoModel>();
  // The empty setState only asks for a rebuild, as build reads the sign-in state afresh. This
  // stands before the bus check so that the icon follows sign-in and sign-out even without a bus.
  if (user_) listening_.listen(user_, guard_.bind([this] { setState([] {}); }));
  if (!bus_) return;
  bus_->registerHandler(this, &ZQNotificationsState::EB_Alert);
  bus_->registerHandler(this, &ZQNotificationsState::EB_Notification);
}

// Undoes initState: the handlers were registered with this object's address, so they must leave
// the bus before the object goes. Disposing the guard also covers the demonstration's timers,
// which are tracked there.
void ZQNotificationsState::dispose() {
  if (bus_) {
    bus_->unregisterHandler(this, &ZQNotificationsState::EB_Alert);
    bus_->unregisterHandler(this, &ZQNotificationsState::EB_Notification);
  }
  listening_.reset();
  guard_.dispose();
}

// Every notification goes over the whole window, 50 from its sides, rising
// into place while it fades in, and takes the place of every other toast.
void ZQNotificationsState::show(ev::ViewPtr content, bool centred) {
  // A centred toast keeps 50 from all four edges. One at the top needs no vertical margin, because
  // its offset of 75 already sets the distance from the edge.
  const ev::EdgeInsets margin = ev::EdgeInsets::symmetric(kToastMargin, centred ? kToastMargin : 0);
  const ev::ToastPlace place = centred ? ev::ToastPlace{.position = ev::ToastPosition::center, .margin = margin}
                                       : ev::ToastPlace{.position = ev::ToastPosition::topCenter,
                                                        .offset = kToastTop,
                                                        .margin = margin};
  toast_ = ev::showToast(context(), {.content = std::move(content),
                                     .duration = kShown,
                                     .place = place,
                                     .entrance = ev::ToastEntrance::rise,
                                     .plain = true,
                                     .closeOthers = true});
}

void ZQNotificationsState::EB_Notification(const PopupNotificationEvent& event) {
  notificationsLogger().finest("EB_Notification " + event.title);
  // The severity is stored whichever kind of toast follows, so the footer icon keeps showing it
  // after the toast has gone.
  setState([this, &event] { severity_ = event.severity; });
  // The only way to a clickable detail. The title stands above the link in the same box, and the
  // toast is centred instead of placed at the top.
  if (ZQNotificationTexts::isDownloadLink(event, FileIo::instance().downloadsDirectory())) {
    show(toastBox(event.severity, ev::Column({.children = {ev::Text({.text = ZQNotificationTexts::fileToastMessage(event.title),
                                                                      .style = {.color = kNotificationInk, .size = 15},
                                                                      .wrap = true}),
                                                           linkText(event.detail)},
                                              .crossAlign = ev::CrossAlign::Start})),
         true);
    return;
  }
  // Any other detail, even one that looks like a link, goes into one plain text together with the
  // title.
  show(toastBox(event.severity, toastText(ZQNotificationTexts::textToastMessage(event.title, event.detail))));
}

// The detail decides the form of the toast: without one the message stands alone, with one a copy
// icon stands beside the message. In both cases the text shown is the message.
void ZQNotificationsState::EB_Alert(const AlertEvent& event) {
  notificationsLogger().finest("EB_Alert " + event.message());
  setState([this, &event] { severity_ = event.severity(); });
  if (event.detail().empty()) {
    show(toastBox(event.severity(), toastText(event.message())));
    return;
  }
  // Copied out of the event because the tap comes later, when the reference to the event may no
  // longer be valid.
  const std::string text = event.message();
  auto bus = bus_;
  auto copy = ev::Cursor({.shape = ev::CursorShape::Pointer,
                          .child = ev::Gesture({.child = material::ZQIcon::make({.icon = material::ZQIcons::copy, .color = kNotificationInk, .size = 18}),
                                                // The toast may outlive this component.
                                                .onTap = guard_.bind([this, text, bus] {
                                                  ev::Clipboard::of(context()).setText(text);
                                                  const TavrixText& texts = TavrixText::of(context());
                                                  // This alert has an empty detail, so it comes back
                                                  // through EB_Alert as a plain toast. It replaces the
                                                  // one just tapped and turns the footer icon to ok.
                                                  if (bus) bus->fire(AlertEvent(std::string(texts.copied()), "", ErrorSeverity::ok));
                                                })})});
  show(toastBox(event.severity(),
                ev::Row({.children = {ev::Flexible({.child = ev::Text({.text = text, .style = {.color = kNotificationInk, .size = 15}, .wrap = true})}),
                                      copy},
                         .spacing = 20,
                         .crossAlign = ev::CrossAlign::Center})));
}

// The demonstration of the toasts, two seconds apart.
void ZQNotificationsState::demonstrate() {
  auto bus = bus_;
  if (!bus) return;
  auto at = [this](std::chrono::milliseconds delay, std::function<void()> fire) {
    // Tracking the timers ties the pending samples to the component's life.
    guard_.track(engine::async::Timer::run(delay, std::move(fire)));
  };
  // Every toast is meant to stay 6 seconds but the next event follows after 2, so the series also
  // shows how a new toast displaces the old one. Only the last runs its full time.
  at(2s, [bus] { bus->fire(AlertEvent("TEST: alert!", "", ErrorSeverity::ok)); });
  at(4s, [bus] { bus->fire(PopupNotificationEvent("TEST: warning", "detail", ErrorSeverity::warning)); });
  at(6s, [bus] { bus->fire(PopupNotificationEvent("TEST: info", "detail", ErrorSeverity::info)); });
  at(8s, [bus] { bus->fire(PopupNotificationEvent("TEST: error", "detail", ErrorSeverity::error)); });
  at(10s, [bus] { bus->fire(PopupNotificationEvent("TEST: fatal", "detail", ErrorSeverity::fatal)); });
  at(12s, [bus] { bus->fire(AlertEvent("TEST: ok!", "", ErrorSeverity::ok)); });
}

ev::ViewPtr ZQNotificationsState::build(ev::BuildContext& context) {
  // Only the icon depends on sign-in; the handlers go on showing toasts for a signed-out user.
  if (!user_ || !user_->isSignedIn()) return ev::Empty();
  const TavrixText& texts = TavrixText::of(context);
  // Pressing the icon starts the long-press wait and letting go cancels it, so a short click does
  // not start the demonstration. The tooltip text is copied into its callback, which is called
  // after build has returned.
  return material::ZQTooltip::make(
      {.message = [text = std::string(texts.message())] { return text; },
       .child = ev::Gesture({.child = material::ZQIcon::make({.icon = severityIcon(severity_), .color = severityColor(severity_), .size = 16}),
                             .onPointerDown = [this](const ev::PointerEvent&) { press_.start([this] { demonstrate(); }); },
                             .onPointerUp = [this](const ev::PointerEvent&) { press_.cancel(); }})});
}

}  // namespace detail

}  // namespace tavrix
