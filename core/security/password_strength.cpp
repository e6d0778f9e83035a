/*
 * Grades a password by exposure, then length, then variety of characters, and turns the grade into
 * names and meter values.
 */
#include "core/security/password_strength.h"

#include "core/security/common_passwords.h"
#include "core/text/text.h"

#include <array>

namespace tavrix {

namespace {

// Indexed by the enum's number, so the order must match PasswordStrength::Value.
constexpr std::array<std::string_view, 5> kPasswordStrengthNames = {"alreadyExposed", "weak", "medium", "strong", "secure"};

bool isSpecial(char16_t c) {
  return std::u16string_view(u"!@#$%&*()?\u00A3-_=").find(c) != std::u16string_view::npos;
}

}  // namespace

std::string_view PasswordStrength::name() const { return kPasswordStrengthNames[static_cast<std::size_t>(index())]; }

std::string PasswordStrength::toString() const { return "PasswordStrength." + std::string(name()); }

std::optional<PasswordStrength> PasswordStrength::calculate(std::string_view password) {
  if (password.empty()) return std::nullopt;
  // Tested before the length, so a short common password is alreadyExposed and not weak.
  if (isCommonPassword(password)) return alreadyExposed;
  const std::u16string units = text::toUtf16(password);
  // Counts UTF-16 units, not bytes: £ is one, while an emoji outside the basic plane is two.
  if (units.size() < 10) return weak;
  bool lower = false;
  bool upper = false;
  bool digit = false;
  bool special = false;
  for (char16_t c : units) {
    lower = lower || (c >= u'a' && c <= u'z');
    upper = upper || (c >= u'A' && c <= u'Z');
    digit = digit || (c >= u'0' && c <= u'9');
    special = special || isSpecial(c);
  }
  // Outside the common list, "abcdefgh12" has lower case and digits, so two kinds give medium.
  switch (int{lower} + int{upper} + int{digit} + int{special}) {
    case 4:
      return secure;
    case 3:
      return strong;
    case 2:
      return medium;
    // One kind, or none, as with ten Cyrillic letters.
    default:
      return weak;
  }
}

PasswordStrengthMeter PasswordStrengthMeter::of(const std::optional<PasswordStrength>& strength) {
  if (!strength) return {kTransparentColor, 0};
  return {strength->meterColor(), strength->meterFraction()};
}

}  // namespace tavrix
