/*
 * Supplies the parts that the single and the batch slide-out share. The search works as a loop:
 * the field delivers a filter to the caller's callback, the caller stores it with set, and the
 * next build fetches it with filter for the chooser. The caption and the progress keep no state
 * and are built from their arguments.
 */
#include "appkit/connectors/zq_connector_views.h"

#include "core/tracing/zq_tracer_mixin.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_processing_animation.h"
#include "ui/scaffold/frame/zq_application_caption.h"

namespace tavrix {

namespace ev = engine::view;

// Does not store the filter itself; onFilter has to pass it on to set.
ev::ViewPtr ZQConnectorSearch::field(ZQListFilterLabelProvider labels,
                                     std::function<void(ZQListFilterSimpleFilter)> onFilter) const {
  return ZQListFilterSimple::make({.key = ev::key("connector-search"),
                                   .onFilter = std::move(onFilter),
                                   .labelProvider = std::move(labels),
                                   .width = 200});
}

// The search text is logged before the move, which leaves the parameter's content unspecified.
void ZQConnectorSearch::set(ZQListFilterSimpleFilter filter, const engine::log::Logger& logger) {
  ZQTracerMixin::trace(logger, "ON_ListFilterSimple");
  logger.finest("filter on: " + filter.search());
  filter_ = std::move(filter);
}

// The returned function holds its own copy of the filter, so a later set does not alter a chooser
// already built. It takes effect with the next build.
std::function<ZQRecordItems(const ZQRecordItems&)> ZQConnectorSearch::filter() const {
  if (!filter_) return nullptr;
  return [f = *filter_](const ZQRecordItems& items) { return f(items); };
}

ev::ViewPtr zqConnectorCaption(const std::string& componentId) {
  return ZQApplicationCaption::make({.key = ev::key(componentId), .applicationId = componentId});
}

// The bar gets the raw counts with their maximum, such as 3 and 10, not a fraction.
ev::ViewPtr zqConnectorProgress(std::size_t done, std::size_t total) {
  return ev::Center(ev::Column(
      {.children = {material::ZQProcessingAnimation::make(0.5),
                    ZQLinearProgressIndicator::make(
                        {.value = static_cast<double>(done), .maximum = static_cast<double>(total), .width = 450}),
                    ev::Text(std::to_string(done) + " / " + std::to_string(total))},
       .spacing = 10,
       .mainAlign = ev::MainAlign::Center,
       .crossAlign = ev::CrossAlign::Center}));
}

}  // namespace tavrix
