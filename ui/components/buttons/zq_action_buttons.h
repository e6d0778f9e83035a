#pragma once

// Buttons with rules of their own beside the named table:
//   ZQExpandContractSlideoutButton  expand or contract a slide-out
//   ZQMaintenanceButton             start or stop the service's maintenance
//                                   mode, following ZQMaintenanceModel
//   ZQPlaceOrderButton              the kit's icon button, green, whatever the
//                                   button style
//   ZQShopCartIconButton            the kit's icon button with the caller's
//                                   label (the cart's line count); never
//                                   disabled
//   ZQFlatButton                    a flat text button; its label is the kit's
//                                   form-view label; Tab reaches it and Enter
//                                   or Space presses it

#include <functional>
#include <optional>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_text.h"

namespace tavrix {

struct ZQExpandContractSlideoutButtonParams {
  engine::view::KeyPtr key{};
  std::function<void()> onPressed{};
  bool disabled = false;
  bool expanded = false;
  bool showLabel = false;
};
class ZQExpandContractSlideoutButton final
    : public engine::view::ParamsView<ZQExpandContractSlideoutButton, ZQExpandContractSlideoutButtonParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

struct ZQMaintenanceButtonParams {
  engine::view::KeyPtr key{};
  // Not read: the label is always drawn.
  bool showLabel = true;
  bool disabled = false;
  std::function<void()> onPressed{};
};
class ZQMaintenanceButton final : public engine::view::ParamsView<ZQMaintenanceButton, ZQMaintenanceButtonParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

struct ZQPlaceOrderButtonParams {
  engine::view::KeyPtr key{};
  std::function<void()> onPressed{};
  bool disabled = false;
};
class ZQPlaceOrderButton final : public engine::view::ParamsView<ZQPlaceOrderButton, ZQPlaceOrderButtonParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

struct ZQShopCartIconButtonParams {
  engine::view::KeyPtr key{};
  std::function<void()> onPressed{};
  material::ZQTextCallback label{};
};
class ZQShopCartIconButton final : public engine::view::ParamsView<ZQShopCartIconButton, ZQShopCartIconButtonParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

struct ZQFlatButtonParams {
  engine::view::KeyPtr key{};
  material::ZQTextCallback label{};
  material::ZQTextCallback tooltip{};
  std::function<void()> onPressed{};
  bool upperCase = false;
  bool disabled = false;
  bool italic = false;
  std::optional<double> fontSize{};
  std::optional<engine::view::EdgeInsets> padding{};
};
class ZQFlatButton final : public engine::view::ParamsView<ZQFlatButton, ZQFlatButtonParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
