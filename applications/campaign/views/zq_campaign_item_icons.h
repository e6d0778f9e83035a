#pragma once

// The campaign list's frames for its row icons: the edit, temporary-edit and
// delete icons of a row stand white, at size 24, in a box of 26 by 26 with
// round corners, dark for the two edits and red for delete. The edit icon is
// disabled while the shown order is closed or the week is locked by
// approval; the temporary edit unless both hold. Entries of the row's action
// menu pass unchanged.

#include <cstdint>
#include <optional>

#include "engine/view/view.h"
#include "ui/components/small/zq_item_icons.h"

namespace tavrix {

class IDatabaseObject;

struct ZQCampaignIconFrame {
  std::uint32_t box = 0;
  bool disabled = false;
  bool operator==(const ZQCampaignIconFrame&) const = default;
};

// The frame of an icon kind; none for the kinds the campaign leaves alone.
std::optional<ZQCampaignIconFrame> campaignIconFrame(ZQItemIconKind kind, bool orderClosed, bool locked);

// The list's component for the icon kind of record, framed when it is that
// icon (keyed with the record's key of the icon's class), else unchanged.
engine::view::ViewPtr campaignFramedItemIcon(ZQItemIconKind kind, engine::view::ViewPtr component,
                                             const IDatabaseObject* record, bool orderClosed, bool locked);

}  // namespace tavrix
