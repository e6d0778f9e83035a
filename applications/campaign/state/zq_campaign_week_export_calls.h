#pragma once

// The service calls of a week's two export archives: the production package
// (all media, top sheets and distribution spreadsheets) and the package
// distribution (what each shop ordered). The service builds each once into
// the week's "data" folder. The job's metadata field names come from one
// table: fixed names and the customer's configured ones, passed by name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/future.h"

namespace tavrix {

class Client;
class ZQCampaignModel;
class ZQCustomerConfiguration;

enum class ZQCampaignWeekExportKind { productionPackage, managerProductionReport };

// The configured field names of the export calls, by argument name
// ("metaDnaRegio", ...); "" for a name the table does not hold.
std::string campaignExportArgument(const ZQCustomerConfiguration& configuration, std::string_view name);
// The argument names the table holds, in the order of the calls.
const std::vector<std::string_view>& campaignExportArgumentNames();

struct ZQCampaignWeekExportIds {
  std::int64_t customerId = 0;
  std::int64_t dataFolderId = 0;
  std::int64_t dnaFolderId = 0;
  std::int64_t weekFolderId = 0;
};

// The ids of the model's selected week (0 for a folder not found).
ZQCampaignWeekExportIds campaignWeekExportIds(const ZQCampaignModel& model);

// Starts the job; its progress arrives as talkbacks on the address.
engine::async::Future<void> startCampaignWeekExport(Client& client, ZQCampaignWeekExportKind kind,
                                                    const ZQCampaignWeekExportIds& ids, const std::string& locale,
                                                    const std::string& talkbackAddress,
                                                    const ZQCustomerConfiguration& configuration);
// The file id of an archive the service built before, or none.
engine::async::Future<std::optional<std::int64_t>> existingCampaignWeekArchive(Client& client,
                                                                               ZQCampaignWeekExportKind kind,
                                                                               const ZQCampaignWeekExportIds& ids);

}  // namespace tavrix
