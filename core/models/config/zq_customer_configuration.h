#pragma once

// The per-customer settings bag: names of the customer's fixed top-level
// folders, of the metadata fields that the campaign, shop-record (DNA), user
// and e-mail features look for, a few campaign switches and the import
// definitions of the campaign upload lists. One value provider per key,
// asked at every read; an edition's configuration replaces some providers and
// is merged into the shared one with importFrom.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/models/shared/app_helpers.h"
#include "core/values/value.h"

namespace tavrix {

// Every key, in the order of toJson: X_BOOL, X_LIST, X_MODE and X_TEXT give
// the key's name and its default.
#define TAVRIX_CUSTOMER_CONFIGURATION_KEYS(X_BOOL, X_LIST, X_MODE, X_TEXT) \
  X_BOOL(campaignFoldersVisibleForUsers, false) \
  X_LIST(campaignWeekSuffixes, {}) \
  X_LIST(metaCampaignStackVerdelingenExtraMediaMetadataFields, {}) \
  X_MODE(campaignModeProvider, CampaignMode::week) \
  X_BOOL(campaignPrepareAllUserOrderFoldersAfterPublish, false) \
  X_TEXT(folderCampaign, "Campagnes") \
  X_TEXT(folderBeeldbank, "Beeldbank") \
  X_TEXT(folderDna, "DNA") \
  X_TEXT(folderEmail, "Email") \
  X_TEXT(folderMedia, "Media") \
  X_TEXT(folderShop, "Shop") \
  X_TEXT(folderImposition, "Imposition") \
  X_TEXT(folderOrders, "Orders") \
  X_TEXT(folderHelp, "Help") \
  X_TEXT(metaDnaFiliaalnaam, "filiaalnaam") \
  X_TEXT(metaDnaNawAdres, "dna_n_a_w_adres") \
  X_TEXT(metaDnaNawHuisnummer, "dna_n_a_w_huisnummer") \
  X_TEXT(metaDnaNawPostcode, "dna_n_a_w_postcode") \
  X_TEXT(metaDnaNawPlaats, "dna_n_a_w_plaats") \
  X_TEXT(metaDnaNawLand, "dna_n_a_w_land") \
  X_TEXT(metaDnaNawEmail, "dna_n_a_w_email") \
  X_TEXT(metaDnaNawTelefoonnummer, "dna_n_a_w_telefoonnummer") \
  X_TEXT(metaDnaRegio, "regio") \
  X_TEXT(metaDnaFiliaalOpenDate, "dna_filiaal_open_date") \
  X_TEXT(metaDnaFiliaalClosedDate, "dna_filiaal_closed_date") \
  X_TEXT(metaDnaShopType, "") \
  X_TEXT(metaCampaignWeekPublishedShopsEmailLink, "campaignWeekPublishedShopsEmailLink") \
  X_TEXT(metaCampaignWeekUnpublishedShopsEmailLink, "campaignWeekUnpublishedShopsEmailLink") \
  X_TEXT(metaCampaignWeekApprovedShopsEmailLink, "campaignWeekApprovedShopsEmailLink") \
  X_TEXT(metaCampaignWeekDisapprovedShopsEmailLink, "campaignWeekDisapprovedShopsEmailLink") \
  X_TEXT(metaCampaignWeekDeadlineShopsEmailLink, "campaignWeekDeadlineShopsEmailLink") \
  X_TEXT(metaCampaignWeekDeadlineManagersEmailLink, "campaignWeekDeadlineManagersEmailLink") \
  X_TEXT(metaCampaignWeekPublishedManagersEmailLink, "campaignWeekPublishedManagersEmailLink") \
  X_TEXT(metaCampaignWeekUnpublishedManagersEmailLink, "campaignWeekUnpublishedManagersEmailLink") \
  X_TEXT(metaCampaignWeekApprovedManagersEmailLink, "campaignWeekApprovedManagersEmailLink") \
  X_TEXT(metaCampaignWeekDisapprovedManagersEmailLink, "campaignWeekDisapprovedManagersEmailLink") \
  X_TEXT(metaCampaignUserOrderApprovedEmailLink, "campaignUserOrderApprovedEmailLink") \
  X_TEXT(metaCampaignUserOrderDisapprovedEmailLink, "campaignUserOrderDisapprovedEmailLink") \
  X_TEXT(metaCampaignWeekDeadlineMailDateTime, "campaignWeekDeadlineMailDateTime") \
  X_TEXT(metaCampaignWeekAbroadToggle, "") \
  X_TEXT(metaCampaignWeekPublished, "campaignWeekPublished") \
  X_TEXT(metaCampaignWeekApproved, "campaignWeekApproved") \
  X_TEXT(metaCampaignItemDisplayName, "") \
  X_TEXT(metaCampaignItemDescription, "campaignItemDescription") \
  X_TEXT(metaCampaignItemKind, "campaignItemKind") \
  X_TEXT(metaCampaignProductionSize, "campaignProductionSize") \
  X_TEXT(metaCampaignSortItem, "campaignSortItem") \
  X_TEXT(metaCampaignOrderClosed, "campaignOrderClosed") \
  X_TEXT(metaCampaignItemFileLink, "campaignItemFileLink") \
  X_LIST(metaCampaignItemMandatoryFields, {"campaignItemOrderAmountFixed", "campaignItemOrderAmount", "campaignItemOrderAmountMaximum", "campaignItemOrderAmountMinimum", "campaignItemOrder"}) \
  X_LIST(metaCampaignWeekFolderMandatoryFields, {"campaignWeekPublished", "campaignWeekApproved", "campaignWeekDeadlineMailDateTime"}) \
  X_LIST(metaCampaignListColumns, {"name"}) \
  X_TEXT(metaCampaignItemOrder, "campaignItemOrder") \
  X_TEXT(metaCampaignItemOrderAmount, "campaignItemOrderAmount") \
  X_TEXT(metaCampaignItemOrderAmountOriginalViewer, "campaignItemOrderAmountOriginalViewer") \
  X_TEXT(metaCampaignItemOrderAmountMaximumInput, "campaignItemOrderAmountMaximum") \
  X_TEXT(metaCampaignItemOrderAmountMinimumInput, "campaignItemOrderAmountMinimum") \
  X_TEXT(metaCampaignItemOrderAmountFixedInput, "campaignItemOrderAmountFixed") \
  X_TEXT(metaCampaignItemShopType, "campaignItemShopType") \
  X_TEXT(metaCampaignItemProductionType, "campaignItemProductionType") \
  X_TEXT(metaCampaignDistributionFilterField1, "") \
  X_TEXT(metaCampaignDistributionFilterField2, "") \
  X_TEXT(metaCampaignDistributionFilterField3, "") \
  X_TEXT(metaCampaignDistributionFilterField4, "") \
  X_TEXT(metaCampaignViewOrderedItemsFilterField, "") \
  X_TEXT(metaCampaignItemMediaSides, "campaignItemProductionEZDZ") \
  X_TEXT(metaCampaignItemReviewers, "campaignItemReviewers") \
  X_TEXT(metaBrevoEmailSenderName, "") \
  X_TEXT(metaBrevoEmailSenderAddress, "") \
  X_TEXT(importDefinitionCampaign, "Campagne") \
  X_TEXT(importDefinitionCampaignVariable, "") \
  X_TEXT(importDefinitionCampaignProduction, "") \
  X_TEXT(metaUserDnaLink, "userShopDnaLink") \
  X_TEXT(metaUserDnaLinks, "userShopDnaLinks")

class ZQCustomerConfiguration {
 public:
  template <class T>
  using Provider = std::function<T()>;
  using Names = std::vector<std::string>;

