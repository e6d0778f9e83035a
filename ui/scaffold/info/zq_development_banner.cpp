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

// The corner banner: the message in white on a red band in the top end
// corner, over whatever lies below.
ev::ViewPtr cornerBanner(const std::string& message) {
  ev::TextStyle style{.color = ev::Color::rgb(0xFFFFFF), .size = 10.2, .weight = 900, .lineHeight = 1.0};
  auto band = ev::DecoratedBox({.color = ev::Color::rgb(0xB71C1C, 0.8),
                                .child = ev::Padding({.padding = ev::EdgeInsets::symmetric(14, 3),
                                                      .child = ev::Text(message, style)})});
  return ev::Align({.x = 1, .y = 0, .child = band});
}

}  // namespace

engine::view::ViewPtr ZQDevelopmentBanner::make(engine::view::ViewPtr child) {
  return std::make_shared<const ZQDevelopmentBanner>(std::move(child));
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
  auto answer = client_->tavrixApplication.runMode();
  auto shown = answer.then(guard_.bind([this](const std::string& mode) { setState([this, mode] { runMode_ = mode; }); }));
  shown.catchError([](std::exception_ptr) {
    engine::log::Logger::get("ZQDevelopmentBanner").finest("run mode not known");
  });
}

engine::view::ViewPtr ZQDevelopmentBannerState::build(engine::view::BuildContext&) {
  auto child = view().child ? view().child : ev::Empty();
  if (!runMode_ || !ZQDevelopmentBanner::showsBanner(*runMode_)) return child;
  return ev::Stack({.children = {child, cornerBanner(*runMode_)}});
}

}  // namespace detail

}  // namespace tavrix
