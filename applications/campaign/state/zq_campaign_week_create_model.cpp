/*
 * Keeps the choice of year, week, suffix or period text and derives the folder's name and path
 * from it on demand, so no stored path can lag behind the choice. Each change notifies the
 * listeners and then asks the service whether the path exists, which decides with createShown and
 * busy_ whether creation is allowed. Creation runs in two layers: create handles the busy flag and
 * errors, while runCreate makes the folder, completes its record and selects it in the campaign
 * model. The awaits pass through guard_, which ties them to the model's lifetime.
 */
#include "applications/campaign/state/zq_campaign_week_create_model.h"

#include <algorithm>

#include "applications/campaign/state/zq_campaign_model.h"
#include "core/formatters/date_time_extension.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "engine/async/error_text.h"
#include "engine/async/outcome.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace ea = engine::async;

namespace {
// Text of only whitespace needs its own return, since substr throws for a start at npos. For "  a
// b " first is 2 and last is 4, which gives the three characters "a b".
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}
}  // namespace

ZQCampaignWeekCreateModel::IsoWeek ZQCampaignWeekCreateModel::isoWeekOf(const DateTime& day) {
  const int week = DateTimeExtension::weekNumber(day);
  int year = day.year();
  // Week numbers cross the calendar year at both ends: 1 January 2021 lies in week 53 of 2020, and
  // 30 December 2024 in week 1 of 2025.
  if (day.month() == 1 && week >= 52) --year;
  if (day.month() == 12 && week == 1) ++year;
  return {year, week};
}

std::string ZQCampaignWeekCreateModel::weekName(int week, const std::optional<std::string>& suffix) {
  std::string number = std::to_string(week);
  // Pads to two digits, so week 7 with suffix "S" becomes "Week 07 S". Without a suffix the text
  // ends in a space, which trimmed removes; the name is part of the folder path and must come out
  // the same each time.
  if (number.size() < 2) number = "0" + number;
  return trimmed("Week " + number + " " + suffix.value_or(""));
}

ZQCampaignWeekCreateModel::ZQCampaignWeekCreateModel(ZQCampaignWeekCreateServices services)
    : services_(std::move(services)) {
  // Without a clock in the services the system's current time is used. The day is taken once, so
  // years() and weeksForYear() keep the same starting point while the dialog is open.
  today_ = isoWeekOf(services_.clock ? services_.clock() : DateTime::now());
  year_ = today_.year;
  week_ = today_.week;
  const auto list = suffixes();
  if (!list.empty()) suffix_ = list.front();
}

ZQCampaignWeekCreateModel::~ZQCampaignWeekCreateModel() { dispose(); }

