#pragma once

// What the dashboard's week commands (zq_dashboard_week_commands.h) work
// with: the manager's week details (the standard quantities of each kind
// against those ordered, streamed while the service works through the
// shops' orders) and the name of the shop user's packing slip. The
// manager's production report is the campaign application's
// (ZQCampaignWeekReport).

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/stream.h"

namespace tavrix {

class Client;
class DescribedModel;
class FoldersStore;
class TavrixCampaignManagerInfoResult;
class TavrixCampaignUserOrderInfoResult;
class ZQCustomerConfiguration;

struct ZQDashboardRunServices {
  Client* client = nullptr;
  std::shared_ptr<FoldersStore> folders;
  std::shared_ptr<const ZQCustomerConfiguration> configuration;
  std::function<std::int64_t()> customerId;
  // "en_US" or "nl_NL".
  std::function<std::string()> locale;
};

// "+5", "" for 0, "−3" with the minus sign U+2212.
std::string formatDifference(std::int64_t n);

struct ZQWeekDetailsRow {
  std::string kind;
  std::int64_t base = 0;
  std::int64_t standard = 0;  // base × the week's shops
  std::optional<std::int64_t> ordered;
  std::int64_t difference = 0;  // ordered − standard
};

// The shops of the week: open, approved and not approved orders.
std::int64_t weekDetailsTotal(const TavrixCampaignManagerInfoResult& details);
// One row per kind of the base amounts, by kind; a kind nobody ordered
// counts as 0 ordered.
std::vector<ZQWeekDetailsRow> weekDetailsRows(const TavrixCampaignManagerInfoResult& details);
// The whole percentage of the shops' orders processed; 0 without shops.
int weekDetailsProgress(const TavrixCampaignManagerInfoResult& details);

// The media field the service sorts the week's kinds by.
std::string weekMediaCategory(const ZQCustomerConfiguration& configuration);
// The id of the customer's shops folder, 0 when the folder store has none.
std::int64_t weekDnaFolderId(const ZQDashboardRunServices& services);

// The details of one week while its dialog is open: one stream at a time,
// an earlier one cancelled before the next opens. Each result goes to the
// manager status as well (the week's card follows the dialog); the end of
// the stream is told too, and a failure of the service, which ends it.
class ZQWeekDetailsRun final : public ZQChangeNotifier {
 public:
  using Take = std::function<void(const std::shared_ptr<const DescribedModel>&)>;
  ZQWeekDetailsRun(ZQDashboardRunServices services, Take take, std::function<void()> ended,
                   std::function<void(std::exception_ptr)> failed = {});
  ~ZQWeekDetailsRun() override;

  void open(std::shared_ptr<const TavrixCampaignManagerInfoResult> tapped);
  void close();
  const std::shared_ptr<const TavrixCampaignManagerInfoResult>& details() const { return details_; }
  int progress() const { return progress_; }
  bool streaming() const { return subscription_.has_value(); }
  void dispose() override;

 private:
  void end();

  ZQDashboardRunServices services_;
  Take take_;
  std::function<void()> ended_;
  std::function<void(std::exception_ptr)> failed_;
  std::shared_ptr<const TavrixCampaignManagerInfoResult> details_;
  int progress_ = 0;
  std::optional<engine::async::StreamSubscription> subscription_;
  engine::async::LifetimeGuard guard_;
};

// "2025 - 12 - Shop_12_Centrum.pdf": the year, the week and the shop's
// description made safe for a file name.
std::string packingSlipFileName(std::string_view year, std::string_view week, std::string_view shop);

}  // namespace tavrix
