#include "editions/wistar_co/wistar_co_configuration.h"

namespace tavrix {

WistarCoConfiguration::WistarCoConfiguration() {
  set_campaignWeekSuffixes(listOf({"Generiek", "Regulier", "ActieX"}));
  // The abroad toggle is empty here, so the list has three names.
  set_metaCampaignWeekFolderMandatoryFields([this] {
    return listOf({"campaignWeekPublished", "campaignWeekApproved", "campaignWeekDeadlineMailDateTime",
                   metaCampaignWeekAbroadToggle()})();
  });
}

}  // namespace tavrix
