// The file record editor's rules of what a user sees, by the switches and
// the user's roles, and the fields a campaign user or manager does not see
// of a "blocks" template.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appkit/slideouts/zq_file_record_editor_rules.h"
#include "core/models/config/zq_customer_configuration.h"

namespace tavrix {
namespace {

using Facts = ZQFileRecordEditorRoleFacts;

struct RulesCase {
  const char* who;
  Facts facts;
  ZQFileRecordEditorSwitches switches;
  // campaign user, campaign manager, context, user groups, users, sort key,
  // active, file type added, file type shown
  std::vector<bool> expected;
};

TEST(FileRecordEditorRulesTest, RowsAndFieldsFollowTheSwitchesAndTheRoles) {
  const Facts admin{.administrator = true};
  const Facts shop{.campaignModel = true, .campaignGroup = true, .validDnaUser = true};
  const Facts manager{.campaignModel = true, .manager = true, .administrator = true};
  const RulesCase cases[] = {
      {"an administrator", admin, {}, {false, false, true, true, true, true, true, true, true}},
      {"a plain user", Facts{}, {}, {false, false, false, false, false, false, true, true, false}},
      {"a shop user in the campaign application", shop, {}, {true, false, false, false, false, false, false, false, false}},
      {"a shop administrator in the campaign application",
       Facts{.campaignModel = true, .campaignGroup = true, .validDnaUser = true, .administrator = true},
       {},
       {true, false, false, false, false, false, false, false, false}},
      {"the same user outside the campaign application",
       Facts{.campaignGroup = true, .validDnaUser = true, .administrator = true},
       {},
       {false, false, true, true, true, true, true, true, true}},
      {"a shop user impersonating a customer",
       Facts{.campaignModel = true, .campaignGroup = true, .validDnaUser = true, .impersonatesCustomer = true,
             .administrator = true},
       {},
       {false, false, true, true, true, true, true, true, true}},
      {"a shop user who is a manager",
       Facts{.campaignModel = true, .campaignGroup = true, .validDnaUser = true, .manager = true, .administrator = true},
       {},
       {false, false, true, true, true, true, true, true, true}},
      {"a campaign manager", manager, {}, {false, true, true, true, true, true, true, false, false}},
      {"a manager who is a valid DNA user",
       Facts{.campaignModel = true, .validDnaUser = true, .manager = true, .administrator = true},
       {},
       {false, false, true, true, true, true, true, true, true}},
      {"an administrator with every switch off",
       admin,
       {.showActiveAndSortKey = false, .showFileType = false, .showContext = false, .showUserGroups = false,
        .showUsers = false},
       {false, false, false, false, false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    ZQFileRecordEditorRules rules(c.switches, [&] { return c.facts; });
    const std::vector<bool> seen{rules.campaignUser(),   rules.campaignManager(), rules.contextRow(),
                                 rules.userGroupsRow(),  rules.usersRow(),        rules.sortKey(),
                                 rules.activeCheckBox(), rules.fileTypeAdded(),   rules.fileTypeIndicator()};
    EXPECT_EQ(seen, c.expected);
  }
}

TEST(FileRecordEditorRulesTest, TheRolesAreAskedOnce) {
  int asked = 0;
  ZQFileRecordEditorRules rules({}, [&] {
    ++asked;
    return Facts{.campaignModel = true, .campaignGroup = true, .validDnaUser = true};
  });
  EXPECT_TRUE(rules.campaignUser());
  EXPECT_FALSE(rules.contextRow());
  EXPECT_FALSE(rules.campaignManager());
  EXPECT_EQ(asked, 1);
}

TEST(FileRecordEditorRulesTest, FieldsLeftOutOfABlocksTemplate) {
  ZQCustomerConfiguration configuration;
  const std::vector<std::string> keys{"__className__", "id", "name", "active"};
  ZQFileRecordEditorRules shop({}, [] { return Facts{.campaignModel = true, .campaignGroup = true, .validDnaUser = true}; });
  const auto hidden = shop.excludedForBlocksTemplate("blocks", keys, configuration);
  ASSERT_GE(hidden.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(hidden.begin(), hidden.begin() + 5),
            (std::vector<std::string>{"__className__", "id", "name", "active", ""}));
  for (const char* name : {"campaignItemDescription", "campaignItemShopType", "campaignWeekPublished", "fileType",
                           "fileGroup"}) {
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), name), 1) << name;
  }
  EXPECT_EQ(std::count(hidden.begin(), hidden.end(), "active"), 1) << "without repeats";
  EXPECT_TRUE(shop.excludedForBlocksTemplate("lettrix", keys, configuration).empty());

  ZQFileRecordEditorRules manager({}, [] { return Facts{.campaignModel = true, .manager = true}; });
  EXPECT_EQ(manager.excludedForBlocksTemplate("blocks", keys, configuration),
            (std::vector<std::string>{"campaignItemDescription", "campaignItemReviewers", "fileType"}));
  ZQFileRecordEditorRules admin({}, [] { return Facts{.administrator = true}; });
  EXPECT_TRUE(admin.excludedForBlocksTemplate("blocks", keys, configuration).empty());
}

}  // namespace
}  // namespace tavrix
