#pragma once

// A running list of log records in a scrolling area: one line (or wrapped
// paragraph) per record in the monospace font, coloured by severity, bold
// where the record says so, optionally after a column with its time. The
// records live in a ZQLogViewerStore that the owner fills and empties
// through the store's actions; the viewer follows the actions to redraw and,
// with a finite maximum, to keep the newest record in view (one scroll to
// the end 150 ms after the last of a burst of records). Each severity's
// colour is brought to read on the surface the viewer lies on.
//
//   auto store = std::make_shared<ZQLogViewerStore>();
//   ZQLogViewer::make({.store = store, .maximum = 100, .showTime = true});
//   store->actions().add.call(ZQLogInfo("Ready...", {.severity = ErrorSeverity::info}));

#include <limits>
#include <memory>
#include <optional>

#include "core/reactive/zq_log_viewer_store.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "ui/kit/material/zq_material_colors.h"
#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix::material {

struct ZQLogViewerParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<ZQLogViewerStore> store{};
  // Around the records; none: 20 pixels left, top and bottom.
  std::optional<engine::view::EdgeInsets> padding{};
  // The most records shown, counting back from the newest; infinity shows all.
  double maximum = std::numeric_limits<double>::infinity();
  bool showTime = false;
};

class ZQLogViewer final : public engine::view::ParamsView<ZQLogViewer, ZQLogViewerParams, engine::view::StatefulView> {
 public:
  // The wait after the last of a burst of records before the scroll.
  static constexpr std::chrono::milliseconds kScrollDebounce{150};
  // The time column's width, and what the message column leaves beside it.
  static constexpr double kTimeWidth = 170;
  static constexpr double kMessageInset = 230;
  static constexpr double kFontSize = 11;

  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The message of a record as the viewer shows it on the surface whose
  // colours are given: its severity's ink there, the surface's text colour
  // for none.
  static engine::view::TextStyle messageStyle(const ZQLogInfo& record, const ZQMaterialColors& colors);
  static engine::view::ColorRef inkOf(ErrorSeverity severity, const ZQMaterialColors& colors);
};

}  // namespace tavrix::material
