/*
 * Sets the Brantel edition's campaign settings in the constructor, through setters inherited from
 * ZQCustomerConfiguration. Settings given as literals go in through constant or listOf, while the
 * two lists of mandatory fields are lambdas that build their names when called. One of them reads
 * other settings of the same object, so a field name chosen here reaches that list too.
 */
#include "editions/brantel/brantel_configuration.h"

namespace tavrix {

BrantelConfiguration::BrantelConfiguration() {
  set_campaignFoldersVisibleForUsers(constant(true));
  set_campaignModeProvider(constant(CampaignMode::period));
  set_campaignPrepareAllUserOrderFoldersAfterPublish(constant(false));
  set_metaBrevoEmailSenderName(constant<std::string>("campaignEmailSenderName"));
  set_metaBrevoEmailSenderAddress(constant<std::string>(""));
  set_metaCampaignDistributionFilterField1(constant<std::string>("campaignSortWeek"));
  set_metaCampaignDistributionFilterField2(constant<std::string>("campaignSortItem"));
  set_metaCampaignItemProductionType(constant<std::string>("campaignProductionType"));
  set_metaCampaignItemMediaSides(constant<std::string>("campaignProductionEzDZ"));
  set_metaCampaignViewOrderedItemsFilterField(constant<std::string>("campaignSortItemsOrdered"));
  set_metaCampaignItemDisplayName(constant<std::string>("displayName"));
  set_importDefinitionCampaignVariable(constant<std::string>("Templates VariableData"));
  set_importDefinitionCampaignProduction(constant<std::string>("Campagne Productie"));
  // The getters run when the list is asked for, not here; with the values above they supply
  // campaignSortWeek, campaignSortItem, campaignProductionEzDZ and campaignProductionType. The
  // lambda holds this, so it must not be called after this object is gone.
  set_metaCampaignItemMandatoryFields([this] {
    return distinctNames({metaCampaignDistributionFilterField1(), metaCampaignDistributionFilterField2(),
                          "campaignItemOrderAmountFixed", "campaignItemOrderAmount", "campaignItemOrderAmountMaximum",
                          "campaignItemOrder", "campaignItemDescription", "campaignItemKind",
                          metaCampaignItemMediaSides(), metaCampaignItemProductionType(), "campaignProductionSize",
                          "campaignProductionOutputType", "campaignProductionMaterial", "campaignProductionFinishing",
                          "campaignProductionPrinting", "campaignProductionProducer"});
  });
  set_metaCampaignWeekFolderMandatoryFields([] {
    return distinctNames({"campaignWeekApproved", "campaignWeekDeadlineMailDateTime", "campaignWeekPublished"});
  });
  // campaignSortItem is written out here, so renaming filter field 2 above does not change this
  // column.
  set_metaCampaignListColumns(listOf({"name", "campaignItemDescription", "campaignItemKind", "campaignProductionSize",
                                      "campaignSortItem", "campaignItemOrderAmount", "campaignItemOrder",
                                      "campaignItemOrderAmountOriginalViewer", "campaignItemOrderAmountFixed"}));
}

}  // namespace tavrix
