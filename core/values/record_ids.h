#pragma once

// Record identifiers, the link texts that point at records, and the normalised
// forms of a customer's name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/values/value.h"

namespace tavrix {

// True when the value's text form reads as an integer greater than 0 (the
// integer 12 and the text "12" qualify; 0, -3, 12.0 and "abc" do not).
bool isRecordId(const Value& value);
bool isNotRecordId(const Value& value);
// The identifier when isRecordId holds, else 0.
std::int64_t toRecordId(const Value& value);
// The identifier when isRecordId holds, else nothing (no parent).
std::optional<std::int64_t> toParentId(const Value& value);

// "#dna:42;"
std::string dnaLink(std::int64_t id);
bool isDnaLink(std::string_view text);
// The part between the first "#dna:" and the next ";" as an integer; throws
// FormatException when it is none.
std::int64_t recordIdFromDnaLink(std::string_view text);
bool isUserLink(std::string_view text);
std::int64_t recordIdFromUserLink(std::string_view text);

// "bakery & sons" -> "BakerySons": no ampersands or diacritics, each word
// capitalised, the words run together.
std::string normalizeCustomerName(std::string_view name);
// The file-safe snake-case form of the normalised name.
std::string snakeCaseCustomerName(std::string_view name);

}  // namespace tavrix
