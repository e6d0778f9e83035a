#pragma once

// The tiles of a ZQRecordList (view types tile and shop): cards 400 wide
// that flow left to right and wrap. A file record in the tile view gets a
// file tile (its thumbnail or preview with chosen fields and the row
// actions over it, the other fields below), in the shop view a shop tile
// (its preview, a content icon for a PDF, the fields in the shop layout);
// every other record a plain tile (its name with a check box and the row
// actions, its fields below). A tap on a card toggles the record's
// selection; each card rebuilds on its own when its selection changes.

#include <cstdint>

#include "engine/view/view.h"

namespace tavrix {

class GenericListItems;
class ZQRecordListState;

class ZQRecordListTiles {
 public:
  static constexpr double kTileWidth = 400;
  static constexpr double kThumbnailAreaHeight = 120;
  static constexpr double kPreviewAreaHeight = 252;

  // The tile area: the page's tiles flowing in the width at hand.
  static engine::view::ViewPtr container(ZQRecordListState& list, const GenericListItems& items);
  // The tile of a record, or an empty view when the store does not hold it.
  static engine::view::ViewPtr tile(ZQRecordListState& list, engine::view::BuildContext& context, std::int64_t id);
  // The room a plain tile keeps for n action icons: n × 24 + (n − 1) × 10.
  static double actionAreaWidth(int count) { return count <= 0 ? 0 : count * 24.0 + (count - 1) * 10.0; }
};

}  // namespace tavrix
