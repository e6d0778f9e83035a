#pragma once

// What the campaign model's files share: its logger and the busy hold of
// its steps. Only the model's own .cpp files include it.

#include <functional>
#include <utility>

#include "engine/log/logger.h"

namespace tavrix::campaign_model {

inline const engine::log::Logger& campaignLog() { return engine::log::Logger::get("ZQCampaignModel"); }

// Holds the busy counter raised for as long as it lives, so that a step that
// ends early, fails or is cut off by disposal lowers it again.
class BusyHold {
 public:
  BusyHold(std::function<void()> push, std::function<void()> pop) : pop_(std::move(pop)) { push(); }
  ~BusyHold() { pop_(); }
  BusyHold(const BusyHold&) = delete;
  BusyHold& operator=(const BusyHold&) = delete;

 private:
  std::function<void()> pop_;
};

}  // namespace tavrix::campaign_model

#define CAMPAIGN_BUSY_HOLD campaign_model::BusyHold busyHold([this] { busyPush(); }, [this] { busyPop(); })
