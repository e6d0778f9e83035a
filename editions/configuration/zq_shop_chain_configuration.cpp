/*
 * Installs the settings that the shop-chain editions share, from a constructor that runs before
 * the one of the edition derived from it. Plain values are stored as constants, while lists that
 * depend on other settings are stored as lambdas that read those settings when called. A derived
 * constructor can therefore replace a single field name, and the lists built from it follow.
 */
#include "editions/configuration/zq_shop_chain_configuration.h"

namespace tavrix {

ZQShopChainConfiguration::ZQShopChainConfiguration() {
  set_campaignFoldersVisibleForUsers(constant(true));
  set_campaignPrepareAllUserOrderFoldersAfterPublish(constant(true));
  set_metaBrevoEmailSenderName(constant<std::string>("campaignEmailSenderName"));
  set_metaBrevoEmailSenderAddress(constant<std::string>(""));
  set_metaCampaignDistributionFilterField1(constant<std::string>("sortCampaign"));
  set_metaCampaignDistributionFilterField2(constant<std::string>("sortItem"));
  set_metaCampaignItemShopType(constant<std::string>("campaignWinkeltypes"));
  set_metaCampaignItemProductionType(constant<std::string>("campaignProductionType"));
  set_metaCampaignItemMediaSides(constant<std::string>("campaignProductionEzDZ"));
  set_metaDnaRegio(constant<std::string>("dna_n_a_w_land"));
  set_metaDnaShopType(constant<std::string>("dna_n_a_w_winkeltype"));
  set_metaCampaignViewOrderedItemsFilterField(constant<std::string>("campaignSortItemsOrdered"));
  set_importDefinitionCampaignProduction(constant<std::string>("Production"));
  // The lambda captures this object, so it must not be called once the configuration is gone. With
  // the value set above it gives a list of one name, "sortCampaign".
  set_metaCampaignStackVerdelingenExtraMediaMetadataFields(
      [this] { return listOf({metaCampaignDistributionFilterField1()})(); });
  set_metaCampaignItemMandatoryFields([this] { return shopChainItemMandatoryFields(); });
  set_metaCampaignListColumns([] { return shopChainListColumns(); });
}

// listOf() makes a provider and not a list, so the trailing call turns it into the names at once.
// With the constructor's values the ten names begin with "sortCampaign" and "sortItem", and
// "campaignWinkeltypes" stands ninth.
ZQCustomerConfiguration::Names ZQShopChainConfiguration::shopChainItemMandatoryFields() const {
  return listOf({metaCampaignDistributionFilterField1(), metaCampaignDistributionFilterField2(),
                 "campaignItemDescription", "campaignItemKind", "campaignItemOrderAmountFixed",
                 "campaignItemOrderAmount", "campaignItemOrderAmountMaximum", "campaignItemOrder",
                 metaCampaignItemShopType(), "campaignProductionSize"})();
}

ZQCustomerConfiguration::Names ZQShopChainConfiguration::shopChainListColumns() {
  return {"name",
          "campaignItemDescription",
          "campaignItemKind",
          "campaignProductionSize",
          "campaignItemOrderAmount",
          "campaignItemOrder",
          "campaignItemOrderAmountOriginalViewer",
          "campaignItemOrderAmountFixed"};
}

}  // namespace tavrix
