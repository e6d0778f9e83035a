/*
 * Checks the gallery's page table through its static calls: the order and number of labels, the
 * lookup of a label's position, and what creating or registering a page does for labels with and
 * without a component.
 */
#include "applications/gallery/zq_test_pages.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace tavrix {
namespace {

TEST(TestPagesTest, ListsThirtyEightDistinctLabelsFromCustomerConfigurationToIcons) {
  const auto labels = ZQTestPages::labels();
  ASSERT_EQ(labels.size(), 38u);
  EXPECT_EQ(labels.front(), "CO customerConfiguration");
  EXPECT_EQ(labels[27], "MD parallelReviewers");
  EXPECT_EQ(labels.back(), "RS icons");
  EXPECT_EQ(std::set<std::string_view>(labels.begin(), labels.end()).size(), labels.size());
  EXPECT_EQ(ZQTestPages::indexOf("IO server"), 9);
  EXPECT_EQ(ZQTestPages::indexOf("MD nothing"), -1);
}

TEST(TestPagesTest, ThePageWithoutAComponentAndUnknownLabelsGiveNoPage) {
  EXPECT_EQ(ZQTestPages::create("IO server"), nullptr);
  EXPECT_EQ(ZQTestPages::create("MD nothing"), nullptr);
}

TEST(TestPagesTest, RefusesAnUnknownLabelAndASecondRegistration) {
  const auto none = []() -> engine::view::ViewPtr { return nullptr; };
  EXPECT_THROW(ZQTestPages::Registration("XX unknown", none), std::logic_error);
  // The label is listed but has no component, so this first registration is accepted. It stays a
  // named object so that the next one meets a taken label.
  ZQTestPages::Registration first("IO server", none);
  EXPECT_THROW(ZQTestPages::Registration("IO server", none), std::logic_error);
}

}  // namespace
}  // namespace tavrix
