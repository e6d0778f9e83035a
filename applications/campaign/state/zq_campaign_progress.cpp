/*
 * Passes progress messages from the service on to the popup and, if there is one, to the progress
 * model of the empty list. Both handlers first compare the message's address with the current one,
 * so progress meant for another receiver is dropped. The popup takes percentages, the progress
 * model fractions.
 */
#include "applications/campaign/state/zq_campaign_progress.h"

#include "applications/campaign/state/zq_campaign_copy_to_other_order_model.h"
#include "core/events/app_events.h"
#include "core/reactive/event_bus.h"
#include "protocol/messages/tavrix_generic_progress_talkback.h"
#include "protocol/messages/tavrix_warmup_file_cache_talkback.h"
#include "ui/kit/material/zq_empty_list_animation.h"

namespace tavrix {

ZQCampaignProgress::ZQCampaignProgress(EventBus& bus, std::function<std::string()> address,
                                       std::shared_ptr<material::ZQEmptyListAnimationProgressModel> progress)
    : bus_(bus), address_(std::move(address)), progress_(std::move(progress)) {
  subscription_ = listenForProgressTalkbacks(
      bus_, guard_, [this](const TavrixGenericProgressTalkback& t) { onGeneric(t); },
      [this](const TavrixWarmupFileCacheTalkback& t) { onWarmup(t); });
}

// The handlers capture this, so the subscription must not outlive the object.
ZQCampaignProgress::~ZQCampaignProgress() { subscription_.cancel(); }

void ZQCampaignProgress::onGeneric(const TavrixGenericProgressTalkback& talkback) {
  if (talkback.talkbackAddress != address_()) return;
  std::optional<int> percent;
  if (talkback.percent) percent = static_cast<int>(*talkback.percent);
  bus_.fire(PopupProgressEvent(talkback.talkbackAddress, talkback.message, percent));
  // 40 percent becomes 0.4. Without a percentage the popup gets none, while the bar returns to 0.
  if (progress_) progress_->setValue(percent ? *percent / 100.0 : 0.0);
}

void ZQCampaignProgress::onWarmup(const TavrixWarmupFileCacheTalkback& talkback) {
  if (talkback.talkbackAddress != address_()) return;
  const int percent = ZQCampaignCopyToOtherOrderModel::warmupPercent(talkback.progressCurrent, talkback.progressMaximum);
  bus_.fire(PopupProgressEvent(talkback.talkbackAddress, std::string(), percent));
  if (progress_) progress_->setValue(percent / 100.0);
}

}  // namespace tavrix
