#pragma once

// Two buttons that open a modal dialog for the record they stand for:
//   ZQUserRecordEditButton     the edition headers' user icon: the effective
//                              user's own settings dialog, once nobody holds
//                              the lock on the user's record ("Item is
//                              locked" otherwise); disabled for a root user
//   ZQWorkflowExecutorButton   beside a workflow field's value: the workflow
//                              executor dialog for the record and field
//   ZQDebugUserGroupsPicker    beside the customer picker, in the app bar's
//                              icon colour: the picker of the signed-in
//                              user's debug user groups
//
// The user settings dialog and the debug user-groups picker belong to the
// users administration, which registers them (setSettingsDialog,
// setPickerDialog); until then the buttons open nothing (the user settings
// button still checks the lock).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class Client;
class IDatabaseObject;
class TavrixMetadataDefinition;
class TavrixText;

// The answer of the lock check before the user settings open.
enum class ZQUserRecordLock { unknown, locked, free };

namespace ZQUserRecordLockCheck {
// Asks whether anybody holds the lock on the user's record ("TavrixUser") in
// the customer; a failed call is traced by the client-call wrapper and gives
// unknown.
engine::async::Future<ZQUserRecordLock> run(std::shared_ptr<Client> client, std::int64_t customerId,
                                            std::int64_t userId);
// The message of a locked record.
std::string lockedText(const TavrixText& texts);
}  // namespace ZQUserRecordLockCheck

// Opens a dialog modally and completes with its result text when it closes.
using ZQModalDialogOpener = std::function<engine::async::Future<std::string>(engine::view::BuildContext&)>;

struct ZQUserRecordEditButtonParams {
  engine::view::KeyPtr key{};
  bool iconOnly = true;
  bool disabled = false;
};

class ZQUserRecordEditButton final
    : public engine::view::ParamsView<ZQUserRecordEditButton, ZQUserRecordEditButtonParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  static void setSettingsDialog(ZQModalDialogOpener dialog);
};

struct ZQDebugUserGroupsPickerParams {
  engine::view::KeyPtr key{};
};

class ZQDebugUserGroupsPicker final
    : public engine::view::ParamsView<ZQDebugUserGroupsPicker, ZQDebugUserGroupsPickerParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  static void setPickerDialog(ZQModalDialogOpener dialog);
};

struct ZQWorkflowExecutorButtonParams {
  engine::view::KeyPtr key{};
  std::string value{};
  std::shared_ptr<IDatabaseObject> record{};
  std::shared_ptr<TavrixMetadataDefinition> definition{};
  bool disabled = false;
  bool showLabel = true;
};

class ZQWorkflowExecutorButton final
    : public engine::view::ParamsView<ZQWorkflowExecutorButton, ZQWorkflowExecutorButtonParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
