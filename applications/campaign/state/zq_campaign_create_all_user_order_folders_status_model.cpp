#include "applications/campaign/state/zq_campaign_create_all_user_order_folders_status_model.h"

#include "engine/log/logger.h"

namespace tavrix {

ZQCampaignCreateAllUserOrderFoldersStatusModel::ZQCampaignCreateAllUserOrderFoldersStatusModel(
    EventBus& bus, std::string talkbackAddress, std::chrono::milliseconds silence)
    : watch_(bus, std::move(talkbackAddress), silence, [this](const std::shared_ptr<const Talkback>& m) { heard(m); },
             [this] { silent(); }) {
  empty_ = Talkback::create({.talkbackAddress = std::string(),
                             .message = std::string(),
                             .path = std::string(),
                             .progressCurrent = 0,
                             .progressMaximum = 0,
                             .ready = false});
  watch_.expect();
}

ZQCampaignCreateAllUserOrderFoldersStatusModel::~ZQCampaignCreateAllUserOrderFoldersStatusModel() { dispose(); }

void ZQCampaignCreateAllUserOrderFoldersStatusModel::dispose() {
  if (disposed()) return;
  watch_.dispose();
  ZQChangeNotifier::dispose();
}

const TavrixCampaignCreateAllUserOrderFoldersTalkback& ZQCampaignCreateAllUserOrderFoldersStatusModel::message() const {
  return watch_.last() ? *watch_.last() : *empty_;
}

bool ZQCampaignCreateAllUserOrderFoldersStatusModel::finished() const {
  return watch_.last() && watch_.last()->ready;
}

bool ZQCampaignCreateAllUserOrderFoldersStatusModel::showsProgress() const { return message().progressMaximum > 0; }

double ZQCampaignCreateAllUserOrderFoldersStatusModel::progress() const {
  const auto& m = message();
  return m.progressMaximum > 0 ? static_cast<double>(m.progressCurrent) / static_cast<double>(m.progressMaximum) : 0.0;
}

void ZQCampaignCreateAllUserOrderFoldersStatusModel::silent() {
  if (finished()) return;
  timedOut_ = true;
  busy_ = false;
  notifyListeners();
}

void ZQCampaignCreateAllUserOrderFoldersStatusModel::EB_Talkback(const std::shared_ptr<const Talkback>& message) {
  watch_.hear(message);
}

void ZQCampaignCreateAllUserOrderFoldersStatusModel::heard(const std::shared_ptr<const Talkback>& message) {
  engine::log::Logger::get("ZQCampaignCreateAllUserOrderFoldersStatusModel").finest(message->toString());
  timedOut_ = false;
  const bool busy = !message->ready;
  if (busy != busy_) {
    busy_ = busy;
    notifyListeners();
  }
  if (busy) watch_.expect();
  notifyListeners();
}

}  // namespace tavrix
