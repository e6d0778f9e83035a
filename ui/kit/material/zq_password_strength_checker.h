#pragma once

// How strong a typed password is, shown under the field: a bar that fills a
// share of its width in the strength's colour (animated when the strength
// changes) and a line that says it in words.

#include <chrono>
#include <optional>

#include "engine/view/view.h"
#include "ui/kit/material/password_strength.h"

namespace tavrix::material {

// The bar's fixed look.
struct PasswordStrengthConfig {
  static constexpr double kHeight = 15;
  static constexpr std::chrono::milliseconds kAnimation{600};
  static constexpr double kRadius = 10;
  static constexpr double kBorderWidth = 1;
  static constexpr engine::view::Color kBorder = engine::view::Color::rgb(0x000000, 0.5);
};

// The bar and, 5 below it, the line; nothing (no space) without a strength.
struct ZQPasswordStrengthCheckerParams {
  engine::view::KeyPtr key{};
  std::optional<PasswordStrength> strength{};
};
class ZQPasswordStrengthChecker final : public engine::view::StatelessView {
 public:
  explicit ZQPasswordStrengthChecker(ZQPasswordStrengthCheckerParams params)
      : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQPasswordStrengthCheckerParams params);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQPasswordStrengthCheckerParams params;
};

// The bar alone.
class PasswordStrengthChecker final : public engine::view::StatefulView {
 public:
  explicit PasswordStrengthChecker(std::optional<PasswordStrength> strength, engine::view::KeyPtr key = {})
      : StatefulView(std::move(key)), strength(strength) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const std::optional<PasswordStrength> strength;
};

// The line alone, in the current language.
class ZQPasswordStrengthStatusWidget final : public engine::view::StatelessView {
 public:
  explicit ZQPasswordStrengthStatusWidget(std::optional<PasswordStrength> strength, engine::view::KeyPtr key = {})
      : StatelessView(std::move(key)), strength(strength) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const std::optional<PasswordStrength> strength;
};

}  // namespace tavrix::material
