#pragma once

// Field validators of the form kit: each answers the message for a value it
// refuses, or none. Lengths count UTF-16 code units, as users see them. The
// kit's own messages come from the text catalogue (ZQFormMessages); a form
// may give its own text instead.
//
//   ZQValidators::compose({ZQValidators::required(m.required), ZQValidators::email(m.email)})

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix {
class TavrixText;
}

namespace tavrix::forms {

using ZQValidator = std::function<std::optional<std::string>(const std::string& value)>;

// The kit's own messages in one language.
struct ZQFormMessages {
  std::string required;
  std::string email;
  std::function<std::string(int count)> minLength;
  std::function<std::string(int count)> maxLength;
  std::string passwordPolicy;

  static ZQFormMessages of(const TavrixText& texts);
};

namespace ZQValidators {

// Refuses the empty text.
ZQValidator required(std::string message);
// Refuses a text that is not an e-mail address (a local part, "@" and a
// domain of at least two labels, no white space). The empty text passes;
// combine with required where it must be given.
ZQValidator email(std::string message);
// Refuses a text shorter / longer than the count.
ZQValidator minLength(int count, std::string message);
ZQValidator maxLength(int count, std::string message);
// Refuses a password that breaks the policy: at least 8 characters, with a
// capital letter, a digit and a symbol (neither letter, digit nor space).
ZQValidator passwordPolicy(std::string message);
// The first refusal of the validators, in order.
ZQValidator compose(std::vector<ZQValidator> validators);
// The validator asked about the text without the white space around it:
// for a field whose value is sent trimmed.
ZQValidator trimmed(ZQValidator validator);

}  // namespace ZQValidators

// The checks themselves.
bool isEmailAddress(std::string_view text);
bool meetsPasswordPolicy(std::string_view password);
inline constexpr int kPasswordPolicyMinLength = 8;

}  // namespace tavrix::forms
