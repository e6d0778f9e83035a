/*
 * Asks the event bus for a caption and shows the text that the answered function yields. The bus
 * is looked up once, in initState; didChangeDependencies registers for answers and then asks, and
 * the answer is kept in caption_, which build calls on each run. Without a bus nothing is asked
 * and the box stays empty.
 */
#include "ui/scaffold/frame/zq_application_caption.h"

#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/scaffold/frame/scaffold_look.h"

namespace tavrix {

namespace ev = engine::view;

std::unique_ptr<ev::StateBase> ZQApplicationCaption::createState() const {
  return std::make_unique<ZQApplicationCaptionState>();
}

void ZQApplicationCaptionState::initState() { bus_ = ZQProvider<EventBus>::maybeOf(context()); }

void ZQApplicationCaptionState::didChangeDependencies() {
  if (!bus_) return;
  // Registered before the request is fired, so that an answer given while the request is still
  // being handled is not missed.
  bus_->registerHandler(this, &ZQApplicationCaptionState::EB_ApplicationCaptionResponse);
  engine::async::scheduleMicrotask(guard().bind([this] {
    bus_->fire(ZQApplicationCaptionRequestEvent(view().params.applicationId));
  }));
}

void ZQApplicationCaptionState::EB_ApplicationCaptionResponse(const ZQApplicationCaptionResponseEvent& event) {
  // Answers for other ids arrive here too: with applicationId "a" an answer for "b" is dropped.
  // One that equals the function already held causes no rebuild.
  if (event.id != view().params.applicationId || event.caption == caption_) return;
  setState([&] { caption_ = event.caption; });
}

ev::ViewPtr ZQApplicationCaptionState::build(ev::BuildContext& context) {
  // A new language asks again (didChangeDependencies).
  (void)TavrixText::of(context, TextLanguage::en);
  const auto& p = view().params;
  // As high as the box with the text, so that nothing below moves when the answer comes.
  if (!caption_) return ev::SizedBox({.height = scaffold_look::kBarHeight});
  const std::string text = (*caption_)();
  // Without a colour of its own the caption stands in a slide-out's header:
  // a dark theme's header is a mid grey on which only its own ink reads.
  const ev::ColorRef color = p.color                          ? *p.color
                             : scaffold_look::isDark(context) ? scaffold_look::colors().onSecondary
                                                              : ev::ColorRef(scaffold_look::ink(context));
  return ev::SizedBox(
      {.height = scaffold_look::kBarHeight,
       .child = ev::Align({.x = p.centered ? 0.5 : 0.0,
                           .y = 0.5,
                           .child = ev::Text({.text = p.upperCase ? text::toUpper(text) : text,
                                              .style = {.color = color},
                                              .align = p.centered ? ev::TextAlign::Center : ev::TextAlign::Start,
                                              // Many tabs share the strip instead of widening the window.
                                              .ellipsize = true})})});
}

void ZQApplicationCaptionState::dispose() {
  // Takes back the same object and method pair that didChangeDependencies registered.
  if (bus_) bus_->unregisterHandler(this, &ZQApplicationCaptionState::EB_ApplicationCaptionResponse);
}

}  // namespace tavrix
