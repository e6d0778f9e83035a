/*
 * Builds a select of labels in a box of the minimum width and wraps the caller's handler, so that
 * each reported choice is followed by a delayed release of the focus.
 */
#include "ui/kit/shell/zq_picker_select.h"

#include "engine/async/timer.h"
#include "engine/view/input_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"

namespace tavrix::detail {

namespace view = engine::view;

view::ViewPtr pickerSelect(PickerSelectParams params, std::shared_ptr<view::FocusNode> focus,
                           engine::async::LifetimeGuard& guard) {
  // The release is bound once here and copied into a timer per choice, so later calls do not need
  // the guard parameter.
  auto onChanged = [onChanged = std::move(params.onChanged), focus,
                    giveAway = guard.bind([focus] { focus->unfocus(); })](int index) {
    // The caller's handler may be empty; the focus is given away all the same.
    if (onChanged) onChanged(index);
    engine::async::Timer::run(engine::async::Millis(0), giveAway);
  };
  return view::SizedBox({
      .width = params.minWidth,
      .child = view::Focus({.child = view::Select({.items = std::move(params.labels),
                                                   .selected = params.selected,
                                                   .onChanged = std::move(onChanged)}),
                            .focusNode = std::move(focus)}),
  });
}

}  // namespace tavrix::detail
