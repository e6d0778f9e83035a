// Delete: asks with the item's name, then deletes it on the service; the
// list drops it when the store hears of the deletion.

#include "applications/campaign/commands/campaign_item_commands.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "appkit/commands/zq_command_runner.h"
#include "core/models/record_stores/files_store.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/outcome.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"

namespace tavrix {

namespace {
// Holds no data of its own; what a run needs arrives in its context, so one shared object can
// serve several runs at once.
class ItemDeleteCommand final : public CampaignItemCommandBase {
 public:
  engine::async::Future<void> run(CampaignItemCommandContext c) const override {
    const auto& files = c.model->services().files;
    auto file = files ? files->findById(c.id) : nullptr;
    // Without a record there is neither a name for the question nor an object to delete, so the
    // run ends silently before asking anything.
    if (!file || !c.model->services().client) co_return;
    auto asking = c.runner.confirm({.title = std::string(c.texts.deleteLabel()),
                                    .text = c.texts.deleteFileNamed(file->name),
                                    .icon = material::ZQIcons::trash,
                                    .tone = ZQQuestionTone::danger});
    // A "no" ends the run here, before the service has been called.
    if (!co_await c.guard.bind(asking)) co_return;
    // The record found before the question is the one passed on; it is not looked up again after
    // the answer.
    auto deleting = c.model->services().client->tavrixFilePersister.delete_(file);
    const auto deleted = co_await engine::async::outcomeOf(c.guard, deleting);
    // outcomeOf hands a failure back as a value, so it is shown through the runner instead of
    // leaving the coroutine as an exception.
    if (deleted.failed()) c.runner.reportError(deleted.failure());
  }
};
}  // namespace

const CampaignItemCommandBase& campaignItemDeleteCommand() {
  static const ItemDeleteCommand command;
  return command;
}

}  // namespace tavrix
