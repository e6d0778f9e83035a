/*
 * Compares the shell's small text helpers with literal strings, in English and Dutch where labels
 * are involved; no window or service is needed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/pages/zq_shell_components.h"
#include "core/formatters/server_time_text.h"
#include "core/labels/label_translations.h"
#include "core/values/date_time.h"

namespace tavrix::webshop {
namespace {

TEST(ShellComponentsTest, AvatarInitialsAndTheUserGroupLine) {
  struct Initials {
    std::optional<std::string> name;
    // The expected text is the name's first two characters, not one per word: "jan de vries" gives
    // "JA". "É" takes two bytes in UTF-8, so "ÉL" needs counting by character.
    const char* initials;
  } initials[] = {{"Jo", "JO"}, {"jan de vries", "JA"}, {"q", "Q"}, {"élise", "ÉL"}, {std::nullopt, "--"}, {"", "--"}};
  for (const auto& c : initials) EXPECT_EQ(avatarInitials(c.name), c.initials) << c.name.value_or("(none)");

  // The first group named wins, even with the third argument true; without groups that argument
  // picks between the two words.
  EXPECT_EQ(userGroupLine(true, {"A", "B"}, true, appTextEN()), "A");
  EXPECT_EQ(userGroupLine(true, {}, true, appTextEN()), "Administrator");
  EXPECT_EQ(userGroupLine(true, {}, true, appTextNL()), "Administrator");
  EXPECT_EQ(userGroupLine(true, {}, false, appTextEN()), "User");
  // A false first argument empties the line, whatever the groups say.
  EXPECT_EQ(userGroupLine(false, {"A"}, true, appTextEN()), "");
  EXPECT_EQ(userGroupLine(true, {}, false, appTextNL()), "Gebruiker");
}

TEST(ShellComponentsTest, TheBuildLineAndTheServerTime) {
  EXPECT_EQ(buildLine("Build 2026-10-23 - 11:09:30", "50444", "0.0.26"),
            "•••\u2003ZQ - tavrix webshop\u2003•\u2003Build 2026-10-23 - 11:09:30\u2003•\u2003Revision 50444"
            "\u2003•\u2003Version 0.0.26\u2003•\u2003\u2003•••");
  // Shown in local time (the tests run in Amsterdam, an hour ahead in March).
  EXPECT_EQ(serverTimeText(DateTime::utc(2026, 3, 3, 10, 15, 0)), "2026-03-03\u2002•\u200211:15:00");
}

}  // namespace
}  // namespace tavrix::webshop
