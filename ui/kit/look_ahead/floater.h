#pragma once

// Content floating beside a target view, on one side of it, in the window's
// overlay: the box of a look-ahead field under its text field.
//
// - FloaterLink joins the target and the floater: it holds where the target
//   lies on the screen and its size, and tells its listeners when they
//   change (an equal value tells nobody). Telling its listeners without a
//   change asks the target to report again and the floater to place its
//   content again.
// - FloaterTarget marks the target: after each frame in which it was built,
//   and after the frame that follows each notification of its link, it
//   reports its place to the link.
// - Floater shows the target in place and, once it has been active, the
//   content its builder makes in the area beside the target on the side
//   given, less its padding (floater_geometry.h). The content learns that
//   area through Floater::of. The area follows the target and the window;
//   the floater never hides the content once shown: the content decides
//   when it shows nothing.
//
//   Floater({.child = FloaterTarget({.link = link_, .child = field}),
//            .builder = [](BuildContext&) { return box(); },
//            .link = link_, .padding = {.top = 5}, .direction = AxisDirection::down,
//            .active = controller->isOpen()})

#include <functional>
#include <memory>

#include "engine/view/listenable.h"
#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/look_ahead/floater_geometry.h"

namespace tavrix {

class FloaterLink final : public engine::view::ChangeNotifier {
 public:
  struct Value {
    // The target's top left corner on the screen (the window's coordinates).
    double x = 0, y = 0;
    engine::view::Size size{};
    bool operator==(const Value&) const = default;
  };
  const Value& value() const { return value_; }
  void setValue(Value value);

 private:
  Value value_{};
};

struct FloaterTargetParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<FloaterLink> link{};
  engine::view::ViewPtr child{};
};
class FloaterTarget final
    : public engine::view::ParamsView<FloaterTarget, FloaterTargetParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

struct FloaterParams {
  engine::view::KeyPtr key{};
  // The target, a FloaterTarget on the same link around it.
  engine::view::ViewPtr child{};
  std::function<engine::view::ViewPtr(engine::view::BuildContext&)> builder{};
  std::shared_ptr<FloaterLink> link{};
  // Written as for content below the target: the top lies against it.
  engine::view::EdgeInsets padding{};
  AxisDirection direction = AxisDirection::down;
  // While true the content shows and is kept in place.
  bool active = false;
  // A press outside the target and the content.
  std::function<void()> onTapOutside{};
};
class Floater final : public engine::view::ParamsView<Floater, FloaterParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The area of the nearest floating content, with a dependency; none (and
  // of() fails) before the overlay has first placed it, and outside floating
  // content, where asking of() is a programming error (std::logic_error
  // with "Floater.of() called with a context that does not contain a
  // Floater.").
  static const FloaterData& of(engine::view::BuildContext& context);
  static const FloaterData* maybeOf(engine::view::BuildContext& context);
};

}  // namespace tavrix
