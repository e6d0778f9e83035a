/*
 * Stores layout switches, tells listeners of real changes, and makes copies that start with
 * nothing open.
 */
#include "ui/scaffold/models/zq_scaffold_model.h"

#include "engine/async/scheduler.h"

namespace tavrix {

void ZQScaffoldModel::set(bool& field, bool value) {
  // Setting the value a switch already has wakes no listener.
  if (field == value) return;
  field = value;
  // Listeners run after the current code ends, so they see all switches set in one go, though each
  // change queues its own notification.
  engine::async::scheduleMicrotask(guard_.bind([this] { notifyListeners(); }));
}

std::shared_ptr<ZQScaffoldModel> ZQScaffoldModel::copyWith(const CopyWith& changes) const {
  return std::make_shared<ZQScaffoldModel>(ZQScaffoldModelParams{
      .fixedDrawerOnlyIcons = changes.fixedDrawerOnlyIcons.value_or(v_.fixedDrawerOnlyIcons),
      .fixedDrawer = changes.fixedDrawer.value_or(v_.fixedDrawer),
      .showTabs = v_.showTabs,
      .modalSlideout = changes.modalSlideout.value_or(v_.modalSlideout),
      .fullWidthSlideout = changes.fullWidthSlideout.value_or(v_.fullWidthSlideout),
      .isDrawerOpen = false,
      .isSlideoutOpen = false});
}

std::shared_ptr<ZQScaffoldModel> ZQScaffoldModel::copyWith() const { return copyWith(CopyWith{}); }

}  // namespace tavrix
