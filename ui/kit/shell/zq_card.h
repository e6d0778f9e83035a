#pragma once

// The shop shell's card: a box in the scheme's card colour with a border in
// the scheme's border colour and the kit's rounded corners, its texts in the
// card's text colour. The colour samples, the toasts and the failed
// application's message are cards.
//
//   ZQCard::make({.child = ZQText::make("Saved")})
//   ZQCard::make({.color = style.colors.destructive, .foreground = style.colors.background, .child = row})

#include <optional>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQCardParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
  // The fill; the scheme's card colour when not given. An unfilled card has
  // none (what lies below shows).
  std::optional<engine::view::ColorRef> color{};
  bool filled = true;
  // The colour of the texts and icons inside that set none; when not given,
  // the card's text colour, or the page's for an unfilled card.
  std::optional<engine::view::ColorRef> foreground{};
  // The border's colour; the scheme's border colour when not given.
  std::optional<engine::view::ColorRef> borderColor{};
  engine::view::EdgeInsets padding = engine::view::EdgeInsets::all(16);
  // The card's width; as wide as its child when not given.
  std::optional<double> width{};
};

class ZQCard final : public engine::view::ParamsView<ZQCard, ZQCardParams> {
 public:
  using ParamsView::ParamsView;
  static engine::view::ViewPtr make(ZQCardParams params) { return std::make_shared<const ZQCard>(std::move(params)); }

  // The corner radius of the kit's cards at the place's scaling.
  static double radiusOf(engine::view::BuildContext& context);

  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
