/*
 * Parses record identifiers out of values and link texts, builds links, and normalises customer
 * names. The link functions for records and users differ only in the prefix they hand to two
 * shared helpers.
 */
#include "core/values/record_ids.h"

#include "core/extensions/string_extension.h"
#include "core/text/text.h"
#include "core/values/errors.h"

namespace tavrix {
namespace {

constexpr std::string_view kDnaPrefix = "#dna:";
constexpr std::string_view kUserPrefix = "#user:";

// Looks only at the first occurrence of the prefix, at any place in the text: "see #dna:42; now"
// leaves "42; now", of which "42" is tested. Without a closing semicolon it is no link.
bool isLink(std::string_view text, std::string_view prefix) {
  const std::size_t at = text.find(prefix);
  if (at == std::string_view::npos) return false;
  const std::string_view rest = text.substr(at + prefix.size());
  const std::size_t end = rest.find(';');
  if (end == std::string_view::npos) return false;
  return isRecordId(Value(rest.substr(0, end)));
}

std::int64_t idFromLink(std::string_view text, std::string_view prefix) {
  const std::string part = StringExtension::between(text, prefix, ";");
  // Unlike isLink, this does not require a number above 0, so callers that need a valid identifier
  // must test the link first.
  if (auto id = parseIntStrict(part)) return *id;
  throw FormatException("Invalid radix-10 number (at character 1)\n" + part);
}

}  // namespace

bool isRecordId(const Value& value) {
  if (value.isNull()) return false;
  const auto id = parseIntStrict(value.toString());
  return id && *id > 0;
}

bool isNotRecordId(const Value& value) { return !isRecordId(value); }

std::int64_t toRecordId(const Value& value) {
  if (value.isNull()) return 0;
  const auto id = parseIntStrict(value.toString());
  // 0 can stand for "no identifier" because valid ones start at 1; toParentId relies on this.
  return id && *id > 0 ? *id : 0;
}

std::optional<std::int64_t> toParentId(const Value& value) {
  const std::int64_t id = toRecordId(value);
  if (id > 0) return id;
  return std::nullopt;
}

std::string dnaLink(std::int64_t id) { return std::string(kDnaPrefix) + std::to_string(id) + ";"; }

bool isDnaLink(std::string_view text) { return isLink(text, kDnaPrefix); }

std::int64_t recordIdFromDnaLink(std::string_view text) { return idFromLink(text, kDnaPrefix); }

bool isUserLink(std::string_view text) { return isLink(text, kUserPrefix); }

std::int64_t recordIdFromUserLink(std::string_view text) { return idFromLink(text, kUserPrefix); }

std::string normalizeCustomerName(std::string_view name) {
  std::string s(name);
  for (char& c : s) {
    // A blank instead of nothing keeps the words apart: "a&b" becomes "a b" and ends as "AB".
    if (c == '&') c = ' ';
  }
  s = StringExtension::trimAll(text::removeDiacritics(s));
  std::string out;
  std::size_t start = 0;
  // The last word ends at s.size(), which moves start one past it and stops the loop: in "bakery
  // sons" start goes 0, 7, 12.
  while (start <= s.size()) {
    std::size_t blank = s.find(' ', start);
    if (blank == std::string::npos) blank = s.size();
    out += StringExtension::capitalizeFirst(std::string_view(s).substr(start, blank - start));
    start = blank + 1;
  }
  return out;
}

std::string snakeCaseCustomerName(std::string_view name) {
  return StringExtension::toSafeFilename(StringExtension::camelCaseToSnakeCase(normalizeCustomerName(name)));
}

}  // namespace tavrix
