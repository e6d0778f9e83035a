/*
 * Builds validators as closures that own their message and answer it on refusal, or nothing on a
 * pass. The e-mail and password checks behind two of them are plain functions that look at the
 * text by code points, while the limits on length go through text::length. compose and trimmed
 * wrap other validators, so a form can nest them; an empty validator inside either counts as a
 * pass.
 */
#include "ui/forms/zq_validators.h"

#include <algorithm>

#include <unicode/utf8.h>

#include "core/text/icu_calls.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"

namespace tavrix::forms {

ZQFormMessages ZQFormMessages::of(const TavrixText& texts) {
  // The closures below hold their own copy and look the catalogue up on each call, so they do not
  // need texts to stay alive.
  const std::string locale(texts.localeName());
  return {
      .required = std::string(texts.formRequired()),
      .email = std::string(texts.formEmailInvalid()),
      .minLength = [locale](int count) { return lookupTavrixText(locale)->formMinLength(std::to_string(count)); },
      .maxLength = [locale](int count) { return lookupTavrixText(locale)->formMaxLength(std::to_string(count)); },
      .passwordPolicy = std::string(texts.formPasswordPolicy()),
  };
}

namespace {

// Calls fn with each code point of the text (ill-formed bytes as U+FFFD).
template <class Fn>
void eachCodePoint(std::string_view text, Fn fn) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  // U8_NEXT moves i past the bytes it reads, so the loop has no step of its own; it sets c below
  // zero for ill-formed bytes.
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    fn(c < 0 ? 0xFFFD : c);
  }
}

bool validLabel(std::string_view label) {
  // The empty label stands for a missing domain, a doubled dot or a dot at either end of the
  // domain.
  if (label.empty() || label.front() == '-' || label.back() == '-') return false;
  for (char c : label) {
    if (c == '_' || c == '@') return false;
  }
  return true;
}

}  // namespace

bool isEmailAddress(std::string_view text) {
  bool space = false;
  eachCodePoint(text, [&space](char32_t c) { space = space || text::isWhiteSpace(c); });
  if (space) return false;
  const auto at = text.rfind('@');
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view local = text.substr(0, at);
  if (local.find('@') != std::string_view::npos || local.front() == '.' || local.back() == '.' ||
      local.find("..") != std::string_view::npos) {
    return false;
  }
  // At most 254 characters in all and 64 before the at sign.
  if (text::length(text) > 254 || text::length(local) > 64) return false;
  std::string_view domain = text.substr(at + 1);
  int labels = 0;
  std::string_view last;
  while (true) {
    const auto dot = domain.find('.');
    last = domain.substr(0, dot);
    if (!validLabel(last)) return false;
    ++labels;
    if (dot == std::string_view::npos) break;
    domain = domain.substr(dot + 1);
  }
  // The top-level label is not all digits (that would be an address).
  const bool numeric = std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; });
  return labels >= 2 && !numeric;
}

bool meetsPasswordPolicy(std::string_view password) {
  bool capital = false, digit = false, symbol = false;
  // A character sets at most one flag. "Passw0rd!" gets its capital from P, its digit from 0 and
  // its symbol from the final mark, and passes with 9 characters; "Passw0rd" is long enough but
  // has no symbol.
  eachCodePoint(password, [&](char32_t c) {
    // ASCII's categories are its letters and digits; other characters are
    // looked up.
    const bool ascii = c < 0x80;
    if (ascii ? (c >= 'A' && c <= 'Z') : icu::calls().isUpper(c)) {
      capital = true;
    } else if (ascii ? (c >= '0' && c <= '9') : icu::calls().isDigit(c)) {
      digit = true;
    } else if (!(ascii ? ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) : icu::calls().isAlpha(c)) &&
               !text::isWhiteSpace(c)) {
      symbol = true;
    }
  });
  return text::length(password) >= static_cast<std::size_t>(kPasswordPolicyMinLength) && capital && digit && symbol;
}

namespace ZQValidators {

ZQValidator required(std::string message) {
  return [message = std::move(message)](const std::string& value) -> std::optional<std::string> {
    if (value.empty()) return message;
    return std::nullopt;
  };
}

ZQValidator email(std::string message) {
  return [message = std::move(message)](const std::string& value) -> std::optional<std::string> {
    if (value.empty() || isEmailAddress(value)) return std::nullopt;
    return message;
  };
}

ZQValidator minLength(int count, std::string message) {
  return [count, message = std::move(message)](const std::string& value) -> std::optional<std::string> {
    // The count must not be negative, as the cast would turn -1 into the largest size. Unlike
    // email, this refuses the empty text for any count above 0.
    if (text::length(value) < static_cast<std::size_t>(count)) return message;
    return std::nullopt;
  };
}

ZQValidator maxLength(int count, std::string message) {
  return [count, message = std::move(message)](const std::string& value) -> std::optional<std::string> {
    if (text::length(value) > static_cast<std::size_t>(count)) return message;
    return std::nullopt;
  };
}

ZQValidator passwordPolicy(std::string message) {
  return [message = std::move(message)](const std::string& value) -> std::optional<std::string> {
    if (meetsPasswordPolicy(value)) return std::nullopt;
    return message;
  };
}

ZQValidator compose(std::vector<ZQValidator> validators) {
  return [validators = std::move(validators)](const std::string& value) -> std::optional<std::string> {
    for (const auto& validator : validators) {
      // Calling an empty std::function throws, so such entries are skipped.
      if (!validator) continue;
      if (auto message = validator(value)) return message;
    }
    return std::nullopt;
  };
}

ZQValidator trimmed(ZQValidator validator) {
  return [validator = std::move(validator)](const std::string& value) -> std::optional<std::string> {
    if (!validator) return std::nullopt;
    // Only the validator sees the trimmed copy; the field's own text keeps its white space.
    return validator(text::trim(value));
  };
}

}  // namespace ZQValidators
}  // namespace tavrix::forms
