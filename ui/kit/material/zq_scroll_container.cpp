/*
 * Lays a scrolling area under a corner button that leads back to the top. Offsets go from
 * verticalController_ through onScrolled to prompt_, which decides whether the button shows, and
 * promptAnimation_ plays that decision. A click runs toTop_, whose listener writes offsets back to
 * the same controller while onScrolled stands aside.
 */
#include "ui/kit/material/zq_scroll_container.h"

#include "engine/view/animation.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "ui/kit/icons/icon_glyph.h"
#include "ui/kit/material/zq_ink_response.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_scrollbar.h"

namespace tavrix::material {

namespace ev = engine::view;

namespace {

// The rounded upward arrow of the button.
const IconGlyph kArrowUpward{IconFont::materialIcons, 0xE5D8, "arrow_upward"};

// How far the button slides while it comes and goes.
constexpr double kSlide = 16;

}  // namespace

std::unique_ptr<ev::StateBase> ZQScrollContainer::createState() const {
  return std::make_unique<ZQScrollContainerState>();
}

void ZQScrollContainerState::initState() {
  scrolled_.listen(verticalController_, [this] { onScrolled(); });
  toTop_.addListener([this] {
    // The starting offset shrinks as the value grows: from 800, a value of 0.25 gives 600 and 1
    // gives 0.
    verticalController_->jumpTo(toTopFrom_ * (1 - toTop_.value()));
    // onScrolled leaves the prompt alone during the run, so the button is hidden here. The check
    // on visible() spares a second reverse when the owner called scrollToTop with no button
    // showing.
    if (toTop_.status() == ev::AnimationStatus::completed && prompt_.visible()) {
      prompt_.hide();
      promptAnimation_.reverse();
    }
  });
}

void ZQScrollContainerState::dispose() {
  // verticalController() hands the controller out, so it can outlive this state; the listener
  // captures this and must go first.
  scrolled_.reset();
  toBottom_.cancel();
}

void ZQScrollContainerState::onScrolled() {
  // Passed on to the prompt, the run's own offsets would count as the user's movement and hide the
  // button before the top is reached.
  if (toTop_.isAnimating()) return;
  if (!prompt_.onScroll(verticalController_->offset())) return;
  if (prompt_.visible()) {
    promptAnimation_.forward();
  } else {
    promptAnimation_.reverse();
  }
}

void ZQScrollContainerState::doScrollToBottom() {
  // maxOffset is read when the timer fires, so it takes in content laid out during the wait.
  toBottom_ = engine::async::Timer::run(ZQScrollContainer::kScrollToBottomDelay, guard().bind([this] {
    verticalController_->jumpTo(verticalController_->maxOffset());
  }));
}

void ZQScrollContainerState::scrollToTop() {
  // Set before toTop_ moves, because the listener multiplies this offset by each new value. A
  // click during a run starts over from the current position.
  toTopFrom_ = verticalController_->offset();
  toTop_.setProgress(0);
  toTop_.forward();
}

ev::ViewPtr ZQScrollContainerState::promptButton() {
  const ZQMaterialStyle& style = ZQMaterialTheme::of(context());
  auto button = ev::DecoratedBox({
      .color = style.colors.primary,
      .radius = 9999,
      .shadow = ev::BoxShadow{.color = ev::Color{0, 0, 0, 0.3}, .blur = 4, .dy = 2},
      .child = ZQInkResponse::make({.onPressed = [this] { scrollToTop(); },
                                    .child = ev::Padding({.padding = ev::EdgeInsets::all(8),
                                                          .child = glyphIcon(kArrowUpward, 24, ev::Color{1, 1, 1, 1})}),
                                    .hoverColor = ev::Color{1, 1, 1, 0.12},
                                    .circular = true}),
  });
  // The button is passed as the child, so a new value only wraps it again and does not rebuild it.
  return ev::AnimatedBuilder({.controller = &promptAnimation_,
                              .builder = [](ev::BuildContext&, double v, const ev::ViewPtr& child) {
                                // Hidden, the button is not there at all: an
                                // insensitive widget still takes the clicks
                                // over it, and the content under the corner
                                // would get none.
                                if (v <= 0) return ev::Empty();
                                // At 0.25 the button stands 12 below its place at a quarter of its
                                // opacity; it takes clicks only once fully shown.
                                return ev::Padding({.padding = {.top = (1 - v) * kSlide},
                                                    .child = ev::Opacity({.opacity = v, .ignoreInput = v < 1, .child = child})});
                              },
                              .child = std::move(button)});
}

ev::ViewPtr ZQScrollContainerState::build(ev::BuildContext&) {
  const auto& p = view().params;
  // Padding given by the caller, even zero, replaces the 20 at the bottom.
  const ev::EdgeInsets padding = p.padding.value_or(p.horizontal ? ev::EdgeInsets{.bottom = 20} : ev::EdgeInsets{});
  // Sideways as well: one view scrolling both ways, its position followed
  // downwards (the controller of a view that scrolls both ways follows its
  // vertical position).
  auto scroll = ZQScrollbar::make({.child = ev::Padding({.padding = padding, .child = p.child}),
                                   .controller = verticalController_,
                                   .horizontal = p.horizontal});
  return ev::Stack({.children = {std::move(scroll), ev::Positioned({.top = 16, .right = 16, .child = promptButton()})}});
}

}  // namespace tavrix::material
