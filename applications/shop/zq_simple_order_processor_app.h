#pragma once

// The simple order processor ("zq-simple-order-processor-app"): the form of
// its files, folders, template, options and columns in three containers on
// its "Parameters" page, the two sheets on their pages, the service's
// messages on the "Output" page, and the footer with Clear, the progress,
// Process and Download. ZQSimpleOrderProcessor decides; this view shows it.

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQSimpleOrderProcessorApp final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQSimpleOrderProcessorApp(engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), parameters(std::move(parameters)) {}
  static engine::view::ViewPtr create(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Simple order processor" / "Simpele order verwerker".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  const ValueMapPtr parameters;
};

}  // namespace tavrix
