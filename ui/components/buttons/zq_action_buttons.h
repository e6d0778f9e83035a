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
//                                   form-view label

#include <functional>
#include <optional>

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
class ZQExpandContractSlideoutButton final : public engine::view::StatelessView {
 public:
  explicit ZQExpandContractSlideoutButton(ZQExpandContractSlideoutButtonParams params)
      : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQExpandContractSlideoutButtonParams params);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQExpandContractSlideoutButtonParams params;
};

struct ZQMaintenanceButtonParams {
  engine::view::KeyPtr key{};
  // Not read: the label is always drawn.
  bool showLabel = true;
  bool disabled = false;
  std::function<void()> onPressed{};
};
class ZQMaintenanceButton final : public engine::view::StatelessView {
 public:
  explicit ZQMaintenanceButton(ZQMaintenanceButtonParams params) : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQMaintenanceButtonParams params);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQMaintenanceButtonParams params;
};

struct ZQPlaceOrderButtonParams {
  engine::view::KeyPtr key{};
  std::function<void()> onPressed{};
  bool disabled = false;
};
class ZQPlaceOrderButton final : public engine::view::StatelessView {
 public:
  explicit ZQPlaceOrderButton(ZQPlaceOrderButtonParams params) : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQPlaceOrderButtonParams params);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQPlaceOrderButtonParams params;
};

struct ZQShopCartIconButtonParams {
  engine::view::KeyPtr key{};
  std::function<void()> onPressed{};
  material::ZQTextCallback label{};
};
class ZQShopCartIconButton final : public engine::view::StatelessView {
 public:
  explicit ZQShopCartIconButton(ZQShopCartIconButtonParams params) : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQShopCartIconButtonParams params);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQShopCartIconButtonParams params;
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
class ZQFlatButton final : public engine::view::StatelessView {
 public:
  explicit ZQFlatButton(ZQFlatButtonParams params) : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQFlatButtonParams params);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQFlatButtonParams params;
};

}  // namespace tavrix
