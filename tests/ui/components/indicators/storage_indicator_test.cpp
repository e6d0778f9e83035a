// The customer storage indicator's bar value and text.

#include <gtest/gtest.h>

#include "core/extensions/number_extension.h"
#include "ui/components/indicators/zq_customer_storage_used_indicator.h"

namespace tavrix {
namespace {

using Indicator = ZQCustomerStorageUsedIndicator;

TEST(ZQCustomerStorageUsedIndicator, ASmallUseStillShowsAndTheTextFollowsTheDrawer) {
  constexpr std::int64_t limit = 100000000000;
  EXPECT_DOUBLE_EQ(Indicator::barValue(0, limit), 1e9);                // a hundredth of the limit
  EXPECT_DOUBLE_EQ(Indicator::barValue(5000000000, limit), 5e9);       // the use itself
  EXPECT_DOUBLE_EQ(Indicator::barValue(2 * limit, limit), 2e11);       // above the limit: a full bar
  EXPECT_EQ(Indicator::text(-1, limit, false), "");                    // not known yet
  EXPECT_EQ(Indicator::text(0, limit, false), IntExtension::formatBytes(0) + " / " + IntExtension::formatBytes(limit));
  EXPECT_EQ(Indicator::text(2048, limit, true), IntExtension::formatBytes(2048));
  EXPECT_EQ(Indicator::text(-1, limit, false, true), "??");  // a failed call: not "0 B"
  EXPECT_EQ(Indicator::text(-1, limit, true, true), "??");
}

}  // namespace
}  // namespace tavrix
