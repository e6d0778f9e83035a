#include "applications/campaign/commands/campaign_commands.h"

#include "applications/campaign/commands/campaign_command_steps.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "appkit/commands/zq_command_runner.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"

namespace tavrix {

namespace ea = engine::async;

const CampaignCommandBase& campaignCommandFor(CampaignCommand command) {
  return command == CampaignCommand::orderAll ? orderAllCommand() : orderNoneCommand();
}

namespace campaign_command_steps {

ea::Future<void> orderItems(CampaignCommandContext c, bool order) {
  ZQCommandRequest request{.className = "TavrixFile", .ids = c.ids, .checkLocked = false, .lock = ZQLockMode::none};
  request.act = [c, order](ZQRecordLock&) -> ea::Future<void> {
    const ZQCampaignTexts t(c.texts);
    const auto n = static_cast<long long>(c.ids.size());
    auto asking = c.runner.confirm(
        {.title = std::string(order ? t.orderAllOfTheseItems() : t.doNotOrderAnyOfTheseItems()),
         .text = order ? t.orderItemsQuestion(n) : t.doNotOrderItemsQuestion(n),
         .icon = material::ZQIcons::campaign,
         .tone = order ? ZQQuestionTone::go : ZQQuestionTone::danger});
    const bool yes = co_await c.guard.bind(asking);
    engine::log::Logger::get("ZQCampaignApp").finest(std::string("YESNO DIALOG RETURNED ") + (yes ? "yes" : "no"));
    if (!yes) co_return;
    auto ordering = c.model->doOrderFiles(c.texts, c.ids, order);
    co_await c.guard.bind(ordering);
  };
  return c.runner.run(std::move(request), c.texts);
}

}  // namespace campaign_command_steps
}  // namespace tavrix
