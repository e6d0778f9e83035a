// The packaged session settings: what each document gives, and the one the
// program ships.

#include "core/models/config/session_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/models/config/asset_bundle.h"
#include "tests/core/reactive/reactive_test_support.h"

namespace tavrix {
namespace {

using trevano::BackOfficeAccount;

// Walks a table of texts through fromText. Faulty input never throws: what can't be used is left
// out, and the domain and the account are judged separately, so losing one does not cost the
// other.
TEST(SessionSettingsTest, DocumentsGiveTheirSettings) {
  struct Case {
    const char* text;
    std::string domain;
    std::optional<BackOfficeAccount> backOffice;
  };
  // The expected account for the well-formed rows. The row with an additional "note" has to equal
  // it too, so unknown fields are ignored.
  const BackOfficeAccount account{.relationNumber = 7, .contact = "shop@example.org"};
  const Case cases[] = {
      {R"({"defaultCustomerEmailDomain": "a.example", "backOffice": {"relationNumber": 7, "contact": "shop@example.org"}})",
       "a.example", account},
      {R"({"backOffice": {"relationNumber": 7, "contact": "shop@example.org", "note": "x"}})", "", account},
      {R"({"defaultCustomerEmailDomain": "a.example"})", "a.example", std::nullopt},
      // An account without both fields, or with a number that is no positive
      // whole number, is no account.
      {R"({"backOffice": {"relationNumber": 7}})", "", std::nullopt},
      {R"({"backOffice": {"contact": "shop@example.org"}})", "", std::nullopt},
      {R"({"backOffice": {"relationNumber": "7", "contact": "shop@example.org"}})", "", std::nullopt},
      {R"({"backOffice": {"relationNumber": 7.5, "contact": "shop@example.org"}})", "", std::nullopt},
      {R"({"backOffice": {"relationNumber": 0, "contact": "shop@example.org"}})", "", std::nullopt},
      {R"({"backOffice": {"relationNumber": 7, "contact": ""}})", "", std::nullopt},
      {R"({"backOffice": [7, "shop@example.org"], "defaultCustomerEmailDomain": 3})", "", std::nullopt},
      {"[1, 2]", "", std::nullopt},
      {"not json", "", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const auto& c : cases) {
    // Adds the row's text to a failure message; the checks below do not stop the loop, so several
    // rows can fail in one run.
    SCOPED_TRACE(c.text);
    const SessionSettings settings = SessionSettings::fromText(c.text);
    EXPECT_EQ(settings.defaultCustomerEmailDomain, c.domain);
    EXPECT_EQ(settings.backOffice, c.backOffice);
  }
}

// Pins no actual values, just that the shipped document has a domain and a usable account, so its
// content can change without touching this test.
TEST(SessionSettingsTest, ThePackagedSettingsNameTheBackOfficeAccount) {
  // Has to exist before the load starts, since the load's continuations run on its scheduler.
  // Flushing the microtasks is enough to complete it; no time has to pass.
  testing::VirtualTime time;
  auto loading = SessionSettings::load(AssetBundle::application());
  time.scheduler.flushMicrotasks();
  ASSERT_TRUE(loading.isCompleted());
  const SessionSettings settings = loading.get();
  EXPECT_FALSE(settings.defaultCustomerEmailDomain.empty());
  // Stops the test here when there is no account, because the next lines dereference it.
  ASSERT_TRUE(settings.backOffice);
  EXPECT_GT(settings.backOffice->relationNumber, 0);
  EXPECT_FALSE(settings.backOffice->contact.empty());
}

// A missing root directory is no error for the caller: the future completes normally with empty
// settings, and get() would throw here if the failure were passed on.
TEST(SessionSettingsTest, AMissingDocumentGivesNoSettings) {
  testing::VirtualTime time;
  auto loading = SessionSettings::load(std::make_shared<DirectoryAssetBundle>("/nonexistent-root"));
  time.scheduler.flushMicrotasks();
  ASSERT_TRUE(loading.isCompleted());
  EXPECT_EQ(loading.get().backOffice, std::nullopt);
  EXPECT_EQ(loading.get().defaultCustomerEmailDomain, "");
}

}  // namespace
}  // namespace tavrix
