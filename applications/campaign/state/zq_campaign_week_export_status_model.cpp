#include "applications/campaign/state/zq_campaign_week_export_status_model.h"

#include "core/models/record_stores/service_message_event.h"
#include "core/reactive/event_bus.h"
#include "engine/log/logger.h"
#include "protocol/messages/tavrix_campaign_create_production_package_talkback.h"
#include "protocol/messages/tavrix_warmup_file_cache_talkback.h"

namespace tavrix {

namespace {
const engine::log::Logger& statusLog() { return engine::log::Logger::get("ZQCampaignWeekExportStatusModel"); }
}  // namespace

ZQCampaignWeekExportStatusModel::ZQCampaignWeekExportStatusModel(EventBus& bus, std::string talkbackAddress,
                                                                 std::chrono::milliseconds silence)
    : bus_(bus), address_(std::move(talkbackAddress)), silence_(silence) {
  empty_ = Talkback::create({.talkbackAddress = std::string(),
                             .message = std::string(),
                             .path = std::string(),
                             .progressCurrent = 0,
                             .progressMaximum = 0,
                             .progressSecondaryCurrent = 0,
                             .progressSecondaryMaximum = 0});
  subscription_ = bus_.on<AnyServiceMessageEvent>().listen(
      guard_.bind([this](const std::shared_ptr<const AnyServiceMessageEvent>& event) {
        if (auto talkback = std::dynamic_pointer_cast<const Talkback>(event->model)) {
          EB_Talkback(talkback);
        } else if (auto warmup = std::dynamic_pointer_cast<const TavrixWarmupFileCacheTalkback>(event->model)) {
          EB_Warmup(warmup);
        }
      }));
}

ZQCampaignWeekExportStatusModel::~ZQCampaignWeekExportStatusModel() { dispose(); }

void ZQCampaignWeekExportStatusModel::dispose() {
  if (disposed()) return;
  subscription_.cancel();
  silenceTimer_.cancel();
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

const TavrixCampaignCreateProductionPackageTalkback& ZQCampaignWeekExportStatusModel::message() const {
  return last_ ? *last_ : *empty_;
}

bool ZQCampaignWeekExportStatusModel::done() const { return last_ && last_->zipFileId && *last_->zipFileId > 0; }

std::int64_t ZQCampaignWeekExportStatusModel::zipFileId() const { return done() ? *last_->zipFileId : 0; }

int ZQCampaignWeekExportStatusModel::percentOf(std::int64_t current, std::int64_t maximum) {
  if (maximum <= 0) return 0;
  if (current <= 0) return 0;
  if (current >= maximum) return 100;
  return static_cast<int>(current * 100 / maximum);
}

void ZQCampaignWeekExportStatusModel::setBusy() {
  timedOut_ = false;
  error_.clear();
  restartSilence();
  if (busy_) return;
  busy_ = true;
  notifyListeners();
}

void ZQCampaignWeekExportStatusModel::setStartFailed(std::string text) {
  silenceTimer_.cancel();
  busy_ = false;
  error_ = std::move(text);
  notifyListeners();
}

void ZQCampaignWeekExportStatusModel::restartSilence() {
  silenceTimer_ = engine::async::Timer::run(silence_, guard_.bind([this] {
    if (done() || !busy_) return;
    timedOut_ = true;
    busy_ = false;
    notifyListeners();
  }));
}

void ZQCampaignWeekExportStatusModel::EB_Talkback(const std::shared_ptr<const Talkback>& message) {
  statusLog().finest(message->toString());
  if (message->talkbackAddress != address_ || message == last_) return;
  last_ = message;
  timedOut_ = false;
  if (message->zipFileId && *message->zipFileId > 0) {
    busy_ = false;
    silenceTimer_.cancel();
  } else if (message->zipFileId && *message->zipFileId == 0) {
    failed_ = true;
    silenceTimer_.cancel();
  } else if (busy_) {
    restartSilence();
  }
  notifyListeners();
}

void ZQCampaignWeekExportStatusModel::EB_Warmup(const std::shared_ptr<const TavrixWarmupFileCacheTalkback>& message) {
  statusLog().finest(message->toString());
  if (message->talkbackAddress != address_) return;
  const Talkback& previous = this->message();
  last_ = Talkback::create({.talkbackAddress = previous.talkbackAddress,
                            .message = previous.message,
                            .path = previous.path,
                            .progressCurrent = message->progressCurrent,
                            .progressMaximum = message->progressMaximum,
                            .progressSecondaryCurrent = previous.progressSecondaryCurrent,
                            .progressSecondaryMaximum = previous.progressSecondaryMaximum});
  if (busy_ && !failed_) restartSilence();
  notifyListeners();
}

}  // namespace tavrix
