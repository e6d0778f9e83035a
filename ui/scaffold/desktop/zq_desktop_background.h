#pragma once

// The fixed background of coloured blocks ("zq-desktop-background"): three
// bands that share the free height and a 42-high strip at the bottom, each of
// four blocks of equal width.

#include <vector>

#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQDesktopBackgroundInfo {
  bool expand = false;
  double height = 0;  // when not expanding
  std::vector<engine::view::Color> colors{};
};

class ZQDesktopBackgroundRow final : public engine::view::StatelessView {
 public:
  ZQDesktopBackgroundRow(double height, std::vector<engine::view::Color> colors) : height(height), colors(std::move(colors)) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const double height;
  const std::vector<engine::view::Color> colors;
};

class ZQDesktopBackground final : public engine::view::StatelessView {
 public:
  explicit ZQDesktopBackground(engine::view::KeyPtr key = {}) : StatelessView(std::move(key)) {}
  static const std::vector<ZQDesktopBackgroundInfo>& pattern();
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
