#pragma once

// How much of its disk storage on the service the effective customer uses:
// a bar against a fixed limit with the amounts below it, at the foot of the
// drawer menus. It asks the service after its first frame and then every
// half hour after each answer; a failed call shows "??" as its amount and an
// empty bar, never a use of 0 bytes. With the drawer fixed to icons only the
// text shows the used amount alone.
//
// The shown value (`ZQCustomerStorageUsedIndicator::barValue`) is at least a
// hundredth of the limit, so that a small use still shows.

#include <cstdint>
#include <string>

#include "engine/async/scheduler.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQCustomerStorageUsedIndicatorParams {
  engine::view::KeyPtr key{};
  std::int64_t limit = 100000000000;
  engine::async::Millis interval{1800 * 1000};
};

class ZQCustomerStorageUsedIndicator final
    : public engine::view::ParamsView<ZQCustomerStorageUsedIndicator, ZQCustomerStorageUsedIndicatorParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  static double barValue(std::int64_t used, std::int64_t limit);
  // "1.2 GB / 93.1 GB", or the used amount alone with the drawer at icons;
  // "??" after a failed call.
  static std::string text(std::int64_t used, std::int64_t limit, bool iconsOnly, bool failed = false);
};

}  // namespace tavrix
