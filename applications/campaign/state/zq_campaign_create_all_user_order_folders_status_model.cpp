#include "applications/campaign/state/zq_campaign_create_all_user_order_folders_status_model.h"

#include "core/models/record_stores/service_message_event.h"
#include "core/reactive/event_bus.h"
#include "engine/log/logger.h"
#include "protocol/messages/tavrix_campaign_create_all_user_order_folders_talkback.h"

namespace tavrix {

ZQCampaignCreateAllUserOrderFoldersStatusModel::ZQCampaignCreateAllUserOrderFoldersStatusModel(
    EventBus& bus, std::string talkbackAddress, std::chrono::milliseconds silence)
    : bus_(bus), address_(std::move(talkbackAddress)), silence_(silence) {
  empty_ = Talkback::create({.talkbackAddress = std::string(),
                             .message = std::string(),
                             .path = std::string(),
                             .progressCurrent = 0,
                             .progressMaximum = 0,
                             .ready = false});
  subscription_ = bus_.on<AnyServiceMessageEvent>().listen(
      guard_.bind([this](const std::shared_ptr<const AnyServiceMessageEvent>& event) {
        if (auto talkback = std::dynamic_pointer_cast<const Talkback>(event->model)) EB_Talkback(talkback);
      }));
  restartSilence();
}

ZQCampaignCreateAllUserOrderFoldersStatusModel::~ZQCampaignCreateAllUserOrderFoldersStatusModel() { dispose(); }

void ZQCampaignCreateAllUserOrderFoldersStatusModel::dispose() {
  if (disposed()) return;
  subscription_.cancel();
  silenceTimer_.cancel();
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

const TavrixCampaignCreateAllUserOrderFoldersTalkback& ZQCampaignCreateAllUserOrderFoldersStatusModel::message() const {
  return last_ ? *last_ : *empty_;
}

bool ZQCampaignCreateAllUserOrderFoldersStatusModel::finished() const { return last_ && last_->ready; }

bool ZQCampaignCreateAllUserOrderFoldersStatusModel::showsProgress() const { return message().progressMaximum > 0; }

double ZQCampaignCreateAllUserOrderFoldersStatusModel::progress() const {
  const auto& m = message();
  return m.progressMaximum > 0 ? static_cast<double>(m.progressCurrent) / static_cast<double>(m.progressMaximum) : 0.0;
}

void ZQCampaignCreateAllUserOrderFoldersStatusModel::restartSilence() {
  silenceTimer_ = engine::async::Timer::run(silence_, guard_.bind([this] {
    if (finished()) return;
    timedOut_ = true;
    busy_ = false;
    notifyListeners();
  }));
}

void ZQCampaignCreateAllUserOrderFoldersStatusModel::EB_Talkback(const std::shared_ptr<const Talkback>& message) {
  engine::log::Logger::get("ZQCampaignCreateAllUserOrderFoldersStatusModel").finest(message->toString());
  if (message->talkbackAddress != address_ || message == last_) return;
  last_ = message;
  timedOut_ = false;
  const bool busy = !message->ready;
  if (busy != busy_) {
    busy_ = busy;
    notifyListeners();
  }
  if (busy) restartSilence();
  notifyListeners();
}

}  // namespace tavrix
