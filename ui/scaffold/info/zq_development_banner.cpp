#include "ui/scaffold/info/zq_development_banner.h"

#include <exception>

#include "core/reactive/zq_provider.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"

namespace tavrix {

namespace {

namespace ev = engine::view;

// The banner: the message in white at the end of a red band across the
// top of the window. The band takes a room of its own above the child, so
// that it covers none of the child's controls (the bar's locale picker and
// dark-mode toggle stand in the top end corner).
ev::ViewPtr banner(const std::string& message) {
  ev::TextStyle style{.color = ev::Color::rgb(0xFFFFFF), .size = 10.2, .weight = 900, .lineHeight = 1.0};
  return ev::DecoratedBox({.color = ev::Color::rgb(0xB71C1C),
                           .child = ev::Row({.children = {ev::Padding({.padding = ev::EdgeInsets::symmetric(14, 2),
                                                                       .child = ev::Text(message, style)})},
                                             .mainAlign = ev::MainAlign::End})});
}

}  // namespace

engine::view::ViewPtr ZQDevelopmentBanner::make(engine::view::ViewPtr child, bool active) {
  return std::make_shared<const ZQDevelopmentBanner>(std::move(child), active);
}

bool ZQDevelopmentBanner::showsBanner(const std::string& runMode) {
  return runMode.find("development") != std::string::npos || runMode.find("staging") != std::string::npos;
}

std::unique_ptr<engine::view::StateBase> ZQDevelopmentBanner::createState() const {
  return std::make_unique<detail::ZQDevelopmentBannerState>();
}

namespace detail {

void ZQDevelopmentBannerState::initState() {
  client_ = &context().read<Client>();
  if (view().active) askRunMode();
}

void ZQDevelopmentBannerState::didUpdateView(const ZQDevelopmentBanner& oldView) {
  // Each sign-in asks anew.
  if (oldView.active && !view().active) {
    asked_ = false;
    runMode_.reset();
  }
  if (view().active && !asked_) askRunMode();
}

void ZQDevelopmentBannerState::askRunMode() {
  asked_ = true;
  auto answer = client_->tavrixApplication.runMode();
  auto shown = answer.then(guard_.bind([this](const std::string& mode) { setState([this, mode] { runMode_ = mode; }); }));
  shown.catchError([](std::exception_ptr) {
    engine::log::Logger::get("ZQDevelopmentBanner").finest("run mode not known");
  });
}

// Always a column with the band's room first and the child second: wrapping
// the child only while the banner shows would give it another place, and so
// a new state, each time.
engine::view::ViewPtr ZQDevelopmentBannerState::build(engine::view::BuildContext&) {
  auto child = view().child ? view().child : ev::Empty();
  const bool shown = view().active && runMode_ && ZQDevelopmentBanner::showsBanner(*runMode_);
  return ev::Column({.children = {shown ? banner(*runMode_) : ev::Empty(), ev::Expanded({.child = child})},
                     .crossAlign = ev::CrossAlign::Stretch});
}

}  // namespace detail

}  // namespace tavrix
