#pragma once

// The state of the week create dialog: year, week (or period text) and
// suffix, whether the folder they name exists already, and the creation of
// the folder by its path "Campagnes/<year>/Week NN[ suffix]" with the week's
// mandatory definitions, after which the campaign model selects the new
// year and week.
//
// The dialog opens on today's ISO week together with its ISO week-year (the
// first days of January may belong to the last week of the year before)
// and checks at once whether that week exists. A failed call ends the step:
// busy clears, an error line shows and Cancel closes the dialog.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "core/values/date_time.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class MetadataDefinitionsStore;
class ZQCampaignModel;
class ZQCustomerConfiguration;

struct ZQCampaignWeekCreateServices {
  Client* client = nullptr;
  std::function<std::int64_t()> customerId{};
  std::shared_ptr<const ZQCustomerConfiguration> configuration{};
  std::shared_ptr<MetadataDefinitionsStore> definitions{};
  // The model in which the new year and week are selected.
  ZQCampaignModel* campaign = nullptr;
  // The local date and time of now.
  std::function<DateTime()> clock{};
};

class ZQCampaignWeekCreateModel final : public ZQChangeNotifier {
 public:
  struct IsoWeek {
    int year = 0;
    int week = 0;
  };
  // The ISO-8601 week of the day and the year that week belongs to.
  static IsoWeek isoWeekOf(const DateTime& day);
  // "Week 07", "Week 07 S": the two-digit week and the suffix, trimmed.
  static std::string weekName(int week, const std::optional<std::string>& suffix);

  explicit ZQCampaignWeekCreateModel(ZQCampaignWeekCreateServices services);
  ~ZQCampaignWeekCreateModel() override;

  // Checks whether the opening choice exists.
  void start();

  int year() const { return year_; }
  const std::optional<int>& week() const { return week_; }
  const std::optional<std::string>& suffix() const { return suffix_; }
  const std::string& periodText() const { return period_; }
  bool periodMode() const;
  std::vector<std::string> suffixes() const;
  // The ISO week-year of today and the four after it.
  std::vector<int> years() const;
  // From today's week to the year's last for the current week-year, else
  // every week of the year.
  std::vector<int> weeksForYear() const;
  // The folder name and its path from the current choice; "--" for an
  // empty period.
  std::string name() const;
  std::string path() const;
  bool exists() const { return exists_; }
  bool busy() const { return busy_; }
  const std::string& errorLine() const { return error_; }
  // Create is offered in week mode with a week chosen, in period mode with a
  // period typed; it is enabled when the folder does not exist and nothing runs.
  bool createShown() const;
  bool canCreate() const { return createShown() && !exists_ && !busy_; }
  bool canCancel() const { return !busy_; }

  void yearChanged(std::optional<int> year);
  void weekChanged(std::optional<int> week);
  void suffixChanged(std::optional<std::string> suffix);
  void periodChanged(std::string text);
  // True once the folder is made and selected (the dialog then closes with
  // true); false when a call failed (the dialog stays with its error line).
  engine::async::Future<bool> create();

  void dispose() override;

 private:
  engine::async::Future<void> check();
  engine::async::Future<bool> runCreate();
  void fail(const std::string& text);

  ZQCampaignWeekCreateServices services_;
  IsoWeek today_;
  int year_ = 0;
  std::optional<int> week_;
  std::optional<std::string> suffix_;
  std::string period_;
  bool exists_ = false;
  bool busy_ = false;
  std::string error_;
  std::uint64_t checks_ = 0;
  engine::async::LifetimeGuard guard_;  // last
};

}  // namespace tavrix
