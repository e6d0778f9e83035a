#include "applications/dashboard/zq_dashboard_app.h"

#include "core/events/app_events.h"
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

ev::ViewPtr ZQDashboardApp::create(const ev::KeyPtr& key, const ValueMapPtr& parameters) {
  return std::make_shared<const ZQDashboardApp>(key, parameters);
}

std::unique_ptr<ev::StateBase> ZQDashboardApp::createState() const {
  return std::make_unique<detail::ZQDashboardAppState>();
}

ZQCaptionFunction ZQDashboardApp::caption(ev::BuildContext&) const {
  return captionOf([] {
    return rootTexts().dashboards(1);
  });
}

namespace detail {

void ZQDashboardAppState::initState() {
  ZQTracerMixin::trace(dashboardLog());
  auto& context = this->context();
  payload_.reset();
  if (const auto& parameters = view().parameters; parameters && !parameters->empty()) {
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
  frame_ = std::make_unique<ZQApplicationFrame>(context, info, guard().bind([this] { setState({}); }));

  localeModel_.listen(ZQProvider<material::ZQLocaleModel>::maybeOf(context),
                      guard().bind([this] { ON_LocaleChanged(); }));
  if (localeModel_) shownLocale_ = localeModel_->locale();

  auto registry = ZQProvider<IWidgetFactory>::maybeOf(context);
  if (payload_ && registry) {
    for (const auto& tag : payload_->widgets()) {
      if (auto widget = registry->create(tag, ev::key(tag))) widgets_.push_back(std::move(widget));
    }
  }
}

void ZQDashboardAppState::dispose() {
  ZQTracerMixin::trace(dashboardLog());
  if (eventbus_) {
    eventbus_->unregisterHandler(this, &ZQDashboardAppState::EB_ApplicationActivated);
  }
  localeModel_.reset();
}

void ZQDashboardAppState::fireUpdateRequest() const {
  if (eventbus_) eventbus_->fire(ZQDashboardUpdateRequestEvent());
}

void ZQDashboardAppState::EB_ApplicationActivated(const ZQApplicationActivateEvent& event) {
  ZQTracerMixin::trace(dashboardLog());
  if (event.info && event.info->componentTag == tags::kDashboardApp) fireUpdateRequest();
}

void ZQDashboardAppState::ON_LocaleChanged() {
  ZQTracerMixin::trace(dashboardLog());
  // The locale model tells of one change twice: the language changes once.
  const std::string locale = localeModel_ ? localeModel_->locale() : std::string();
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
  return frame_->scaffold({
      .caption = view().caption(context),
      .body = std::move(body),
      .roomForCloseButton = !(scaffoldModel && scaffoldModel->fixedDrawer()),
      .onSlideoutChanged = [this](bool) { setState({}); },
  });
}

}  // namespace detail

}  // namespace tavrix
