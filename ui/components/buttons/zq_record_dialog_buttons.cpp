/*
 * Draws three icon buttons and opens a modal dialog from each. Two dialogs come from openers that
 * the static setters store for the whole process and the click handlers read at the moment of the
 * press; the workflow dialog is built here. The user settings path first asks the service about
 * the lock on the user's record and goes on only when the answer is free. Dialog results are
 * traced in the log and not used further.
 */
#include "ui/components/buttons/zq_record_dialog_buttons.h"

#include "core/events/app_events.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_entity_locks_is_locked_result.h"
#include "ui/components/buttons/zq_button.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;

namespace {

// One opener for the whole process. As a function-local static it is constructed at first use, so
// a registration during start-up works in whatever order the static objects are set up. It is
// returned by reference because the setter assigns through it; an empty function means that no
// dialog is registered.
ZQModalDialogOpener& settingsDialog() {
  static ZQModalDialogOpener registered;
  return registered;
}

ZQModalDialogOpener& debugGroupsDialog() {
  static ZQModalDialogOpener registered;
  return registered;
}

// Options of the workflow dialog: half-transparent black behind it and not dismissible, which
// leaves closing to its Close button, or to Escape, which ZQNamedButtonView ties to that button.
const ev::DialogOptions kModal{.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)};

}  // namespace

// The parameters are taken by value because the coroutine still needs them after it has suspended,
// when the caller's variables may be gone. A missing client, a failed call and an empty answer all
// give unknown, so a caller that needs certainty must test for free and not for "not locked".
ea::Future<ZQUserRecordLock> ZQUserRecordLockCheck::run(std::shared_ptr<Client> client, std::int64_t customerId,
                                                        std::int64_t userId) {
  if (!client) co_return ZQUserRecordLock::unknown;
  auto asking = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixEntityLocksIsLockedResult>>(
      [client, customerId, userId] { return client->tavrixEntityLocks.isLocked(customerId, "TavrixUser", userId); },
      {.description = "Check lock info for user record of user with id: " + std::to_string(userId)});
  auto answer = co_await asking;
  // Two levels can be empty, the wrapper's answer and the pointer inside it; both are tested
  // before locked is read.
  if (!answer || !*answer) co_return ZQUserRecordLock::unknown;
  co_return (*answer)->locked ? ZQUserRecordLock::locked : ZQUserRecordLock::free;
}

std::string ZQUserRecordLockCheck::lockedText(const TavrixText& texts) { return std::string(texts.itemIsLocked()); }

// Replaces an opener registered earlier. Buttons already on screen use the new one at their next
// press, and an empty function takes the registration away.
void ZQUserRecordEditButton::setSettingsDialog(ZQModalDialogOpener dialog) { settingsDialog() = std::move(dialog); }

void ZQDebugUserGroupsPicker::setPickerDialog(ZQModalDialogOpener dialog) { debugGroupsDialog() = std::move(dialog); }

namespace detail {

class ZQUserRecordEditButtonState final : public ev::State<ZQUserRecordEditButton> {
 public:
  // Each of the three may be null: the lock check answers unknown without a client, a locked
  // message is dropped without a bus, and a press does nothing without a user model.
  void initState() override {
    client_ = context().maybeRead<Client>();
    bus_ = context().maybeRead<EventBus>();
    user_ = context().maybeRead<ZQUserInfoModel>();
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    const std::string text(TavrixText::of(context).userSettingsLabel());
    material::ZQTextCallback label;
    if (!p.iconOnly) label = [text] { return text; };
    const auto& colors = ZQMaterialTheme::of(context).colors;
    // The user model is tested before isRootUser, so a missing model does not disable the button
    // by itself.
    return material::ZQIconButton::make({.onPressed = [this] { ON_EditClick(); },
                                         .icon = material::ZQIcons::user,
                                         .label = label,
                                         .tooltip = [text] { return text; },
                                         .color = colors.appBarIcon,
                                         .disabled = (user_ && user_->isRootUser()) || p.disabled,
                                         .upperCase = true});
  }

