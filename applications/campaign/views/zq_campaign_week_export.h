#pragma once

// The two archives a manager downloads for a week locked by approval: the
// production package (all media, top sheets and distribution spreadsheets)
// and the package distribution (what each shop ordered). The service builds
// each once into the week's "data" folder; `run` offers an existing archive
// for download and otherwise opens the export dialog, which starts the job,
// follows its progress (ZQCampaignWeekExportStatusModel) and downloads the
// result. The amber toolbar buttons call `run`, as the drawer does.
//
// The job's metadata field names come from one table: fixed names and the
// customer's configured ones, passed by name to the service's call.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace engine::view {
class Overlay;
}

namespace tavrix {

class ZQCommandRunner;

class Client;
class ZQCampaignModel;
class ZQCustomerConfiguration;

enum class ZQCampaignWeekExportKind { productionPackage, managerProductionReport };

// The configured field names of the export calls, by argument name
// ("metaDnaRegio", ...); "" for a name the table does not hold.
std::string campaignExportArgument(const ZQCustomerConfiguration& configuration, std::string_view name);
// The argument names the table holds, in the order of the calls.
const std::vector<std::string_view>& campaignExportArgumentNames();

struct ZQCampaignWeekExportIds {
  std::int64_t customerId = 0;
  std::int64_t dataFolderId = 0;
  std::int64_t dnaFolderId = 0;
  std::int64_t weekFolderId = 0;
};

// Starts the job; its progress arrives as talkbacks on the address.
engine::async::Future<void> startCampaignWeekExport(Client& client, ZQCampaignWeekExportKind kind,
                                                    const ZQCampaignWeekExportIds& ids, const std::string& locale,
                                                    const std::string& talkbackAddress,
                                                    const ZQCustomerConfiguration& configuration);
// The file id of an archive the service built before, or none.
engine::async::Future<std::optional<std::int64_t>> existingCampaignWeekArchive(Client& client,
                                                                               ZQCampaignWeekExportKind kind,
                                                                               const ZQCampaignWeekExportIds& ids);

struct ZQCampaignWeekExportButtonParams {
  engine::view::KeyPtr key{};
  ZQCampaignWeekExportKind kind = ZQCampaignWeekExportKind::productionPackage;
};

// The filled amber button over the ZQCampaignModel of the provider tree,
// disabled while the model is busy.
class ZQCampaignWeekExportButton final
    : public engine::view::ParamsView<ZQCampaignWeekExportButton, ZQCampaignWeekExportButtonParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  static engine::view::ViewPtr face(engine::view::BuildContext& context, const ZQCampaignWeekExportButton& view,
                                    const std::shared_ptr<ZQCampaignModel>& model, bool disabled,
                                    const engine::async::LifetimeGuard& guard);
  // Downloads the existing archive when the user wants it, else opens the
  // dialog; true when the dialog closed after a download or Close. Each wait
  // is bound to guard, the guard of context's owner: once the owner is gone,
  // the run ends where it waits. No reference to context is kept past the
  // first wait. Whether to download the existing archive is asked through the
  // runner's question hook (the application's), without a runner in a
  // question dialog of the same look in the overlay of context's window.
  static engine::async::Future<bool> run(engine::view::BuildContext& context, const engine::async::LifetimeGuard& guard,
                                         ZQCampaignWeekExportKind kind,
                                         std::shared_ptr<ZQCampaignModel> model, ZQCommandRunner* runner = nullptr);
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
