/*
 * Lays out a message dialog from its params and opens it over the calling view. Opening first
 * fills in the event bus and the text catalogue from the caller's context, then hands the
 * completed params to the dialog's builder. The build step derives the tone and icon from the
 * severity, and one test on the detail decides both the copy button and the scrolling area, so the
 * two appear together.
 */
#include "ui/components/small/zq_popup.h"

#include <algorithm>

#include "core/events/app_events.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/clipboard.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/scroll_view.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/kit/material/zq_animation_wrapper.h"

namespace tavrix {

namespace ev = engine::view;
using material::ZQIcon;
using material::ZQIcons;

namespace {

constexpr double kTitleSize = 22;

}  // namespace

// An unset detail, "" and "\n\n" all give false; a single space gives true, since only line breaks
// are discounted. Callers may dereference the detail once this returns true.
bool ZQPopup::showsDetail(const std::optional<std::string>& detail) {
  return detail && detail->find_first_not_of('\n') != std::string::npos;
}

// Counts line breaks plus one: "a\nb" gives 2 lines and 44, while 12 lines would need 264 and are
// held at 220. Lines that wrap are not counted, so the text can be taller than this even below the
// limit; the scroll view in build takes up the difference.
double ZQPopup::detailHeight(const std::string& detail) {
  const auto lines = static_cast<double>(std::count(detail.begin(), detail.end(), '\n') + 1);
  return std::min(kLineHeight * lines, kMaximumDetailHeight);
}

// Info and none leave the switch and share the info icon, which is also the result for a value
// outside the enumeration.
ZQIcons ZQPopup::icon(ErrorSeverity severity) {
  switch (severity) {
    case ErrorSeverity::fatal:
    case ErrorSeverity::error:
      return ZQIcons::error;
    case ErrorSeverity::warning:
      return ZQIcons::warning;
    case ErrorSeverity::ok:
      return ZQIcons::ok;
    case ErrorSeverity::info:
    case ErrorSeverity::none:
      break;
  }
  return ZQIcons::info;
}

ev::ViewPtr ZQPopup::build(ev::BuildContext& context) const {
  const ev::Color tone = color(params.severity);
  const bool withDetail = showsDetail(params.detail);

  std::vector<ev::ViewPtr> title{ZQIcon::make({.icon = icon(params.severity), .color = tone, .size = 24}),
                                 ev::Expanded({.child = ev::Text(ev::TextParams{.text = params.title,
                                                                  .style = {.color = tone, .size = kTitleSize},
                                                                  .wrap = true})})};
  if (withDetail) {
    const std::string detail = *params.detail;
    const auto bus = params.bus;
    // The catalogue is held by raw pointer, so one given in the params must outlive the pop-up.
    // The fallback serves a pop-up built without going through show.
    const TavrixText* texts = params.texts ? params.texts : &TavrixText::of(context);
    // The handler owns copies of the detail and the bus pointer, so it does not depend on this
    // view's params staying alive. Without a bus the text is still copied, just not announced.
    title.push_back(ZQCopyButton::make({.onPressed = [&context, detail, bus, texts] {
      ev::Clipboard::of(context).setText(detail);
      if (bus) bus->fire(SimpleOkEvent(std::string(texts->copied())));
    }}));
  }

  std::vector<ev::ViewPtr> content{ev::Text(ev::TextParams{.text = params.message, .wrap = true})};
  if (withDetail) {
    content.push_back(ev::SizedBox({.height = 20}));
    content.push_back(ev::SizedBox(
        {.height = detailHeight(*params.detail),
         .child = ev::ScrollView({.child = ev::Text(ev::TextParams{.text = *params.detail, .style = {.size = 13}, .wrap = true})})}));
  }

  return material::ZQAnimationWrapper::make(
      {.child = ev::SizedBox({.width = kWidth,
                              .child = ev::Padding({.padding = ev::EdgeInsets::all(24),
                                                    .child = ev::Column({.children = {ev::Row({.children = std::move(title),
                                                                                               .spacing = 20,
                                                                                               .crossAlign = ev::CrossAlign::Center}),
                                                                                      ev::SizedBox({.height = 20}),
                                                                                      ev::Column({.children = std::move(content),
                                                                                                  .crossAlign = ev::CrossAlign::Start})},
                                                                         .crossAlign = ev::CrossAlign::Stretch})})}),
       .kind = material::ZQAnimatedKind::dialog});
}

engine::async::Future<std::optional<bool>> ZQPopup::show(ev::BuildContext& context, ZQPopupParams params, bool dismissible) {
  // The params are taken by value, so filling the gaps leaves the caller's own unchanged. This has
  // to happen before the dialog opens, because the builder below ignores the context it is given.
  if (!params.bus) params.bus = context.maybeRead<EventBus>();
  if (!params.texts) params.texts = &TavrixText::of(context);
  return ev::showDialog<bool>(
      context, [params](ev::BuildContext&) { return ZQPopup::make(params); },
      ev::DialogOptions{.dismissible = dismissible, .barrierColor = ev::Color::rgb(0x000000, 0.5)});
}

}  // namespace tavrix
