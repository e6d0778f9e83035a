// The campaign view's show rules as tables: the sixteen controls of the
// button row against the roles and the states of the week, the list and
// toolbar flags, the shop user's order controls and the warnings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applications/campaign/state/zq_campaign_rules.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "metadata/forms/zq_lettrix_metadata_form_context.h"

namespace tavrix {
namespace {

using Strings = std::vector<std::string>;

// The fields not named here keep their defaults, so each of these user helpers is read by what it
// lists: this one carries the manager role and no other.
ZQCampaignUser manager() { return {.signedIn = true, .customerId = 7, .manager = true}; }
ZQCampaignUser rootManager() {
  // The fullest user of the tables. managerForShops is set so that the create control shows; the
  // tests that clear it get the invalid-manager case instead.
  return {.signedIn = true, .customerId = 7, .root = true, .manager = true, .uploader = true, .campaign = true,
          .administrator = true, .validDnaUser = true, .managerForShops = true};
}
ZQCampaignUser uploader() { return {.signedIn = true, .customerId = 7, .uploader = true}; }
ZQCampaignUser shopUser() {
  // dnaClosedDate is set although the shop counts as open in most cases; it becomes visible when
  // shopOpen is cleared, as the date inside the closed-shop warning.
  return {.signedIn = true, .customerId = 7, .campaign = true, .validDnaUser = true, .dnaLinkRecordId = 12,
          .dnaClosedDate = "2025-03-01"};
}

// A week of the year, active, with files; the states set on top.
ZQCampaignRuleState weekState(ZQCampaignUser user) {
  ZQCampaignRuleState s;
  s.user = user;
  // The published, approved, locked and busy flags are left alone, and that is what the tables
  // call a week in edit.
  s.year = s.week = s.weekActive = s.weekHasFiles = true;
  // Two year folders make the year control show in the rows below.
  s.yearFolderCount = 2;
  return s;
}

// The shown controls by key; a disabled one carries "(off)".
Strings shown(const ZQCampaignRules& rules) {
  // The result keeps the order of rules.controls, so comparing it with an expected list checks the
  // order of the buttons as well as which of them show.
  Strings out;
  for (const auto& c : rules.controls) {
    // A hidden control is skipped even when it is disabled. An approve button that shows while the
    // view is busy comes out as "approve(off)".
    if (c.shown) out.push_back(std::string(c.key) + (c.disabled ? "(off)" : ""));
  }
  return out;
}

// Each row builds a state from a user and a stage of the week, runs campaignRules on it and
// compares the shown keys in order. The lambdas take the user by value, so a row can change its
// state without touching another.
TEST(CampaignRules, TheSixteenControlsFollowTheRolesAndTheWeek) {
  const ZQCampaignTexts en(TextLanguage::en);
  auto edit = [](ZQCampaignUser u) { return weekState(u); };
  auto published = [](ZQCampaignUser u) {
    auto s = weekState(u);
    s.published = true;
    return s;
  };
  auto locked = [](ZQCampaignUser u) {
    auto s = weekState(u);
    // A locked week here is also published and approved. The active shop folder goes with it, so
    // these rows say nothing about a locked week without one.
    s.published = s.approved = s.locked = true;
    s.shopFolderActive = true;
    return s;
  };
  struct Case {
    std::string what;
    ZQCampaignRuleState state;
    Strings controls;
  };
  // Differs from the plain published manager row in the busy flag alone: create stays enabled and
  // approve stays visible but turned off.
  auto busyPublished = published(manager());
  busyPublished.busy = true;
  // Starts from the state that otherwise shows seven controls, so the single "year" left in its
  // row is the effect of the two impersonation flags.
  auto impersonating = locked(rootManager());
  impersonating.user.impersonatesCustomer = impersonating.user.impersonatesCustomerOnly = true;
  auto archived = edit(manager());
  archived.yearHasArchivedWeek = true;
  archived.abroadFieldOnWeek = true;
  auto noFiles = edit(manager());
  // Two changes are made at once, and against the plain edit row two keys disappear, "publish" and
  // "year".
  noFiles.weekHasFiles = false;
  noFiles.yearFolderCount = 1;
  auto imports = edit(rootManager());
  // Both definitions are present, which adds uploadlistVariable right after uploadlist and
  // uploadlistProduction after publish. The expected list has to keep that split.
  imports.variableImportDefinition = imports.productionImportDefinition = true;
  const std::vector<Case> cases{
      {"a manager, a week in edit", edit(manager()), {"year", "create", "uploadlist", "uploadmedia", "publish"}},
      {"a manager, no files and one year", noFiles, {"create", "uploadlist", "uploadmedia"}},
      {"a manager, a published week", published(manager()), {"year", "create", "approve"}},
      {"a manager while busy", busyPublished, {"year", "create", "approve(off)"}},
      {"a manager, a locked week", locked(manager()), {"year", "create", "export_manager_info"}},
      {"a root manager, a week in edit with imports", imports,
       {"year", "create", "uploadlist", "uploadlistVariable", "uploadmedia", "publish", "uploadlistProduction"}},
      {"a root manager, a published week", published(rootManager()),
       {"year", "create", "unpublish", "approve", "sync_production_type"}},
      {"a root manager, a locked week", locked(rootManager()),
       {"year", "create", "disapprove", "sync_production_type", "export_production_package", "export_to_shop",
        "export_manager_info"}},
      {"impersonating a customer: only the year and the toggles", impersonating, {"year"}},
      {"a manager with an archived week and the abroad field", archived,
       {"year", "create", "uploadlist", "uploadmedia", "publish", "archived", "abroad"}},
      {"an uploader, a week in edit", edit(uploader()), {"year", "uploadmedia"}},
      {"an uploader, a published week", published(uploader()), {"year"}},
      {"a shop user", published(shopUser()), {}},
  };
  for (const auto& c : cases) {
    const auto rules = campaignRules(c.state, en);
    // Hidden controls stay in the list with shown cleared, so the size is 16 for every user,
    // including the shop user who sees none.
    EXPECT_EQ(rules.controls.size(), 16u);
    EXPECT_EQ(shown(rules), c.controls) << c.what;
  }
  // The same root manager sees create in the table above with managerForShops set, so clearing
  // that one flag is what hides it here.
  auto invalidRoot = edit(rootManager());
  invalidRoot.user.managerForShops = false;
  EXPECT_FALSE(campaignRules(invalidRoot, en).control(ZQCampaignControl::createWeek).shown)
      << "a root user without a shop link field: the invalid-manager warning hides create";
}

// Each row sets the order, the shop and the approval for a shop user with a selected order in a
// published week. A manager's locked week follows as a single case.
TEST(CampaignRules, TheListToolbarAndOrderControlsFollowTheOrderAndTheShop) {
  const ZQCampaignTexts en(TextLanguage::en);
  struct Case {
    std::string what;
    // These three are the inputs; the four flags on the next line are the expected outcomes. The
    // rows fill them by position, so the order of the fields must not change.
    bool orderClosed, shopOpen, approved;
    bool approveOrder, reopenOrder, copyAndDoNotOrder, thumbnails;
  };
  // The second and fourth rows differ only in the approval, and that alone takes away reopening a
  // closed order. In the third row the shop is closed but the order is open: it can be neither
  // approved nor reopened, while the copy buttons and thumbnails stay.
  const std::vector<Case> cases{
      {"an open order", false, true, false, true, false, true, true},
      {"a closed order", true, true, false, false, true, false, false},
      {"the shop closed for the week", false, false, false, false, false, true, true},
      {"an approved week (locked by its approval)", true, true, true, false, false, false, false},
  };
  for (const auto& c : cases) {
    auto s = weekState(shopUser());
    s.published = true;
    s.orderSelected = true;
    s.orderClosed = c.orderClosed;
    s.shopOpen = c.shopOpen;
    // One input drives both flags, since the approved row stands for a week that its approval has
    // locked.
    s.approved = s.locked = c.approved;
    const auto r = campaignRules(s, en);
    // The order widgets and status show in all four rows, and the week selector checked last in
    // the loop shows in none, whatever the order or the shop.
    EXPECT_TRUE(r.userWidgets && r.userOrderStatus) << c.what;
    EXPECT_EQ(r.userOrderApprove, c.approveOrder) << c.what;
    EXPECT_EQ(r.userOrderDisapprove, c.reopenOrder) << c.what;
    EXPECT_EQ(r.copyAndDoNotOrderButtons, c.copyAndDoNotOrder) << c.what;
    EXPECT_EQ(r.itemThumbnails, c.thumbnails) << c.what;
    EXPECT_FALSE(r.weekSelector) << c.what;
  }
  auto s = weekState(manager());
  // Locked without being approved, unlike the locked stage of the first test. The volatile edit
  // icon then stands in for the normal one.
  s.published = s.locked = true;
  const auto r = campaignRules(s, en);
  EXPECT_TRUE(r.itemEditVolatileIcon);
  EXPECT_FALSE(r.itemEditIcon);
  EXPECT_FALSE(r.itemThumbnails);
  EXPECT_TRUE(r.dnaLinkSelectorManager && r.viewOrderedItems && r.reviewedItems);
}

TEST(CampaignRules, TheFormContextShowsTheFileTypeToRootAndToAnAdministratorOfAWeekInEdit) {
  const ZQCampaignTexts en(TextLanguage::en);
  // The field names the context lists whenever it does not leave the list empty; the order counts
  // in the comparison.
  const Strings managerFields{"name", "active", "sortKey", "fileType", "campaignItemFileLink"};
  struct Case {
    std::string what;
    ZQCampaignRuleState state;
    bool fileType;
    Strings fields;
  };
  // Manager and administrator without shop DNA: the one combination in the table that gets the
  // file type flag without being root.
  auto administrator = weekState({.signedIn = true, .customerId = 7, .manager = true, .administrator = true});
  // Copied before the change, so the first row still sees the week in edit and only the
  // publication separates the two.
  auto publishedAdministrator = administrator;
  publishedAdministrator.published = true;
  // Has shop DNA and lacks the manager role, so it differs from the first administrator in both
  // respects.
  auto shopAdministrator = weekState({.signedIn = true, .customerId = 7, .administrator = true, .validDnaUser = true});
  auto root = weekState(rootManager());
  root.published = true;
  // In the first row an empty field list goes together with the file type flag. The root row has
  // the flag too but keeps the five names, so neither value can be derived from the other.
  const std::vector<Case> cases{
      {"an administrator who manages a week in edit", administrator, true, {}},
      {"the week published", publishedAdministrator, false, managerFields},
      {"an administrator with a shop", shopAdministrator, false, managerFields},
      {"a root user of a published week", root, true, managerFields},
  };
  for (const auto& c : cases) {
    // The context is made from the computed rules rather than from the state, so this covers both
    // steps together.
    const auto context = campaignFormContext(campaignRules(c.state, en));
    EXPECT_EQ(context->contextName, "campaign") << c.what;
    EXPECT_EQ(context->flag1, c.fileType) << c.what;
    EXPECT_FALSE(context->flag2 || context->flag3 || context->flag4) << c.what;
    EXPECT_EQ(context->fieldNames, c.fields) << c.what;
  }
}

TEST(CampaignRules, TheWarningsAreSortedOnceEachInTheLanguage) {
  struct Case {
    std::string what;
    ZQCampaignRuleState state;
    TextLanguage language;
    Strings warnings;
  };
  // The user is manager and uploader at once and has shop DNA, so with managerForShops cleared
  // each role adds its own warning.
  auto both = weekState(rootManager());
  both.user.managerForShops = false;
  auto closed = weekState(shopUser());
  closed.shopOpen = false;
  auto missing = weekState({.signedIn = true, .customerId = 7, .campaign = true});
  // Without shop DNA and without a week, two independent reasons apply at once and both texts are
  // expected.
  missing.week = false;
  auto metadata = weekState(manager());
  // The same line twice with an empty line between and a line break at the end. One warning must
  // come out, so the text is taken line by line, empty lines are dropped and repeats collapse.
  metadata.missingMetadata = "No metadata-definition 'x' defined.\n\nNo metadata-definition 'x' defined.\n";
  // Copied from the state that gives two warnings, so the empty list expected for it comes from
  // the busy flag alone.
  auto busy = both;
  busy.busy = true;
  // The expected lists are in alphabetical order, not in the order in which the conditions are
  // set: "No active campaign" comes before "This user profile".
  const std::vector<Case> cases{
      {"manager and uploader with shop DNA", both, TextLanguage::en,
       {"A campaign manager should not have shop DNA attached.", "A campaign uploader should not have shop DNA attached."}},
      {"the same in Dutch", both, TextLanguage::nl,
       {"Een pakket-manager mag niet gekoppeld zijn aan winkel DNA.",
        "Een pakket-uploader mag niet gekoppeld zijn aan winkel DNA."}},
      {"a closed shop", closed, TextLanguage::en, {"Shop is closed from 2025-03-01 (YYYY-MM-DD)."}},
      {"no shop DNA and no week", missing, TextLanguage::en,
       {"No active campaign available at the moment. Please come back later.",
        "This user profile has no (active) shop DNA attached. Functionality is limited to `read-only`."}},
      {"the missing metadata once", metadata, TextLanguage::en, {"No metadata-definition 'x' defined."}},
      {"nothing while busy", busy, TextLanguage::en, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(campaignRules(c.state, ZQCampaignTexts(c.language)).warnings, c.warnings) << c.what;
  }
}

}  // namespace
}  // namespace tavrix
