#pragma once

// The shell's choice of the language ("Nederlands", "English"), showing the
// entry of the current default locale. A choice sets the provided shell
// locale model's locale (none chosen: the current entry again); on the next
// turn the keyboard focus is given away.

#include <optional>

#include "engine/view/view.h"
#include "ui/kit/common/zq_locale_model_base.h"

namespace tavrix::shell {

class ZQLocaleModel;

class ZQLocalePicker final : public engine::view::StatefulView {
 public:
  static constexpr double kMinWidth = 125;

  static engine::view::ViewPtr make() { return std::make_shared<const ZQLocalePicker>(); }
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // What a choice does.
  static void choose(ZQLocaleModel& model, std::optional<ZQLocaleInfo> chosen);
};

}  // namespace tavrix::shell
