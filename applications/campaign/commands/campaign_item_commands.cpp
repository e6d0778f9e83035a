#include "applications/campaign/commands/campaign_item_commands.h"

#include <algorithm>

#include "applications/campaign/state/zq_campaign_model.h"
#include "appkit/commands/zq_command_runner.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/translations/tavrix_text.h"
#include "core/values/file_types.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"
#include "protocol/records/serializable_model_helper.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"

namespace tavrix {

namespace ea = engine::async;

const CampaignItemCommandBase& campaignItemInfoCommand();
const CampaignItemCommandBase& campaignItemEditCommand();
const CampaignItemCommandBase& campaignItemEditVolatileCommand();
const CampaignItemCommandBase& campaignItemDuplicateCommand();
const CampaignItemCommandBase& campaignItemDeleteCommand();
const CampaignItemCommandBase& campaignItemContentCommand();
const CampaignItemCommandBase& campaignItemDownloadCommand();

const CampaignItemCommandBase& campaignItemCommandFor(CampaignItemCommand command) {
  using C = CampaignItemCommand;
  switch (command) {
    case C::info: return campaignItemInfoCommand();
    case C::edit: return campaignItemEditCommand();
    case C::editVolatile: return campaignItemEditVolatileCommand();
    case C::duplicate: return campaignItemDuplicateCommand();
    case C::remove: return campaignItemDeleteCommand();
    case C::content: return campaignItemContentCommand();
    case C::download: return campaignItemDownloadCommand();
  }
  return campaignItemInfoCommand();
}

CampaignEditRoute campaignEditRoute(std::string_view type, bool validType) {
  const std::string prefix = "zq-file-record-editor-";
  if (validType && FileTypesHelper::hasEditorApp(type)) {
    return {.tag = prefix + std::string(type) + "-app", .application = true, .ask = FileTypes::mustAskForEditor(type)};
  }
  if (validType && FileTypesHelper::hasSlideoutApp(type)) {
    return {.tag = prefix + std::string(type) + "-slideout", .fullWidth = FileTypesHelper::isSlideoutFullWidth(type)};
  }
  return {.tag = prefix + "slideout"};
}

namespace {
std::string itemFileTypeOf(const IDatabaseObject& record) {
  const auto* file = dynamic_cast<const TavrixFile*>(&record);
  return file ? file->fileType.value_or("") : std::string();
}
bool isItemTemplate(const IDatabaseObject& record) {
  const std::string type = itemFileTypeOf(record);
  return type == FileTypes::lettrix || type == FileTypes::blocks;
}
}  // namespace

bool campaignItemEditOffered(const IDatabaseObject& record, bool editForManager) {
  return editForManager || isItemTemplate(record);
}
bool campaignItemEditVolatileOffered(const IDatabaseObject& record, bool editVolatileForManager) {
  return editVolatileForManager && itemFileTypeOf(record) == FileTypes::blocks;
}
bool campaignItemDuplicateOffered(const IDatabaseObject& record, bool duplicateForManager) {
  return duplicateForManager && isItemTemplate(record);
}

namespace campaign_item_steps {

ZQApplicationInfoPtr describe(const CampaignItemCommandContext& c, std::string tag, std::string payload, bool asSlideout,
                              bool modal, bool fullWidth, bool requestEditNext, bool volatileEdit, std::string pushValue) {
  return ZQApplicationInfo::make({.parentId = asSlideout ? std::optional<std::string>(c.applicationId) : std::nullopt,
                                  .componentId = c.newUuid ? c.newUuid() : std::string(),
                                  .componentTag = std::move(tag),
                                  .payload = std::move(payload),
                                  .pushValue = std::move(pushValue),
                                  .modal = modal,
                                  .fullWidth = fullWidth,
                                  .requestEditNext = requestEditNext,
                                  .volatileEdit = volatileEdit});
}

void launch(const CampaignItemCommandContext& c, const ZQApplicationInfoPtr& info) {
  if (c.launch) {
    c.launch(info);
    return;
  }
  const std::string launchId = info->parentId ? *info->parentId : info->componentId;
  ZQApplicationLauncherService::launch(launchId, info, c.runner.services().bus);
}

std::shared_ptr<IDatabaseObject> prepared(const ZQCampaignModel& model, const IDatabaseObject& record) {
  // A copy: the store's cached record stays as the service sent it.
  auto copy = std::dynamic_pointer_cast<IDatabaseObject>(
      SerializableModelHelper::fromJson(record.modelDesc().className, Value(record.toJson())));
  auto ids = copy->metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  const auto& definitions = model.services().definitions;
  for (const char* name : {"active", "name", "sortKey"}) {
    auto definition = definitions ? definitions->findByName(name) : nullptr;
    if (!definition) {
      engine::log::Logger::get("ZQCampaignApp").warning(std::string(name) + " is absent");
      continue;
    }
    if (definition->id && *definition->id > 0 && std::find(ids.begin(), ids.end(), *definition->id) == ids.end()) {
      ids.push_back(*definition->id);
    }
  }
  copy->metadataDefinitionIds = ids;
  return copy;
}

void sayMissing(const CampaignItemCommandContext& c, const std::string& name) {
  c.runner.sayError(c.texts.physicalFileNamedDoesNotExist(name));
}

ea::Future<void> edit(CampaignItemCommandContext c, bool volatileEdit) {
  const auto& files = c.model->services().files;
  auto file = files ? files->findById(c.id) : nullptr;
  if (!file) co_return;
  const std::string type = file->fileType.value_or("");
  CampaignEditRoute route = campaignEditRoute(type, FileTypesHelper::hasValidFileType(*file));
  if (route.ask) {
    auto asking = c.runner.confirm({.title = std::string(c.texts.edit()),
                                    .text = c.texts.editAs(type.empty() ? "--" : type),
                                    .icon = material::ZQIcons::edit,
                                    .tone = ZQQuestionTone::go});
    if (!co_await c.guard.bind(asking)) route = campaignEditRoute("", false);
  }
  if (route.application) {
    // An editor application opens in a tab of its own, with no lock to hand on.
    launch(c, describe(c, route.tag, prepared(*c.model, *file)->toString(), false, false, false, false, volatileEdit));
    co_return;
  }
  ZQCommandRequest request{.className = "TavrixFile", .ids = {c.id}, .checkLocked = true, .lock = ZQLockMode::first};
  request.act = [c, route, volatileEdit](ZQRecordLock& lock) -> ea::Future<void> {
    auto file = c.model->services().files->findById(c.id);
    if (!file) co_return;  // the lock goes back
    auto info = describe(c, route.tag, prepared(*c.model, *file)->toString(), true, true, route.fullWidth,
                         !volatileEdit && c.filteredCount > 1, volatileEdit);
    launch(c, info);
    lock.handTo(info->componentId);
  };
  auto running = c.runner.run(std::move(request), c.texts);
  co_await c.guard.bind(running);
}

}  // namespace campaign_item_steps
}  // namespace tavrix
