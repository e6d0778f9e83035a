#include "ui/scaffold/desktop/zq_status_panel.h"

#include <algorithm>
#include <cmath>

#include "core/events/app_events.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/text_metrics.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_text.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

const engine::log::Logger& statusPanelLogger() { return engine::log::Logger::get("ZQStatusPanel"); }

const ZQWidgetFactory::Registration kStatusPanelRegistration("zq-status-panel", [](const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQStatusPanel>(key);
});

// How far above the window's bottom the progress pop-ups stand.
constexpr double kPopupBottom = 250;

// The progress pop-up: the report's text and a green bar that follows the
// percentage.
ev::ViewPtr progressBox(const ZQMaterialStyle& style, const std::string& text,
                        const std::shared_ptr<ev::ValueNotifier<int>>& percent) {
  auto bar = ev::ValueListenableBuilder<int>({.valueListenable = percent, .builder = [](ev::BuildContext&, const int& value, const ev::ViewPtr&) {
                                                return ZQLinearProgressIndicator::make(
                                                    {.valueColor = colorFromArgb32(0xFF4CAF50), .value = static_cast<double>(value), .maximum = 100, .width = 100});
                                              }});
  return ev::DecoratedBox({.color = style.colors.surface,
                           .borderColor = style.colors.primary,
                           .borderWidth = 1,
                           .radius = 5,
                           .padding = ev::EdgeInsets::all(20),
                           .child = ev::Row({.children = {ev::Text(text, {.color = style.colors.onSurface}), bar},
                                             .spacing = 20,
                                             .crossAlign = ev::CrossAlign::Center})});
}

}  // namespace

std::unique_ptr<ev::StateBase> ZQStatusPanel::createState() const { return std::make_unique<detail::ZQStatusPanelState>(); }

namespace detail {

ev::ToastPlace ZQStatusPanelState::popupPlace() const {
  const double left = scaffold_ && scaffold_->fixedDrawer() ? scaffold_->drawerWidth() : 0;
  return {.position = ev::ToastPosition::center, .margin = {left, 0, 0, kPopupBottom}};
}

void ZQStatusPanelState::initState() {
  scaffold_ = context().maybeRead<ZQScaffoldModel>();
  // The pop-ups on screen follow the drawer.
  if (scaffold_) {
    scaffoldListening_.listen(scaffold_, guard_.bind([this] {
      for (const auto& [address, popup] : popups_) popup.toast.setPlace(popupPlace());
    }));
  }
  bus_ = context().maybeRead<EventBus>();
  if (!bus_) return;
  bus_->registerHandler(this, &ZQStatusPanelState::EB_UserIsImpersonating);
  bus_->registerHandler(this, &ZQStatusPanelState::EB_StatusMessage);
  bus_->registerHandler(this, &ZQStatusPanelState::EB_ApplicationActivate);
  bus_->registerHandler(this, &ZQStatusPanelState::EB_ApplicationStopped);
  bus_->registerHandler(this, &ZQStatusPanelState::EB_PopupProgressEvent);
}

void ZQStatusPanelState::dispose() {
  closePopups();
  scaffoldListening_.reset();
  if (bus_) {
    bus_->unregisterHandler(this, &ZQStatusPanelState::EB_UserIsImpersonating);
    bus_->unregisterHandler(this, &ZQStatusPanelState::EB_StatusMessage);
    bus_->unregisterHandler(this, &ZQStatusPanelState::EB_ApplicationActivate);
    bus_->unregisterHandler(this, &ZQStatusPanelState::EB_ApplicationStopped);
    bus_->unregisterHandler(this, &ZQStatusPanelState::EB_PopupProgressEvent);
  }
  guard_.dispose();
}

// The panel keeps no handle of a forgotten pop-up, so it closes it first.
void ZQStatusPanelState::closePopups() {
  for (auto& [address, popup] : popups_) popup.toast.close();
  popups_.clear();
}

void ZQStatusPanelState::EB_UserIsImpersonating(const UserIsImpersonatingEvent&) {
  closePopups();
  setState([this] { lines_.clear(); });
}

void ZQStatusPanelState::EB_StatusMessage(const StatusMessageEvent& event) {
  if (event.applicationId.empty()) {
    statusPanelLogger().severe("application id is empty");
    return;
  }
  setState([this, &event] { lines_.post(event.applicationId, event.name, event.message); });
}

void ZQStatusPanelState::EB_ApplicationActivate(const ZQApplicationActivateEvent& event) {
  if (!event.info) return;
  setState([this, &event] { lines_.activate(event.info->componentId); });
}

void ZQStatusPanelState::EB_ApplicationStopped(const ZQApplicationStoppedEvent& event) {
  if (!event.info) return;
  setState([this, &event] { lines_.stopped(event.info->componentId); });
}

void ZQStatusPanelState::EB_PopupProgressEvent(const PopupProgressEvent& event) {
  const auto step = lines_.progress(event.address, event.message, event.percent);
  switch (step.action) {
    case ZQStatusLines::Progress::ignore:
      return;
    case ZQStatusLines::Progress::open: {
      auto percent = std::make_shared<ev::ValueNotifier<int>>(step.percent);
      // In the middle of the window, 250 above its bottom and clear of a
      // fixed drawer; shown at once, until the last report (a notification
      // does not take it away), over the other toasts, and letting the
      // pointer through.
      auto toast = ev::showToast(context(), {.content = progressBox(ZQMaterialTheme::of(context()), step.text, percent),
                                             .duration = std::chrono::milliseconds(0),
                                             .place = popupPlace(),
                                             .entrance = ev::ToastEntrance::none,
                                             .plain = true,
                                             .lasting = true,
                                             .passPointer = true});
      popups_[event.address] = Popup{toast, percent};
      return;
    }
    case ZQStatusLines::Progress::update:
      if (auto open = popups_.find(event.address); open != popups_.end()) open->second.percent->setValue(step.percent);
      return;
    case ZQStatusLines::Progress::close:
      if (auto open = popups_.find(event.address); open != popups_.end()) {
        open->second.toast.close();
        popups_.erase(open);
      }
      return;
  }
}

ev::ViewPtr ZQStatusPanelState::build(ev::BuildContext& context) {
  // All the width the footer's other components leave, and never less than
  // the line needs (up to kLineRoom): a neighbour that fades where it is too
  // long (the build version) gives way to it.
  const std::string& text = lines_.text();
  // (In the theme's text size, which the text takes from around it.)
  const ev::TextStyle shown{.size = ZQMaterialTheme::of(context).textTheme.bodyMedium.size};
  const double needs = text.empty() ? 0 : std::min(std::ceil(ev::measureText(text, shown).width), ZQStatusPanel::kLineRoom);
  return ev::Expanded({.child = ev::SizedBox({.child = material::ZQText::make({.key = ev::key(text), .text = text, .fade = true, .softWrap = false}),
                                              .minWidth = needs})});
}

}  // namespace detail

}  // namespace tavrix
