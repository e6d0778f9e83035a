#pragma once

// The row actions of the campaign's item list: show an item's record, edit
// it (or edit it temporarily), duplicate, delete, view its content and
// download it. One class per action, each in its own file beside this one,
// over the command runner: an edit checks the selection and that nobody
// locks the item, locks it and hands the lock to the editor it opens; the
// imposition editor application opens at once, without a lock.
//
//   campaignItemCommandFor(CampaignItemCommand::edit).run(context);

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "appkit/commands/zq_command.h"
#include "engine/async/future.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class IDatabaseObject;
class TavrixFile;
class TavrixStorageDescriptionResult;
class ZQCampaignModel;

enum class CampaignItemCommand { info, edit, editVolatile, duplicate, remove, content, download };

// What the campaign's row actions see besides every command's context.
struct CampaignItemCommandScope {
  // The item acted on, with its name and viewer type ("pdf", ...) for
  // content and download.
  std::int64_t id = 0;
  std::string name{};
  std::string viewerType{};
  std::shared_ptr<ZQCampaignModel> model;
  // The application's id: the parent of what opens.
  std::string applicationId{};
  // The number of items that pass the list's filters.
  std::size_t filteredCount = 0;
  // The content viewers' tag prefix.
  std::string contentViewerTag = "zq-file-content-viewer";
  std::function<std::string()> newUuid{};
  // Writes a temporary file into the downloads folder.
  std::function<engine::async::Future<void>(std::shared_ptr<TavrixStorageDescriptionResult>)> saveDownload{};
};

// Its launch is by default the launcher's.
struct CampaignItemCommandContext : ZQCommandContext, CampaignItemCommandScope {};

using CampaignItemCommandBase = ZQCommand<CampaignItemCommandContext>;

// Lives as long as the program.
const CampaignItemCommandBase& campaignItemCommandFor(CampaignItemCommand command);

// Where an edit of a file of the type goes: the editor application (first
// asking, for the types that want it), a slide-out of its own (full width
// for Lettrix) or the record editor slide-out.
struct CampaignEditRoute {
  std::string tag;
  bool application = false;
  bool ask = false;
  bool fullWidth = false;
};
CampaignEditRoute campaignEditRoute(std::string_view fileType, bool validType);

// The list's per-record offers: edit (a manager preparing an unpublished
// week edits everything, others the Lettrix and blocks templates), the
// volatile edit (blocks templates) and duplicate (Lettrix and blocks).
bool campaignItemEditOffered(const IDatabaseObject& record, bool editForManager);
bool campaignItemEditVolatileOffered(const IDatabaseObject& record, bool editVolatileForManager);
bool campaignItemDuplicateOffered(const IDatabaseObject& record, bool duplicateForManager);

namespace campaign_item_steps {
// The description of a launch: a slide-out of the application when
// asSlideout, else a tab of its own.
ZQApplicationInfoPtr describe(const CampaignItemCommandContext& c, std::string tag, std::string payload, bool asSlideout,
                              bool modal, bool fullWidth = false, bool requestEditNext = false, bool volatileEdit = false,
                              std::string pushValue = {});
void launch(const CampaignItemCommandContext& c, const ZQApplicationInfoPtr& info);
// A copy of the record carrying the definitions "active", "name" and "sortKey".
std::shared_ptr<IDatabaseObject> prepared(const ZQCampaignModel& model, const IDatabaseObject& record);
// "Physical file '<name>' does not exist".
void sayMissing(const CampaignItemCommandContext& c, const std::string& name);
engine::async::Future<void> edit(CampaignItemCommandContext c, bool volatileEdit);
}  // namespace campaign_item_steps

}  // namespace tavrix
