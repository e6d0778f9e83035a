/*
 * Adds up the five widths of a form entry and boxes the caller's content to that sum inside a
 * consumer of the metrics, so width and content are rebuilt together.
 */
#include "applications/gallery/pages/zq_test_entry_column.h"

#include "core/reactive/zq_consumer.h"
#include "engine/view/layout_views.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

double entryWidth(const ZQFormFieldModel& m) {
  return m.leftPadding() + m.labelWidth() + m.betweenPadding() + m.dataWidth() + m.rightPadding();
}

engine::view::ViewPtr entryColumn(std::function<engine::view::ViewPtr(engine::view::BuildContext&)> content) {
  return ZQConsumer<ZQFormFieldModel>(
      {.builder = [content = std::move(content)](engine::view::BuildContext& context, ZQFormFieldModel& metrics) {
        // content runs again at each rebuild, so it must be callable repeatedly.
        return engine::view::SizedBox({.width = entryWidth(metrics), .child = content(context)});
      }});
}

}  // namespace tavrix
