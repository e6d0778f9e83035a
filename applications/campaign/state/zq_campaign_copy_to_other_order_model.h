#pragma once

// Copies the order settings of a shop's listed week items (ordered or not,
// how many) to the orders of the signed-in user's other shops: the targets
// with whether each order exists in the week and is closed, the choice
// remembered per source shop, and one service copy per chosen target, whose
// progress comes back as talkbacks on this model's own address.
//
// The model stays busy until every started copy has reported its last
// message. A copy whose call fails, or a job that stops talking for
// `silence`, ends with an error line, so that the dialog can be closed.

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/mixins/zq_cookie_settings_mixin.h"
#include "core/reactive/zq_change_notifier.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/stream_subscription.h"
#include "engine/async/timer.h"

namespace tavrix {

class Client;
class EventBus;
class IApplication;
class TavrixGenericProgressTalkback;
class TavrixWarmupFileCacheTalkback;

// Hands the service's two progress talkbacks on the bus to the handlers,
// bound to the guard.
engine::async::StreamSubscription listenForProgressTalkbacks(
    EventBus& bus, engine::async::LifetimeGuard& guard,
    std::function<void(const TavrixGenericProgressTalkback&)> generic,
    std::function<void(const TavrixWarmupFileCacheTalkback&)> warmup);

struct ZQCampaignCopyToOtherOrderServices {
  Client* client = nullptr;
  EventBus* bus = nullptr;
  // Where the remembered choice is kept (none: nothing is remembered).
  IApplication* application = nullptr;
  // The effective customer and its name.
  std::int64_t customerId = 0;
  std::string customerName{};
  std::int64_t weekFolderId = 0;
  // The user's active shop and all its linked shops, in field order.
  std::int64_t sourceDnaLink = 0;
  std::vector<std::int64_t> dnaLinks{};
  // The listed items whose settings are copied.
  std::vector<std::int64_t> itemIds{};
  std::string locale{};
  std::string talkbackAddress{};
  // The id of the "campaignOrderClosed" definition (none: no order counts
  // as closed).
  std::optional<std::int64_t> orderClosedDefinitionId{};
  std::chrono::milliseconds silence{120000};
  // Reports a failed copy call (the error-reporting mixin's form by default).
  std::function<void(std::exception_ptr)> reportError{};
};

class ZQCampaignCopyToOtherOrderModel final : public ZQChangeNotifier {
 public:
  struct Target {
    std::int64_t id = 0;
    bool selected = false;
    bool available = false;
    bool closed = false;
    // Empty until the service has described the shop.
    std::optional<std::string> description{};
    bool selectable() const { return available && !closed; }
  };

  explicit ZQCampaignCopyToOtherOrderModel(ZQCampaignCopyToOtherOrderServices services);
  ~ZQCampaignCopyToOtherOrderModel() override;

  // Loads the remembered choice, then looks up each target's order.
  engine::async::Future<void> start();
  const std::string& cookieSettingsName() const { return settings_.cookieSettingsName; }

  const std::vector<Target>& targets() const { return targets_; }
  // The described targets by their description, for the list.
  std::vector<Target> shownTargets() const;
  std::size_t chosenCount() const;
  void select(std::int64_t id, std::optional<bool> value);

  // Stores the choice and starts one copy per chosen target at once.
  void apply();
  bool busy() const { return pending_ > 0; }
  bool canApply() const { return !busy() && chosenCount() > 0; }
  const std::string& progressMessage() const { return progressMessage_; }
  int progressPercent() const { return progressPercent_; }
  int progressStep() const { return progressStep_; }
  const std::string& log() const { return log_; }
  // A failed copy names its target and the failure's text; a job that
  // stopped talking has target 0 and no text.
  struct Failure {
    std::int64_t target = 0;
    std::string detail{};
  };
  const std::vector<Failure>& failures() const { return failures_; }

  void EB_WarmupTalkback(const TavrixWarmupFileCacheTalkback& talkback);
  void EB_GenericProgressTalkback(const TavrixGenericProgressTalkback& talkback);
  void dispose() override;

  // The whole percentage of current out of maximum, within 0..100.
  static int warmupPercent(std::int64_t current, std::int64_t maximum);

 private:
  engine::async::Future<void> refresh();
  void finishOne();
  void restartSilence();
  Target* find(std::int64_t id);

  ZQCampaignCopyToOtherOrderServices services_;
  ZQCookieSettingsMixin settings_;
  std::vector<Target> targets_;
  std::string progressMessage_;
  int progressPercent_ = 0;
  int progressStep_ = 0;
  int pending_ = 0;
  std::string log_;
  std::vector<Failure> failures_;
  engine::async::StreamSubscription subscription_;
  engine::async::ScopedTimer silenceTimer_;
  engine::async::LifetimeGuard guard_;  // last
};

}  // namespace tavrix
