/*
 * Gathers what a week's export jobs need and starts them or looks up the archive they left. The
 * ids come from the campaign model's current selection, and the configured field names come from a
 * table that maps an argument name to a reader of the configuration. Starting and looking up
 * branch on the same export kind and take the same four ids, so a caller should pass both the same
 * values. These functions return the endpoint's future directly.
 */
#include "applications/campaign/state/zq_campaign_week_export_calls.h"

#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/state/zq_campaign_service_call.h"
#include "core/models/config/zq_customer_configuration.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

// The customer's configured field names of the calls; the fixed ones the
// endpoint sends by itself.
struct WeekExportArgument {
  std::string_view name;
  // A plain function pointer suffices, since the lambdas in the table capture nothing; the
  // configuration is passed in at each lookup.
  std::string (*value)(const ZQCustomerConfiguration&);
};
// The same choice as ZQCampaignWeekCallValues::of makes for mediaCategory; a change to the
// fallback order belongs in both places.
std::string exportMediaCategory(const ZQCustomerConfiguration& c) {
  if (auto f = c.metaCampaignDistributionFilterField2(); !f.empty()) return f;
  if (auto f = c.metaCampaignDistributionFilterField1(); !f.empty()) return f;
  return "sortKey";
}
// The order of the rows is the order campaignExportArgumentNames reports. A row's name must match
// the literal used in startCampaignWeekExport exactly, because a name not found yields an empty
// string and no error.
const WeekExportArgument kWeekExportArguments[] = {
    {"metaCampaignItemMediaSides", [](const ZQCustomerConfiguration& c) { return c.metaCampaignItemMediaSides(); }},
    {"metaCampaignItemProductionType", [](const ZQCustomerConfiguration& c) { return c.metaCampaignItemProductionType(); }},
    {"metaCampaignItemShopType", [](const ZQCustomerConfiguration& c) { return c.metaCampaignItemShopType(); }},
    {"metaCampaignWeekAbroadToggle", [](const ZQCustomerConfiguration& c) { return c.metaCampaignWeekAbroadToggle(); }},
    {"metaDnaRegio", [](const ZQCustomerConfiguration& c) { return c.metaDnaRegio(); }},
    {"metaDnaShopType", [](const ZQCustomerConfiguration& c) { return c.metaDnaShopType(); }},
    {"metaMediaCategory", &exportMediaCategory},
};

}  // namespace

// A snapshot: a later change of selection in the model does not alter ids already taken.
ZQCampaignWeekExportIds campaignWeekExportIds(const ZQCampaignModel& model) {
  const auto dna = model.dnaFolder();
  return {.customerId = model.user().customerId,
          .dataFolderId = campaign_calls::idOf(model.dataFolder()),
          .dnaFolderId = campaign_calls::idOf(dna),
          .weekFolderId = campaign_calls::idOf(model.weekFolder())};
}

// Compares whole names, case included, and reads the configuration only for the row that matches.
std::string campaignExportArgument(const ZQCustomerConfiguration& configuration, std::string_view name) {
  for (const auto& a : kWeekExportArguments) {
    if (a.name == name) return a.value(configuration);
  }
  return {};
}

const std::vector<std::string_view>& campaignExportArgumentNames() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. The views point at the string literals of the table.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const auto& a : kWeekExportArguments) out.push_back(a.name);
    return out;
  }();
  return names;
}

ea::Future<void> startCampaignWeekExport(Client& client, ZQCampaignWeekExportKind kind, const ZQCampaignWeekExportIds& ids,
                                         const std::string& locale, const std::string& talkbackAddress,
                                         const ZQCustomerConfiguration& configuration) {
  // Holds the configuration by reference, which is enough because it is used only while the
  // arguments are built, before this function returns.
  auto a = [&configuration](std::string_view name) { return campaignExportArgument(configuration, name); };
  // The package takes the arguments of the report, in the same order, plus the extra media
  // metadata fields at the end. That last value is read from the configuration directly and has no
  // row in the table.
  if (kind == ZQCampaignWeekExportKind::productionPackage) {
    return client.tavrixCampaign.createProductionPackage(
        ids.customerId, ids.dataFolderId, ids.dnaFolderId, ids.weekFolderId, locale, talkbackAddress,
        a("metaCampaignItemMediaSides"), a("metaCampaignItemProductionType"), a("metaCampaignItemShopType"),
        a("metaCampaignWeekAbroadToggle"), a("metaDnaRegio"), a("metaDnaShopType"), a("metaMediaCategory"),
        configuration.metaCampaignStackVerdelingenExtraMediaMetadataFields());
  }
  return client.tavrixCampaign.createCampaignManagerProductionReport(
      ids.customerId, ids.dataFolderId, ids.dnaFolderId, ids.weekFolderId, locale, talkbackAddress,
      a("metaCampaignItemMediaSides"), a("metaCampaignItemProductionType"), a("metaCampaignItemShopType"),
      a("metaCampaignWeekAbroadToggle"), a("metaDnaRegio"), a("metaDnaShopType"), a("metaMediaCategory"));
}

// The kind picks the lookup that belongs to its job: the production archive for the package, the
// sheets zip for the report.
ea::Future<std::optional<std::int64_t>> existingCampaignWeekArchive(Client& client, ZQCampaignWeekExportKind kind,
                                                                    const ZQCampaignWeekExportIds& ids) {
  if (kind == ZQCampaignWeekExportKind::productionPackage) {
    return client.tavrixCampaign.getProductionArchiveId(ids.customerId, ids.dataFolderId, ids.dnaFolderId, ids.weekFolderId);
  }
  return client.tavrixCampaign.getSheetsZipId(ids.customerId, ids.dataFolderId, ids.dnaFolderId, ids.weekFolderId);
}

}  // namespace tavrix
