#pragma once

// The small views of the campaign over the ZQCampaignModel of the provider
// tree, each following the model: the manager's switch that shows or hides
// the archived (inactive) weeks of the year ("ARCHIVED ON" / "ARCHIVED
// AAN"), the shop user's status line of the selected shop order, and the
// names of the selected year and week beside the application's title ("" when
// none is selected).

#include <optional>
#include <string>

#include "engine/view/input_views.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class TavrixText;

struct ZQCampaignShowArchivedWeekFoldersToggleSwitchParams {
  engine::view::KeyPtr key{};
  bool enabled = true;
  std::optional<engine::view::SwitchLook> look{};
};

class ZQCampaignShowArchivedWeekFoldersToggleSwitch final
    : public engine::view::ParamsView<ZQCampaignShowArchivedWeekFoldersToggleSwitch,
                                      ZQCampaignShowArchivedWeekFoldersToggleSwitchParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  // "ARCHIVED " and the state in the language.
  static std::string label(bool on, const TavrixText& texts);
};

struct ZQCampaignUserOrderStatusParams {
  engine::view::KeyPtr key{};
};
class ZQCampaignUserOrderStatus final
    : public engine::view::ParamsView<ZQCampaignUserOrderStatus, ZQCampaignUserOrderStatusParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

// The name of the selected year folder, or of the week folder.
struct ZQCampaignFolderNameParams {
  engine::view::KeyPtr key{};
  bool week = false;
};
class ZQCampaignFolderName final : public engine::view::ParamsView<ZQCampaignFolderName, ZQCampaignFolderNameParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
