#pragma once

// The two archives a manager downloads for a week locked by approval (the
// production package and the package distribution). The amber toolbar
// buttons run the week's export commands, as the drawer does: an archive
// the service built before is offered for download, otherwise the export
// dialog opens, which starts the job, follows its progress
// (ZQCampaignWeekExportStatusModel) and downloads the result.

#include <memory>

#include "applications/campaign/state/zq_campaign_week_export_calls.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace engine::view {
class Overlay;
}

namespace tavrix {

class ZQCampaignModel;

struct ZQCampaignWeekExportButtonParams {
  engine::view::KeyPtr key{};
  ZQCampaignWeekExportKind kind = ZQCampaignWeekExportKind::productionPackage;
};

// The filled amber button over the ZQCampaignModel of the provider tree,
// disabled while the model is busy; it runs the export command of its kind
// on the week commands of the provider tree.
class ZQCampaignWeekExportButton final
    : public engine::view::ParamsView<ZQCampaignWeekExportButton, ZQCampaignWeekExportButtonParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  static engine::view::ViewPtr face(engine::view::BuildContext& context, const ZQCampaignWeekExportButton& view,
                                    const std::shared_ptr<ZQCampaignModel>& model, bool disabled,
                                    const engine::async::LifetimeGuard& guard);
};

struct ZQCampaignWeekExportDialogParams {
  engine::view::KeyPtr key{};
  ZQCampaignWeekExportKind kind = ZQCampaignWeekExportKind::productionPackage;
  std::shared_ptr<ZQCampaignModel> model{};
};

class ZQCampaignWeekExportDialog final
    : public engine::view::ParamsView<ZQCampaignWeekExportDialog, ZQCampaignWeekExportDialogParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  static engine::async::Future<bool> show(engine::view::Overlay& overlay, ZQCampaignWeekExportKind kind,
                                          std::shared_ptr<ZQCampaignModel> model);
};

}  // namespace tavrix
