/*
 * Keeps one process-wide dialog builder and an icon button whose press runs it. setDialog fills
 * the slot and the press handler reads it afresh on each click, so registration may come before or
 * after the button is built, as long as it precedes the press. The dialog's answer returns through
 * a future bound to the state's lifetime guard and ends up as one log line.
 */
#include "ui/components/users/zq_debug_user_groups_picker.h"

#include <optional>

#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"
#include "engine/view/overlay.h"
#include "ui/components/common/zq_component_texts.h"
#include "ui/kit/material/zq_button_style_model.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_material_colors.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// A function-local static is constructed on first use, so a registration made during static
// initialisation already finds it. The reference lets setDialog write the very object that the
// press handler reads.
ZQDebugUserGroupsPicker::Dialog& registered() {
  static ZQDebugUserGroupsPicker::Dialog dialog;
  return dialog;
}

class DebugUserGroupsPickerState final : public ev::State<ZQDebugUserGroupsPicker> {
 public:
  void dispose() override { guard_.dispose(); }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const bool nl = TavrixText::of(context).language() == TextLanguage::nl;
    return material::ZQIconButton::make({.onPressed = [this] { ON_PickUserGroups(); },
                                         .icon = material::ZQIcons::userGroup,
                                         .tooltip = [nl] { return component_texts::userGroups(nl); },
                                         .color = ZQMaterialPalette::namesOf(ZQMaterialVariant::appBar).icon});
  }

 private:
  void ON_PickUserGroups() {
    // Taken as a copy, so an open dialog keeps its own builder even when setDialog replaces the
    // slot meanwhile.
    auto dialog = registered();
    if (!dialog) return;
    // The dialog sees the button's style model without owning it.
    auto style = ZQProvider<ZQButtonStyleModel>::maybeOf(context());
    ev::showDialog<bool>(
        context(),
        [dialog, style](ev::BuildContext& place) -> ev::ViewPtr {
          ev::ViewPtr content = dialog(place);
          // Without a model in the button's context the content goes in bare, with no provider
          // that would hand out null.
          if (!style) return content;
          return ZQProvider<ZQButtonStyleModel>::make(
              {.create = [style](ev::BuildContext&) { return style; }, .child = std::move(content)});
        },
        {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)})
        .then(guard_.bind([](const std::optional<bool>& result) {
          engine::log::Logger::get("ZQDebugUserGroupsPicker").finest(ZQDebugUserGroupsPicker::returnedLine(result));
        }));
  }

  engine::async::LifetimeGuard guard_;
};

}  // namespace

ev::ViewPtr ZQDebugUserGroupsPicker::make(ev::KeyPtr key) {
  return std::make_shared<const ZQDebugUserGroupsPicker>(std::move(key));
}

std::unique_ptr<ev::StateBase> ZQDebugUserGroupsPicker::createState() const {
  return std::make_unique<DebugUserGroupsPickerState>();
}

void ZQDebugUserGroupsPicker::setDialog(Dialog dialog) { registered() = std::move(dialog); }

std::string ZQDebugUserGroupsPicker::returnedLine(const std::optional<bool>& result) {
  // Presence is tested before the value: !result is true only for an empty optional, so a dialog
  // that answered false gives "false" and not "null".
  return std::string("DEBUG USERGROUPS PICKER DIALOG RETURNED ") + (!result ? "null" : *result ? "true" : "false");
}

}  // namespace tavrix
