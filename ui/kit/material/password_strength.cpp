/*
 * Rates a password by a series of tests in which the first match decides: empty, found in the
 * built-in list, too short, then the number of character classes it uses. The rating is a plain
 * enum value, which the other functions turn into a name, a colour and a share of the bar. The one
 * state kept is the set of listed passwords, built at the first lookup.
 */
#include "ui/kit/material/password_strength.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>

#include "core/text/text.h"

namespace tavrix::material {

namespace {

// The commonly used passwords, generated from the system's word list at
// build time, each ended by a null character: one constant text, which the
// program's loading does not relocate as it would a table of pointers, and
// which is read only once a password is checked.
constexpr char kCommonPasswords[] =
#include "ui/kit/material/common_passwords.inc"
    "";

}  // namespace

std::string_view toString(PasswordStrength strength) {
  switch (strength) {
    case PasswordStrength::alreadyExposed: return "PasswordStrength.alreadyExposed";
    case PasswordStrength::weak: return "PasswordStrength.weak";
    case PasswordStrength::medium: return "PasswordStrength.medium";
    case PasswordStrength::strong: return "PasswordStrength.strong";
    case PasswordStrength::secure: return "PasswordStrength.secure";
  }
  return "PasswordStrength.weak";
}

bool isCommonPassword(std::string_view password) {
  // Built on the first call and then kept. The views point into kCommonPasswords, which lives as
  // long as the program, so no word is copied.
  static const std::unordered_set<std::string_view> common = [] {
    std::unordered_set<std::string_view> words;
    const std::string_view all(kCommonPasswords, sizeof kCommonPasswords - 1);
    // Each word must end with a null: without one, end would be npos, end + 1 would wrap to 0 and
    // the loop would start over. For the words ab and cd, start goes 0, 3, 6 and stops at the
    // size.
    for (std::size_t start = 0; start < all.size();) {
      const std::size_t end = all.find('\0', start);
      words.emplace(all.substr(start, end - start));
      start = end + 1;
    }
    return words;
  }();
  return common.contains(password);
}

std::optional<PasswordStrength> calculatePasswordStrength(std::string_view password) {
  if (password.empty()) return std::nullopt;
  // Comes before the length test, so that a short listed password counts as exposed and not just
  // as weak.
  if (isCommonPassword(password)) return PasswordStrength::alreadyExposed;
  if (text::length(password) <= 9) return PasswordStrength::weak;
  bool lower = false, upper = false, digit = false, special = false;
  constexpr std::string_view kSpecials = "!@#$%&*()?-_=";
  // Walks bytes, not characters: the pound sign takes two in UTF-8, hence the two-byte comparison.
  // A character of no class, such as a space, adds nothing.
  for (std::size_t i = 0; i < password.size(); ++i) {
    const char c = password[i];
    if (c >= 'a' && c <= 'z') lower = true;
    else if (c >= 'A' && c <= 'Z') upper = true;
    else if (c >= '0' && c <= '9') digit = true;
    else if (kSpecials.find(c) != std::string_view::npos) special = true;
    else if (password.substr(i, 2) == "\u00a3") special = true;
  }
  // An unlisted "abcdefgh12" has lower case and digits, which makes 2: medium.
  switch (int{lower} + int{upper} + int{digit} + int{special}) {
    case 4: return PasswordStrength::secure;
    case 3: return PasswordStrength::strong;
    case 2: return PasswordStrength::medium;
    default: return PasswordStrength::weak;
  }
}

engine::view::Color strengthColor(PasswordStrength strength) {
  switch (strength) {
    case PasswordStrength::alreadyExposed: return engine::view::Color::rgb(0x9E0F05);
    case PasswordStrength::weak: return engine::view::Color::rgb(0xF44336);
    case PasswordStrength::medium: return engine::view::Color::rgb(0xFF9800);
    case PasswordStrength::strong: return engine::view::Color::rgb(0x4CAF50);
    case PasswordStrength::secure: return engine::view::Color::rgb(0x0B6C0E);
  }
  // Reached only by a value outside the enum; toString and strengthFraction fall back to weak too.
  return engine::view::Color::rgb(0xF44336);
}

double strengthFraction(PasswordStrength strength) {
  switch (strength) {
    case PasswordStrength::alreadyExposed: return 0.075;
    case PasswordStrength::weak: return 0.15;
    case PasswordStrength::medium: return 0.4;
    case PasswordStrength::strong: return 0.75;
    case PasswordStrength::secure: return 1.0;
  }
  return 0.15;
}

}  // namespace tavrix::material
