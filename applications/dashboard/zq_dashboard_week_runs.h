#pragma once

// What a week card of the dashboard runs beside its refresh: the manager's
// week details (the standard quantities of each kind against those ordered,
// streamed while the service works through the shops' orders), the
// shop user's packing slip, saved into the downloads folder. The manager's
// production report is the campaign application's (ZQCampaignWeekReport).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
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

// The details of one week while its dialog is open: one stream at a time,
// an earlier one cancelled before the next opens. Each result goes to the
// manager status as well (the week's card follows the dialog); the end of
// the stream is told too.
class ZQWeekDetailsRun final : public ZQChangeNotifier {
 public:
  using Take = std::function<void(const std::shared_ptr<const DescribedModel>&)>;
  ZQWeekDetailsRun(ZQDashboardRunServices services, Take take, std::function<void()> ended);
  ~ZQWeekDetailsRun() override;

  void open(std::shared_ptr<const TavrixCampaignManagerInfoResult> tapped);
  void close();
  const std::shared_ptr<const TavrixCampaignManagerInfoResult>& details() const { return details_; }
  int progress() const { return progress_; }
  bool streaming() const { return subscription_.has_value(); }
  void dispose() override;

 private:
  ZQDashboardRunServices services_;
  Take take_;
  std::function<void()> ended_;
  std::shared_ptr<const TavrixCampaignManagerInfoResult> details_;
  int progress_ = 0;
  std::optional<engine::async::StreamSubscription> subscription_;
  engine::async::LifetimeGuard guard_;
};

// "2025 - 12 - Shop_12_Centrum.pdf": the year, the week and the shop's
// description made safe for a file name.
std::string packingSlipFileName(std::string_view year, std::string_view week, std::string_view shop);

struct ZQDownloadServices {
  ZQDashboardRunServices run;
  // The user's own shop record, 0 without one.
  std::function<std::int64_t()> dnaId;
  // Saves bytes into the downloads folder under the name and announces it.
  std::function<engine::async::Future<void>(std::vector<std::uint8_t>, std::string)> writeBytes;
  // Tells the user of a failure.
  std::function<void(std::exception_ptr)> report;
};

// The shop user's packing slip of a week: busy from the tap until a second
// after the file is written, or until the empty answer or a failure, which
// the user is told of.
class ZQPackingSlipDownload final : public ZQChangeNotifier {
 public:
  static constexpr engine::async::Millis kIdleDelay{1'000};
  explicit ZQPackingSlipDownload(ZQDownloadServices services);
  ~ZQPackingSlipDownload() override;

  bool busy() const { return busy_; }
  engine::async::Future<void> download(std::shared_ptr<const TavrixCampaignUserOrderInfoResult> order);
  void dispose() override;

 private:
  engine::async::Future<void> run(std::shared_ptr<const TavrixCampaignUserOrderInfoResult> order);
  void setBusy(bool busy);

  ZQDownloadServices services_;
  bool busy_ = false;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