// The guard goes first, because the code after the awaits calls notifyListeners on the notifier
// that is shut down next.
void ZQCampaignWeekCreateModel::dispose() {
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

void ZQCampaignWeekCreateModel::start() { check(); }

bool ZQCampaignWeekCreateModel::periodMode() const {
  return services_.configuration && services_.configuration->campaignModeProvider() == CampaignMode::period;
}

std::vector<std::string> ZQCampaignWeekCreateModel::suffixes() const {
  return services_.configuration ? services_.configuration->campaignWeekSuffixes() : std::vector<std::string>{};
}

std::vector<int> ZQCampaignWeekCreateModel::years() const {
  std::vector<int> out;
  for (int i = 0; i < 5; ++i) out.push_back(today_.year + i);
  return out;
}

std::vector<int> ZQCampaignWeekCreateModel::weeksForYear() const {
  const int count = DateTimeExtension::numberOfWeeksInYear(year_);
  std::vector<int> out;
  // With today in week 50 of 2024 the list is 50, 51, 52; for 2026 it runs from 1 to 53. Past
  // weeks are thus left out only for the current week-year.
  for (int w = year_ == today_.year ? today_.week : 1; w <= count; ++w) out.push_back(w);
  return out;
}

std::string ZQCampaignWeekCreateModel::name() const {
  if (periodMode()) {
    const std::string text = trimmed(period_);
    return text.empty() ? "--" : text;
  }
  return week_ ? weekName(*week_, suffix_) : "--";
}

// Also gives a path when nothing is chosen, ending in "/--"; createShown keeps that one from being
// created.
std::string ZQCampaignWeekCreateModel::path() const {
  const std::string root = services_.configuration ? services_.configuration->folderCampaign() : "Campagnes";
  return root + "/" + std::to_string(year_) + "/" + name();
}

bool ZQCampaignWeekCreateModel::createShown() const {
  return periodMode() ? !trimmed(period_).empty() : week_.has_value();
}

void ZQCampaignWeekCreateModel::yearChanged(std::optional<int> year) {
  if (year) year_ = *year;
  // The weeks on offer depend on the year, and a week 53 may not exist in the new one, so the user
  // has to choose again. This happens for a null year too.
  week_.reset();
  notifyListeners();
  check();
}

void ZQCampaignWeekCreateModel::weekChanged(std::optional<int> week) {
  // A null leaves the earlier choice in place, as suffixChanged does.
  if (week) week_ = week;
  notifyListeners();
  check();
}

void ZQCampaignWeekCreateModel::suffixChanged(std::optional<std::string> suffix) {
  if (suffix) suffix_ = std::move(suffix);
  notifyListeners();
  check();
}

void ZQCampaignWeekCreateModel::periodChanged(std::string text) {
  period_ = std::move(text);
  notifyListeners();
  check();
}

void ZQCampaignWeekCreateModel::fail(const std::string& text) {
  busy_ = false;
  error_ = text;
  notifyListeners();
}

ea::Future<void> ZQCampaignWeekCreateModel::check() {
  // The answer of the newest check counts; earlier ones that come back
  // later are dropped.
  const std::uint64_t mine = ++checks_;
  Client* client = services_.client;
  auto finding = client->tavrixFolderPersister.findByPathFragment(services_.customerId(), path());
  const auto found = co_await ea::outcomeOf(guard_, finding);
  // A failed check leaves exists_ as the last answer set it and shows no error line.
  if (mine != checks_ || found.failed()) co_return;
  const auto id = found.value();
  exists_ = id && *id > 0;
  notifyListeners();
}

ea::Future<bool> ZQCampaignWeekCreateModel::create() {
  if (!canCreate()) co_return false;
  // Set before the first await, so a second press while the call runs fails canCreate and returns
  // false.
  busy_ = true;
  error_.clear();
  notifyListeners();
  auto running = runCreate();
  // runCreate catches nothing itself; a failure in one of its awaits ends it there and arrives
  // here as a failed outcome.
  const auto done = co_await ea::outcomeOf(guard_, running);
  if (done.failed()) {
    fail(ea::errorText(done.failure()));
    co_return false;
  }
  busy_ = false;
  notifyListeners();
  co_return done.value();
}

ea::Future<bool> ZQCampaignWeekCreateModel::runCreate() {
  Client* client = services_.client;
  const std::int64_t customerId = services_.customerId();
  auto creating = client->tavrixFolderPersister.createByPathFragment(customerId, path());
  const auto id = co_await guard_.bind(creating);
  if (!id || *id < 1) co_return true;
  auto finding = client->tavrixFolderPersister.findById(customerId, *id);
  const auto week = co_await guard_.bind(finding);
  if (!week) co_return true;
  week->active = true;
  // A week without a definition list counts as having an empty one.
  std::vector<std::int64_t> ids = week->metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  for (const auto& name : services_.configuration->metaCampaignWeekFolderMandatoryFields()) {
    auto definition = services_.definitions ? services_.definitions->findByName(name) : nullptr;
    // A mandatory name with no known definition, or a definition without an id, is skipped.
    if (definition && definition->id) ids.push_back(*definition->id);
  }
  // Drops duplicates but keeps the first place of each id: 4, 9 with mandatory 9, 12 becomes 4, 9,
  // 12. Sorting would lose the order.
  std::vector<std::int64_t> distinct;
  for (std::int64_t i : ids) {
    if (std::find(distinct.begin(), distinct.end(), i) == distinct.end()) distinct.push_back(i);
  }
  week->metadataDefinitionIds = distinct;
  auto storing = client->tavrixFolderPersister.update(week);
  co_await guard_.bind(storing);
  std::shared_ptr<TavrixFolder> year;
  if (week->parentId) {
    auto yearFinding = client->tavrixFolderPersister.findById(customerId, *week->parentId);
    year = co_await guard_.bind(yearFinding);
    // An inactive parent year is activated along with its week; one already active is not stored
    // again.
    if (year && !year->active) {
      year->active = true;
      auto yearStoring = client->tavrixFolderPersister.update(year);
      co_await guard_.bind(yearStoring);
    }
  }
  if (services_.campaign) {
    auto selectingYear = services_.campaign->setYearFolder(year);
    co_await guard_.bind(selectingYear);
    auto selectingWeek = services_.campaign->setWeekFolder(week);
    co_await guard_.bind(selectingWeek);
    // The year may have been selected already: its week list shows the new week.
    auto refreshing = services_.campaign->doRefreshWeekFolders();
    co_await guard_.bind(refreshing);
  }
  co_return true;
}

}  // namespace tavrix
