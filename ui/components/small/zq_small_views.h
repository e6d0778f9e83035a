#pragma once

// Small shared views:
//   ZQCard                     a card raised by 2, corners of 5; selected: the
//                              highlight colour with a primary border of 2,
//                              else the canvas colour with a grey border of 1;
//                              with `animated` it fades in
//   ZQLinearProgressIndicator  a bar 10 high: value / maximum (0..1; 0 when the
//                              maximum is 0) in valueColor over backgroundColor
//   ZQBooleanViewer            a checked or unchecked box icon of 24, dimmed
//                              when disabled
//   ZQInputError               nothing for an empty text, else a red box 600
//                              wide with the text in white at 70 %
//   ZQHoverHandleBuilder       builds its child with a hovered flag that the
//                              pointer's entering and leaving set
//   ZQSnackbar::show           a short message bar at the bottom of the window
//   ZQDebugContainer           the mark the definition settings forms put where
//                              a debug view goes; it shows nothing

#include <functional>
#include <optional>
#include <string>

#include "colours/models/color.h"
#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

// The shell kit has a ZQCard of its own in namespace tavrix; the desktop's
// card lives in tavrix::components.
namespace components {
struct ZQCardParams {
  engine::view::KeyPtr key{};
  bool animated = false;
  engine::view::ViewPtr child{};
  bool selected = false;
  // The fill of a card that is not selected (a record's own colour); the
  // canvas colour when not given. A selected card takes the highlight.
  std::optional<engine::view::ColorRef> color{};
};
class ZQCard final : public engine::view::ParamsView<ZQCard, ZQCardParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};
}  // namespace components

struct ZQLinearProgressIndicatorParams {
  engine::view::KeyPtr key{};
  engine::view::ColorRef valueColor = colorFromArgb32(0xFF198754);
  std::optional<engine::view::ColorRef> backgroundColor{};
  double value = 0;
  double maximum = 0;
  double width = 100;
};
class ZQLinearProgressIndicator final
    : public engine::view::ParamsView<ZQLinearProgressIndicator, ZQLinearProgressIndicatorParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  // The filled share, 0 to 1.
  static double fraction(double value, double maximum);
};

struct ZQBooleanViewerParams {
  engine::view::KeyPtr key{};
  bool value = false;
  bool disabled = false;
};
class ZQBooleanViewer final : public engine::view::ParamsView<ZQBooleanViewer, ZQBooleanViewerParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

struct ZQInputErrorParams {
  engine::view::KeyPtr key{};
  std::string text{};
  double width = 600;
};
class ZQInputError final : public engine::view::ParamsView<ZQInputError, ZQInputErrorParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

struct ZQHoverHandleBuilderParams {
  engine::view::KeyPtr key{};
  std::function<engine::view::ViewPtr(engine::view::BuildContext&, bool hovered)> builder{};
};
class ZQHoverHandleBuilder final
    : public engine::view::ParamsView<ZQHoverHandleBuilder, ZQHoverHandleBuilderParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

// A transient message bar: the icon and the text on the colour, both in black
// or white, whichever contrasts more with it; four seconds at the bottom of
// the window (in the toast layer), or until clicked away.
struct ZQSnackbar {
  static void show(engine::view::BuildContext& context, const std::string& text, material::ZQIcons icon, Color color);
};

class ZQDebugContainer final : public engine::view::StatelessView {
 public:
  explicit ZQDebugContainer(engine::view::KeyPtr key = {}) : StatelessView(std::move(key)) {}
  static engine::view::ViewPtr make(engine::view::KeyPtr key = {});
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
