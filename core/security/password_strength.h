#pragma once

#include "colours/models/color.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

// The grade of a typed password, with the colour and the filled fraction of
// the strength meter under the password field.
class PasswordStrength {
 public:
  enum class Value { alreadyExposed, weak, medium, strong, secure };

  static const PasswordStrength alreadyExposed;
  static const PasswordStrength weak;
  static const PasswordStrength medium;
  static const PasswordStrength strong;
  static const PasswordStrength secure;

  // Absent for the empty password; alreadyExposed for a widely used one; weak
  // below 10 characters; else by how many of lower case, upper case, digits and
  // the special characters !@#$%&*()?£-_= occur.
  static std::optional<PasswordStrength> calculate(std::string_view password);

  constexpr Value value() const { return value_; }
  constexpr int index() const { return static_cast<int>(value_); }
  std::string_view name() const;
  std::string toString() const;  // "PasswordStrength.weak"
  constexpr Color meterColor() const { return meterColor_; }
  constexpr double meterFraction() const { return meterFraction_; }

  constexpr bool operator==(const PasswordStrength& other) const { return value_ == other.value_; }

 private:
  constexpr PasswordStrength(Value value, Color meterColor, double meterFraction)
      : value_(value), meterColor_(meterColor), meterFraction_(meterFraction) {}

  Value value_;
  Color meterColor_;
  double meterFraction_;
};

inline constexpr PasswordStrength PasswordStrength::alreadyExposed{Value::alreadyExposed, colorFromArgb32(0xFF9E0F05),
                                                                   0.075};
inline constexpr PasswordStrength PasswordStrength::weak{Value::weak, colorFromArgb32(0xFFF44336), 0.15};
inline constexpr PasswordStrength PasswordStrength::medium{Value::medium, colorFromArgb32(0xFFFF9800), 0.4};
inline constexpr PasswordStrength PasswordStrength::strong{Value::strong, colorFromArgb32(0xFF4CAF50), 0.75};
inline constexpr PasswordStrength PasswordStrength::secure{Value::secure, colorFromArgb32(0xFF0B6C0E), 1.0};

// What a strength meter shows for a grade: no bar (fraction 0) when there is
// no grade, as for an empty password.
struct PasswordStrengthMeter {
  Color color;
  double fraction = 0;

  static PasswordStrengthMeter of(const std::optional<PasswordStrength>& strength);
  bool isVisible() const { return fraction > 0; }
};

}  // namespace tavrix
