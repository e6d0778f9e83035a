#pragma once

// The gallery's page list: 38 labels in the order of the page drop-down, a
// two-letter group, a blank and a name ("CO buttons", "MD checkBox"). Each
// page component registers itself under its label from its own file; a
// label that no page registers shows the gallery's fall-back box.
//
//   // in a page's .cpp:
//   static const ZQTestPages::Registration reg("CO buttons", &ZQTestCoButtons::create);

#include <span>
#include <string_view>

#include "engine/view/view.h"

namespace tavrix {

class ZQTestPages final {
 public:
  // A page component takes no arguments; every call may give the same
  // constant instance.
  using Create = engine::view::ViewPtr (*)();

  static std::span<const std::string_view> labels();
  // The position of the label in the list, or -1 when it is not one.
  static int indexOf(std::string_view label);
  // A page for the label, or nullptr when no page shows it.
  static engine::view::ViewPtr create(std::string_view label);

  // Throws std::logic_error for a label not in the list and for a label
  // registered twice.
  struct Registration {
    Registration(std::string_view label, Create create);
  };
};

}  // namespace tavrix
