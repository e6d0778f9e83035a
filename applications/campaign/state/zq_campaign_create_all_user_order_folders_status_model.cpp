/*
 * Turns the talkbacks of one folder-creating job into the busy, finished and timed-out states a
 * dialog shows. The constructor starts the wait, heard() renews it after each message that is not
 * the last, and silent() gives up when none follows.
 */
#include "applications/campaign/state/zq_campaign_create_all_user_order_folders_status_model.h"

#include "engine/log/logger.h"

namespace tavrix {

ZQCampaignCreateAllUserOrderFoldersStatusModel::ZQCampaignCreateAllUserOrderFoldersStatusModel(
    EventBus& bus, std::string talkbackAddress, std::chrono::milliseconds silence)
    : ZQTalkbackStatusModel(bus, std::move(talkbackAddress), silence,
                            Talkback::create({.talkbackAddress = std::string(),
                                              .message = std::string(),
                                              .path = std::string(),
                                              .progressCurrent = 0,
                                              .progressMaximum = 0,
                                              .ready = false})) {
  watch().expect();
}

bool ZQCampaignCreateAllUserOrderFoldersStatusModel::finished() const {
  return watch().last() && watch().last()->ready;
}

bool ZQCampaignCreateAllUserOrderFoldersStatusModel::showsProgress() const { return message().progressMaximum > 0; }

// A fraction, not a percentage: 3 of 4 gives 0.75, and a total of 0 gives 0 without dividing.
double ZQCampaignCreateAllUserOrderFoldersStatusModel::progress() const {
  const auto& m = message();
  return m.progressMaximum > 0 ? static_cast<double>(m.progressCurrent) / static_cast<double>(m.progressMaximum) : 0.0;
}

void ZQCampaignCreateAllUserOrderFoldersStatusModel::silent() {
  // Silence after the last message is expected and must not turn a finished job into a timed-out
  // one.
  if (finished()) return;
  timedOut_ = true;
  busy_ = false;
  notifyListeners();
}

void ZQCampaignCreateAllUserOrderFoldersStatusModel::heard(const Message& message) {
  engine::log::Logger::get("ZQCampaignCreateAllUserOrderFoldersStatusModel").finest(message->toString());
  // A message that comes after the time ran out revives the job: the timeout is withdrawn and
  // busy_ follows the ready flag again.
  timedOut_ = false;
  const bool busy = !message->ready;
  if (busy != busy_) {
    busy_ = busy;
    notifyListeners();
  }
  if (busy) watch().expect();
  notifyListeners();
}

}  // namespace tavrix
