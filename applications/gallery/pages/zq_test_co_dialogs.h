#pragma once

// The gallery's page "CO dialogs": the selected folder and file, then one
// flat button per common dialog, labelled with the dialog's tag, in one
// column as wide as a form row of the provided ZQFormFieldModel. What the
// buttons do is ZQTestCoDialogsState's; this view shows it and opens the
// real dialogs for it, with the client and the stores of the session above.

#include <memory>

#include "engine/view/view.h"

namespace tavrix {

class ZQTestCoDialogs final : public engine::view::StatefulView {
 public:
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // The page of the gallery's list: one constant instance.
  static engine::view::ViewPtr create();
};

}  // namespace tavrix
