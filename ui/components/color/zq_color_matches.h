#pragma once

// The colours of one book around the book colour nearest to a colour, as
// plain swatches with none checked; a click reports the swatch's hex. For a
// colour space that names no book, one black swatch.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "colours/enums/colorspace.h"
#include "engine/view/params_view.h"

namespace tavrix::material {

struct ZQColorMatchesParams {
  engine::view::KeyPtr key{};
  std::string hex{};
  Colorspace colorspace = Colorspace::Named;
  double width = 0;
  std::int64_t count = 0;
  std::function<void(const std::string&)> onChanged{};
};

class ZQColorMatches final : public engine::view::ParamsView<ZQColorMatches, ZQColorMatchesParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  static std::vector<std::string> findMatches(const std::string& hex, Colorspace colorspace, std::int64_t count);
};

}  // namespace tavrix::material
