#pragma once

// ZQBrandList: a brand-list value (the JSON of a brand-list metadata field:
// brand rows with a name, a total and a number per column, and up to five
// named columns that are active or not) as a search box over a column of
// cards, one per brand row whose name matches the search text. Every number
// on a card can be tapped; onTap gets it.
//
//   ZQBrandList::make({.value = blob, .onTap = [this](std::int64_t n) { amount_ = n; }, .itemHeight = 160})
//
// The value is read once, when the list starts. The card area is as high as
// the matching rows, at most three of them, and scrolls.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "protocol/messages/brand_list_item.h"
#include "protocol/messages/brand_list_items.h"

namespace tavrix {

class JsonBlob;

struct ZQBrandListParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<JsonBlob> value{};
  std::function<void(std::int64_t value)> onTap{};
  double itemHeight = 160;
  // The search text the list starts with, and where each new one (trimmed)
  // is told.
  std::string filter{};
  std::function<void(const std::string& filter)> onFilterChanged{};
};

class ZQBrandList final : public engine::view::ParamsView<ZQBrandList, ZQBrandListParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The rows of a value: none for a value that is no brand list.
  static std::shared_ptr<BrandListItems> itemsOf(const std::shared_ptr<JsonBlob>& value);
  // The search text as the list keeps it: trimmed, each run of blanks one.
  static std::string filterText(const std::string& typed);
  // Whether the row's name holds the filter text, without diacritics and
  // case; an empty text matches every row.
  static bool ON_FilterMatch(const BrandListItem& row, const std::string& filter);
  // The height of the card area for a number of matching rows.
  static double areaHeight(std::size_t matching, double itemHeight);
};

}  // namespace tavrix
