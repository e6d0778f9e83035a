#pragma once

// A developer's page of the shell's current colours: eleven rows of colour
// samples, the colour scheme's roles under their names and then the
// customer scheme's drawer, drawer item and side bar colours. A sample is a
// card in the colour with its label and its hex text in black or white,
// whichever shows more on it.

#include <string>

#include "engine/view/view.h"

namespace tavrix {

class ZQColorSchemeExample final : public engine::view::StatelessView {
 public:
  static engine::view::ViewPtr make() { return std::make_shared<const ZQColorSchemeExample>(); }

  // A sample's label: the first "Foreground" of the name shortened to "FG",
  // then the first "Background" to "BG".
  static std::string sampleLabel(std::string name);

  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
