#pragma once

// What the gallery's buttons page keeps, without a screen: one flag that
// disables every button on the page, flipped by the page's check box, and
// the sample record and definition that the workflow executor button is
// shown with.
//
//   ZQTestCoButtonsState state;
//   state.ON_Enabled(true);      // state.disabled() is true; the page rebuilds
//   state.ON_Enabled(std::nullopt);   // keeps it

#include <memory>
#include <optional>
#include <span>

#include "ui/kit/material/zq_button_style_model.h"

namespace engine::log {
class Logger;
}

namespace tavrix {

class TavrixFile;
class TavrixMetadataDefinition;

class ZQTestCoButtonsState final {
 public:
  // Buttons in each column, and columns (two in each of the three styles).
  static constexpr int kRows = 38;
  static constexpr int kColumns = 6;

  bool disabled() const { return disabled_; }
  // The check box's change: the new value; none keeps the old one.
  void ON_Enabled(std::optional<bool> value);

  // The blocks' styles, left to right.
  static std::span<const ZQButtonStyle> styles();
  // A new file "TalvoMerisk" and a new text definition "workflow"
  // (labelled "Werkstroom" / "Workflow"), made for every column anew.
  static std::shared_ptr<TavrixFile> sampleFile();
  static std::shared_ptr<TavrixMetadataDefinition> sampleDefinition();

  static const engine::log::Logger& logger();

 private:
  bool disabled_ = false;
};

}  // namespace tavrix
