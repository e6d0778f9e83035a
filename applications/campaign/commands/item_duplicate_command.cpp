// Duplicate: the record editor on a copy of the item (no name, id and
// version 0, copyOfId the item's id), which it inserts when saved; nothing
// is locked.

#include "applications/campaign/commands/campaign_item_commands.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "appkit/commands/zq_command_runner.h"
#include "core/models/record_stores/files_store.h"
#include "core/reactive/zq_component_tags.h"
#include "engine/async/lifetime_guard.h"
#include "protocol/records/tavrix_file.h"

namespace tavrix {

namespace {
class ItemDuplicateCommand final : public CampaignItemCommandBase {
 public:
  engine::async::Future<void> run(CampaignItemCommandContext c) const override {
    ZQCommandRequest request{.className = "TavrixFile", .ids = {c.id}, .checkLocked = true, .lock = ZQLockMode::none};
    request.act = [c](ZQRecordLock&) {
      namespace s = campaign_item_steps;
      const auto& files = c.model->services().files;
      if (auto file = files ? files->findById(c.id) : nullptr) {
        auto copy = s::prepared(*c.model, *file);
        copy->name = "";
        copy->id = 0;
        copy->version = 0;
        copy->copyOfId = c.id;
        s::launch(c, s::describe(c, tags::kFileRecordEditorSlideout, copy->toString(), true, true));
      }
      return engine::async::Future<void>::value();
    };
    return c.runner.run(std::move(request), c.texts);
  }
};
}  // namespace

const CampaignItemCommandBase& campaignItemDuplicateCommand() {
  static const ItemDuplicateCommand command;
  return command;
}

}  // namespace tavrix
