#pragma once

// The desktop's locale picker: a dropdown of the Netherlands and the United
// States, preselecting the country of the current locale. Picking one sets
// the locale ("nl_NL" for the Netherlands, else "en_US") on the desktop's
// and the shop shell's locale models, so that every text of the window
// follows at once, and stores it as the named setting (settingName) through
// the application object. While disabled it ignores all pointer input. A
// pick made while the picker holds the keyboard focus leaves the focus on
// the picker shown after the switch.

#include <memory>
#include <string>

#include "engine/view/view.h"

namespace tavrix::material {

struct ZQLocalePickerParams {
  engine::view::KeyPtr key{};
  bool disabled = false;
  std::string settingName = "userlocale";
};

class ZQLocalePicker final : public engine::view::StatefulView {
 public:
  explicit ZQLocalePicker(ZQLocalePickerParams params);
  static engine::view::ViewPtr make(ZQLocalePickerParams params);
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const ZQLocalePickerParams& params() const { return params_; }

 private:
  ZQLocalePickerParams params_;
};

}  // namespace tavrix::material
