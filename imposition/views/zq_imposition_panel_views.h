#pragma once

// The headers (one-line summaries) and forms (controls) of the editor's nine
// panels. None takes arguments: each finds the parameters model (and the
// composer model) among the providers above it and rebuilds when it
// notifies. Cycling buttons store the next value of their list at each
// press; the sheet and page sizes reach the model 300 ms after the last
// keystroke; every other control stores at once.

#include "engine/view/view.h"

namespace tavrix {

#define ZQ_IMPOSITION_STATELESS(Name)                                                  \
  class Name final : public engine::view::StatelessView {                              \
   public:                                                                             \
    engine::view::ViewPtr build(engine::view::BuildContext& context) const override;   \
  };
#define ZQ_IMPOSITION_STATEFUL(Name)                                                   \
  class Name final : public engine::view::StatefulView {                               \
   public:                                                                             \
    std::unique_ptr<engine::view::StateBase> createState() const override;             \
  };

ZQ_IMPOSITION_STATELESS(ZQImpositionMetadataHeader)
ZQ_IMPOSITION_STATEFUL(ZQImpositionMetadataForm)
ZQ_IMPOSITION_STATELESS(ZQImpositionOutputDeviceHeader)
ZQ_IMPOSITION_STATELESS(ZQImpositionOutputDeviceForm)
ZQ_IMPOSITION_STATELESS(ZQImpositionSheetHeader)
ZQ_IMPOSITION_STATEFUL(ZQImpositionSheetForm)
ZQ_IMPOSITION_STATELESS(ZQImpositionPageHeader)
ZQ_IMPOSITION_STATEFUL(ZQImpositionPageForm)
ZQ_IMPOSITION_STATELESS(ZQImpositionDistributionHeader)
ZQ_IMPOSITION_STATELESS(ZQImpositionDistributionForm)
ZQ_IMPOSITION_STATELESS(ZQImpositionFitboxHeader)
ZQ_IMPOSITION_STATELESS(ZQImpositionFitboxForm)
ZQ_IMPOSITION_STATELESS(ZQImpositionFlowHeader)
ZQ_IMPOSITION_STATELESS(ZQImpositionFlowForm)
ZQ_IMPOSITION_STATELESS(ZQImpositionMarksHeader)
ZQ_IMPOSITION_STATELESS(ZQImpositionMarksForm)
ZQ_IMPOSITION_STATELESS(ZQImpositionOtherHeader)
ZQ_IMPOSITION_STATELESS(ZQImpositionOtherForm)

#undef ZQ_IMPOSITION_STATELESS
#undef ZQ_IMPOSITION_STATEFUL

}  // namespace tavrix
