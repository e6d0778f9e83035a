#pragma once

// The gallery's page "CO buttons": a check box that disables every button
// of the page, then the system's buttons in the three button styles, each
// style in two columns (with labels, without), 38 buttons to a column.
// The buttons' callbacks do nothing; what a button does of its own when
// pressed (sign out, upload, the user settings) it does here too.

#include <memory>

#include "engine/view/view.h"

namespace tavrix {

class ZQTestCoButtons final : public engine::view::StatefulView {
 public:
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // The page of the gallery's list: one constant instance.
  static engine::view::ViewPtr create();
};

}  // namespace tavrix
