#pragma once

// The progress of the campaign's own work at the service (the talkbacks to
// the campaign model's address; all others are left alone): each talkback
// opens or updates the progress pop-up of that address and moves the empty
// list's progress ring. A warm-up of the file cache counts current of
// maximum; a generic talkback brings its percent and message.

#include <functional>
#include <memory>
#include <string>

#include "engine/async/lifetime_guard.h"
#include "engine/async/stream_subscription.h"

namespace tavrix {

class EventBus;
class TavrixGenericProgressTalkback;
class TavrixWarmupFileCacheTalkback;
namespace material {
class ZQEmptyListAnimationProgressModel;
}

class ZQCampaignProgress {
 public:
  ZQCampaignProgress(EventBus& bus, std::function<std::string()> address,
                     std::shared_ptr<material::ZQEmptyListAnimationProgressModel> progress);
  ~ZQCampaignProgress();

  void onGeneric(const TavrixGenericProgressTalkback& talkback);
  void onWarmup(const TavrixWarmupFileCacheTalkback& talkback);

 private:
  EventBus& bus_;
  std::function<std::string()> address_;
  std::shared_ptr<material::ZQEmptyListAnimationProgressModel> progress_;
  engine::async::StreamSubscription subscription_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
