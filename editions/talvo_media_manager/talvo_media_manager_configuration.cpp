/*
 * Names the abroad toggle and supplies the mandatory fields as a callback, which reads the toggle
 * when it is called, not here.
 */
#include "editions/talvo_media_manager/talvo_media_manager_configuration.h"

namespace tavrix {

TalvoMediaManagerConfiguration::TalvoMediaManagerConfiguration() {
  set_metaCampaignWeekAbroadToggle(constant<std::string>("campaignWeekAbroadToggle"));
  set_metaCampaignWeekFolderMandatoryFields([this] {
    return listOf({"campaignWeekPublished", "campaignWeekApproved", "campaignWeekDeadlineMailDateTime",
                   metaCampaignWeekAbroadToggle()})();
  });
}

}  // namespace tavrix
