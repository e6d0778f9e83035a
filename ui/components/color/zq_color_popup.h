#pragma once

// A field that shows a colour as a chip and its name in one colour book; a
// click, or Enter or Space while Tab has given it the focus, opens the
// book's dialog: every colour of the book as a cell of a grid, cut into rows
// and side-by-side groups (drawn, one area per group). A click on a cell,
// or Enter or Space on the cell the arrow keys moved to, closes the dialog,
// makes that colour current and reports it; a click beside the dialog or
// Escape closes it and changes nothing. The state
// takes hex and colorspace when it is made; a holder of the state switches
// them with setHex and setColorspace and opens the dialog with open().

#include <functional>
#include <string>

#include "colours/enums/colorspace.h"
#include "engine/async/future.h"
#include "engine/view/params_view.h"

namespace tavrix {
class ColorTable;
}

namespace tavrix::material {

struct ZQColorPopupParams {
  engine::view::KeyPtr key{};
  Colorspace colorspace = Colorspace::Named;
  std::string hex{};
  std::function<void(const std::string&)> onChanged{};
};

class ZQColorPopup final
    : public engine::view::ParamsView<ZQColorPopup, ZQColorPopupParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQColorPopupState final : public engine::view::State<ZQColorPopup> {
 public:
  void initState() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  // Shows the book dialog; done once it has closed and a picked colour has
  // been taken and reported.
  engine::async::Future<void> open();
  void setHex(const std::string& hex);
  void setColorspace(Colorspace colorspace);

  const std::string& hex() const { return hex_; }
  const ColorTable* colorTable() const { return colorTable_; }

 private:
  std::string hex_;
  // A colour space that names no book (Custom) leaves none: the field then
  // names no colour and the dialog does not open.
  const ColorTable* colorTable_ = nullptr;
};

// The dialog's content for a book with the current colour checked: the
// book's name over its groups of cells. A cell's click calls onPicked with
// the entry's hex as the book holds it.
engine::view::ViewPtr colorBookDialog(const ColorTable& book, const std::string& hex,
                                      std::function<void(const std::string&)> onPicked);

}  // namespace tavrix::material
