// The reviews of the parallel reviewers editor: who may review, how the
// button looks for a count of reviews, a manager's toggle and a pasted list.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "metadata/input_types/editors/zq_review_values.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/metadata/input_types/editors/editor_field_fixture.h"

namespace tavrix {
namespace {

using testing::editorField;
using Fill = ZQReviewState::Fill;

// Checks the rules for reviews that a field keeps as a list of user ids. This helper builds the
// field with that list, the number of reviews needed and, if given, the users who may review;
// without them the definition's own user list stays as it was. The tests then ask the review state
// how its button looks to a user, whether that user may press it, and what a toggle or a pasted
// text does to the list.
ZQMetadataEditorField reviewField(Value reviewers, std::int64_t required, std::vector<std::int64_t> userIds = {}) {
  auto field = editorField({.value = std::move(reviewers), .settings = {{"requiredReviewers", Value(required)}}});
  if (!userIds.empty()) field.definition->userIds = std::move(userIds);
  return field;
}

TEST(ReviewStateTest, TheButtonShowsHowFarTheReviewIs) {
  struct Case {
    std::vector<std::int64_t> reviewers;
    std::int64_t required;
    std::int64_t current;
    ZQReviewState::Look look;
  };
  // The current user is 7 throughout. With one of two reviews in, the fill depends on whose it is;
  // once enough are in, the button is done for everyone, even when 7 has not reviewed, as in the
  // last row. Counts appear only in between, so neither an empty nor a finished review shows any.
  const Case cases[] = {
      {{}, 2, 7, {.fill = Fill::none}},
      {{9}, 2, 7, {.fill = Fill::othersReview, .counts = "1/2"}},
      {{7}, 2, 7, {.fill = Fill::ownReview, .counts = "1/2"}},
      {{7, 9}, 2, 7, {.fill = Fill::done}},
      {{9}, 1, 7, {.fill = Fill::done}},
  };
  for (const auto& c : cases) {
    const ZQReviewState reviews(reviewField(Value::intList(c.reviewers), c.required));
    EXPECT_EQ(reviews.look(c.current), c.look) << c.reviewers.size() << "/" << c.required;
  }
  // Without the setting one review is enough.
  EXPECT_EQ(ZQReviewState(editorField()).required(), 1);
}

TEST(ReviewStateTest, OnlyEligibleUsersOutsideAnApprovedCampaignMayReview) {
  EXPECT_TRUE(ZQReviewState(reviewField(Value(), 1)).enabled(7, false));
  EXPECT_FALSE(ZQReviewState(reviewField(Value(), 1)).enabled(7, true));
  // A user list on the definition restricts reviewing to its members, while a field without one,
  // as above, admits user 7.
  EXPECT_FALSE(ZQReviewState(reviewField(Value(), 1, {8})).enabled(7, false));
  EXPECT_TRUE(ZQReviewState(reviewField(Value(), 1, {7, 8})).enabled(7, false));
  EXPECT_FALSE(ZQReviewState(editorField({.disabled = true})).enabled(7, false));
  EXPECT_FALSE(ZQReviewState(editorField({.definitionActive = false})).enabled(7, false));
}

TEST(ReviewStateTest, AManagersSecondTapTakesTheirReviewAway) {
  ZQReviewState reviews(reviewField(Value::intList({9}), 2));
  // A refused toggle answers false and leaves the list alone: without the manager's right or
  // without a user nothing is added, as the 9 followed by a single 7 shows below.
  EXPECT_FALSE(reviews.toggle(false, 7));
  EXPECT_FALSE(reviews.toggle(true, std::nullopt));
  EXPECT_TRUE(reviews.toggle(true, 7));
  EXPECT_EQ(reviews.reviewers(), (std::vector<std::int64_t>{9, 7}));
  EXPECT_TRUE(reviews.toggle(true, 7));
  // The second toggle removes only the manager's own id; the review of user 9 stays.
  EXPECT_EQ(reviews.reviewers(), (std::vector<std::int64_t>{9}));
  // Being a manager does not lift the limit of the user list: 7 is not on it, so the toggle is
  // refused.
  ZQReviewState limited(reviewField(Value(), 1, {8}));
  EXPECT_FALSE(limited.toggle(true, 7));
  // Reset empties the list and does not go back to the stored review of 9.
  reviews.reset();
  EXPECT_TRUE(reviews.reviewers().empty());
}

// What a record may hold instead of a list of user ids: the reviews are the
// user ids it names (a number, or the text of one, above 0), nothing else;
// an odd setting of the reviews needed counts as one.
TEST(ReviewStateTest, OddStoredReviewsCountOnlyTheUsersTheyName) {
  struct Case {
    const char* what;
    Value stored;
    std::vector<std::int64_t> reviewers;
  };
  auto map = ValueMap::make({{"id", Value(12)}});
  // Invalid entries are left out one by one: 0, -4, 2.5 and a word disappear, while the text "31"
  // counts as user 31. The object is not searched for ids, so its 12 is no review.
  const Case cases[] = {
      {"missing", Value(), {}},
      {"wrong type", Value(true), {}},
      {"empty text", Value(""), {}},
      {"dashes", Value("--"), {}},
      {"an object", Value(map), {}},
      {"a list of ids with a zero and a word", Value::list({Value(12), Value(0), Value("x")}), {12}},
      {"ids as texts and a negative number", Value::list({Value("31"), Value(-4), Value(2.5)}), {31}},
  };
  for (const auto& c : cases) {
    const ZQReviewState reviews(reviewField(c.stored, 2));
    EXPECT_EQ(reviews.reviewers(), c.reviewers) << c.what;
    EXPECT_EQ(reviews.look(7).counts, c.reviewers.empty() ? "" : "1/2") << c.what;
  }
  const std::pair<Value, std::int64_t> settings[] = {{Value("2"), 2}, {Value(), 1}, {Value(0), 1}, {Value(-1), 1}, {Value("x"), 1}};
  for (const auto& [required, expected] : settings) {
    auto field = editorField({.value = Value::intList({12}), .settings = {{"requiredReviewers", required}}});
    EXPECT_EQ(ZQReviewState(field).required(), expected) << required.toString();
  }
}

TEST(ReviewStateTest, APastedTextIsAListOfIds) {
  ZQReviewState reviews(editorField({.settings = {{"defaultValue", Value::intList({3})}}}));
  EXPECT_EQ(reviews.reviewers(), (std::vector<std::int64_t>{3}));
  // Pasted text is read more loosely than a stored list: 7.9 is cut to 7, and the word keeps its
  // place as 0 instead of being dropped.
  reviews.setValue(Value(" 12, 7.9,x "));
  EXPECT_EQ(reviews.reviewers(), (std::vector<std::int64_t>{12, 7, 0}));
  EXPECT_EQ(testing::described(reviews.value()), "List<int> [12, 7, 0]");
}

}  // namespace
}  // namespace tavrix
