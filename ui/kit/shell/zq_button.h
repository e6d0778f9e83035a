#pragma once

// The shell's push button in one of its looks (ZQButtonMode): the sign-in
// and recovery actions, the back buttons of the shell's pages, the sign-out
// icon, the dark-mode toggle. The child is a ZQText or a ZQIcon; icon, when
// given, is shown in front of it. A disabled button ignores presses and
// keys and is drawn at the disabled opacity of ZQDisabled (once however
// deeply disabled regions nest); one without onPressed looks as usual and
// does nothing. Space and Enter press a focused button.
//
//   ZQButton::filled(tr.signIn, [this] { doSignIn(); })
//   ZQButton::icon(ZQIcons::bugReport, [this] { showStylesheet(); }, {.disabled = busy})

#include <functional>
#include <optional>
#include <string>

#include "colours/models/color.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/kit/shell/zq_button_look.h"
#include "ui/kit/shell/zq_icons.h"

namespace tavrix::shell {

struct ZQButtonParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
  // A ZQIcon shown before the child.
  engine::view::ViewPtr icon{};
  // The filled look's own background.
  std::optional<Color> color{};
  ZQButtonMode mode = ZQButtonMode::filled;
  std::function<void()> onPressed{};
  bool disabled = false;
  // The compact density: a smaller square around an icon (the buttons of a
  // text field's features).
  bool compact = false;
};

struct ZQIconButtonOptions {
  bool disabled = false;
};

class ZQButton final : public engine::view::ParamsView<ZQButton, ZQButtonParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;

  // The label on the primary look.
  static engine::view::ViewPtr filled(std::string text, std::function<void()> onPressed);
  static engine::view::ViewPtr link(std::string text, std::function<void()> onPressed);
  // The label after the back arrow, outlined.
  static engine::view::ViewPtr outline(std::string text, std::function<void()> onPressed);
  static engine::view::ViewPtr icon(ZQIcons icon, std::function<void()> onPressed, ZQIconButtonOptions options = {});
  // The sign-out icon, as a ghost.
  static engine::view::ViewPtr iconOnly(std::function<void()> onPressed);

  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix::shell
