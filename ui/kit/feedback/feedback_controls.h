#pragma once

// The column of drawing controls beside the application's picture in the
// open feedback overlay, top to bottom: close, navigate and draw (turned a
// quarter turn), undo, clear and one button per drawing colour. In navigate
// mode only close and draw take presses; in draw mode all but draw. The
// current mode's label shows in the active mode colour.

#include <functional>
#include <vector>

#include "colours/models/color.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/kit/feedback/feedback_localizations.h"
#include "ui/kit/feedback/feedback_mode.h"

namespace tavrix {

struct ControlsColumnParams {
  engine::view::KeyPtr key{};
  std::function<void(Color)> onColorChanged{};
  std::function<void()> onUndo{};
  std::function<void(FeedbackMode)> onModeChanged{};
  std::function<void()> onClose{};
  std::function<void()> onClear{};
  std::vector<Color> colors{};
  Color activeColor{};
  FeedbackMode mode = FeedbackMode::draw;
};

class ControlsColumn final : public engine::view::ParamsView<ControlsColumn, ControlsColumnParams> {
 public:
  static constexpr double kWidth = 56;
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  // The column's height for its number of colours.
  static double heightFor(const FeedbackLocalizations& texts, std::size_t colors);
};

}  // namespace tavrix
