/*
 * Starts a dashboard tab from its launch parameters and keeps it in step with tab activation and
 * the language. initState reads the payload, sets up the frame and the week commands, and creates
 * the components in payload order; build only lays out what was made there. The activation handler
 * and the locale listener both end in fireUpdateRequest, which reaches the components over the
 * event bus and not by direct calls. The week commands use the frame's runner and launcher, so the
 * frame has to be made first.
 */
#include "applications/dashboard/zq_dashboard_app.h"

#include "applications/dashboard/zq_dashboard_week_commands.h"
#include "core/events/app_events.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/services/file_io.h"
#include "core/mixins/root_context.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

const engine::log::Logger& dashboardLog() { return engine::log::Logger::get("ZQDashboardApp"); }

const ZQWidgetFactory::Registration kDashboardApp(tags::kDashboardApp, &ZQDashboardApp::create);

}  // namespace

std::unique_ptr<ev::StateBase> ZQDashboardApp::createState() const {
  return std::make_unique<detail::ZQDashboardAppState>();
}

ZQCaptionFunction ZQDashboardApp::caption(ev::BuildContext&) const {
  return captionOf([] {
    return rootTexts().dashboards(1);
  });
}

namespace detail {

namespace {

// What the week commands read above the dashboard.
ZQDashboardWeekCommandScope weekCommandScope(ev::BuildContext& context, const ZQApplicationFrame& frame) {
  // The lambdas hold shared copies of the user and the locale model and read them when called, so
  // a command sees the customer and language of that moment, not those at start. Without a user
  // the ids are 0; without a locale model the language is en_US. The client is passed as a bare
  // pointer, which does not keep it alive.
  auto user = frame.user();
  auto locale = ZQProvider<material::ZQLocaleModel>::maybeOf(context);
  return {.services = {.client = frame.client().get(),
                       .folders = ZQProvider<FoldersStore>::maybeOf(context),
                       .configuration = ZQProvider<ZQCustomerConfiguration>::maybeOf(context),
                       .customerId = [user] { return user ? user->customerId().value_or(0) : 0; },
                       .locale = [locale] { return locale ? locale->locale() : std::string("en_US"); }},
          .applicationId = frame.id(),
          .dnaId = [user] { return user ? user->getUserDnaLinkRecordId() : 0; },
          .writeBytes = [](std::vector<std::uint8_t> bytes, std::string name) {
            return FileIo::instance().writeBinaryToDownloadFolderWithNotification(std::move(bytes), name);
          }};
}

}  // namespace

void ZQDashboardAppState::initState() {
  ZQTracerMixin::trace(dashboardLog());
  auto& context = this->context();
  payload_.reset();
  if (const auto& parameters = view().parameters; parameters && !parameters->empty()) {
    // A payload that is not text is read as an empty object. The payload is then present but names
    // no components, whereas without parameters payload_ stays unset; either way the tab starts
    // without components.
    const Value text = parameters->get("payload");
    payload_ = ZQDashboardAppPayload::fromJsonString(text.isString() ? text.asString() : std::string("{}"));
  }

  eventbus_ = ZQProvider<EventBus>::maybeOf(context);
  if (eventbus_) {
    eventbus_->registerHandler(this, &ZQDashboardAppState::EB_ApplicationActivated);
  }

  // The active tab is the dashboard's own, just opened.
  ZQApplicationInfoPtr info;
  if (auto applications = ZQProvider<ZQApplicationsStore>::maybeOf(context)) {
    if (auto entry = applications->findById(applications->activeId().value_or(std::string()))) info = entry->info;
  }
  // info is still null here when there is no applications store or the active tab is not found in
  // it.
  frame_ = std::make_unique<ZQApplicationFrame>(context, info, guard().bind([this] { setState({}); }));
  weekCommands_ = std::make_shared<ZQDashboardWeekCommands>(frame_->runner(), guard(), weekCommandScope(context, *frame_),
                                                            frame_->launcher());

  localeModel_.listen(ZQProvider<material::ZQLocaleModel>::maybeOf(context),
                      guard().bind([this] { ON_LocaleChanged(); }));
  // Remembering the language at the start lets ON_LocaleChanged tell a real change from a
  // notification that brings nothing new.
  if (localeModel_) shownLocale_ = localeModel_->locale();

  auto registry = ZQProvider<IWidgetFactory>::maybeOf(context);
  if (payload_ && registry) {
    for (const auto& tag : payload_->widgets()) {
      // The tag doubles as the component's key. A tag for which the registry returns null is
      // skipped, so widgets_ can be shorter than the payload's list.
      if (auto widget = registry->create(tag, ev::key(tag))) widgets_.push_back(std::move(widget));
    }
  }
}

void ZQDashboardAppState::dispose() {
  ZQTracerMixin::trace(dashboardLog());
  if (eventbus_) {
    // The bus was given this state's own address, so the handler has to go before the state does.
    eventbus_->unregisterHandler(this, &ZQDashboardAppState::EB_ApplicationActivated);
  }
  localeModel_.reset();
}

void ZQDashboardAppState::fireUpdateRequest() const {
  if (eventbus_) eventbus_->fire(ZQDashboardUpdateRequestEvent());
}

void ZQDashboardAppState::EB_ApplicationActivated(const ZQApplicationActivateEvent& event) {
  ZQTracerMixin::trace(dashboardLog());
  // The test is on the component tag, not on this tab's id, so activating another dashboard tab
  // also fires the request here.
  if (event.info && event.info->componentTag == tags::kDashboardApp) fireUpdateRequest();
}

void ZQDashboardAppState::ON_LocaleChanged() {
  ZQTracerMixin::trace(dashboardLog());
  // The locale model tells of one change twice: the language changes once.
  const std::string locale = localeModel_ ? localeModel_->locale() : std::string();
  // Going from en_US to nl_NL, the first call stores nl_NL and fires; the second finds the same
  // text and ends here.
  if (locale == shownLocale_) return;
  shownLocale_ = locale;
  fireUpdateRequest();
}

bool ZQDashboardAppState::slideoutOpen() const { return frame_ && frame_->slideoutOpen(); }

ev::ViewPtr ZQDashboardAppState::build(ev::BuildContext& context) {
  auto scaffoldModel = ZQProvider<ZQScaffoldModel>::maybeOf(context);
  const auto& style = ZQMaterialTheme::of(context);
  auto body = ev::ScrollView({.child = ev::Column({.children = {ev::Wrap({.children = widgets_}),
                                                                ev::SizedBox({.height = 1,
                                                                              .child = ev::DecoratedBox(
                                                                                  {.color = style.colors.divider})})},
                                                   .crossAlign = ev::CrossAlign::Stretch})});
  // Room for the close button is kept unless a scaffold model is found and its drawer is fixed.
  auto scaffold = frame_->scaffold({
      .caption = view().caption(context),
      .body = std::move(body),
      .roomForCloseButton = !(scaffoldModel && scaffoldModel->fixedDrawer()),
      .onSlideoutChanged = [this](bool) { setState({}); },
  });
  // Placed around the scaffold so that the components in its body can look the week commands up
  // from their own context. The lambda hands out the one shared object made in initState, so
  // rebuilding does not make new commands.
  return ZQProvider<ZQDashboardWeekCommands>::make(
      {.create = [commands = weekCommands_](ev::BuildContext&) { return commands; }, .child = std::move(scaffold)});
}

}  // namespace detail

}  // namespace tavrix
