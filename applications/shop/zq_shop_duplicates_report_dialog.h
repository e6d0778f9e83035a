#pragma once

// The shop duplicates report: the log of a run (ZQShopDuplicatesReportRun)
// in a dialog of 80 % of the window, with Export (the log as a text file in
// the Downloads folder), Close window and Duplicates (a run). Registered as
// "zq-shop-duplicates-report-dialog"; it closes with "no".

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQShopDuplicatesReportDialog final : public engine::view::StatefulView {
 public:
  using StatefulView::StatefulView;
  static engine::view::ViewPtr create(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
