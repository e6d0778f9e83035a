/*
 * Keeps the state of one export job from two kinds of service messages. The job's own messages
 * arrive through heard(), the warm-up messages through the callback given to the base class, which
 * forwards them to EB_Warmup(). Whether the job is done is not a flag here: done() and zipFileId()
 * read it from the last message the watch holds. expect() and quiet() on that watch start and end
 * the waiting, and silent() handles a wait that ran out.
 */
#include "applications/campaign/state/zq_campaign_week_export_status_model.h"

#include "engine/log/logger.h"
#include "protocol/messages/tavrix_warmup_file_cache_talkback.h"

namespace tavrix {

namespace {
const engine::log::Logger& statusLog() { return engine::log::Logger::get("ZQCampaignWeekExportStatusModel"); }
}  // namespace

ZQCampaignWeekExportStatusModel::ZQCampaignWeekExportStatusModel(EventBus& bus, std::string talkbackAddress,
                                                                 std::chrono::milliseconds silence)
    : ZQTalkbackStatusModel(bus, std::move(talkbackAddress), silence,
                            Talkback::create({.talkbackAddress = std::string(),
                                              .message = std::string(),
                                              .path = std::string(),
                                              .progressCurrent = 0,
                                              .progressMaximum = 0,
                                              .progressSecondaryCurrent = 0,
                                              .progressSecondaryMaximum = 0}),
                            [this](const AnyServiceMessageEvent& event) {
                              if (auto warmup = std::dynamic_pointer_cast<const TavrixWarmupFileCacheTalkback>(event.model)) {
                                EB_Warmup(warmup);
                              }
                            }) {}

bool ZQCampaignWeekExportStatusModel::done() const {
  const auto& last = watch().last();
  return last && last->zipFileId && *last->zipFileId > 0;
}

// done() runs first, so the message and its optional id are dereferenced only when both are there.
std::int64_t ZQCampaignWeekExportStatusModel::zipFileId() const { return done() ? *watch().last()->zipFileId : 0; }

// The first check also keeps the division from a zero maximum. 1 of 3 gives 33 and 199 of 200
// gives 99, so 100 appears only once current reaches the maximum.
int ZQCampaignWeekExportStatusModel::percentOf(std::int64_t current, std::int64_t maximum) {
  if (maximum <= 0) return 0;
  if (current <= 0) return 0;
  if (current >= maximum) return 100;
  return static_cast<int>(current * 100 / maximum);
}

void ZQCampaignWeekExportStatusModel::setBusy() {
  timedOut_ = false;
  error_.clear();
  watch().expect();
  if (busy_) return;
  busy_ = true;
  notifyListeners();
}

void ZQCampaignWeekExportStatusModel::setStartFailed(std::string text) {
  watch().quiet();
  busy_ = false;
  error_ = std::move(text);
  notifyListeners();
}

void ZQCampaignWeekExportStatusModel::silent() {
  // A wait that runs out after the job has ended must not turn it into a timeout.
  if (done() || !busy_) return;
  timedOut_ = true;
  busy_ = false;
  notifyListeners();
}

void ZQCampaignWeekExportStatusModel::heard(const Message& message) {
  statusLog().finest(message->toString());
  timedOut_ = false;
  if (message->zipFileId && *message->zipFileId > 0) {
    busy_ = false;
    watch().quiet();
  } else if (message->zipFileId && *message->zipFileId == 0) {
    failed_ = true;
    watch().quiet();
  } else if (busy_) {
    // A message without an id is progress and renews the wait, so the limit applies to the gap
    // between messages and not to the whole job.
    watch().expect();
  }
  notifyListeners();
}

void ZQCampaignWeekExportStatusModel::EB_Warmup(const std::shared_ptr<const TavrixWarmupFileCacheTalkback>& message) {
  statusLog().finest(message->toString());
  if (message->talkbackAddress != watch().address()) return;
  const Talkback& previous = this->message();
  // Only the primary progress comes from the warm-up message; address, text, path and secondary
  // progress are carried over from the message kept before.
  watch().keep(Talkback::create({.talkbackAddress = previous.talkbackAddress,
                            .message = previous.message,
                            .path = previous.path,
                            .progressCurrent = message->progressCurrent,
                            .progressMaximum = message->progressMaximum,
                            .progressSecondaryCurrent = previous.progressSecondaryCurrent,
                            .progressSecondaryMaximum = previous.progressSecondaryMaximum}));
  if (busy_ && !failed_) watch().expect();
  notifyListeners();
}

}  // namespace tavrix
