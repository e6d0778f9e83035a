/*
 * Returns the empty view for consumers with nothing to build.
 */
#include "core/reactive/zq_consumer.h"

#include "engine/view/layout_views.h"

namespace tavrix::detail {

ViewPtr emptyConsumerView() { return engine::view::Empty(); }

}  // namespace tavrix::detail
