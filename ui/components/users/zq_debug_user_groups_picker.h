#pragma once

// The developer's user-groups button: opens the debug user-groups dialog
// modally over a half-transparent barrier that a click does not close,
// handing it the button style model it sees, and logs what the dialog
// returned.
//
// The dialog belongs to the users administration, which registers its
// content here; without one the button opens nothing.
//
//   ZQDebugUserGroupsPicker::setDialog([](BuildContext&) { return myDialog(); });

#include <functional>
#include <optional>
#include <string>

#include "engine/view/view.h"

namespace tavrix {

class ZQDebugUserGroupsPicker final : public engine::view::StatefulView {
 public:
  // The dialog's content, built in the dialog's place; it closes itself with
  // a bool (closeDialog<bool>).
  using Dialog = std::function<engine::view::ViewPtr(engine::view::BuildContext&)>;

  explicit ZQDebugUserGroupsPicker(engine::view::KeyPtr key = {}) : StatefulView(std::move(key)) {}
  static engine::view::ViewPtr make(engine::view::KeyPtr key = {});
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // Registers the dialog (the administration does); an empty one removes it.
  static void setDialog(Dialog dialog);
  // The line logged when the dialog closed: the result "true", "false", or
  // "null" for a dialog closed without one.
  static std::string returnedLine(const std::optional<bool>& result);
};

}  // namespace tavrix
