#pragma once

// A drop-down of the six colour books by name, sorted ignoring case; closed
// it shows the current colour space's name. Choosing a book, the current
// one too, reports its colour space.

#include <functional>
#include <vector>

#include "colours/enums/colorspace.h"
#include "engine/view/params_view.h"

namespace tavrix {
class ColorTable;
}

namespace tavrix::material {

struct ZQColorTableNameComboBoxParams {
  engine::view::KeyPtr key{};
  Colorspace colorspace = Colorspace::Named;
  std::function<void(Colorspace)> onChanged{};
};

class ZQColorTableNameComboBox final
    : public engine::view::ParamsView<ZQColorTableNameComboBox, ZQColorTableNameComboBoxParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  // A new list of the books, ascending by name ignoring case.
  static std::vector<const ColorTable*> sorted(const std::vector<const ColorTable*>& books);
};

}  // namespace tavrix::material
