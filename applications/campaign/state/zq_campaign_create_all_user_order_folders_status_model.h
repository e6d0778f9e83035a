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

#include "appkit/talkbacks/zq_talkback_status_model.h"
#include "protocol/messages/tavrix_campaign_create_all_user_order_folders_talkback.h"

namespace tavrix {

class EventBus;

class ZQCampaignCreateAllUserOrderFoldersStatusModel final
    : public ZQTalkbackStatusModel<TavrixCampaignCreateAllUserOrderFoldersTalkback> {
 public:
  using Talkback = TavrixCampaignCreateAllUserOrderFoldersTalkback;
  static constexpr std::chrono::milliseconds kSilence{120000};

  ZQCampaignCreateAllUserOrderFoldersStatusModel(EventBus& bus, std::string talkbackAddress,
                                                 std::chrono::milliseconds silence = kSilence);

  bool hasMessage() const { return watch().last() != nullptr; }
  bool finished() const;
  bool canClose() const { return finished() || timedOut(); }
  // The bar shows while the job knows its total.
  bool showsProgress() const;
  double progress() const;

 private:
  void heard(const Message& message) override;
  void silent() override;
};

}  // namespace tavrix
