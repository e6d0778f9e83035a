// The week tile's buttons as tables: who sees the bin and the envelope for
// which week, the moment the envelope keeps and how its tooltip writes it,
// and the archived-weeks switch's label.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "applications/campaign/state/zq_campaign_folders.h"
#include "applications/campaign/views/zq_campaign_week_controls.h"
#include "core/labels/label_translations.h"
#include "core/values/date_time.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {
namespace {

// Checks the week tile's rules as plain functions over folders built in memory, with no service
// and no screen. This helper makes a week from its three flags, and the tests pass it to the
// campaign_folders functions along with the viewer's role or a metadata definition. The deadline
// is read back from the same folder's fields, and the switch's label depends on nothing but its
// state and the language. Each test builds its own weeks, so their order is free.
std::shared_ptr<TavrixFolder> week(bool active, bool published, bool approved) {
  auto f = std::make_shared<TavrixFolder>(BlankTag{});
  f->id = 11;
  f->name = "Week 07";
  f->active = active;
  f->setField("campaignWeekPublished", Value(published));
  f->setField("campaignWeekApproved", Value(approved));
  return f;
}

TEST(CampaignWeekTile, TheBinAndTheEnvelopeShowByTheirRules) {
  auto deadline = std::make_shared<TavrixMetadataDefinition>(BlankTag{});
  deadline->id = 900;
  deadline->name = "campaignWeekDeadlineMailDateTime";
  deadline->active = true;
  // Has the same id as the deadline definition, so a week that carries 900 matches it as well and
  // the id cannot be what hides the envelope.
  auto inactive = std::make_shared<TavrixMetadataDefinition>(BlankTag{});
  inactive->id = 900;
  inactive->active = false;
  // The definition pointer is borrowed from the two shared pointers above and may be null; carries
  // says whether the week lists the definition's id.
  struct Case {
    const char* what;
    bool active, published, approved, manager, carries;
    const TavrixMetadataDefinition* definition;
    bool bin, envelope;
  };
  // Both buttons need an active week and a manager. The bin goes away while a week is published
  // but not approved, and comes back on approval: true, true gives a bin, true, false does not.
  // The envelope needs an unapproved week that carries an active definition.
  const Case cases[] = {
      {"open week, manager", true, false, false, true, true, deadline.get(), true, true},
      {"published, not approved: no bin", true, true, false, true, true, deadline.get(), false, true},
      {"approved: bin, no envelope", true, true, true, true, true, deadline.get(), true, false},
      {"archived: neither", false, false, false, true, true, deadline.get(), false, false},
      {"not a manager: neither", true, false, false, false, true, deadline.get(), false, false},
      {"week without the field: no envelope", true, false, false, true, false, deadline.get(), true, false},
      {"inactive definition: no envelope", true, false, false, true, true, inactive.get(), true, false},
      {"no definition: no envelope", true, false, false, true, true, nullptr, true, false},
  };
  for (const auto& c : cases) {
    auto f = week(c.active, c.published, c.approved);
    if (c.carries) f->addMetadataDefinitionId(*deadline);
    EXPECT_EQ(campaign_folders::deleteButtonShown(*f, c.manager), c.bin) << c.what;
    EXPECT_EQ(campaign_folders::deadlineMailButtonShown(*f, c.manager, c.definition), c.envelope) << c.what;
  }
}

TEST(CampaignWeekTile, APublishedWeekIsCheckedForHeadOfficeAndAPenForTheShops) {
  using campaign_folders::WeekIcon;
  struct Case {
    const char* what;
    bool published, approved, headOffice;
    WeekIcon icon;
  };
  // Approval outranks the rest: an approved week is locked for both kinds of viewer. The viewer
  // matters for a week that is published only, checked for head office and a pen for a shop.
  const Case cases[] = {
      {"in edit", false, false, true, WeekIcon::plain},
      {"published, head office", true, false, true, WeekIcon::checked},
      {"published, a shop", true, false, false, WeekIcon::pen},
      {"approved, a shop", true, true, false, WeekIcon::locked},
      {"approved, head office", true, true, true, WeekIcon::locked},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(campaign_folders::weekIconOf(*week(true, c.published, c.approved), c.headOffice), c.icon) << c.what;
  }
}

TEST(CampaignWeekTile, TheEnvelopeKeepsAMomentAndWritesItLocally) {
  auto f = week(true, false, false);
  EXPECT_FALSE(campaign_folders::deadlineMomentOf(*f)) << "unset";
  f->setField("campaignWeekDeadlineMailDateTime", Value(std::int64_t{0}));
  EXPECT_FALSE(campaign_folders::deadlineMomentOf(*f)) << "0 is none";
  // Built from local time, so the text expected below is the same in whatever time zone the test
  // runs.
  const std::int64_t moment = DateTime::local(2025, 3, 14, 17, 0, 0).millisecondsSinceEpoch();
  f->setField("campaignWeekDeadlineMailDateTime", Value(moment));
  EXPECT_EQ(campaign_folders::deadlineMomentOf(*f), moment);
  EXPECT_EQ(campaign_folders::deadlineText(moment), "2025-03-14 - 17:00:00");
  // The same moment stored as a string of digits must be read as the same number.
  f->setField("campaignWeekDeadlineMailDateTime", Value(std::to_string(moment)));
  EXPECT_EQ(campaign_folders::deadlineMomentOf(*f), moment) << "as the service sends it back, as text";
}

// Only the last word follows the language; ARCHIVED stays the same in the Dutch label, with AAN
// and UIT for on and off.
TEST(CampaignWeekTile, TheArchivedSwitchSaysItsStateInCapitals) {
  EXPECT_EQ(ZQCampaignShowArchivedWeekFoldersToggleSwitch::label(true, appTextEN()), "ARCHIVED ON");
  EXPECT_EQ(ZQCampaignShowArchivedWeekFoldersToggleSwitch::label(false, appTextEN()), "ARCHIVED OFF");
  EXPECT_EQ(ZQCampaignShowArchivedWeekFoldersToggleSwitch::label(true, appTextNL()), "ARCHIVED AAN");
  EXPECT_EQ(ZQCampaignShowArchivedWeekFoldersToggleSwitch::label(false, appTextNL()), "ARCHIVED UIT");
}

}  // namespace
}  // namespace tavrix
