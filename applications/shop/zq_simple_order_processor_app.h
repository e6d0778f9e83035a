#pragma once

// The simple order processor ("zq-simple-order-processor-app"): the form of
// its files, folders, template, options and columns in three containers on
// its "Parameters" page, the two sheets on their pages, the service's
// messages on the "Output" page, and the footer with Clear, the progress,
// Process and Download. ZQSimpleOrderProcessor decides; this view shows it.

#include <memory>

#include "appkit/frame/zq_application_view.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQSimpleOrderProcessorApp final : public ZQApplicationView<ZQSimpleOrderProcessorApp> {
 public:
  using ZQApplicationView::ZQApplicationView;

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Simple order processor" / "Simpele order verwerker".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
