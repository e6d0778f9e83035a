#pragma once

// A font's name written in that font, followed by a small line of facts
// about the style ("Lato - 42.0 - normal - w700"), in a thin grey frame. The
// font content viewer shows one for the font file it opens.

#include <optional>
#include <string>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix {

// The facts of a text style; a part that is not set is written "null".
struct ZQFontStyleFacts {
  std::optional<std::string> family{};
  std::optional<double> size{};
  std::optional<bool> italic{};
  std::optional<int> weight{};

  // A view style's facts: an empty family, a size of 0 and a weight of 0 are
  // not set.
  static ZQFontStyleFacts of(const engine::view::TextStyle& style);
};

// "w100" to "w900" for the nine standard weights, "FontWeight(450)" for any
// other.
std::string fontWeightName(int weight);

// Family, size (a decimal: 42.0), "normal" or "italic" and the weight's name,
// joined by " - ".
std::string createTextStyleInfo(const ZQFontStyleFacts& style);

struct ZQFontPreviewItemParams {
  engine::view::KeyPtr key{};
  std::string fontFamily{};
  engine::view::TextStyle style{};
  std::string info{};
};

class ZQFontPreviewItem final : public engine::view::ParamsView<ZQFontPreviewItem, ZQFontPreviewItemParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
