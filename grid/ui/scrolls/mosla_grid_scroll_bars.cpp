/*
 * Builds both bars with one recipe and ties each to its scroll axis, so that a bar's request first
 * ends a running wheel glide on that axis and then moves it. A subscription to the grid's events
 * refreshes the horizontal bar's direction and sends both bars to rest. The bars are shared and
 * may outlive this object, so the destructor cuts the subscription and the callbacks.
 */
#include "grid/ui/scrolls/mosla_grid_scroll_bars.h"

#include "grid/manager/mosla_grid_state_manager.h"
#include "grid/ui/mosla_grid_table_model.h"
#include "grid/ui/scrolls/mosla_smooth_scrollable.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

std::shared_ptr<ev::ThinScrollBar> makeBar(ev::ScrollBarAxis axis, MoslaGridScrollAxis& scroll,
                                           MoslaSmoothScrollable* glide) {
  using Config = MoslaGridScrollbarConfig;
  auto bar = std::make_shared<ev::ThinScrollBar>(
      axis, ev::ThinScrollBarStyle{.thickness = 12,
                                   .emptyThickness = 8,
                                   .trackThickness = Config::thickness,
                                   .radius = 4,
                                   .minThumbExtent = Config::minThumbLength,
                                   .track = moslaColor(Config::effectiveTrackColor),
                                   .trackHover = moslaColor(Config::effectiveTrackHoverColor),
                                   .thumb = moslaColor(Config::effectiveThumbColor),
                                   .thumbHover = moslaColor(Config::effectiveThumbHoverColor),
                                   .pointerWhileHidden = axis == ev::ScrollBarAxis::horizontal});
  // Risk: the callbacks capture the axis, which the grid's scroll state
  // owns, and the glide, which the body owns with these bars.
  bar->jumpTo = [&scroll, glide](double offset) {
    // Left running, the glide would pull the content back towards its own target on its next tick,
    // so it ends before the jump.
    if (glide) glide->dragStarted();
    scroll.jumpTo(offset);
  };
  bar->glideTo = [&scroll, glide](double offset, std::chrono::milliseconds duration) {
    if (glide) glide->dragStarted();
    scroll.animateTo(offset, duration, MoslaGridScrollAxis::Curve::ease);
  };
  return bar;
}

}  // namespace

MoslaGridScrollBars::MoslaGridScrollBars(MoslaGridStateManager& state, MoslaSmoothScrollable* horizontalGlide,
                                         MoslaSmoothScrollable* verticalGlide)
    : horizontal(makeBar(ev::ScrollBarAxis::horizontal, state.scroll().horizontal, horizontalGlide)),
      vertical(makeBar(ev::ScrollBarAxis::vertical, state.scroll().vertical, verticalGlide)) {
  // The listener below runs on events, so the starting direction is set here.
  horizontal->setRightToLeft(state.isRTL());
  // Any other change of the grid hides them, unless the pointer holds them.
  subscription_ = state.events().listen([this, &state](const MoslaNotifierEvent&) {
    horizontal->setRightToLeft(state.isRTL());
    horizontal->rest();
    vertical->rest();
  });
}

MoslaGridScrollBars::~MoslaGridScrollBars() {
  subscription_.cancel();
  for (const auto& bar : {horizontal, vertical}) {
    // The callbacks refer to the axis and the glide; a bar still held elsewhere must not reach
    // them after this point.
    bar->jumpTo = nullptr;
    bar->glideTo = nullptr;
  }
}

}  // namespace tavrix
