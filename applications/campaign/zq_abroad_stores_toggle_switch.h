#pragma once

// The switch with which a campaign manager says whether the customer's shops
// abroad may order from the selected campaign week, followed by its label
// ("QO ABROAD ON" / "QO ABROAD AAN"). It reads the campaign model from the
// provider tree and follows it; the campaign application places it in its
// button row where the week folder carries the field.

#include <optional>

#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQAbroadStoresToggleSwitchParams {
  engine::view::KeyPtr key{};
  // The label's style before its size and weight are set: the campaign
  // application's medium body style (the kit's when none is given).
  std::optional<engine::view::TextStyle> labelStyle{};
  bool enabled = true;
};

class ZQAbroadStoresToggleSwitch final : public engine::view::StatelessView {
 public:
  explicit ZQAbroadStoresToggleSwitch(ZQAbroadStoresToggleSwitchParams p)
      : StatelessView(p.key), params(std::move(p)) {}
  static engine::view::ViewPtr make(ZQAbroadStoresToggleSwitchParams p);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  // "QO ABROAD " and the state in the language, in upper case.
  static std::string label(bool on, bool dutch);

  const ZQAbroadStoresToggleSwitchParams params;
};

}  // namespace tavrix
