/*
 * Checks how a password is graded and how the grade is drawn as a meter. One table pairs passwords
 * with grades, a second pins the number, text, colour and bar width of the grades, and the empty
 * password is followed through both steps as the case without a grade.
 */
#include "core/security/common_passwords.h"
#include "core/security/password_strength.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

// From ten characters on, the grade rises with the number of character classes: one gives weak,
// two medium, three strong, four secure. With nine characters even four classes stay weak, and a
// listed password is exposed whatever its length.
TEST(PasswordStrength, Grades) {
  struct Case {
    const char* password;
    std::optional<PasswordStrength> grade;
  } cases[] = {
      {"", std::nullopt},
      {"password", PasswordStrength::alreadyExposed},
      {"letmein", PasswordStrength::alreadyExposed},
      {"1234567890", PasswordStrength::alreadyExposed},  // common beats length
      {"aB3$xyz!9", PasswordStrength::weak},              // nine characters of all four classes
      {"aB3$xyz!9q", PasswordStrength::secure},
      {"qwxzvbnmlk", PasswordStrength::weak},
      {"qwxzvbnm12", PasswordStrength::medium},
      {"Qwxzvbnm12", PasswordStrength::strong},
      {"Qwxzvbnm1\u00A3", PasswordStrength::secure},     // the pound sign is special
      {"\u00E9\u00E9\u00E9\u00E9\u00E9   ~~~^^^", PasswordStrength::weak},  // no class at all
      {"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9a", PasswordStrength::weak},
      {"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600", PasswordStrength::weak},  // ten UTF-16 units
  };
  for (const auto& c : cases) {
    const auto grade = PasswordStrength::calculate(c.password);
    EXPECT_EQ(grade.has_value(), c.grade.has_value()) << c.password;
    // EXPECT_EQ does not stop the test, so this keeps a mismatch in presence from reading an empty
    // optional.
    if (grade && c.grade) {
      EXPECT_EQ(grade->toString(), c.grade->toString()) << c.password;
    }
  }
  // The list matches whole passwords, not beginnings. All capitals are recognised as well, but
  // mixed case such as "passworD" is not.
  EXPECT_FALSE(isCommonPassword("Password1234567"));
  EXPECT_TRUE(isCommonPassword("PASSWORD"));
  EXPECT_FALSE(isCommonPassword("passworD"));
  // Guards against a list that was emptied or cut short.
  EXPECT_GT(commonPasswordCount(), 3000u);
}

TEST(PasswordStrength, MembersAndMeter) {
  struct Case {
    PasswordStrength member;
    int index;
    const char* text;
    std::uint32_t argb;
    double fraction;
  } cases[] = {{PasswordStrength::alreadyExposed, 0, "PasswordStrength.alreadyExposed", 0xFF9E0F05, 0.075},
               {PasswordStrength::weak, 1, "PasswordStrength.weak", 0xFFF44336, 0.15},
               {PasswordStrength::medium, 2, "PasswordStrength.medium", 0xFFFF9800, 0.4},
               {PasswordStrength::strong, 3, "PasswordStrength.strong", 0xFF4CAF50, 0.75},
               {PasswordStrength::secure, 4, "PasswordStrength.secure", 0xFF0B6C0E, 1.0}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.member.index(), c.index);
    EXPECT_EQ(c.member.toString(), c.text);
    EXPECT_EQ(c.member.meterColor(), colorFromArgb32(c.argb));
    // Comparing doubles exactly works because the fractions are constants, not computed sums.
    EXPECT_EQ(c.member.meterFraction(), c.fraction);
    const auto meter = PasswordStrengthMeter::of(c.member);
    EXPECT_TRUE(meter.isVisible());
    EXPECT_EQ(meter.fraction, c.fraction);
  }
  // An empty password shows no bar at all, never the bar of a secure one.
  const auto empty = PasswordStrengthMeter::of(PasswordStrength::calculate(""));
  EXPECT_FALSE(empty.isVisible());
  EXPECT_EQ(empty.color, kTransparentColor);
}

}  // namespace
}  // namespace tavrix
