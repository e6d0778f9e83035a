#pragma once

// The cells of the campaign item list that edit order fields in place: the
// item's name, the amount it was given, the amount stepper (a tap on its
// value opens the amount dialog, with the shop's brand list when it keeps
// one), the order check box, the maximum stepper (its dialog) and the fixed
// check box. ZQCampaignItemEditors::instantiate is the list's instantiate
// hook: a component for the cell, or none for the list's own.
//
// One item's change is written at a time per cell: while it is written the
// item's steppers are disabled (savingItemId / saving), other items stay
// editable.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/types/view_type.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"
#include "engine/view/view.h"
#include "lists/zq_record_list_params.h"

namespace tavrix {

class TavrixMetadataDefinition;
class ZQCampaignModel;
struct ZQMetadataSettings;

// What the application keeps for its cells and their dialogs.
struct ZQCampaignItemEditorsState {
  std::shared_ptr<engine::view::ValueNotifier<bool>> saving =
      std::make_shared<engine::view::ValueNotifier<bool>>(false);
  std::int64_t savingItemId = 0;
  // The last filter typed in the amount dialog's brand list.
  std::string brandListFilterText;
  // The writes and dialogs started from the cells end with the application.
  engine::async::LifetimeGuard guard;  // last
};

struct ZQCampaignItemEditors {
  std::shared_ptr<ZQCampaignModel> model;
  std::shared_ptr<ZQCampaignItemEditorsState> state;
  // The manager's rule and the shop user's rule of the order list widgets.
  bool forManager = false;
  bool forUser = false;
  // While item thumbnails are shown (nothing locked, the order open).
  bool thumbnails = false;
  std::string displayNameField;
  ViewType viewType = ViewType::table;

  engine::view::ViewPtr instantiate(const ZQMetadataSettings& settings, const TavrixMetadataDefinition& definition,
                                    const std::string& tag) const;
};

namespace campaign_item_editors {
// The width of an amount stepper's cell: the two buttons of 40 and a number
// of three digits between them.
inline constexpr double kAmountCellWidth = 130;
// The widths of the item list's columns: the icons', the names' (the
// display name's where the customer has one) and the order columns'.
std::map<std::string, ZQColumnWidth> itemListWidths(const std::string& displayNameField);
// Writes the amount (or the maximum) with the item marked as being saved.
engine::async::Future<void> writeAmount(std::shared_ptr<ZQCampaignModel> model,
                                        std::shared_ptr<ZQCampaignItemEditorsState> state, std::int64_t id,
                                        std::string field, std::string amount, bool maximum);
// Shows the amount (or maximum) dialog of the cached item and writes what
// it closes with; nothing for an item that is not cached.
engine::async::Future<void> editAmount(engine::view::BuildContext& context, std::shared_ptr<ZQCampaignModel> model,
                                       std::shared_ptr<ZQCampaignItemEditorsState> state, std::int64_t id,
                                       std::shared_ptr<const TavrixMetadataDefinition> definition, bool maximum);
}  // namespace campaign_item_editors

}  // namespace tavrix
