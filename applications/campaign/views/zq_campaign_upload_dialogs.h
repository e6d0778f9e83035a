#pragma once

// The campaign's upload dialogs and their toolbar buttons: the spreadsheet
// dialogs (the campaign list, the variable-data list, the production list)
// over ZQCampaignUploadListModel, and the media upload, the system's upload
// dialog aimed at the selected week folder for PDF files, each of which is
// made orderable (the order and amount definitions attached). Each button
// is disabled while the campaign model of the provider tree is busy and
// runs its command of the ZQCampaignWeekCommands in the provider tree, as
// the drawer does.

#include <memory>

#include "applications/campaign/state/zq_campaign_upload_list_model.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class TavrixText;
class ZQCampaignModel;
struct UploadResponse;

struct ZQCampaignUploadListDialogParams {
  engine::view::KeyPtr key{};
  ZQCampaignUploadListKind kind = ZQCampaignUploadListKind::list;
  std::shared_ptr<ZQCampaignModel> model{};
};

class ZQCampaignUploadListDialog final
    : public engine::view::ParamsView<ZQCampaignUploadListDialog, ZQCampaignUploadListDialogParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  static engine::async::Future<bool> show(engine::view::BuildContext& context, ZQCampaignUploadListKind kind,
                                          std::shared_ptr<ZQCampaignModel> model);
};

struct ZQCampaignUploadListButtonParams {
  engine::view::KeyPtr key{};
  ZQCampaignUploadListKind kind = ZQCampaignUploadListKind::list;
  // The production list reminds of the production sync when it is offered.
  bool syncAvailable = false;
};

class ZQCampaignUploadListButton final
    : public engine::view::ParamsView<ZQCampaignUploadListButton, ZQCampaignUploadListButtonParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  static engine::view::ViewPtr face(engine::view::BuildContext& context, const ZQCampaignUploadListButton& view,
                                    const std::shared_ptr<ZQCampaignModel>& model, bool disabled,
                                    const engine::async::LifetimeGuard& guard);
};

// The reminder after a production list: no buttons, closed by a click beside it.
void showCampaignSyncReminder(engine::view::BuildContext& context, const TavrixText& texts);

struct ZQCampaignUploadMediaButtonParams {
  engine::view::KeyPtr key{};
};

class ZQCampaignUploadMediaButton final
    : public engine::view::ParamsView<ZQCampaignUploadMediaButton, ZQCampaignUploadMediaButtonParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  static engine::view::ViewPtr face(engine::view::BuildContext& context, const ZQCampaignUploadMediaButton& view,
                                    const std::shared_ptr<ZQCampaignModel>& model, bool disabled,
                                    const engine::async::LifetimeGuard& guard);
  // The upload dialog into the model's week folder; ends when it closes.
  static engine::async::Future<void> showDialog(engine::view::BuildContext& context,
                                                std::shared_ptr<ZQCampaignModel> model);
};

enum class ZQCampaignControl;
// The button-row control of the uploads and exports, or none for another.
engine::view::ViewPtr campaignUploadControl(ZQCampaignControl control, const char* key, bool syncAvailable);

// One uploaded media file made orderable: the week folder's file of the
// upload's base name gets "campaignItemOrderAmount" and "campaignItemOrder"
// appended to its definitions (each once, known ones only) and is stored.
engine::async::Future<void> campaignMediaUploaded(std::shared_ptr<const ZQCampaignModel> model, UploadResponse response);

}  // namespace tavrix
