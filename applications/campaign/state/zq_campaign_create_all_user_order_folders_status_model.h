#pragma once

// Follows the service's job that prepares one user-order folder per shop
// after a week was published: the job's talkback messages of one address,
// the last of which carries the ready flag. Messages of other addresses and
// a repeated delivery of the kept message change nothing.
//
// A job that stops talking (the call failed, the connection went away) is
// given up after `silence` without a message: the model then reports that
// the service did not answer, so that the dialog shows an error line and
// lets its user close it.

#include <chrono>
#include <memory>
#include <string>

#include "appkit/talkbacks/zq_talkback_watch.h"
#include "core/reactive/zq_change_notifier.h"
#include "protocol/messages/tavrix_campaign_create_all_user_order_folders_talkback.h"

namespace tavrix {

class EventBus;

class ZQCampaignCreateAllUserOrderFoldersStatusModel final : public ZQChangeNotifier {
 public:
  using Talkback = TavrixCampaignCreateAllUserOrderFoldersTalkback;
  static constexpr std::chrono::milliseconds kSilence{120000};

  ZQCampaignCreateAllUserOrderFoldersStatusModel(EventBus& bus, std::string talkbackAddress,
                                                 std::chrono::milliseconds silence = kSilence);
  ~ZQCampaignCreateAllUserOrderFoldersStatusModel() override;

  const std::string& talkbackAddress() const { return watch_.address(); }
  // The last accepted message, or an empty one before the first.
  const Talkback& message() const;
  bool hasMessage() const { return watch_.last() != nullptr; }
  bool busy() const { return busy_; }
  bool finished() const;
  bool timedOut() const { return timedOut_; }
  bool canClose() const { return finished() || timedOut_; }
  // The bar shows while the job knows its total.
  bool showsProgress() const;
  double progress() const;

  void EB_Talkback(const std::shared_ptr<const Talkback>& message);
  void dispose() override;

 private:
  void heard(const std::shared_ptr<const Talkback>& message);
  void silent();

  std::shared_ptr<const Talkback> empty_;
  bool busy_ = false;
  bool timedOut_ = false;
  ZQTalkbackWatch<Talkback> watch_;  // last
};

}  // namespace tavrix
