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

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/stream_subscription.h"
#include "engine/async/timer.h"

namespace tavrix {

class AnyServiceMessageEvent;
class EventBus;
class TavrixCampaignCreateAllUserOrderFoldersTalkback;

class ZQCampaignCreateAllUserOrderFoldersStatusModel final : public ZQChangeNotifier {
 public:
  using Talkback = TavrixCampaignCreateAllUserOrderFoldersTalkback;
  static constexpr std::chrono::milliseconds kSilence{120000};

  ZQCampaignCreateAllUserOrderFoldersStatusModel(EventBus& bus, std::string talkbackAddress,
                                                 std::chrono::milliseconds silence = kSilence);
  ~ZQCampaignCreateAllUserOrderFoldersStatusModel() override;

  const std::string& talkbackAddress() const { return address_; }
  // The last accepted message, or an empty one before the first.
  const Talkback& message() const;
  bool hasMessage() const { return last_ != nullptr; }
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
  void restartSilence();

  EventBus& bus_;
  std::string address_;
  std::chrono::milliseconds silence_;
  std::shared_ptr<const Talkback> last_;
  std::shared_ptr<const Talkback> empty_;
  bool busy_ = false;
  bool timedOut_ = false;
  engine::async::StreamSubscription subscription_;
  engine::async::ScopedTimer silenceTimer_;
  engine::async::LifetimeGuard guard_;  // last
};

}  // namespace tavrix
