/*
 * Draws a kit icon button and starts ZQLogoutSequence when it is pressed. The text is looked up
 * during build and copied into the label and tooltip callbacks, while client, session and user ids
 * are looked up anew at each press. The button does not wait for the sequence.
 */
#include "ui/components/buttons/zq_logout_button.h"

#include "core/models/user/session_account.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "protocol/client/client.h"
#include "ui/components/buttons/zq_logout_sequence.h"
#include "ui/kit/material/zq_icon_button.h"

namespace tavrix {

namespace ev = engine::view;

ev::ViewPtr ZQLogoutButton::build(ev::BuildContext& context) const {
  const TavrixText& texts = TavrixText::of(context);
  const std::string text = std::string(texts.logout());
  material::ZQTextCallback label;
  // Without showLabel the callback stays empty and the text goes to the tooltip alone.
  if (params.showLabel) label = [text] { return text; };
  // The press reads the providers of the place as it is then.
  auto press = [&context] {
    auto user = ZQProvider<ZQUserInfoModel>::maybeOf(context);
    // Without a user model both ids are nullopt; the sequence then skips the unlock but still
    // signs out. An error becomes false, as nobody waits on this future.
    ZQLogoutSequence::run({.client = ZQProvider<Client>::maybeOf(context),
                           .session = ZQProvider<ISessionAccount>::maybeOf(context),
                           .customerId = user ? user->customerId() : std::nullopt,
                           .userId = user ? user->userId() : std::nullopt})
        .catchError([](std::exception_ptr) { return false; });
  };
  return material::ZQIconButton::make({.onPressed = press,
                                       .icon = material::ZQIcons::logout,
                                       .label = label,
                                       .tooltip = [text] { return text; },
                                       .disabled = params.disabled,
                                       .upperCase = true});
}

}  // namespace tavrix
