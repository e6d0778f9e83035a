#pragma once

// The switch with which a campaign manager says whether the customer's shops
// abroad may order from the selected campaign week, followed by its label
// ("QO ABROAD ON" / "QO ABROAD AAN"), green with a check mark when on. It reads the campaign model from the
// provider tree and follows it; the campaign application places it in its
// button row where the week folder carries the field.

#include <functional>
#include <optional>
#include <string>

#include "engine/view/input_views.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix {

class TavrixText;

struct ZQAbroadStoresToggleSwitchParams {
  engine::view::KeyPtr key{};
  // The label's style before its size and weight are set: the campaign
  // application's medium body style (the kit's when none is given).
  std::optional<engine::view::TextStyle> labelStyle{};
  bool enabled = true;
  // The switch's colours by state; without them, lookOf(the theme's
  // primary colour).
  std::optional<engine::view::SwitchLook> look{};
};

class ZQAbroadStoresToggleSwitch final : public engine::view::StatelessView {
 public:
  explicit ZQAbroadStoresToggleSwitch(ZQAbroadStoresToggleSwitchParams p)
      : StatelessView(p.key), params(std::move(p)) {}
  static engine::view::ViewPtr make(ZQAbroadStoresToggleSwitchParams p);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  // "QO ABROAD " and the state in the language, in upper case.
  static std::string label(bool on, const TavrixText& texts);
  // Green with a white thumb and a green check when on; a thumb in the
  // primary colour with a white cross when off; a black thumb when disabled.
  static engine::view::SwitchLook lookOf(engine::view::ColorRef primary);
  // A campaign switch followed by its bold label of size 16.
  static engine::view::ViewPtr row(bool on, std::function<void(bool)> onChanged, bool enabled,
                                   const engine::view::SwitchLook& look, const std::string& label,
                                   const engine::view::TextStyle& style);

  const ZQAbroadStoresToggleSwitchParams params;
};

}  // namespace tavrix
