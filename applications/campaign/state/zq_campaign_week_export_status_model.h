#pragma once

// Follows the service's job that builds a week's archive (the production
// package or the package distribution): its progress messages of one
// address, and the warm-up messages sent while it gathers the week's media.
// The job is done when a message carries the archive's file id (above 0);
// an id of 0 means that it failed. Messages of other addresses, and a
// repeated delivery of the kept message, change nothing.
//
// A job that stops talking (the start call failed, the connection went
// away) is given up after `silence` without a message: busy clears and
// the model reports that the service did not answer, so that the dialog
// shows an error line and lets its user leave.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "appkit/talkbacks/zq_talkback_status_model.h"
#include "protocol/messages/tavrix_campaign_create_production_package_talkback.h"

namespace tavrix {

class EventBus;
class TavrixWarmupFileCacheTalkback;

class ZQCampaignWeekExportStatusModel final
    : public ZQTalkbackStatusModel<TavrixCampaignCreateProductionPackageTalkback> {
 public:
  using Talkback = TavrixCampaignCreateProductionPackageTalkback;
  static constexpr std::chrono::milliseconds kSilence{180000};

  ZQCampaignWeekExportStatusModel(EventBus& bus, std::string talkbackAddress,
                                  std::chrono::milliseconds silence = kSilence);

  // Sets busy (it is never set back by hand) and starts waiting for the job.
  void setBusy();
  bool failed() const { return failed_; }
  bool done() const;
  // The start call failed: busy clears and the text is shown.
  void setStartFailed(std::string text);
  const std::string& errorText() const { return error_; }
  // The archive's file id (0 before it is done).
  std::int64_t zipFileId() const;

  // Whole percent of current out of maximum, rounded down; 0 without a maximum.
  static int percentOf(std::int64_t current, std::int64_t maximum);

  void EB_Warmup(const std::shared_ptr<const TavrixWarmupFileCacheTalkback>& message);

 private:
  void heard(const Message& message) override;
  void silent() override;

  bool failed_ = false;
  std::string error_;
};

}  // namespace tavrix
