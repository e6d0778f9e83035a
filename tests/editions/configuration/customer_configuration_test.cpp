// The shared customer configuration and callback providers with their
// defaults, and the merge of an edition's values.

#include <gtest/gtest.h>

#include "core/models/config/zq_customer_configuration.h"
#include "core/values/value.h"
#include "editions/configuration/zq_customer_callback_providers.h"
#include "metadata/forms/zq_lettrix_metadata_form_context.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {
namespace {

// Pins the defaults through both faces of the configuration, the ordered JSON object and the typed
// getters, so a renamed, added or reordered key shows up here.
TEST(CustomerConfigurationTest, DefaultsInKeyOrder) {
  ZQCustomerConfiguration configuration;
  auto json = configuration.toJson();
  // The count covers the whole key set. A new provider that reaches the JSON changes it, and the
  // edition tests expect the same 74 for each edition.
  EXPECT_EQ(json->size(), 74u);
  EXPECT_EQ(json->keys().front(), "campaignFoldersVisibleForUsers");
  EXPECT_EQ(json->keys().back(), "metaUserDnaLinks");
  // The JSON carries the mode as text, while the getter returns a CampaignMode value.
  EXPECT_EQ(json->get("campaignModeProvider").asString(), "week");
  EXPECT_EQ(configuration.folderDna(), "DNA");
  EXPECT_EQ(configuration.metaDnaRegio(), "regio");
  EXPECT_EQ(configuration.metaCampaignItemMediaSides(), "campaignItemProductionEZDZ");
  EXPECT_EQ(configuration.metaDnaShopType(), "");
  EXPECT_EQ(configuration.metaCampaignListColumns(), std::vector<std::string>{"name"});
  EXPECT_EQ(configuration.metaCampaignWeekFolderMandatoryFields().size(), 3u);
  EXPECT_FALSE(configuration.campaignPrepareAllUserOrderFoldersAfterPublish());
}

// An edition whose list reads another key of its own.
class EditionConfiguration : public ZQCustomerConfiguration {
 public:
  // The toggle is set to an empty name on purpose: the list below has four entries, the empty one
  // is dropped, and three remain.
  EditionConfiguration() {
    set_metaCampaignWeekAbroadToggle(constant<std::string>(""));
    set_campaignModeProvider(constant(CampaignMode::period));
    // The lambda holds a bare this and reads the toggle on each call, not once at construction. It
    // therefore needs this object alive for as long as anyone calls the provider, also after the
    // provider has been merged elsewhere.
    set_metaCampaignWeekFolderMandatoryFields([this] {
      return listOf({metaCampaignWeekAbroadToggle(), "campaignWeekPublished", "campaignWeekApproved",
                     "campaignWeekDeadlineMailDateTime"})();
    });
  }
};

TEST(CustomerConfigurationTest, ImportFromTakesEveryProviderAndListsDropEmptyNames) {
  ZQCustomerConfiguration shared;
  auto edition = std::make_shared<EditionConfiguration>();
  shared.importFrom(edition);
  EXPECT_EQ(shared.campaignModeProvider(), CampaignMode::period);
  EXPECT_EQ(shared.metaCampaignWeekFolderMandatoryFields().size(), 3u);
  // After this the test holds no pointer to the edition, yet the next read still goes through its
  // captured this.
  edition.reset();  // the shared configuration keeps what its providers read
  EXPECT_EQ(shared.metaCampaignWeekFolderMandatoryFields().front(), "campaignWeekPublished");

  // A later edition replaces every key.
  shared.importFrom(std::make_shared<ZQCustomerConfiguration>());
  EXPECT_EQ(shared.campaignModeProvider(), CampaignMode::week);

  // Two reads give two lists.
  auto first = shared.metaCampaignListColumns();
  // The getter returns its list by value, so growing this copy leaves the next read at one name.
  first.push_back("extra");
  EXPECT_EQ(shared.metaCampaignListColumns().size(), 1u);
}

TEST(CustomerCallbackProvidersTest, DefaultsAndMerge) {
  ZQCustomerCallbackProviders providers;
  EXPECT_EQ(providers.foldersForFilesWithTabs(), std::vector<std::string>{"DNA"});
  EXPECT_FALSE(providers.categorizeUploadByTrimbox("FENWO/Orders/12/a.pdf"));
  ZQCustomerCallbackProviders::FieldList fields{nullptr};
  // The default shop filter gives back a list equal to the one it received.
  EXPECT_EQ(providers.shopFilteredFieldsProvider(fields), fields);
  ASSERT_NE(providers.visibilityProvider, nullptr);
  ASSERT_NE(providers.validationProvider, nullptr);

  ZQCustomerCallbackProviders edition;
  // Just this callback differs from the defaults, so the check after the merge can turn true only
  // if importFrom took it over.
  edition.categorizeUploadByTrimbox = [](const std::string&) { return true; };
  providers.importFrom(edition);
  EXPECT_TRUE(providers.categorizeUploadByTrimbox("x"));
  EXPECT_EQ(providers.visibilityProvider, edition.visibilityProvider);
}

TEST(CustomerCallbackProvidersTest, BaseVisibilityHidesActiveAndRegionOnTheOwnUserRecord) {
  ZQCustomerConfiguration configuration;
  VisibilityProvider visibility;
  auto user = IDatabaseObject::forClass(EntityClass::TavrixUser);
  // The user and the file share id 7, so the last case proves that the record's class counts and
  // not merely a matching id.
  user->id = 7;
  auto file = IDatabaseObject::forClass(EntityClass::TavrixFile);
  file->id = 7;
  struct Case {
    std::shared_ptr<IDatabaseObject> record;
    const char* field;
    std::optional<std::int64_t> effectiveUser;
    bool hidden;
  };
  // A field is hidden when three things hold together: the record is a user, its id equals the
  // effective user's, and the field is active or regio. Each later case breaks one of them:
  // another field, user 8 looking at record 7, no effective user at all, and a file record.
  const Case cases[] = {{user, "active", 7, true},   {user, "regio", 7, true},   {user, "name", 7, false},
                        {user, "active", 8, false},  {user, "active", std::nullopt, false},
                        {file, "active", 7, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(visibility.doCalculateHidden(c.field, *c.record, "", c.effectiveUser, configuration, ZQMetadataContainerMode::edit),
              c.hidden)
        << c.field;
  }
}

TEST(LettrixMetadataFormContextTest, RootContext) {
  auto root = ZQLettrixMetadataFormContext::root();
  EXPECT_EQ(root->contextName, "root");
  EXPECT_TRUE(root->flag1 && root->flag2 && root->flag3 && root->flag4);
  EXPECT_TRUE(root->fieldNames.empty());
}

}  // namespace
}  // namespace tavrix
