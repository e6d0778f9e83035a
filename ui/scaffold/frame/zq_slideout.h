#pragma once

// The panel every slide-out builds itself with. It opens in the slide-out
// area of its parent's application scaffold, at the right edge of the
// content area: a header with the slide-out's caption, the content, and a
// footer with the slide-out's buttons.
//
//   ZQSlideout::make({.caption = ZQApplicationCaption::make({.applicationId = info->componentId, ...}),
//                     .content = form, .actions = {cancel, save}, .scrollable = true, .padded = true})
//
// Its width comes from the form-field model (660 pixels by default) unless
// the scaffold model above it asks for the full width; with modalSlideout a
// transparent area covers the application beside it and takes every click,
// so that only the slide-out's own actions close it (by firing
// ZQApplicationStopEvent for its id). It rebuilds whenever the scaffold model
// notifies, so toggling fullWidthSlideout on the copy above it expands or
// contracts it. With onEscape, Escape pressed while the focus is inside the
// panel does what its Cancel or Close does.

#include <functional>
#include <memory>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQScaffoldModel;
class ZQFormFieldModel;

struct ZQSlideoutParams {
  engine::view::KeyPtr key{};
  // Shown in the header (a ZQApplicationCaption for the slide-out's id); no
  // header without it.
  engine::view::ViewPtr caption{};
  engine::view::ViewPtr content{};
  // The footer's buttons; no footer without them.
  std::vector<engine::view::ViewPtr> actions{};
  // A progress indicator instead of the content.
  bool busy = false;
  // The content in a scroll view.
  bool scrollable = false;
  // 20 pixels left and right of the content (and below it when it scrolls).
  bool padded = false;
  // What Escape does inside the panel (the press of its Cancel or Close);
  // nothing without it.
  std::function<void()> onEscape{};
};

class ZQSlideout final : public engine::view::ParamsView<ZQSlideout, ZQSlideoutParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  static constexpr double kFooterHeight = 56;
  static constexpr double kHeaderHeight = 57;
};

// The panel's width and, for the modal form, the width of the covered area
// beside it, for a window windowWidth pixels wide: the full width (less a
// fixed drawer) or the form-field model's slide-out width; the covered area
// the rest of the window less a fixed drawer.
struct ZQSlideoutWidths {
  double normal = 0;
  double modal = 0;
};
ZQSlideoutWidths zqSlideoutWidths(double windowWidth, const ZQScaffoldModel& scaffold, const ZQFormFieldModel& form);

}  // namespace tavrix
