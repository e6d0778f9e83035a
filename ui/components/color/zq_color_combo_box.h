#pragma once

// A drop-down of the colours of one book: closed, the current colour as a
// chip and its short name in the book ("--" when the book has no colour of
// that key); open, one row per colour of the book, the current one dimmed.
// The list is made when it opens and only its visible rows exist, so a book
// of thousands of colours opens at once. Choosing a row, the current one
// too, makes it current and then reports it. The book and the first colour
// are read when the state is made.

#include <functional>
#include <string>

#include "colours/enums/colorspace.h"
#include "engine/view/params_view.h"

namespace tavrix::material {

struct ZQColorComboBoxParams {
  engine::view::KeyPtr key{};
  Colorspace colorspace = Colorspace::Named;
  std::string hex{};
  std::function<void(const std::string&)> onChanged{};
};

class ZQColorComboBox final
    : public engine::view::ParamsView<ZQColorComboBox, ZQColorComboBoxParams, engine::view::StatefulView> {
 public:
  static constexpr double kRowHeight = 48;
  static constexpr double kListHeight = 480;
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix::material