 private:
  // Asks for the lock at each press and keeps no earlier answer. For customer 5 and user 12 it
  // asks about "TavrixUser" record 12 in customer 5: locked fires the error event, free opens the
  // settings, and unknown does neither. When either id is missing, no question is sent.
  void ON_EditClick() {
    if (!user_) return;
    const auto customerId = user_->customerId(), userId = user_->userId();
    if (!customerId || !userId) return;
    const TavrixText* texts = &TavrixText::of(context());
    ZQUserRecordLockCheck::run(client_, *customerId, *userId)
        .then(guard().bind([this, texts](ZQUserRecordLock lock) {
          if (lock == ZQUserRecordLock::locked && bus_) bus_->fire(SimpleErrorEvent(ZQUserRecordLockCheck::lockedText(*texts)));
          // A locked answer also arrives here after its message and stops, as does unknown; only
          // free goes on to the opener.
          if (lock != ZQUserRecordLock::free || !settingsDialog()) return;
          settingsDialog()(context()).then(guard().bind([](const std::string& result) {
            engine::log::Logger::get("ZQUserRecordEditButton").finest("USERSETTINGS DIALOG RETURNED " + result);
          }));
        }));
  }

  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQUserInfoModel> user_;
};

class ZQDebugUserGroupsPickerState final : public ev::State<ZQDebugUserGroupsPicker> {
 public:
  // The look does not depend on whether a picker is registered; that is tested at the press, so a
  // later registration needs no rebuild.
  ev::ViewPtr build(ev::BuildContext& context) override {
    const std::string tooltip(TavrixText::of(context).userGroupsLabel());
    return material::ZQIconButton::make({.onPressed = [this] { ON_PickUserGroups(); },
                                         .icon = material::ZQIcons::userGroup,
                                         .tooltip = [tooltip] { return tooltip; },
                                         .color = ZQMaterialTheme::of(context).colors.appBarIcon});
  }

 private:
  void ON_PickUserGroups() {
    if (!debugGroupsDialog()) return;
    debugGroupsDialog()(context()).then(guard().bind([](const std::string& result) {
      engine::log::Logger::get("ZQDebugUserGroupsPicker").finest("DEBUG USERGROUPS PICKER DIALOG RETURNED " + result);
    }));
  }
};

// The workflow executor: what executing a workflow does is not settled, so
// the dialog says so and can be closed.
class ZQWorkflowExecutorDialog final : public ev::StatelessView {
 public:
  ev::ViewPtr build(ev::BuildContext& context) const override {
    const TavrixText& texts = TavrixText::of(context);
    // Closing passes no result to dismissDialog; ON_ExecuteClick traces an absent result as
    // "null".
    return material::ZQDialog::make(
        {.width = 480,
         .footer = material::ZQDialogFooter::make(
             {.children = {ZQCloseButton::make({.onPressed = [&context] { ev::dismissDialog(context); }, .showLabel = true})}}),
         .body = material::ZQDialogBody::make({.children = {ev::Text("TODO")}}),
         .header = material::ZQDialogHeader::make(
             {.title = [text = std::string(texts.executeWorkflow())] { return text; }})});
  }
};

class ZQWorkflowExecutorButtonState final : public ev::State<ZQWorkflowExecutorButton> {
 public:
  void initState() override { client_ = context().maybeRead<Client>(); }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    const TavrixText& texts = TavrixText::of(context);
    material::ZQTextCallback label;
    if (p.showLabel) label = [text = std::string(texts.execute())] { return text; };
    // A ZQButton, unlike the two buttons above, so the user's button style applies to it. The
    // tooltip is set whether or not the label is shown, which keeps the action named on a bare
    // icon.
    return ZQButton::make({.onPressed = [this] { ON_ExecuteClick(); },
                           .label = label,
                           .tooltip = [text = std::string(texts.executeWorkflow())] { return text; },
                           .icon = material::ZQIcons::settings,
                           .disabled = p.disabled});
  }

 private:
  void ON_ExecuteClick() {
    ev::showDialog<std::string>(
        context(), [](ev::BuildContext&) { return std::make_shared<const ZQWorkflowExecutorDialog>(); }, kModal)
        .then(guard().bind([](const std::optional<std::string>& result) {
          engine::log::Logger::get("ZQWorkflowExecutorButton")
              .finest("WORKFLOWEXECUTOR DIALOG RETURNED " + result.value_or("null"));
        }));
  }

  std::shared_ptr<Client> client_;
};

}  // namespace detail

std::unique_ptr<ev::StateBase> ZQUserRecordEditButton::createState() const {
  return std::make_unique<detail::ZQUserRecordEditButtonState>();
}

std::unique_ptr<ev::StateBase> ZQDebugUserGroupsPicker::createState() const {
  return std::make_unique<detail::ZQDebugUserGroupsPickerState>();
}

std::unique_ptr<ev::StateBase> ZQWorkflowExecutorButton::createState() const {
  return std::make_unique<detail::ZQWorkflowExecutorButtonState>();
}

}  // namespace tavrix
