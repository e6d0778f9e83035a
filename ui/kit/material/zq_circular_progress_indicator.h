#pragma once

// A ring that fills clockwise from the top with the progress value (0 to 1),
// or, without a value, an arc that turns without end; in a square box of
// the given size.

#include <chrono>
#include <memory>
#include <optional>

#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix::material {

struct ZQCircularProgressIndicatorParams {
  engine::view::KeyPtr key{};
  engine::view::ColorRef color{};
  std::optional<double> value{};
  double size = 36;
  double strokeWidth = 4;
};

class ZQCircularProgressIndicator final : public engine::view::StatefulView {
 public:
  // One turn of the endless arc.
  static constexpr std::chrono::milliseconds kTurn{1400};

  explicit ZQCircularProgressIndicator(ZQCircularProgressIndicatorParams params)
      : StatefulView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQCircularProgressIndicatorParams params);
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const ZQCircularProgressIndicatorParams params;
};

}  // namespace tavrix::material
