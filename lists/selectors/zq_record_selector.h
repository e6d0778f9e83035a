#pragma once

// ZQRecordSelector: the toolbar drop-down of a list in multiple-selection
// mode: select all the records that pass the list's filters (on every page),
// select none, or invert the selection of those records. It acts on the
// paging model and the selection model of the list it sits in, found in the
// providers at the moment of the click.
//
//   ZQRecordSelector::make()

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQPagingModel;
class ZQSelectedItemsModel;

struct ZQRecordSelectorParams {
  engine::view::KeyPtr key{};
};

class ZQRecordSelector final : public engine::view::ParamsView<ZQRecordSelector, ZQRecordSelectorParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  // What the three entries do.
  static void ON_SelectAllClick(const ZQPagingModel& paging, ZQSelectedItemsModel& selection);
  static void ON_SelectNoneClick(ZQSelectedItemsModel& selection);
  static void ON_ToggleSelectionClick(const ZQPagingModel& paging, ZQSelectedItemsModel& selection);
};

}  // namespace tavrix
