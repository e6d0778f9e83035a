/*
 * Turns a manager's campaign result into table rows, a shop total and a percentage, and follows a
 * stream of such results for the week on show. open() publishes the tapped result first; each
 * streamed result then replaces details_, updates progress_, goes to take_ and last notifies the
 * listeners, so they read the new state. close() cancels without calling ended_, while a stream
 * that finishes or fails by itself goes through end(), which does call it.
 */
#include "applications/dashboard/zq_dashboard_week_runs.h"

#include <algorithm>

#include "core/extensions/string_extension.h"
#include "core/json/json_blob.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/folders_store.h"
#include "engine/async/error_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_campaign_manager_info_result.h"
#include "protocol/messages/tavrix_campaign_user_order_info_result.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

// A null object, or a value that is neither an integer nor a double, gives nullopt, so a caller
// can tell no amount from an amount of 0. A double loses its fraction: 12.9 gives 12.
std::optional<std::int64_t> amountOf(const JsonBlobPtr& amounts, const std::string& kind) {
  if (!amounts) return std::nullopt;
  const Value v = amounts->getField(kind);
  if (v.isInt()) return v.asInt();
  if (v.isNum()) return static_cast<std::int64_t>(v.asDouble());
  return std::nullopt;
}

}  // namespace

std::string weekMediaCategory(const ZQCustomerConfiguration& c) {
  std::string media = c.metaCampaignDistributionFilterField2();
  // Field 2 wins over field 1, and the literal is used when both are empty, so the result is never
  // empty.
  if (media.empty()) media = c.metaCampaignDistributionFilterField1();
  return media.empty() ? std::string("sortKey") : media;
}

std::int64_t weekDnaFolderId(const ZQDashboardRunServices& s) {
  if (!s.folders || !s.configuration) return 0;
  const auto dna = s.folders->findByName(s.configuration->folderDna());
  return dna && dna->id ? *dna->id : 0;
}

std::string formatDifference(std::int64_t n) {
  if (n > 0) return "+" + std::to_string(n);
  if (n == 0) return "";
  return "\u2212" + std::to_string(-n);
}

std::int64_t weekDetailsTotal(const TavrixCampaignManagerInfoResult& d) {
  return d.ordersOpen + d.ordersApproved + d.ordersNotApproved;
}

std::vector<ZQWeekDetailsRow> weekDetailsRows(const TavrixCampaignManagerInfoResult& d) {
  std::vector<ZQWeekDetailsRow> rows;
  if (!d.baseAmounts) return rows;
  const std::int64_t total = weekDetailsTotal(d);
  // The base amounts decide which rows exist: a kind found only among the ordered amounts gets no
  // row.
  for (const auto& entry : *d.baseAmounts->data()) {
    ZQWeekDetailsRow row;
    const std::string& kind = entry.first;
    row.kind = kind;
    row.base = amountOf(d.baseAmounts, kind).value_or(0);
    // With base 4 and 3 open, 5 approved and 2 not approved orders, standard is 4 × 10 = 40. If 37
    // are ordered, the difference is −3; if the kind has no ordered amount, it is −40.
    row.standard = row.base * total;
    row.ordered = amountOf(d.orderedAmounts, kind);
    row.difference = row.ordered.value_or(0) - row.standard;
    rows.push_back(std::move(row));
  }
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.kind < b.kind; });
  return rows;
}

int weekDetailsProgress(const TavrixCampaignManagerInfoResult& d) {
  const std::int64_t total = weekDetailsTotal(d);
  if (total <= 0) return 0;
  // Multiplying before the integer division keeps the percentage from collapsing to 0: 3 of 8
  // orders gives 300 / 8 = 37, rounded down.
  return static_cast<int>((d.ordersChanged + d.ordersUnchanged) * 100 / total);
}

ZQWeekDetailsRun::ZQWeekDetailsRun(ZQDashboardRunServices services, Take take, std::function<void()> ended,
                                   std::function<void(std::exception_ptr)> failed)
    : services_(std::move(services)), take_(std::move(take)), ended_(std::move(ended)), failed_(std::move(failed)) {}

ZQWeekDetailsRun::~ZQWeekDetailsRun() { dispose(); }

void ZQWeekDetailsRun::dispose() {
  if (disposed()) return;
  close();
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

void ZQWeekDetailsRun::close() {
  if (subscription_) subscription_->cancel();
  subscription_.reset();
}

// The stream is already over here, so the subscription is dropped without a cancel. details_
// stays, which keeps the last figures on show.
void ZQWeekDetailsRun::end() {
  subscription_.reset();
  progress_ = 0;
  if (ended_) ended_();
  notifyListeners();
}

void ZQWeekDetailsRun::open(std::shared_ptr<const TavrixCampaignManagerInfoResult> tapped) {
  details_ = tapped;
  // A cancelled stream delivers nothing more: the two weeks never mix.
  close();
  notifyListeners();
  // This check comes after the notification, so the tapped result shows even when no stream can be
  // opened.
  if (!tapped || !services_.client || !services_.configuration) return;
  const auto& c = *services_.configuration;
  auto fail = [this](std::exception_ptr e) {
    engine::log::Logger::get("ZQDashboardCampaignManagerStatus").severe(ea::errorText(e));
    if (failed_) failed_(e);
  };
  try {
    auto stream = services_.client->tavrixCampaign.getDashboardManagerDetails(
        services_.customerId(), tapped->dnaFolderId, tapped->yearFolder, tapped->weekFolder, services_.locale(),
        c.metaCampaignItemShopType(), c.metaDnaShopType(), weekMediaCategory(c));
    subscription_ = stream.listen(
        guard_.bind([this](const std::shared_ptr<TavrixCampaignManagerInfoResult>& result) {
          if (!result) return;
          details_ = result;
          progress_ = weekDetailsProgress(*result);
          if (take_) take_(result);
          notifyListeners();
        }),
        // A failure ends the stream: it is told, then the stream ends as at its close.
        guard_.bind([this, fail](std::exception_ptr e) {
          fail(e);
          end();
        }),
        guard_.bind([this] { end(); }),
        /*cancelOnError=*/true);
  } catch (...) {
    // A throw from the request or from listen() is logged and told to failed_ like a stream error,
    // instead of leaving open().
    fail(std::current_exception());
  }
}

std::string packingSlipFileName(std::string_view year, std::string_view week, std::string_view shop) {
  std::string name(year);
  name += " - ";
  name += week;
  name += " - ";
  name += StringExtension::toSafeFilename(shop);
  return name + ".pdf";
}

}  // namespace tavrix
