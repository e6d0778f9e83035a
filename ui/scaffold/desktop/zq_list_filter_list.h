#pragma once

// The rows of a condition filter: for each condition its field, its
// comparison and its value, and a button that removes it. An edit of a row
// hands its owner a copy of the list in which that condition (found by its
// id) is replaced; a removal hands it the list without the condition
// (onRemoved), then the same list as a change.
//
// The fields read their texts once: the owner that replaces the list from
// elsewhere (stored conditions read again, a cleared list) gives another
// generation, so that every row starts afresh.

#include <functional>
#include <vector>

#include "core/models/lists/list_filter_object.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQListFilterListParams {
  engine::view::KeyPtr key{};
  std::vector<ListFilterObject> conditions{};
  std::function<void(std::vector<ListFilterObject>)> onChanged{};
  std::function<void(std::vector<ListFilterObject>)> onRemoved{};
  int generation = 0;
};

class ZQListFilterList final : public engine::view::ParamsView<ZQListFilterList, ZQListFilterListParams> {
 public:
  static constexpr double kRowHeight = 56;

  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  // The list with the condition of the same id replaced by the given one, and
  // the list without the condition of that id.
  static std::vector<ListFilterObject> replaced(std::vector<ListFilterObject> conditions, const ListFilterObject& condition);
  static std::vector<ListFilterObject> without(std::vector<ListFilterObject> conditions, const std::string& id);

 private:
  engine::view::ViewPtr row(engine::view::BuildContext& context, const ListFilterObject& condition) const;
};

}  // namespace tavrix