  // Every key with its default provider.
  ZQCustomerConfiguration();
  virtual ~ZQCustomerConfiguration() = default;
  ZQCustomerConfiguration(const ZQCustomerConfiguration&) = delete;
  ZQCustomerConfiguration& operator=(const ZQCustomerConfiguration&) = delete;

#define TAVRIX_GETTER_BOOL(name, def) \
  bool name() const { return name##_(); } \
  void set_##name(Provider<bool> provider) { name##_ = std::move(provider); }
#define TAVRIX_GETTER_LIST(name, ...) \
  Names name() const { return name##_(); } \
  void set_##name(Provider<Names> provider) { name##_ = std::move(provider); }
#define TAVRIX_GETTER_MODE(name, def) \
  CampaignMode name() const { return name##_(); } \
  void set_##name(Provider<CampaignMode> provider) { name##_ = std::move(provider); }
#define TAVRIX_GETTER_TEXT(name, def) \
  std::string name() const { return name##_(); } \
  void set_##name(Provider<std::string> provider) { name##_ = std::move(provider); }
  TAVRIX_CUSTOMER_CONFIGURATION_KEYS(TAVRIX_GETTER_BOOL, TAVRIX_GETTER_LIST, TAVRIX_GETTER_MODE, TAVRIX_GETTER_TEXT)
#undef TAVRIX_GETTER_BOOL
#undef TAVRIX_GETTER_LIST
#undef TAVRIX_GETTER_MODE
#undef TAVRIX_GETTER_TEXT

  // A list provider that drops the empty names of the list it is given.
  static Provider<Names> listOf(std::vector<std::string> names);
  // The list without its empty names and without repeated ones (the first
  // of each stays, in order).
  static Names distinctNames(const Names& names);
  // A provider of a constant.
  template <class T>
  static Provider<T> constant(T value) {
    return [value] { return value; };
  }

  // Replaces every provider by the other configuration's; the other
  // configuration is kept alive, as its providers may read its other keys.
  void importFrom(std::shared_ptr<const ZQCustomerConfiguration> other);

  // The 74 keys with their current values, in key order; the campaign mode
  // by its member's name ("week", "period").
  ValueMapPtr toJson() const;
  // toJson as JSON text, indented by two blanks.
  std::string toString() const;

 private:
#define TAVRIX_FIELD_BOOL(name, def) Provider<bool> name##_;
#define TAVRIX_FIELD_LIST(name, ...) Provider<Names> name##_;
#define TAVRIX_FIELD_MODE(name, def) Provider<CampaignMode> name##_;
#define TAVRIX_FIELD_TEXT(name, def) Provider<std::string> name##_;
  TAVRIX_CUSTOMER_CONFIGURATION_KEYS(TAVRIX_FIELD_BOOL, TAVRIX_FIELD_LIST, TAVRIX_FIELD_MODE, TAVRIX_FIELD_TEXT)
#undef TAVRIX_FIELD_BOOL
#undef TAVRIX_FIELD_LIST
#undef TAVRIX_FIELD_MODE
#undef TAVRIX_FIELD_TEXT

  std::vector<std::shared_ptr<const ZQCustomerConfiguration>> imported_;
};

}  // namespace tavrix
