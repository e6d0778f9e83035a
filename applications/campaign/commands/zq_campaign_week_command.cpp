#include "applications/campaign/commands/zq_campaign_week_command.h"

#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "appkit/dialogs/yes_no/zq_yes_no_dialog.h"
#include "core/labels/label_translations.h"
#include "engine/log/logger.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix::campaign_commands {

namespace ea = engine::async;
using Kind = ZQCampaignCommandKind;

namespace {
constexpr engine::view::Color kCommandGreen = engine::view::Color::rgb(0x198754);
constexpr engine::view::Color kCommandRed = engine::view::Color::rgb(0xDC3545);
}  // namespace

ZQCampaignCommandQuestion questionOf(Kind kind, const ZQCampaignModel& model, const TavrixText& texts) {
  const ZQCampaignTexts t(texts);
  const std::string names = (model.yearFolder() ? model.yearFolder()->name : std::string()) + ", " +
                            (model.weekFolder() ? model.weekFolder()->name : std::string());
  auto ask = [&names](std::string_view title, std::string_view prefix, std::string_view suffix,
                      std::string_view detail, material::ZQIcons icon, std::optional<engine::view::Color> color) {
    return ZQCampaignCommandQuestion{.title = std::string(title),
                                     .question = std::string(prefix) + names + std::string(suffix),
                                     .detail = std::string(detail),
                                     .warning = {},
                                     .icon = icon,
                                     .iconColor = color};
  };
  switch (kind) {
    case Kind::publishWeek: {
      const bool warnings = !model.getCampaignManagerConnectedMetadataStatus(texts).empty();
      auto q = ask(t.publishPackage(), t.publishPrefix(), t.publishSuffix(), t.publishDetail(),
                   material::ZQIcons::campaign, warnings ? std::optional(kCommandRed) : std::nullopt);
      if (warnings) q.warning = std::string(t.publishWarning());
      return q;
    }
    case Kind::unpublishWeek:
      return ask(t.unpublishCampaign(), t.unpublishPrefix(), t.unpublishSuffix(), t.unpublishDetail(),
                 material::ZQIcons::warning, kCommandRed);
    case Kind::approveWeek:
      return ask(t.approvePackage(), t.approvePrefix(), t.approveSuffix(), t.approveDetail(),
                 material::ZQIcons::campaign, kCommandGreen);
    case Kind::disapproveWeek:
      return ask(t.disapprovePackage(), t.disapprovePrefix(), t.disapproveSuffix(), t.disapproveDetail(),
                 material::ZQIcons::campaign, kCommandRed);
    case Kind::deleteWeek:
      return ask(t.deletePackageFolder(), t.deletePrefix(), t.deleteSuffix(), t.deleteDetail(),
                 material::ZQIcons::trash, kCommandRed);
    case Kind::approveOrder:
      return ask(t.approvePackage(), t.approveOrderPrefix(), t.approveOrderSuffix(), t.approveOrderDetail(),
                 material::ZQIcons::campaign, kCommandGreen);
    case Kind::disapproveOrder:
      return ask(t.adjustOrder(), t.adjustOrderPrefix(), t.adjustOrderSuffix(), t.adjustOrderDetail(),
                 material::ZQIcons::campaign, kCommandRed);
  }
  return {};
}

ea::Future<std::string> run(engine::view::BuildContext& context, ZQCampaignCommandQuestion q,
                            std::function<ea::Future<void>()> call) {
  auto asking = ZQYesNoDialog::show(context, {.title = [t = q.title] { return t; },
                                              .question = [t = q.question] { return t; },
                                              .detail = [t = q.detail] { return t; },
                                              .warning = [t = q.warning] { return t; },
                                              .icon = q.icon,
                                              .iconColor = q.iconColor,
                                              .exportText = std::nullopt,
                                              .width = 640});
  const std::string answer = co_await asking;
  engine::log::Logger::get("ZQCampaignWeekCommand").finest("YESNO DIALOG RETURNED " + answer);
  if (answer != "yes") co_return answer;
  auto calling = call();
  co_await calling;
  co_return answer;
}

}  // namespace tavrix::campaign_commands
