#include "appkit/frame/zq_application_frame.h"

#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"
#include "ui/scaffold/applications/zq_applications_store.h"

namespace tavrix {

namespace ev = engine::view;

ZQApplicationInfoPtr ZQApplicationFrame::infoOf(const ValueMapPtr& parameters) {
  return parameters ? ZQApplicationInfo::fromMap(*parameters) : ZQApplicationInfo::make({});
}

ZQApplicationFrame::ZQApplicationFrame(ev::BuildContext& context, ZQApplicationInfoPtr info,
                                       std::function<void()> rebuild)
    : info_(info ? std::move(info) : ZQApplicationInfo::make({})),
      rebuild_(std::move(rebuild)),
      bus_(ZQProvider<EventBus>::maybeOf(context)),
      applications_(ZQProvider<ZQApplicationsStore>::maybeOf(context)),
      scaffoldKey_(std::make_shared<ev::GlobalKey>()) {
  if (bus_) {
    subscriptions_.push_back(bus_->registerHandler(this, &ZQApplicationFrame::EB_ApplicationStarted));
    subscriptions_.push_back(bus_->registerHandler(this, &ZQApplicationFrame::EB_ApplicationStopped));
  }
}

ZQApplicationFrame::~ZQApplicationFrame() {
  for (auto& s : subscriptions_) s.cancel();
}

void ZQApplicationFrame::launch(ZQApplicationInfoPtr child) const {
  if (bus_) ZQApplicationLauncherService::launch(id(), std::move(child), bus_);
}

std::function<void(ZQApplicationInfoPtr)> ZQApplicationFrame::launcher() const {
  return [bus = bus_, id = id()](ZQApplicationInfoPtr child) {
    if (bus) ZQApplicationLauncherService::launch(id, std::move(child), bus);
  };
}

void ZQApplicationFrame::openDrawer() {
  if (auto* scaffold = scaffoldKey_->currentState<ZQApplicationScaffoldState>()) {
    if (!scaffold->isDrawerOpen()) scaffold->openDrawer();
  }
}

void ZQApplicationFrame::closeDrawer() {
  if (auto* scaffold = scaffoldKey_->currentState<ZQApplicationScaffoldState>()) {
    if (scaffold->isDrawerOpen()) scaffold->doCloseDrawerOrSlideout();
  }
}

ev::ViewPtr ZQApplicationFrame::slideout() {
  auto entry = applications_ ? applications_->findById(id()) : nullptr;
  if (entry && entry->info->childApp) {
    remembered_ = entry->info->childApp->componentRef ? entry->info->childApp->componentRef : ev::Empty();
  }
  return remembered_;
}

ev::ViewPtr ZQApplicationFrame::scaffold(ZQApplicationScaffoldParams params) {
  params.key = scaffoldKey_;
  params.slideout = slideout();
  params.onSlideoutChanged = guard_.bind([this, told = std::move(params.onSlideoutChanged)](bool open) {
    slideoutOpen_ = open;
    if (told) told(open);
  });
  return ZQApplicationScaffold::make(std::move(params));
}

void ZQApplicationFrame::EB_ApplicationStarted(const ZQApplicationStartedEvent& event) {
  // For a slide-out the description is its parent's.
  const bool ours = event.launchId == id() || (event.info && event.info->componentId == id());
  if (ours && rebuild_) rebuild_();
}

void ZQApplicationFrame::EB_ApplicationStopped(const ZQApplicationStoppedEvent& event) {
  if (!event.info || event.info->parentId != id()) return;
  auto* scaffold = slideoutOpen_ ? scaffoldKey_->currentState<ZQApplicationScaffoldState>() : nullptr;
  if (scaffold) {
    // The stopped child is the slide-out's: the slide-out closes, even with
    // the drawer open beside it.
    scaffold->closeSlideout();
  } else if (rebuild_) {
    rebuild_();
  }
}

}  // namespace tavrix
