#pragma once

// The frame of every dialog of the desktop side: an optional header (title
// and actions on a coloured bar 72 high), body and footer (controls on the
// right of a coloured bar 72 high), on a rounded card of a fixed width and,
// when given, a fixed height (22 more than asked, as the frame's own). While
// busy, the content is dimmed, takes no input and shows a progress
// indicator. Open it in the window's overlay with showDialog:
//
//   showDialog<bool>(context, [](BuildContext& dialog) {
//     return ZQDialog::make({.width = 600, .height = 400,
//                            .footer = ZQDialogFooter::make({.children = {ok}}),
//                            .body = ZQDialogBody::make({.children = {question}}),
//                            .header = ZQDialogHeader::make({.title = [] { return std::string("Delete"); }})});
//   }, {.dismissible = false});

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/style.h"

namespace tavrix::material {

struct ZQDialogParams {
  engine::view::KeyPtr key{};
  double width = 600;
  std::optional<double> height{};
  engine::view::ViewPtr footer{};
  engine::view::ViewPtr body{};
  engine::view::ViewPtr header{};
  // Shown over the content while busy, instead of the kit's spinner.
  engine::view::ViewPtr busyIndicator{};
  bool busy = false;
  bool animate = false;
};

class ZQDialog final : public engine::view::ParamsView<ZQDialog, ZQDialogParams> {
 public:
  static constexpr double kExtraHeight = 22;
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  // The frame's key: the width times the height (times 1 without one), so
  // that another size is another frame.
  static double frameKey(double width, std::optional<double> height) { return width * height.value_or(1); }
  // The room a dialog is shown in, for one that takes a share of it: the
  // window, as the root view was last laid out; a common window's size
  // before the first layout.
  static engine::view::Size windowRoom(engine::view::BuildContext& context);
  // The frame's height: the given one and the frame's own; none without one.
  static std::optional<double> frameHeight(std::optional<double> height) {
    return height ? std::optional(*height + kExtraHeight) : std::nullopt;
  }
};

struct ZQDialogHeaderParams {
  engine::view::KeyPtr key{};
  std::function<std::string()> title{};
  std::vector<engine::view::ViewPtr> actions{};
};
class ZQDialogHeader final : public engine::view::ParamsView<ZQDialogHeader, ZQDialogHeaderParams> {
 public:
  static constexpr double kHeight = 72;
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

struct ZQDialogBodyParams {
  engine::view::KeyPtr key{};
  // The share of the dialog's remaining height it takes (with a fixed height).
  double flex = 1;
  std::vector<engine::view::ViewPtr> children{};
  std::optional<engine::view::EdgeInsets> padding{};  // 20 on every side when none
  engine::view::MainAlign mainAlign = engine::view::MainAlign::Start;
};
class ZQDialogBody final : public engine::view::ParamsView<ZQDialogBody, ZQDialogBodyParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

struct ZQDialogFooterParams {
  engine::view::KeyPtr key{};
  // On the right of the bar.
  std::vector<engine::view::ViewPtr> children{};
  // On its left.
  std::vector<engine::view::ViewPtr> leading{};
  double borderRadius = 10;  // of its bottom corners
};
class ZQDialogFooter final : public engine::view::ParamsView<ZQDialogFooter, ZQDialogFooterParams> {
 public:
  static constexpr double kHeight = 72;
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::material
