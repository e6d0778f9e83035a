/*
 * Connects one application's view to the event bus, the applications store and its scaffold. The
 * constructor looks up the providers once and subscribes to start and stop events, and the
 * destructor ends those subscriptions. A start event asks the view to rebuild; the rebuild goes
 * through scaffold(), which reads the current child from the store. The scaffold's callback
 * records in slideoutOpen_ whether the area is open, and the stop handler uses that flag to choose
 * between closing the area and rebuilding.
 */
#include "appkit/frame/zq_application_frame.h"

#include "core/formatters/date_time_extension.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_provider.h"
#include "core/services/file_io.h"
#include "core/values/date_time.h"
#include "engine/view/basic_views.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "metadata/input_types/i_metadata_components.h"
#include "protocol/client/client.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"
#include "ui/scaffold/applications/zq_applications_store.h"

namespace tavrix {

namespace ev = engine::view;

ZQApplicationInfoPtr ZQApplicationFrame::infoOf(const ValueMapPtr& parameters) {
  return parameters ? ZQApplicationInfo::fromMap(*parameters) : ZQApplicationInfo::make({});
}

// A null description is replaced by an empty one, so id() can dereference info_ without a check.
// The runner gets a raw client pointer, which the client_ member keeps alive.
ZQApplicationFrame::ZQApplicationFrame(ev::BuildContext& context, ZQApplicationInfoPtr info,
                                       std::function<void()> rebuild)
    : info_(info ? std::move(info) : ZQApplicationInfo::make({})),
      rebuild_(std::move(rebuild)),
      bus_(ZQProvider<EventBus>::maybeOf(context)),
      applications_(ZQProvider<ZQApplicationsStore>::maybeOf(context)),
      definitions_(ZQProvider<MetadataDefinitionsStore>::maybeOf(context)),
      registry_(ZQProvider<IWidgetFactory>::maybeOf(context)),
      scaffoldKey_(std::make_shared<ev::GlobalKey>()),
      client_(ZQProvider<Client>::maybeOf(context)),
      user_(ZQProvider<ZQUserInfoModel>::maybeOf(context)),
      runner_({.client = client_.get(),
               .bus = bus_,
               .user = user_,
               .reportError = &ZQApplicationFrame::reportError,
               .ask = [this](const ZQCommandQuestion& question) {
                 // hooks_ is read when a question is asked, not here, so hooks set later through
                 // commandHooks() still take effect.
                 return hooks_.ask ? hooks_.ask(question) : engine::async::Future<std::string>::value("no");
               },
               .busy = [this](bool on) {
                 if (hooks_.busy) hooks_.busy(on);
               }},
              guard_) {
  if (bus_) {
    subscriptions_.push_back(bus_->registerHandler(this, &ZQApplicationFrame::EB_ApplicationStarted));
    subscriptions_.push_back(bus_->registerHandler(this, &ZQApplicationFrame::EB_ApplicationStopped));
  }
}

ZQApplicationFrame::~ZQApplicationFrame() {
  // The handlers were registered with this frame's address, so they must not be called once it is
  // gone.
  for (auto& s : subscriptions_) s.cancel();
}

void ZQApplicationFrame::launch(ZQApplicationInfoPtr child) const {
  if (bus_) ZQApplicationLauncherService::launch(id(), std::move(child), bus_);
}

std::function<void(ZQApplicationInfoPtr)> ZQApplicationFrame::launcher() const {
  // Captures copies of the bus and the id instead of the frame, so the returned function stays
  // usable after the frame is destroyed.
  return [bus = bus_, id = id()](ZQApplicationInfoPtr child) {
    if (bus) ZQApplicationLauncherService::launch(id, std::move(child), bus);
  };
}

void ZQApplicationFrame::reportError(std::exception_ptr failure) { ZQErrorHandlingMixin::doReportErrorResult(failure); }

engine::async::Future<void> ZQApplicationFrame::saveText(const std::string& content, const std::string& fileName) {
  return FileIo::instance().writeStringToDownloadFolderWithNotification(content, fileName);
}

std::string ZQApplicationFrame::timestamp() { return DateTimeExtension::toPathSuitableString(DateTime::now()); }

std::function<std::vector<std::string>(ViewType)> ZQApplicationFrame::hiddenFields() const {
  return [definitions = definitions_, registry = registry_](ViewType type) -> std::vector<std::string> {
    if (!definitions || !registry) return {};
    return definitions->findExcludedViewerFieldsForViewType(
        *registry,
        [](const std::shared_ptr<const ev::View>& component, ViewType viewType) {
          // The cast gives null for a null component or one that is no metadata viewer; both count
          // as having no component for the view type.
          auto* viewer = dynamic_cast<const IMetadataViewerComponent*>(component.get());
          return viewer && viewer->hasComponentForViewType(viewType);
        },
        type);
  };
}

void ZQApplicationFrame::openDrawer() {
  if (auto* scaffold = scaffoldKey_->currentState<ZQApplicationScaffoldState>()) {
    if (!scaffold->isDrawerOpen()) scaffold->openDrawer();
  }
}

void ZQApplicationFrame::closeDrawer() {
  if (auto* scaffold = scaffoldKey_->currentState<ZQApplicationScaffoldState>()) {
    // This call can also close the slide-out, so the check for an open drawer keeps a call with
    // the drawer shut from closing the slide-out instead.
    if (scaffold->isDrawerOpen()) scaffold->doCloseDrawerOrSlideout();
  }
}

ev::ViewPtr ZQApplicationFrame::slideout() {
  auto entry = applications_ ? applications_->findById(id()) : nullptr;
  if (entry && entry->info->childApp) {
    // Replaced only while the store records a child. Once the record is gone the last view stays,
    // so the area still has content while it closes.
    remembered_ = entry->info->childApp->componentRef ? entry->info->childApp->componentRef : ev::Empty();
  }
  return remembered_;
}

ev::ViewPtr ZQApplicationFrame::scaffold(ZQApplicationScaffoldParams params) {
  params.key = scaffoldKey_;
  params.slideout = slideout();
  // The capture takes the caller's callback out before the same field is overwritten. The flag is
  // set first, so a callback that reads slideoutOpen() sees the new state.
  params.onSlideoutChanged = guard_.bind([this, told = std::move(params.onSlideoutChanged)](bool open) {
    slideoutOpen_ = open;
    if (told) told(open);
  });
  return ZQApplicationScaffold::make(std::move(params));
}

ev::ViewPtr ZQApplicationFrame::drawer(ev::BuildContext& context, const ZQDrawerTable& table) const {
  return zqDrawerMenu(context, table);
}

void ZQApplicationFrame::EB_ApplicationStarted(const ZQApplicationStartedEvent& event) {
  // For a slide-out the description is its parent's.
  const bool ours = event.launchId == id() || (event.info && event.info->componentId == id());
  if (ours && rebuild_) rebuild_();
}

void ZQApplicationFrame::EB_ApplicationStopped(const ZQApplicationStoppedEvent& event) {
  // Only direct children count: for a frame with id "a", a stopped application with parentId "a"
  // is handled, one with parentId "b" is ignored.
  if (!event.info || event.info->parentId != id()) return;
  // With the area closed, or no scaffold state to reach, this is null and the view is rebuilt
  // instead.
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
