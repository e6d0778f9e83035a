/*
 * Sets the Qo values after the shop-chain constructor has run, so a setting made in both ends with
 * the one given here. The lists are lambdas evaluated on demand, and each passes its names through
 * distinctNames().
 */
#include "editions/qo/qo_configuration.h"

namespace tavrix {

QoConfiguration::QoConfiguration() {
  set_campaignWeekSuffixes(listOf({"Generiek", "Regulier", "ActieX"}));
  set_metaCampaignWeekAbroadToggle(constant<std::string>("campaignWeekAbroadToggle"));
  set_importDefinitionCampaignVariable(constant<std::string>("Campagne met variabele data"));
  // The filter and shop-type names are settings and could coincide: if both filters were
  // "sortItem", the list would hold nine names instead of ten.
  set_metaCampaignItemMandatoryFields([this] {
    return distinctNames({metaCampaignDistributionFilterField1(), metaCampaignDistributionFilterField2(),
                          "campaignItemDescription", "campaignItemKind", "campaignItemOrder", "campaignItemOrderAmount",
                          "campaignItemOrderAmountFixed", "campaignItemOrderAmountMaximum", metaCampaignItemShopType(),
                          "campaignProductionSize"});
  });
  // The first name follows the toggle setting, "campaignWeekAbroadToggle" as set above.
  set_metaCampaignWeekFolderMandatoryFields([this] {
    return distinctNames({metaCampaignWeekAbroadToggle(), "campaignWeekApproved", "campaignWeekDeadlineMailDateTime",
                          "campaignWeekPublished"});
  });
  set_metaCampaignListColumns([] {
    return distinctNames({"name", "campaignItemDescription", "campaignItemKind", "campaignItemOrder",
                          "campaignItemOrderAmount", "campaignItemOrderAmountFixed",
                          "campaignItemOrderAmountOriginalViewer", "campaignProductionSize"});
  });
}

}  // namespace tavrix
