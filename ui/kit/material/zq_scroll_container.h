#pragma once

// The desktop kit's scrolling area (dialogs, slide-outs, viewers): the child
// scrolls downwards (and with horizontal, sideways as well) with scroll bars
// that always show, and a round button in the top right corner takes the
// user back to the top after scrolling back up a long way
// (zq_scroll_to_top_prompt.h). The button fades and slides in and out (GTK 3
// cannot grow a subtree from nothing).
//
// Its owner reaches the state through a global key, to jump to the end:
//
//   std::shared_ptr<GlobalKey> scroll_ = std::make_shared<GlobalKey>();  // in the owner's state
//   ZQScrollContainer::make({.key = scroll_, .child = records});
//   scroll_->currentState<ZQScrollContainerState>()->doScrollToBottom();

#include <memory>
#include <optional>

#include "engine/async/timer.h"
#include "engine/view/animation.h"
#include "engine/view/listenable.h"
#include "engine/view/params_view.h"
#include "engine/view/scroll_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_scroll_to_top_prompt.h"

namespace tavrix::material {

struct ZQScrollContainerParams {
  engine::view::KeyPtr key{};
  bool horizontal = false;
  engine::view::ViewPtr child{};
  // Around the content; with horizontal and none, 20 pixels at the bottom.
  std::optional<engine::view::EdgeInsets> padding{};
};

class ZQScrollContainer final
    : public engine::view::ParamsView<ZQScrollContainer, ZQScrollContainerParams, engine::view::StatefulView> {
 public:
  // The time the button takes to come and go, and the way to the top.
  static constexpr std::chrono::milliseconds kAnimation{500};
  // The wait before doScrollToBottom jumps.
  static constexpr std::chrono::milliseconds kScrollToBottomDelay{50};

  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQScrollContainerState final : public engine::view::State<ZQScrollContainer> {
 public:
  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  // 50 ms later, jumps to the end of the content (so content added in the
  // same frame is laid out by then).
  void doScrollToBottom();

  // The position of the content, for the owner and for tests.
  const std::shared_ptr<engine::view::ScrollController>& verticalController() const { return verticalController_; }
  bool promptVisible() const { return prompt_.visible(); }
  // What a click on the scroll-to-top button does.
  void scrollToTop();

 private:
  void onScrolled();
  engine::view::ViewPtr promptButton();

  std::shared_ptr<engine::view::ScrollController> verticalController_ =
      std::make_shared<engine::view::ScrollController>();
  ZQScrollToTopPrompt prompt_;
  engine::view::AnimationController promptAnimation_{
      *this, {.duration = ZQScrollContainer::kAnimation, .curve = engine::view::Curve::easeInOut}};
  engine::view::AnimationController toTop_{
      *this, {.duration = ZQScrollContainer::kAnimation, .curve = engine::view::Curve::easeInOut}};
  double toTopFrom_ = 0;
  engine::view::ListenerBinding<engine::view::ScrollController> scrolled_;
  engine::async::ScopedTimer toBottom_;
};

}  // namespace tavrix::material
