// Item info: the record viewer of the item, read-only, beside the list.

#include "applications/campaign/commands/campaign_item_commands.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "core/models/record_stores/files_store.h"
#include "core/reactive/zq_component_tags.h"
#include "protocol/records/tavrix_file.h"

namespace tavrix {

namespace {
// Needs neither a lock nor a call of its own to the client, so run is a plain function that
// launches the viewer and returns a finished future.
class ItemInfoCommand final : public CampaignItemCommandBase {
 public:
  engine::async::Future<void> run(CampaignItemCommandContext c) const override {
    const auto& files = c.model->services().files;
    if (auto file = files ? files->findById(c.id) : nullptr) {
      namespace s = campaign_item_steps;
      // The viewer gets the prepared record as text, not just its id. An item that is not in the
      // store opens nothing.
      s::launch(c, s::describe(c, tags::kFileRecordViewerSlideout, s::prepared(*c.model, *file)->toString(), true, false,
                               false, false, false, R"({"readOnly":true})"));
    }
    return engine::async::Future<void>::value();
  }
};
}  // namespace

// The object is built on the first call and shared by later ones.
const CampaignItemCommandBase& campaignItemInfoCommand() {
  static const ItemInfoCommand command;
  return command;
}

}  // namespace tavrix
