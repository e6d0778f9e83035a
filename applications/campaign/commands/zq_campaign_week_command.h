#pragma once

// The week and shop-order commands of the campaigns, each a command on the
// runner of the application's frame: create a week (its dialog), publish,
// unpublish, approve, disapprove and delete a week, close ("approve") and
// reopen ("disapprove") the shop user's order after their questions, which
// go through the runner's question hook, and export the week to the web
// shop at once. The calls show the application busy through the runner's
// busy hook. They take no record locks: each writes a fresh copy of its
// folder and goes on only once the service confirmed the store. Publishing
// then follows the shops' order folders being prepared, when the customer
// prepares them. The campaign's tools run on the same runner: the three
// spreadsheet uploads (their dialog, then the distribution refresh, busy,
// and the production list's reminder of the production sync when it is
// offered), the media upload, the production sync and the copy of items'
// settings to another order (their dialogs). So do the week's two exports:
// an archive the service built before is offered by a question (through the
// question hook) and downloaded on "yes"; otherwise, or on "no", the export
// dialog opens. Each wait is bound to the owner's guard: once the owner is
// gone, nothing runs after it.
//
//   commands.run(ZQCampaignCommandKind::approveWeek, texts);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appkit/commands/zq_command.h"
#include "appkit/commands/zq_command_runner.h"
#include "applications/campaign/state/zq_campaign_week_export_calls.h"
#include "engine/async/future.h"

namespace engine::async {
class LifetimeGuard;
}

namespace tavrix {

class TavrixFolder;
class TavrixText;
class ZQCampaignModel;

enum class ZQCampaignCommandKind {
  createWeek,
  publishWeek,
  unpublishWeek,
  approveWeek,
  disapproveWeek,
  deleteWeek,
  approveOrder,
  disapproveOrder,
  exportToShop,
  uploadList,
  uploadVariableList,
  uploadProductionList,
  uploadMedia,
  syncProductionFields,
  copyToOtherOrder,
  exportProductionPackage,
  exportPackageDistribution,
};

// What a run of a command acts on besides the model's choice.
struct ZQCampaignCommandTarget {
  // The week a tile deletes.
  std::shared_ptr<TavrixFolder> week{};
  // The items whose settings are copied to another order.
  std::vector<std::int64_t> itemIds{};
  // The production sync is offered (the production list reminds of it).
  bool syncAvailable = false;
};

// The spreadsheet an upload dialog reads.
enum class ZQCampaignUploadListKind;

// What the week commands see besides every command's context.
struct ZQCampaignWeekCommandScope {
  std::shared_ptr<ZQCampaignModel> model;
  // The create dialog: true once a week was made.
  std::function<engine::async::Future<bool>()> create{};
  // Shows the progress of the shops' order folders at a talkback address,
  // until its dialog closes (texts: a lasting catalogue).
  std::function<engine::async::Future<void>(std::string address, const TavrixText& texts)> followOrderFolders{};
  // The tools' dialogs: the upload dialog of a spreadsheet (true once a list
  // was imported), the media upload, the production sync and the copy of
  // the items' settings; each ends when its dialog closes.
  std::function<engine::async::Future<bool>(ZQCampaignUploadListKind)> uploadList{};
  std::function<engine::async::Future<void>()> uploadMedia{};
  std::function<engine::async::Future<void>()> syncProduction{};
  std::function<engine::async::Future<void>(std::vector<std::int64_t> itemIds)> copyToOtherOrder{};
  // The reminder of the production sync (texts: a lasting catalogue).
  std::function<void(const TavrixText& texts)> syncReminder{};
  // The export dialog of an archive (true once it closed after a download
  // or Close), and the id of the application whose downloads folder an
  // archive built before is saved to.
  std::function<engine::async::Future<bool>(ZQCampaignWeekExportKind)> exportDialog{};
  std::function<std::string()> activeApplication{};
  ZQCampaignCommandTarget target{};
};

struct ZQCampaignWeekCommandContext : ZQCommandContext, ZQCampaignWeekCommandScope {};

using ZQCampaignWeekCommandBase = ZQCommand<ZQCampaignWeekCommandContext>;

// Lives as long as the program.
const ZQCampaignWeekCommandBase& campaignWeekCommandFor(ZQCampaignCommandKind kind);

enum class ZQCampaignExportGate { open, noService, noDnaFolder };

namespace campaign_commands {
// The question of the command for the model's selected year and week, in
// the language of the texts (the publish question reads the model's
// missing-metadata report); an empty title for the commands that ask none.
ZQCommandQuestion questionOf(ZQCampaignCommandKind kind, const ZQCampaignModel& model, const TavrixText& texts);

// Whether a week export may run for the model's selection: it needs the
// service and the shops' (DNA) folder; without the folder the command says
// "No DNA folder present".
ZQCampaignExportGate exportGateOf(const ZQCampaignModel& model);

// The export command of an archive, and the archive of an export command.
ZQCampaignCommandKind exportCommandOf(ZQCampaignWeekExportKind kind);
}  // namespace campaign_commands

// The week commands of one campaign view over its runner and guard, as its
// buttons and tiles reach them through the provider tree.
class ZQCampaignWeekCommands {
 public:
  ZQCampaignWeekCommands(ZQCommandRunner& runner, const engine::async::LifetimeGuard& guard,
                         ZQCampaignWeekCommandScope scope);
  // texts: the view's catalogue (the command keeps the lasting one).
  engine::async::Future<void> run(ZQCampaignCommandKind kind, const TavrixText& texts,
                                  ZQCampaignCommandTarget target = {}) const;
  const std::shared_ptr<ZQCampaignModel>& model() const { return scope_.model; }
  ZQCommandRunner& runner() const { return runner_; }

 private:
  ZQCommandRunner& runner_;
  const engine::async::LifetimeGuard& guard_;
  ZQCampaignWeekCommandScope scope_;
};

}  // namespace tavrix
