#pragma once

// The entrance of the kit's dialogs, cards and empty-list pictures: once,
// when first shown, the child comes in over 500 ms with an ease curve, from
// a start that depends on what it is. GTK 3 cannot scale a subtree, so a
// child that would grow from nothing fades in and slides up instead:
//
//   ring animator (the empty-list pictures)  fades in, slides up 16 pixels
//   dialog                                    fades in, slides up 150 pixels
//   card                                      fades in
//   anything else                             shown as it is
//
// A wrapper that is not enabled shows its child as it is.

#include <chrono>
#include <memory>
#include <optional>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix::material {

enum class ZQAnimatedKind { other, ringAnimator, dialog, card };

struct ZQAnimationWrapperParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
  bool enabled = true;
  ZQAnimatedKind kind = ZQAnimatedKind::other;
};

class ZQAnimationWrapper final
    : public engine::view::ParamsView<ZQAnimationWrapper, ZQAnimationWrapperParams, engine::view::StatefulView> {
 public:
  static constexpr std::chrono::milliseconds kDuration{500};

  // Where the child starts: its opacity and how far below its place.
  struct Start {
    double opacity = 1;
    double offset = 0;
    bool operator==(const Start&) const = default;
  };
  // Nothing: not animated.
  static std::optional<Start> startOf(ZQAnimatedKind kind);

  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix::material
