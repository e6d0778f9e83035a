#pragma once

// Copies the production fields of a week's media items to the files of
// every shop order of that week, on the service, by default as a dry run
// that stores nothing: which fields, from the settings of the production-
// type definition; the service's progress and final report come back as
// talkbacks on this model's own address. A run can be repeated; each
// replaces the report.
//
// A run whose call fails, or that stops talking for `silence`, ends with an
// error line and leaves the dialog closable. A run without a "DNA" folder
// at the top does not start and says so.

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/stream_subscription.h"
#include "engine/async/timer.h"

namespace tavrix {

class Client;
class EventBus;
class TavrixGenericProgressTalkback;
class TavrixMetadataDefinition;
class TavrixWarmupFileCacheTalkback;

struct ZQCampaignSyncProductionTypeServices {
  Client* client = nullptr;
  EventBus* bus = nullptr;
  std::int64_t customerId = 0;
  std::int64_t weekFolderId = 0;
  // The configuration's name of the production-type definition, and the
  // definition (none when the store does not hold it).
  std::string productionTypeName{};
  std::shared_ptr<const TavrixMetadataDefinition> definition{};
  // A "DNA" folder without a parent is known.
  std::function<bool()> hasDnaFolder{};
  std::string locale{};
  std::string talkbackAddress{};
  std::chrono::milliseconds silence{300000};
  std::function<void(std::exception_ptr)> reportError{};
};

class ZQCampaignSyncProductionTypeModel final : public ZQChangeNotifier {
 public:
  enum class Failure { none, noDnaFolder, callFailed, silent };

  explicit ZQCampaignSyncProductionTypeModel(ZQCampaignSyncProductionTypeServices services);
  ~ZQCampaignSyncProductionTypeModel() override;

  bool dryRun() const { return dryRun_; }
  void toggleDryRun();
  // "name -> [a, b]", or "--" without a definition.
  const std::string& definitionDescription() const { return description_; }
  bool usable() const { return usable_; }
  bool canRun() const { return usable_ && !busy_; }
  void run();
  bool busy() const { return busy_; }
  int progressPercent() const { return percent_; }
  const std::string& resultText() const { return result_; }
  const std::vector<std::string>& resultLines() const { return lines_; }
  Failure failure() const { return failure_; }
  const std::string& failureDetail() const { return failureDetail_; }

  void EB_WarmupTalkback(const TavrixWarmupFileCacheTalkback& talkback);
  void EB_GenericProgressTalkback(const TavrixGenericProgressTalkback& talkback);
  void dispose() override;

 private:
  void fail(Failure failure, std::string detail = {});
  void restartSilence();

  ZQCampaignSyncProductionTypeServices services_;
  bool dryRun_ = true;
  std::string description_ = "--";
  bool usable_ = false;
  bool busy_ = false;
  int percent_ = 0;
  std::string result_;
  std::vector<std::string> lines_;
  Failure failure_ = Failure::none;
  std::string failureDetail_;
  engine::async::StreamSubscription subscription_;
  engine::async::ScopedTimer silenceTimer_;
  engine::async::LifetimeGuard guard_;  // last
};

}  // namespace tavrix
