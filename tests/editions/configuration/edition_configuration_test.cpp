// The editions' configurations as JSON, their merge into the shared one, and
// their callback providers: the Qo edition's hidden shop fields and the
// Fenwo edition's trim-box rule.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/json/json_text.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/values/value.h"
#include "editions/configuration/zq_customer_callback_providers.h"
#include "editions/fenwo/fenwo_callback_providers.h"
#include "editions/qo/qo_visibility_provider.h"
#include "editions/scaffold/zq_edition.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {
namespace {

// Returns shared ownership because importFrom takes its source as a shared pointer and has to keep
// it for providers that read their own edition.
std::shared_ptr<ZQCustomerConfiguration> configurationOfEdition(const std::string& name) {
  const auto* edition = ZQEditions::find(name);
  EXPECT_NE(edition, nullptr) << name;
  return edition->configuration();
}

// The keys whose JSON value differs from the default, with that value.
std::map<std::string, std::string> changedKeys(const ZQCustomerConfiguration& configuration) {
  // Both sides are compared as encoded text, so the order inside a list counts: the same names in
  // another order are reported as a change.
  const auto defaults = ZQCustomerConfiguration().toJson();
  const auto json = configuration.toJson();
  std::map<std::string, std::string> out;
  for (const auto& key : json->keys()) {
    const std::string text = jsonEncode(json->get(key));
    if (text != jsonEncode(defaults->get(key))) out[key] = text;
  }
  return out;
}

// Compares each edition with the defaults instead of listing all its keys, so the table holds just
// what an edition alters.
TEST(EditionConfigurationTest, TheJsonOfEachEditionDiffersFromTheDefaultsWhereItsTableSays) {
  // The values are JSON text, not plain strings: a string keeps its quotes, whereas true stands
  // bare. Three editions start from this set: wistar_co, qo and talvo_media_manager.
  const std::map<std::string, std::string> shopChain = {
      {"campaignFoldersVisibleForUsers", "true"},
      {"campaignPrepareAllUserOrderFoldersAfterPublish", "true"},
      {"metaBrevoEmailSenderName", R"("campaignEmailSenderName")"},
      {"metaCampaignDistributionFilterField1", R"("sortCampaign")"},
      {"metaCampaignDistributionFilterField2", R"("sortItem")"},
      {"metaCampaignItemShopType", R"("campaignWinkeltypes")"},
      {"metaCampaignItemProductionType", R"("campaignProductionType")"},
      {"metaCampaignItemMediaSides", R"("campaignProductionEzDZ")"},
      {"metaDnaRegio", R"("dna_n_a_w_land")"},
      {"metaDnaShopType", R"("dna_n_a_w_winkeltype")"},
      {"metaCampaignViewOrderedItemsFilterField", R"("campaignSortItemsOrdered")"},
      {"importDefinitionCampaignProduction", R"("Production")"},
      {"metaCampaignStackVerdelingenExtraMediaMetadataFields", R"(["sortCampaign"])"},
      {"metaCampaignItemMandatoryFields",
       R"(["sortCampaign","sortItem","campaignItemDescription","campaignItemKind","campaignItemOrderAmountFixed","campaignItemOrderAmount","campaignItemOrderAmountMaximum","campaignItemOrder","campaignWinkeltypes","campaignProductionSize"])"},
      {"metaCampaignListColumns",
       R"(["name","campaignItemDescription","campaignItemKind","campaignProductionSize","campaignItemOrderAmount","campaignItemOrder","campaignItemOrderAmountOriginalViewer","campaignItemOrderAmountFixed"])"},
  };
  // Works on a copy, so the common set stays as it is for the next edition. A key in both maps
  // takes the edition's own value: qo's metaCampaignItemMandatoryFields, for instance, replaces
  // the common list, with the same names in another order.
  auto with = [&shopChain](std::map<std::string, std::string> own) {
    auto out = shopChain;
    for (auto& [key, value] : own) out[key] = value;
    return out;
  };
  const std::string suffixes = R"(["Generiek","Regulier","ActieX"])";
  // An empty map is a claim of its own: fenwo and talvo_merisk must equal the defaults in every
  // key. The brantel entry does not go through the helper, so a change to the common set leaves it
  // alone.
  const std::map<std::string, std::map<std::string, std::string>> expected = {
      {"wistar_co", with({{"campaignWeekSuffixes", suffixes}})},
      {"qo",
       with({{"campaignWeekSuffixes", suffixes},
             {"metaCampaignWeekAbroadToggle", R"("campaignWeekAbroadToggle")"},
             {"importDefinitionCampaignVariable", R"("Campagne met variabele data")"},
             {"metaCampaignItemMandatoryFields",
              R"(["sortCampaign","sortItem","campaignItemDescription","campaignItemKind","campaignItemOrder","campaignItemOrderAmount","campaignItemOrderAmountFixed","campaignItemOrderAmountMaximum","campaignWinkeltypes","campaignProductionSize"])"},
             {"metaCampaignWeekFolderMandatoryFields",
              R"(["campaignWeekAbroadToggle","campaignWeekApproved","campaignWeekDeadlineMailDateTime","campaignWeekPublished"])"},
             {"metaCampaignListColumns",
              R"(["name","campaignItemDescription","campaignItemKind","campaignItemOrder","campaignItemOrderAmount","campaignItemOrderAmountFixed","campaignItemOrderAmountOriginalViewer","campaignProductionSize"])"}})},
      {"fenwo", {}},
      {"talvo_merisk", {}},
      {"talvo_media_manager",
       with({{"metaCampaignWeekAbroadToggle", R"("campaignWeekAbroadToggle")"},
             {"metaCampaignWeekFolderMandatoryFields",
              R"(["campaignWeekPublished","campaignWeekApproved","campaignWeekDeadlineMailDateTime","campaignWeekAbroadToggle"])"}})},
      {"brantel",
       {{"campaignFoldersVisibleForUsers", "true"},
        {"campaignModeProvider", R"("period")"},
        {"metaBrevoEmailSenderName", R"("campaignEmailSenderName")"},
        {"metaCampaignDistributionFilterField1", R"("campaignSortWeek")"},
        {"metaCampaignDistributionFilterField2", R"("campaignSortItem")"},
        {"metaCampaignItemProductionType", R"("campaignProductionType")"},
        {"metaCampaignItemMediaSides", R"("campaignProductionEzDZ")"},
        {"metaCampaignViewOrderedItemsFilterField", R"("campaignSortItemsOrdered")"},
        {"metaCampaignItemDisplayName", R"("displayName")"},
        {"importDefinitionCampaignVariable", R"("Templates VariableData")"},
        {"importDefinitionCampaignProduction", R"("Campagne Productie")"},
        // The second filter field equals a later name: it stands once.
        {"metaCampaignItemMandatoryFields",
         R"(["campaignSortWeek","campaignSortItem","campaignItemOrderAmountFixed","campaignItemOrderAmount","campaignItemOrderAmountMaximum","campaignItemOrder","campaignItemDescription","campaignItemKind","campaignProductionEzDZ","campaignProductionType","campaignProductionSize","campaignProductionOutputType","campaignProductionMaterial","campaignProductionFinishing","campaignProductionPrinting","campaignProductionProducer"])"},
        {"metaCampaignWeekFolderMandatoryFields",
         R"(["campaignWeekApproved","campaignWeekDeadlineMailDateTime","campaignWeekPublished"])"},
        {"metaCampaignListColumns",
         R"(["name","campaignItemDescription","campaignItemKind","campaignProductionSize","campaignSortItem","campaignItemOrderAmount","campaignItemOrder","campaignItemOrderAmountOriginalViewer","campaignItemOrderAmountFixed"])"}}},
  };
  // An edition registered without an entry here makes the sizes differ, and the test stops before
  // the loop. When adding an edition, add its changes to the table too.
  ASSERT_EQ(expected.size(), ZQEditions::customerEditions().size());
  for (const auto& [name, changes] : expected) {
    const auto configuration = configurationOfEdition(name);
    // An edition may change values but not the key set. This also matters for the next check,
    // which walks the edition's keys and looks each one up in the defaults.
    EXPECT_EQ(configuration->toJson()->size(), 74u) << name;
    // Map equality works in both directions: a listed change that is absent fails, and so does a
    // changed key that is not listed.
    EXPECT_EQ(changedKeys(*configuration), changes) << name;
  }
}

// The three checks cover the layout at the start, in the middle and at the end: two spaces before
// each key, a comma after each line but the last, and the closing brace on its own line.
TEST(EditionConfigurationTest, TheTextFormHasEveryKeyOnALineOfItsOwn) {
  const std::string text = ZQCustomerConfiguration().toString();
  EXPECT_EQ(text.rfind("{\n  \"campaignFoldersVisibleForUsers\": false,\n", 0), 0u) << text.substr(0, 80);
  EXPECT_NE(text.find("\n  \"campaignModeProvider\": \"week\",\n"), std::string::npos);
  EXPECT_NE(text.find("\n  \"metaUserDnaLinks\": \"userShopDnaLinks\"\n}"), std::string::npos);
}

// A merge replaces every key, also those the second edition leaves at their default. Merging only
// the changed ones would let values of an earlier edition linger.
TEST(EditionConfigurationTest, MergingOneEditionThenAnotherLeavesOnlyTheSecondsValues) {
  ZQCustomerConfiguration shared;
  shared.importFrom(configurationOfEdition("brantel"));
  EXPECT_EQ(shared.campaignModeProvider(), CampaignMode::period);
  // This edition changes nothing from the defaults, so any key still reported below could only be
  // left over from the merge before it.
  shared.importFrom(configurationOfEdition("fenwo"));
  EXPECT_TRUE(changedKeys(shared).empty());
  EXPECT_EQ(shared.campaignModeProvider(), CampaignMode::week);

  // An edition's lists go on reading its other keys from the merged shared one.
  shared.importFrom(configurationOfEdition("qo"));
  // The single name equals the edition's first distribution filter field, sortCampaign.
  EXPECT_EQ(shared.metaCampaignStackVerdelingenExtraMediaMetadataFields(), std::vector<std::string>{"sortCampaign"});
  // Here the toggle has a name, so the list has four entries and the toggle leads it. In the next
  // merge the toggle is empty and its entry is dropped.
  EXPECT_EQ(shared.metaCampaignWeekFolderMandatoryFields().front(), "campaignWeekAbroadToggle");
  // WistarCo's abroad toggle is empty: its week fields are three.
  shared.importFrom(configurationOfEdition("wistar_co"));
  EXPECT_EQ(shared.metaCampaignWeekFolderMandatoryFields(),
            (std::vector<std::string>{"campaignWeekPublished", "campaignWeekApproved", "campaignWeekDeadlineMailDateTime"}));
}

// The factory of an edition may be unset, which the conversion to bool tells. Code that merges
// callbacks has to check this first, since there is nothing to call for wistar_co and
// talvo_media_manager.
TEST(EditionCallbackProvidersTest, EachEditionMergesItsOwnSetOrNone) {
  const std::map<std::string, bool> hasOwn = {{"wistar_co", false},  {"qo", true},
                                              {"fenwo", true},       {"talvo_merisk", true},
                                              {"talvo_media_manager", false}, {"brantel", true}};
  for (const auto& [name, own] : hasOwn) EXPECT_EQ(static_cast<bool>(ZQEditions::find(name)->callbackProviders), own) << name;

  ZQCustomerCallbackProviders shared;
  // The factories are called with a null argument here, and the checks below use only the trim-box
  // rule and the type of the visibility provider.
  shared.importFrom(*ZQEditions::find("fenwo")->callbackProviders(nullptr));
  EXPECT_TRUE(shared.categorizeUploadByTrimbox("FENWO/Orders/12/a.pdf"));
  shared.importFrom(*ZQEditions::find("qo")->callbackProviders(nullptr));
  // The second edition brings no rule of its own for this path, so the answer returns to false and
  // the first edition's rule is not kept.
  EXPECT_FALSE(shared.categorizeUploadByTrimbox("FENWO/Orders/12/a.pdf"));
  // The cast shows that the merge passes on the edition's own derived object and not a base one.
  EXPECT_NE(dynamic_cast<QoVisibilityProvider*>(shared.visibilityProvider.get()), nullptr);
}

// Calls the rule directly, without a merge, to mark its edges.
TEST(EditionCallbackProvidersTest, FenwoFilesOnlyOrderPdfsByTheirTrimBox) {
  struct Case {
    const char* path;
    bool byTrimbox;
  };
  // A path passes with exactly four parts: FENWO, Orders, a number other than 0, and a file name
  // ending in pdf or without an extension. The extension ignores case, so a.PDF passes, but the
  // folder names do not: fenwo fails. The other failures are order 0, a png, a folder between the
  // number and the file, Order without its s, and a path that ends at the number.
  for (const Case& c : {Case{"FENWO/Orders/12/a.pdf", true}, Case{"FENWO/Orders/12/a.PDF", true},
                        Case{"FENWO/Orders/12/artwork", true}, Case{"FENWO/Orders/0/a.pdf", false},
                        Case{"FENWO/Orders/12/a.png", false}, Case{"FENWO/Orders/12/x/a.pdf", false},
                        Case{"fenwo/Orders/12/a.pdf", false}, Case{"FENWO/Order/12/a.pdf", false},
                        Case{"FENWO/Orders/12", false}}) {
    EXPECT_EQ(FenwoCallbackProviders::ON_CategorizeUploadByTrimbox(c.path), c.byTrimbox) << c.path;
  }
}

// A switch is a field ending in actief or aanwezig, and it governs the fields that share the rest
// of its name. The source is the switch and the target a field it governs.
TEST(EditionCallbackProvidersTest, QoHidesShopFieldsWhoseSwitchIsOff) {
  ZQCustomerConfiguration configuration;
  QoVisibilityProvider qo(nullptr);
  auto shop = IDatabaseObject::forClass(EntityClass::TavrixFile);
  shop->id = 5;
  // One switch is off and one is on, with the two different endings, so both outcomes and both
  // spellings are covered.
  shop->setField("dna_tr_transport_actief", Value(false));
  shop->setField("dna_sm_stoepborden_aanwezig", Value(true));
  struct Case {
    const char* field;
    const char* folder;
    bool source, target, hidden;
  };
  // Traced: dna_tr_transport_kosten looks to dna_tr_transport_actief, which is false, so it is
  // hidden. dna_sm_stoepborden_aantal looks to dna_sm_stoepborden_aanwezig, which is true, so it
  // stays. The switch itself is never a target and remains visible while off, otherwise nobody
  // could turn it on again. The last case repeats the first field in another folder, where the
  // rule does not apply.
  for (const Case& c : {
           Case{"dna_tr_transport_kosten", "DNA", false, true, true},
           Case{"dna_tr_transport_actief", "DNA", true, false, false},
           Case{"dna_sm_stoepborden_aantal", "DNA", false, true, false},
           // No value for its switch and no definition to take a default from: hidden.
           Case{"dna_sm_plafondborden_aantal", "DNA", false, true, true},
           Case{"filiaalnaam", "DNA", false, false, false},
           Case{"dna_tr_transport_kosten", "Campagnes", false, false, false},
       }) {
    // The roles are checked apart from the result, because a visible field can be either a target
    // whose switch is on or no target at all.
    EXPECT_EQ(qo.isVisibilitySource(c.field, *shop, c.folder), c.source) << c.field << " in " << c.folder;
    EXPECT_EQ(qo.isVisibilityTarget(c.field, *shop, c.folder, configuration), c.target) << c.field << " in " << c.folder;
    EXPECT_EQ(qo.doCalculateHidden(c.field, *shop, c.folder, std::nullopt, configuration, ZQMetadataContainerMode::view),
              c.hidden)
        << c.field << " in " << c.folder;
  }
  // A user record is no shop record: the base rule decides.
  auto user = IDatabaseObject::forClass(EntityClass::TavrixUser);
  // The id equals the effective user passed below, which is what the base rule needs to hide
  // active on a user's own record.
  user->id = 7;
  // The same field in the same folder was a target on the shop record, so here the record's class
  // alone makes the difference.
  EXPECT_FALSE(qo.isVisibilityTarget("dna_tr_transport_kosten", *user, "DNA", configuration));
  EXPECT_TRUE(qo.doCalculateHidden("active", *user, "DNA", 7, configuration, ZQMetadataContainerMode::edit));
}

}  // namespace
}  // namespace tavrix
