#include "ui/components/registry/zq_not_built_component.h"

#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/frame/scaffold_look.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_application_scaffold.h"
#include "ui/scaffold/frame/zq_slideout.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

bool endsWith(const std::string& text, std::string_view end) {
  // The size test must come first: the subtraction is unsigned, so a shorter text would give a
  // huge position and compare would throw. For "zq-file-system-app" and "-app" the sizes are 18
  // and 4, and comparing starts at position 14.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// No tag can have two of these endings, so the order of the tests is free. The word must stand at
// the end: "zq-default-scaffold" is a plain component.
ZQNotBuiltComponent::Kind ZQNotBuiltComponent::kindOf(const std::string& tag) {
  if (endsWith(tag, "-slideout")) return Kind::slideout;
  if (endsWith(tag, "-app")) return Kind::application;
  if (endsWith(tag, "-dialog")) return Kind::dialog;
  return Kind::component;
}

// The fields are initialised in the order the class declares them, and each needs the one before:
// kind reads this->tag because the parameter is already moved from, and info depends on kind. Null
// parameters leave info null.
ZQNotBuiltComponent::ZQNotBuiltComponent(std::string tag, ev::KeyPtr key, const ValueMapPtr& parameters)
    : StatefulView(std::move(key)),
      tag(std::move(tag)),
      kind(kindOf(this->tag)),
      info(kind != Kind::component && parameters ? ZQApplicationInfo::fromMap(*parameters) : nullptr) {}

ZQCaptionFunction ZQNotBuiltComponent::caption(ev::BuildContext&) const {
  return captionOf([tag = tag] { return tag; });
}

namespace {

class NotBuiltState final : public ev::State<ZQNotBuiltComponent> {
 public:
  void initState() override {
    const auto& v = view();
    bus_ = ZQProvider<EventBus>::maybeOf(context());
    store_ = ZQProvider<ZQApplicationsStore>::maybeOf(context());
    if (v.kind != ZQNotBuiltComponent::Kind::application || !v.info || !bus_) return;
    bus_->registerHandler(this, &NotBuiltState::EB_ApplicationStarted);
    bus_->registerHandler(this, &NotBuiltState::EB_ApplicationStopped);
  }
  void dispose() override {
    // Repeats the condition of initState, so exactly the handlers registered there are taken off
    // the bus before this state goes.
    if (bus_ && view().kind == ZQNotBuiltComponent::Kind::application && view().info) {
      bus_->unregisterHandler(this, &NotBuiltState::EB_ApplicationStarted);
      bus_->unregisterHandler(this, &NotBuiltState::EB_ApplicationStopped);
    }
  }

  ViewPtr build(ev::BuildContext& context) override {
    const auto& v = view();
    const std::string message = TavrixText::of(context, TextLanguage::en).notBuiltYet(v.tag);
    const std::string close(TavrixText::of(context, TextLanguage::en).close());
    switch (v.kind) {
      case ZQNotBuiltComponent::Kind::application:
        return ZQApplicationScaffold::make(
            {.caption = v.caption(context), .body = ev::Center(ev::Text(message)), .slideout = slideout()});
      case ZQNotBuiltComponent::Kind::slideout: {
        // Without info the id is empty, and the caption and the stop event carry that empty id.
        // The button copies the bus and the id, so a press does not touch this state.
        const std::string id = v.info ? v.info->componentId : std::string();
        return ZQSlideout::make(
            {.caption = ZQApplicationCaption::make({.applicationId = id, .color = scaffold_look::colors().onSecondary}),
             .content = ev::Center(ev::Text(message)),
             .actions = {ev::Button({.label = close, .onPressed = [bus = bus_, id] {
                                       if (bus) bus->fire(ZQApplicationStopEvent(id));
                                     }})}});
      }
      case ZQNotBuiltComponent::Kind::dialog:
        return ev::Padding({.padding = ev::EdgeInsets::all(24),
                            .child = ev::Column({.children = {ev::Text(message),
                                                              ev::Button({.label = close, .onPressed = [&context] {
                                                                            ev::closeDialog<std::string>(context, "close");
                                                                          }})},
                                                 .spacing = 16,
                                                 .crossAlign = ev::CrossAlign::End})});
      case ZQNotBuiltComponent::Kind::component:
        break;
    }
    return ev::DecoratedBox({.borderColor = scaffold_look::kLine,
                             .borderWidth = 1,
                             .padding = ev::EdgeInsets::symmetric(8, 4),
                             .child = ev::Text(message, {.size = 12})});
  }

 private:
  // The component of this application's open slide-out.
  ViewPtr slideout() const {
    // Null when the store, the info, the entry or its child is absent; the scaffold then gets no
    // slide-out.
    auto entry = store_ && view().info ? store_->fetch(view().info->componentId) : nullptr;
    return entry && entry->info->childApp ? entry->info->childApp->componentRef : nullptr;
  }
  void EB_ApplicationStarted(const ZQApplicationStartedEvent& event) {
    if (event.info && event.info->componentId == view().info->componentId) setState({});
  }
  void EB_ApplicationStopped(const ZQApplicationStoppedEvent& event) {
    // Compares the parent, not the component itself: the event is about a child of this
    // application.
    if (event.info && event.info->parentId == view().info->componentId) setState({});
  }

  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQApplicationsStore> store_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQNotBuiltComponent::createState() const { return std::make_unique<NotBuiltState>(); }

}  // namespace tavrix
