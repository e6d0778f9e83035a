#pragma once

// The desktop kit's value label: a text shown by the view type of the place
// it is in. In a form, JSON is shown as a tree, a colour code ("#FF0000",
// "#F00") as a swatch, anything else as text; tiles and table cells show one
// line, long texts shortened (zq_label_text.h). A tooltip that says more than
// the label turns its text green. Lists and order lines show nothing.
//
//   ZQLabel::make({.text = [] { return record->name(); }, .viewType = ViewType::table, .width = 120})

#include <optional>

#include "core/types/view_type.h"
#include "core/values/value.h"
#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_text.h"

namespace tavrix::material {

struct ZQLabelParams {
  engine::view::KeyPtr key{};
  std::optional<engine::view::TextStyle> style{};
  ZQTextCallback text{};
  ZQTextCallback tooltip{};
  std::optional<engine::view::TextAlign> align{};
  ViewType viewType = ViewType::form;
  bool disabled = false;
  bool hidden = false;
  bool upperCase = false;
  std::optional<bool> fade{};
  std::optional<bool> softWrap{};
  std::optional<double> width{};
  std::optional<double> height{};
};

class ZQLabel final : public engine::view::ParamsView<ZQLabel, ZQLabelParams> {
 public:
  // The width of a tile's label that is given none.
  static constexpr double kTileWidth = 220;

  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

 private:
  engine::view::ViewPtr renderForViewType(const std::string& text, bool withTooltip) const;
  engine::view::ViewPtr renderAsForm(const std::string& text, const engine::view::TextStyle& style) const;
  engine::view::ViewPtr renderAsCell(const std::string& text, const engine::view::TextStyle& style,
                                     std::optional<double> width) const;
};

// An 18 by 18 swatch of the colour, in a black border 2 wide with corners of
// 2.5, 3 pixels in from the left.
engine::view::ViewPtr colorSwatch(engine::view::Color color);

// A JSON map as a tree opened all the way, in the kit's monospace font.
engine::view::ViewPtr jsonTree(const ValueMap& map);

}  // namespace tavrix::material
